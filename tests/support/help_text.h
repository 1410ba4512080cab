// The Help panel's fourteen lines as the user must see them, to the space.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

const std::vector<std::string>& ExpectedHelpLines();

}  // namespace testing_support
