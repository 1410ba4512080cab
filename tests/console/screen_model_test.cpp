#include "console/screen_model.h"

#include <gtest/gtest.h>

TEST(ScreenModelSmoke, StartsCleared) {
  console::ScreenModel screen;
  EXPECT_EQ(screen.At(1, 1).code, ' ');
}
