// The frozen copy of the equation of state (see LegacyEquationOfState.h).
// Its arithmetic is that of the core before the faster evaluator, step for
// step; do not tidy it.
#include "tests/core/LegacyEquationOfState.h"

#include <cmath>

#include "core/eos/Constants.h"

namespace legacy {

namespace {

using namespace Globals::Constants;

// The four powers of r that the singular terms need; computing them once per r lets the
// coexistence values be reused for every term.
struct RPowers {
  double beta = 0.0;
  double betaPlusDelta = 0.0;
  double oneMinusAlpha = 0.0;
  double oneMinusAlphaPlusDelta = 0.0;
};

RPowers powersOf(double r) {
  RPowers p;
  p.beta = std::pow(r, Beta);
  p.betaPlusDelta = std::pow(r, BetaPlusDelta);
  p.oneMinusAlpha = std::pow(r, OneMinusAlpha);
  p.oneMinusAlphaPlusDelta = std::pow(r, OneMinusAlphaPlusDelta);
  return p;
}

double sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The parametric variables and their derived terms for one state. solve and evaluateTerms keep r,
// theta, deltaMu, s0, s1 and d0 to d3 consistent with each other, so read them only after one of
// these calls.
struct ParametricState {
  double r = 0.0;
  double theta = 0.0;
  double deltaMu = 0.0;
  double s0 = 0.0;
  double s1 = 0.0;
  double d0 = 0.0;
  double d1 = 0.0;
  double d2 = 0.0;
  double d3 = 0.0;
  RPowers powers;
  bool converged = true;

  // The s terms are quadratic in theta, and the d terms are theta or s scaled by a power of r.
  void evaluateTerms(const RPowers& rPowers) {
    powers = rPowers;
    const double theta2 = theta * theta;
    s0 = S0Const + S0Theta2 * theta2;
    s1 = S1Const + S1Theta2 * theta2;
    d0 = (K0 * theta) * powers.beta;
    d1 = (K1 * theta) * powers.betaPlusDelta;
    d2 = (CAK0 * s0) * powers.oneMinusAlpha;
    d3 = (CAK1 * s1) * powers.oneMinusAlphaPlusDelta;
  }

