// All numeric state is single precision holding whole numbers; where a number
// indexes a table or is given to the console it is rounded to the nearest,
// halves to the even one.
#pragma once

#include <cmath>

namespace console {

inline int ToInteger(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace console
