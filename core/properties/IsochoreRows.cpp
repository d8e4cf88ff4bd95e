#include "core/properties/IsochoreRows.h"

#include <cmath>
#include <initializer_list>

namespace IsochoreRows {

namespace {

double unitInTheLastPlace(double x) {
  x = std::fabs(x);
  return std::nextafter(x, HUGE_VAL) - x;
}

}  // namespace

RangeCheck check(double tmin, double tmax, double step) {
  RangeCheck c;
  c.minimum = tmin >= 0.0;
  c.maximum = tmin < tmax && std::isfinite(tmax);
  // tmin + i * step rounds i * step and then the sum, each by at most half a
  // unit in the last place of the largest bound; a step of more than two such
  // units survives both roundings, so each row lies above the one before.
  double largest = 0.0;
  for (double bound : {tmin, tmax})
    if (std::isfinite(bound)) largest = std::fmax(largest, std::fabs(bound));
  c.step = std::isfinite(step) && step > 0.0 && step > 2.0 * unitInTheLastPlace(largest);
  return c;
}

double temperature(double tmin, double step, std::uint64_t i) {
  // Two statements, so that no compiler fuses them into one rounding on one
  // machine and two on another.
  const double offset = static_cast<double>(i) * step;
  return tmin + offset;
}

std::uint64_t count(double tmin, double tmax, double step) {
  if (!check(tmin, tmax, step).accepted()) return 0;
  // A step of more than two units in the last place of tmax makes the
  // quotient less than 2^52, so every index is a whole double.
  const double quotient = std::floor((tmax - tmin) / step);
  // The quotient is off by at most a row or two from rounding; the rows'
  // own temperatures, which grow with i, settle it.
  auto n = static_cast<std::uint64_t>(quotient) + 1;
  while (n > 1 && temperature(tmin, step, n - 1) > tmax) --n;
  while (temperature(tmin, step, n) <= tmax) ++n;
  return n;
}

}  // namespace IsochoreRows