  // The current theta is passed as the hint to the inner solve. The value returned becomes the
  // next t, so the caller has to thread it from one solve to the next.
  double solve(double x, double t, double reducedDeltaT) {
    const RThetaSolution s = solveRTheta(theta, x, t);
    // Once any inner solve fails, converged stays false for the rest of the evaluation.
    converged = converged && s.converged;
    r = s.r;
    theta = s.theta;
    deltaMu = ((A * std::pow(r, BetaDelta)) * theta) * (1.0 - theta * theta);
    evaluateTerms(powersOf(r));
    return reducedDeltaT + C * deltaMu;
  }
};

double backgroundPressure(double x) { return ((1.0 + P1 * x) + P2 * (x * x)) + P3 * (x * x * x); }
double backgroundChemicalPotential(double x) { return ((Mu1 * x + Mu0) + Mu2 * (x * x)) + Mu3 * (x * x * x); }
double backgroundPressureSlope(double x) { return (P1 + 2.0 * P2 * x) + 3.0 * P3 * (x * x); }
double backgroundChemicalPotentialSlope(double x) { return (Mu1 + 2.0 * Mu2 * x) + 3.0 * Mu3 * (x * x); }

// Returns whether the iteration ended by one of its own tests.
bool solveOnePhase(ParametricState& p, double reducedDensity, double backgroundDensity, double reducedDeltaT,
                   const RPowers& coexistencePowers, int& passes) {
  // A start above the critical temperature begins at theta 0 with r equal to the reduced
  // temperature offset. A start below it begins on the coexistence curve, at theta 1 with the
  // coexistence powers. Those powers are filled in only when T is below the critical temperature,
  // so they are never read above it.
  p.r = reducedDeltaT;
  p.theta = 0.0;
  if (reducedDeltaT < 0.0) {
    p.r = reducedDeltaT / OneMinusB2;
    p.theta = 1.0;
    p.evaluateTerms(coexistencePowers);
  } else {
    p.evaluateTerms(powersOf(p.r));
  }
  p.deltaMu = 0.0;

  const double excess = reducedDensity - backgroundDensity;
  double x0 = (excess - p.d2) - p.d3;
  // At or below the critical temperature, when the leading terms outweigh |x0|, theta is pinned to
  // the side that the sign of x0 gives.
  if (reducedDeltaT <= 0.0 && p.d0 + p.d1 > std::fabs(x0)) p.theta = sign(x0);
  if (x0 == 0.0) {
    p.r = reducedDeltaT;
    p.theta = 0.0;
  }

  double t = p.solve(x0, reducedDeltaT, reducedDeltaT);
  double f0 = -p.d1;
  // The first residual test leaves the density up to 1e-5 off: the loop
  // stops there, but that is no convergence.
  if (std::fabs(f0) < FirstResidualTolerance) return false;

  // The second point is the first one moved by 2·(d1 + d3). Its residual is therefore -2·(d1 + d3)
  // and needs no new subtraction.
  double x1 = ((excess - p.d2) + p.d3) + p.d1;
  if (x1 == x0) x1 = x0 - SecondPointOffset;
  t = p.solve(x1, t, reducedDeltaT);
  double f1 = -2.0 * (p.d1 + p.d3);
  if (std::fabs(f1) <= SecondResidualTolerance) return true;

  // Plain secant on x. passes keeps the last pass reached, which equals SecantPassCap when the
  // loop runs out.
  for (int pass = 1; pass <= SecantPassCap; ++pass) {
    passes = pass;
    const double x = x0 - f0 / ((f1 - f0) / (x1 - x0));
    t = p.solve(x, t, reducedDeltaT);
    const double f = (((excess - x) - p.d2) - p.d1) - p.d3;
    x0 = x1;
    f0 = f1;
    x1 = x;
    f1 = f;
    if (std::fabs(f) < SecantTolerance) return true;
  }
  return false;
}

struct SecantOutcome {
  double root = 0.0;
  double residual = 0.0;
};

// A secant that takes half the usual step. The counter k rises by 2 on each pass, so at most 500
// passes run. The exits set k to 1001 (divergence) or 1010 (convergence), and the final ++k lifts
// these to 1002 and 1011. Only a value of 1005 or more returns b as the root; otherwise the root
// is 0. The last residual is returned in either case.
template <class Residual>
SecantOutcome dampedSecant(Residual&& residual, double x0, double x1) {
  double a = x0;
  double fa = residual(x0);
  double b = x1;
  double fb = residual(x1);
  double d = 0.0;
  int k = 1;
  while (k <= 1000) {
    ++k;
    // With a flat residual the step is doubled when both points coincide, and otherwise it is half
    // their gap.
    if (fb == fa && fb != 0.0) {
      d = (a == b) ? 2.0 * d : (b - a) / 2.0;
    } else {
      d = ((0.5 * (a - b)) * fb) / (fb - fa);
    }
    a = b;
    fa = fb;
    b = a + d;
    // A step that would reach zero or below falls back to half the previous point, since the
    // searched T and V stay positive.
    if (b <= 0.0) b = (b - d) / 2.0;
    fb = residual(b);
    if (std::fabs(d) > 1e300) {
      k = 1001;
    } else if (std::fabs(d / b) < 1e-12 || fb == 0.0) {
      k = 1010;
    }
    ++k;
  }
  return {k >= 1005 ? b : 0.0, fb};
}

// A root counts only if its pressure residual is within 1e-6·max(|P|, 1). For example, P = 25
// allows 2.5e-5 and P = 0.3 allows 1e-6. Otherwise the result is 0.
double acceptedRoot(const SecantOutcome& outcome, double P) {
  const double scale = std::fmax(std::fabs(P), 1.0);
  return std::fabs(outcome.residual) <= 1e-6 * scale ? outcome.root : 0.0;
}

}  // namespace

RThetaSolution solveRTheta(double thetaHint, double x, double t) {
  const double b = std::sqrt(B2);
  const double inverseBeta = 1.0 / Beta;
  RThetaSolution s;

  const bool xZero = std::fabs(x) < 1e-12;
  const bool tZero = std::fabs(t) < 1e-12;
  // When x and t are both within 1e-12 of zero, r and theta stay 0. A hint larger than 1.0001 in
  // magnitude is kept only as its sign.
  if (xZero && tZero) {
    if (std::fabs(thetaHint) > 1.0001) s.theta = thetaHint / std::fabs(thetaHint);
  } else if (xZero) {
    if (t < 0.0) {
      s.theta = sign(x);
      s.r = std::fabs(t / (1.0 - B2));
    } else {
      s.theta = 1e-12;
      s.r = t;
    }
  } else if (tZero) {
    s.theta = sign(x) / b;
    s.r = std::pow(x / (s.theta * K0), inverseBeta);
  } else {
    // When w exceeds 1.00234·b, the state is taken to lie on theta = ±1 and the function returns
    // without iterating.
    const double y = std::pow(K0 / (b * std::fabs(x)), inverseBeta);
    const double w = std::pow(1.0 + t * y, -Beta);
    if (w > 1.00234 * b) {
      s.theta = sign(x);
      s.r = std::fabs(t / (1.0 - B2));
      return s;
    }
    const double q = (-x * b) / (std::pow(std::fabs(t), Beta) * K0);
    double u = std::fabs(w) * sign(x);
    // Newton steps on u for u·|1 − u²|^(−Beta) + q = 0 while 1 − u² > 0. If 16 steps pass without
    // a relative step below 1e-12, converged stays false and r and theta are returned as 0.
    s.converged = false;
    for (int step = 0; step < 16; ++step) {
      const double m = 1.0 - u * u;
      const double g = std::pow(std::fabs(m), Beta);
      const double d = m * (u + g * q) / (m + ((2.0 * Beta) * u) * u);
      u = u - d;
      if (std::fabs(d / u) < 1e-12) {
        s.theta = u / b;
        s.r = std::fabs(t / (1.0 - u * u));
        s.converged = true;
        break;
      }
    }
  }
  return s;
}

// The reduced temperature offset (T − Tc)/T is negative below the critical temperature. Entries 3
// and 4 hold the coexistence densities and are set only below that temperature; otherwise they
// stay 0.
Evaluation Levelt_Sengers(std::int64_t selector, double T, double V) {
  const double density = MolarFactor / V;
  const double reducedDensity = density / CriticalDensity;
  const double reducedDeltaT = (T - CriticalTemperature) / T;
  const double backgroundDensity = 1.0 + P11 * reducedDeltaT;

  Evaluation out;
  Globals::PropertyArray& result = out.values;
  ParametricState p;
  RPowers coexistencePowers;

  if (T < CriticalTemperature) {
    const double rc = reducedDeltaT / OneMinusB2;
    coexistencePowers = powersOf(rc);
    const RPowers& pc = coexistencePowers;
    const double diameter =
        ((1.0 + P11 * reducedDeltaT) + DiameterTerm1 * pc.oneMinusAlpha) + DiameterTerm2 * pc.oneMinusAlphaPlusDelta;
    const double halfWidth = K0 * pc.beta + K1 * pc.betaPlusDelta;
    const double liquidDensity = (diameter + halfWidth) * CriticalDensity;
    const double vapourDensity = (diameter - halfWidth) * CriticalDensity;
    result[3] = liquidDensity;
    result[4] = vapourDensity;
    // A density strictly between the two coexistence densities is placed on the curve at theta +1
    // and deltaMu 0, on either side. d0 to d3 are not recomputed for it because nothing below
    // reads them.
    if (density > vapourDensity && liquidDensity > density) {
      out.twoPhase = true;
      p.r = rc;
      p.theta = 1.0;
      p.deltaMu = 0.0;
      p.s0 = S0AtCoexistence;
      p.s1 = S1AtCoexistence;
      p.powers = coexistencePowers;
    }
  }
  if (!out.twoPhase) {
    const bool ended =
        solveOnePhase(p, reducedDensity, backgroundDensity, reducedDeltaT, coexistencePowers, out.passes);
    out.converged = ended && p.converged;
  }

  const double r = p.r;
  const double theta2 = p.theta * p.theta;
  const double p0 = (P0Const + P0Theta2 * theta2) + P0Theta4 * (theta2 * theta2);
  const double p1 = (P1Const + P1Theta2 * theta2) + P1Theta4 * (theta2 * theta2);
  const double x = reducedDeltaT;

  const double singularPressure =
      A * ((K0 * p0) * std::pow(r, TwoMinusAlpha) + (K1 * p1) * std::pow(r, TwoMinusAlphaPlusDelta));
  const double pressure = ((backgroundPressure(x) + p.deltaMu) + (p.deltaMu * P11) * x) + singularPressure;
  const double chemicalPotential = p.deltaMu + backgroundChemicalPotential(x);
  const double singularEnergy =
      ((A * K0) * p.s0) * p.powers.oneMinusAlpha + ((A * K1) * p.s1) * p.powers.oneMinusAlphaPlusDelta;
  const double energy =
      ((backgroundPressureSlope(x) - reducedDensity * backgroundChemicalPotentialSlope(x)) + P11 * p.deltaMu) +
      singularEnergy;
  const double helmholtz = reducedDensity * chemicalPotential - pressure;

  // The selector picks which scaled quantity goes into entry 0: 0 pressure, 1 chemical potential,
  // 2 energy, 3 Helmholtz, 4 enthalpy and 5 entropy. Any other selector leaves it at 0. Entries 1
  // and 2 are r and theta whatever the selector.
  switch (selector) {
    case 0:
      result[0] = ((pressure * CriticalPressure) * T) / CriticalTemperature;
      break;
    case 1:
      result[0] =
          (((MolarFactor * chemicalPotential) * T) * CriticalPressure) / (CriticalDensity * CriticalTemperature);
      break;
    case 2:
      result[0] = (energy * V) * CriticalPressure;
      break;
    case 3:
      result[0] = (((helmholtz * V) * T) * CriticalPressure) / CriticalTemperature;
      break;
    case 4: {
      const double enthalpy = (energy * CriticalTemperature) / T + pressure;
      result[0] = (((enthalpy * V) * T) * CriticalPressure) / CriticalTemperature;
      break;
    }
    case 5: {
      const double entropy = (energy * CriticalTemperature) / T - helmholtz;
      result[0] = ((entropy * V) * CriticalPressure) / CriticalTemperature;
      break;
    }
    default:
      result[0] = 0.0;
  }
  result[1] = r;
  result[2] = p.theta;
  return out;
}

// Solves P(T, V) = P from the critical temperature and one kelvin above it. Every residual call
// counts as one evaluation.
Search Temperature(double P, double V) {
  Search s;
  const auto residual = [&s, P, V](double T) {
    ++s.evaluations;
    return P - Levelt_Sengers(0, T, V).values[0];
  };
  s.root = acceptedRoot(dampedSecant(residual, CriticalTemperature, CriticalTemperature + 1.0), P);
  return s;
}

// A first probe at the critical molar volume counts as one evaluation. If its theta is exactly ±1,
// the search starts one unit inside the coexistence volumes: below the liquid volume for phase 0
// and above the vapour volume for phase 1.
Search Volume(double T, double P, std::int64_t phase) {
  Search s;
  double x0 = phase == 0 ? 30.0 : 100.0;
  const Globals::PropertyArray probe = Levelt_Sengers(0, T, CriticalMolarVolume).values;
  ++s.evaluations;
  if (probe[2] == 1.0 || probe[2] == -1.0) {
    if (phase == 0 && probe[3] > 0.0) x0 = MolarFactor / probe[3] - 1.0;
    if (phase == 1 && probe[4] > 0.0) x0 = MolarFactor / probe[4] + 1.0;
  }
  const auto residual = [&s, P, T](double V) {
    ++s.evaluations;
    return P - Levelt_Sengers(0, T, V).values[0];
  };
  s.root = acceptedRoot(dampedSecant(residual, x0, x0 - 0.1), P);
  return s;
}

}  // namespace legacy
