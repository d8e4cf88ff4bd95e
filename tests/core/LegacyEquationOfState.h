// The equation of state as it was before the evaluator and the inverse
// searches were made faster: a frozen copy of the one-phase iteration, of the
// inversion of the linear model and of the damped secant searches, kept only
// to test that the faster core gives the same answers. Not part of the product.
#pragma once

#include <cstdint>

#include "core/eos/Globals.h"

namespace legacy {

// What the frozen evaluator also tells: whether its one-phase iteration ended
// by its own convergence test (the secant loop's |f| < 1e-10 or the second
// point's |f1| <= 1e-9), with every inner solve converged. An iteration that
// stops at its first residual test (|k1 theta r^(beta+Delta)| < 1e-5) has
// not converged: its density is off by up to that much.
struct Evaluation {
  Globals::PropertyArray values{};
  bool twoPhase = false;
  bool converged = true;
  int passes = 0;  // of the secant loop
};

Evaluation Levelt_Sengers(std::int64_t selector, double T, double V);

// r and theta of the leading terms, as the frozen inner solve gives them;
// converged is false when its 16 steps end without meeting the test.
struct RThetaSolution {
  double r = 0.0;
  double theta = 0.0;
  bool converged = true;
};
RThetaSolution solveRTheta(double thetaHint, double x, double t);

// The frozen searches: the damped secant as written, with the acceptance of a
// root that reproduces the pressure. evaluations counts the calls of the
// frozen evaluator.
struct Search {
  double root = 0.0;
  int evaluations = 0;
};
Search Temperature(double P, double V);
Search Volume(double T, double P, std::int64_t phase);

}  // namespace legacy
