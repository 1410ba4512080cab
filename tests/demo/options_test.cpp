/*
 * Checks the demo's command line through one table: the words and the runtime directory offered by
 * the surroundings go in, and either a complete set of options or nothing comes out.
 */
#include "demo/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace demo {
namespace {

TEST(DemoOptions, RuntimeAndQuota) {
  struct Case {
    std::vector<std::string> words;
    std::string runtimeGiven;
    bool understood;
    std::string runtime;
    long quota;
  };
  // An offered runtime that is empty or relative falls back to /tmp, while a relative one after
  // --runtime is refused. A quota must be a plain number and not too small: 64 passes, 3, 64k and
  // -64 do not.
  const Case cases[] = {
      {{}, "/run/user/1000", true, "/run/user/1000", kDefaultQuotaKilobytes},
      {{}, "", true, "/tmp", kDefaultQuotaKilobytes},
      {{}, "relative", true, "/tmp", kDefaultQuotaKilobytes},
      {{"--runtime", "/srv/demo"}, "/run/user/1000", true, "/srv/demo", kDefaultQuotaKilobytes},
      {{"--quota", "64"}, "", true, "/tmp", 64},
      {{"--quota", "64", "--runtime", "/srv"}, "", true, "/srv", 64},
      {{"--runtime", "srv"}, "", false, "", 0},
      {{"--runtime"}, "", false, "", 0},
      {{"--quota", "3"}, "", false, "", 0},
      {{"--quota", "64k"}, "", false, "", 0},
      {{"--quota", "-64"}, "", false, "", 0},
      {{"--quota", ""}, "", false, "", 0},
      {{"sh"}, "", false, "", 0},
  };
  for (const Case& one : cases) {
    std::string shown;
    for (const std::string& word : one.words) shown += word + " ";
    const auto options = ParseOptions(one.words, one.runtimeGiven);
    ASSERT_EQ(options.has_value(), one.understood) << shown;
    // A refused command line has no options to compare, so the runtime and quota in those rows are
    // not read.
    if (!options) continue;
    EXPECT_EQ(options->runtime, one.runtime) << shown;
    EXPECT_EQ(options->quotaKilobytes, one.quota) << shown;
  }
}

}  // namespace
}  // namespace demo
