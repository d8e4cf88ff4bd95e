// An exact solve of Schofield's linear model for a one-phase state, written
// apart from the evaluator to check it: its two equations in long double,
// Newton's method with a difference Jacobian and a backtracking step, and the
// functions of state from the solution.
#pragma once

#include <array>

namespace exact {

// The residuals of the temperature and the density equation at (r, theta),
// in reduced units.
std::array<long double, 2> residuals(double T, double V, long double r, long double theta);

struct Solution {
  long double r = 0.0L;
  long double theta = 0.0L;
  bool converged = false;
  // P (MPa), mu, U, A, H (J/mol), S (J/(mol K)) at (r, theta).
  std::array<long double, 6> properties{};
};

// From (r0, theta0), which need only be near the solution.
Solution solve(double T, double V, double r0, double theta0);

}  // namespace exact
