// One row of the benchmark table that bench/run.sh gathers:
// "| figure | measured | target |".
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bench {

inline void Row(const std::string& figure, const std::string& measured, const std::string& target) {
  std::printf("| %s | %s | %s |\n", figure.c_str(), measured.c_str(), target.c_str());
  std::fflush(stdout);
}

// A count, or "n/a" when the screen it waited for never came.
inline std::string Count(std::optional<unsigned long long> value) {
  return value ? std::to_string(*value) : "n/a";
}

inline std::string Decimal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// The middle one of `values` (the upper of the two middle ones); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
