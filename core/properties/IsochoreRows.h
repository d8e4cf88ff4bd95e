// The temperatures of an isochore table: the rule a range must meet, the
// number of rows it gives and the temperature of each row. The window, its
// export file and the command line all take their rows from here, so they
// accept the same ranges and list the same temperatures.
//
// Row i (from 0) lies at T = tmin + i * step, computed afresh for every row,
// so no rounding accumulates: whole-number steps give the same rows as adding
// the step again and again would, and the last row lands on tmax whenever the
// step divides the range. The rows are every i with T <= tmax.
#pragma once

#include <cstdint>

namespace IsochoreRows {

// The most rows a table may have unless the caller allows more (the command
// line's --max-rows): ten million rows are already about 700 MB of text.
inline constexpr std::uint64_t DefaultRowLimit = 10'000'000;

// The three checks of a range, made independently so that a window can mark
// every offending entry. A range is accepted when all three hold.
struct RangeCheck {
  bool minimum = false;  // tmin >= 0: a temperature in Kelvin
  bool maximum = false;  // tmin < tmax, and tmax finite
  bool step = false;     // step positive, finite, and large enough to advance T up to tmax
  bool accepted() const { return minimum && maximum && step; }
};

// Checks tmin, tmax and step (all in Kelvin). Not-a-number fails every check
// it takes part in. The step must exceed two units in the last place of the
// largest finite bound: then every row is above the one before, whatever the
// rounding of tmin + i * step.
RangeCheck check(double tmin, double tmax, double step);

// The temperature of row i: tmin + i * step.
double temperature(double tmin, double step, std::uint64_t i);

// The number of rows of an accepted range: every i from 0 with
// temperature(i) <= tmax, at least 1 and below 2^53 (the step rule sees to
// that). Cheap: found from the quotient of the range by the step, then settled
// on the rows' own temperatures. 0 for a range that check() refuses.
std::uint64_t count(double tmin, double tmax, double step);

}  // namespace IsochoreRows
