/*
 * Checks that console::ToInteger rounds a float to the nearest integer and sends exact halves to
 * the even neighbour, so 2.5 gives 2 but 3.5 gives 4; negative and already whole values run
 * through the same table.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

namespace {

struct RoundingCase {
  float value;
  int expected;
};

class ConsoleNumbers : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(ConsoleNumbers, RoundToTheNearestHalvesToEven) {
  EXPECT_EQ(console::ToInteger(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, ConsoleNumbers,
                         ::testing::Values(RoundingCase{2.5f, 2}, RoundingCase{3.5f, 4},
                                           RoundingCase{0.5f, 0}, RoundingCase{-2.5f, -2},
                                           RoundingCase{2.4f, 2}, RoundingCase{2.6f, 3},
                                           RoundingCase{24.0f, 24}, RoundingCase{-1.0f, -1}));

}  // namespace
