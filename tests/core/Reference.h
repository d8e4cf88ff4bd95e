// A reference value as published: its digits, and the tolerance those digits
// imply (half a unit in the last digit given). A value "reproduced to the
// digits given" lies within that tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace reference {

struct Published {
  double value;
  double tolerance;
};

inline Published published(const std::string& digits) {
  const double value = std::strtod(digits.c_str(), nullptr);
  const auto point = digits.find('.');
  const auto mantissaEnd = digits.find_first_of("eE");
  const std::string mantissa = digits.substr(0, mantissaEnd);
  int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = mantissaEnd == std::string::npos ? 0 : std::atoi(digits.c_str() + mantissaEnd + 1);
  // Half a unit in the last digit, plus a hair for the decimal-to-binary step.
  const double tolerance = 0.5 * std::pow(10.0, exponent - decimals) * (1.0 + 1e-9);
  return {value, tolerance};
}

// EXPECT that actual agrees with the published digits.
inline ::testing::AssertionResult matchesDigits(double actual, const std::string& digits) {
  const Published p = published(digits);
  if (std::fabs(actual - p.value) <= p.tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "computed " << std::to_string(actual) << " (" << actual
                                       << ") does not round to the published " << digits << " (tolerance "
                                       << p.tolerance << ")";
}

}  // namespace reference
