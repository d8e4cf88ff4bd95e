#include "core/properties/InputPair.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/eos/Coexistence.h"
#include "core/properties/SaturationTemperature.h"

namespace InputPair {

namespace {

using Globals::ThermodynamicState;
using Globals::Constants::CriticalMolarVolume;
using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarFactor;
using Globals::Constants::P1;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double RelativeTolerance = 1e-9;
constexpr double EnergyTolerance = 1e-5;     // J/mol
constexpr double EntropyTolerance = 1e-8;    // J/(mol K)
constexpr double FractionTolerance = 1e-12;  // vapour fraction
constexpr double DistinctRoots = 1e-6;
constexpr double SearchTarget = 1e-3;  // of the acceptance tolerance       // relative density difference of two roots

constexpr double MinMolarVolume = MolarFactor / MaxDensity;
constexpr double MaxMolarVolume = MolarFactor / MinDensity;

// --- values and slopes of a state ----------------------------------------------

double valueOf(const ThermodynamicState& s, Quantity q) {
  switch (q) {
    case Quantity::Temperature:
      return s.T;
    case Quantity::MolarVolume:
      return s.V;
    case Quantity::Density:
      return s.density;
    case Quantity::Pressure:
      return s.P;
    case Quantity::Enthalpy:
      return s.H;
    case Quantity::Entropy:
      return s.S;
    case Quantity::InternalEnergy:
      return s.U;
    case Quantity::VapourFraction:
      return s.vapourFraction;
  }
  return NAN;
}

double toleranceOf(Quantity q, double target) {
  const double relative = RelativeTolerance * std::fabs(target);
  switch (q) {
    case Quantity::Enthalpy:
    case Quantity::InternalEnergy:
      return std::max(relative, EnergyTolerance);
    case Quantity::Entropy:
      return std::max(relative, EntropyTolerance);
    case Quantity::VapourFraction:
      return FractionTolerance;
    default:
      return relative;
  }
}

// The slopes of q at constant V (per K) and at constant T (per cm3/mol), from
// the state's exact derivatives: (du/dV)_T = T (dP/dT)_V - P, (ds/dV)_T =
// (dP/dT)_V, h = u + P V; MPa cm3 is J. Not numbers where the state has no
// exact derivatives.
struct Slopes {
  double dT = NAN;
  double dV = NAN;
};

Slopes slopesOf(const ThermodynamicState& s, Quantity q) {
  const double dPdT = s.dP_dT_V;
  const double dPdV = -(s.density / s.V) * s.dP_drho_T;
  switch (q) {
    case Quantity::Temperature:
      return {1.0, 0.0};
    case Quantity::MolarVolume:
      return {0.0, 1.0};
    case Quantity::Pressure:
      return {dPdT, dPdV};
    case Quantity::Enthalpy:
      return {s.Cv + s.V * dPdT, s.T * dPdT + s.V * dPdV};
    case Quantity::Entropy:
      return {s.Cv / s.T, dPdT};
    case Quantity::InternalEnergy:
      return {s.Cv, s.T * dPdT - s.P};
    default:
      return {};
  }
}

bool inDomain(const ThermodynamicState& s) {
  return s.T >= MinTemperature && s.T <= MaxTemperature && s.density >= MinDensity && s.density <= MaxDensity;
}

// --- a bracketed root of one variable ------------------------------------------

// A point of a function whose root is searched: f is the value minus the
// target (+-inf for a point where the function is not defined, beyond the
// root on that side), slope its derivative (not a number when unknown), done
// when f is within a thousandth of the acceptance tolerance, so that an
// answer carries the digits the equation can give; ok when within it.
struct Point {
  double x = NAN;
  double f = NAN;
  double slope = NAN;
  bool done = false;  // meets the search's own target, a thousandth of the acceptance tolerance
  bool ok = false;    // meets the acceptance rule
  ThermodynamicState state;
};

// A root of f between two points with f of opposite signs: Newton's step
// from the last point where it stays inside the bracket, else the secant of
// the bracket, and bisection when the bracket does not halve in two steps.
// Ends on a point that is done, or when the bracket cannot be split further
// (xTolerance relative, or neighbouring doubles): then the end closer to 0.
template <class Evaluate>
Point bracketed(Evaluate&& evaluate, Point lo, Point hi, double xTolerance = 0.0) {
  if (lo.done) return lo;
  if (hi.done) return hi;
  // No sign change: an end that is close enough (a root at the end itself) or nothing.
  if ((lo.f < 0.0) == (hi.f < 0.0)) return std::fabs(lo.f) < std::fabs(hi.f) ? lo : hi;
  Point last = std::fabs(lo.f) < std::fabs(hi.f) ? lo : hi;
  double width = std::fabs(hi.x - lo.x);
  double widthTwoStepsAgo = Inf;
  for (int k = 0; k < 400; ++k) {
    const double a = std::min(lo.x, hi.x);
    const double b = std::max(lo.x, hi.x);
    const double mid = a + 0.5 * (b - a);
    if (!(mid > a && mid < b) || (b - a) <= xTolerance * std::fabs(mid)) break;
    double x = NAN;
    const bool halving = (k % 2 == 0) ? true : width <= 0.5 * widthTwoStepsAgo;
    if (k % 2 == 0) widthTwoStepsAgo = width;
    if (halving && std::isfinite(last.slope) && last.slope != 0.0 && std::isfinite(last.f)) {
      x = last.x - last.f / last.slope;
    }
    if (!(x > a && x < b) && halving && std::isfinite(lo.f) && std::isfinite(hi.f) && hi.f != lo.f) {
      x = lo.x - lo.f * (hi.x - lo.x) / (hi.f - lo.f);
    }
    if (!(x > a && x < b) || !halving) x = mid;
    Point p = evaluate(x);
    if (p.done) return p;
    if (!(p.f == p.f)) {
      // Not a number: nothing to learn from the sign, move the nearer end.
      p.f = 0.0;
      return p;
    }
    if ((p.f < 0.0) == (lo.f < 0.0)) {
      lo = p;
    } else {
      hi = p;
    }
    last = p;
    width = std::fabs(hi.x - lo.x);
  }
  return std::fabs(lo.f) < std::fabs(hi.f) ? lo : hi;
}

// --- the pairs ----------------------------------------------------------------

struct Solver {
  Input a;  // the input held fixed in a one-variable search
  Input b;  // the input searched for
};

// A state (T, V) as a point of the search for target, varying T (byT) or V.
Point pointAt(double T, double V, Input target, bool byT, double x) {
  Point p;
  p.x = x;
  p.state = Globals::state(T, V);
  p.f = valueOf(p.state, target.quantity) - target.value;
  const Slopes d = slopesOf(p.state, target.quantity);
  p.slope = p.state.derivativesExact ? (byT ? d.dT : d.dV) : NAN;
  p.ok = std::fabs(p.f) <= toleranceOf(target.quantity, target.value);
  p.done = std::fabs(p.f) <= SearchTarget * toleranceOf(target.quantity, target.value);
  return p;
}

// The temperature in 630 to 700 K at which molar volume V has the target's
// value (P, h, s, u all rise with T at constant V): the point, or none with
// the sign of the miss (-1: every temperature gives less, +1: more).
struct Found {
  std::optional<Point> point;
  int miss = 0;
};

Found temperatureAt(double V, Input target) {
  const auto at = [&](double T) { return pointAt(T, V, target, true, T); };
  const Point lo = at(MinTemperature);
  if (lo.f > 0.0 && !lo.ok) return {std::nullopt, +1};
  const Point hi = at(MaxTemperature);
  if (hi.f < 0.0 && !hi.ok) return {std::nullopt, -1};
  const Point p = bracketed(at, lo, hi);
  if (!p.ok) return {std::nullopt, 0};
  return {p, 0};
}

// The molar volumes in the domain at which temperature T has the target's
// value: P falls with V, s rises, h and u can have one extremum, so up to two.
struct Roots {
  std::array<Point, 2> points;
  int count = 0;
  int miss = 0;  // no root: -1 every volume gives less, +1 more
  void add(const Point& p) {
    if (count < 2) points[count++] = p;
  }
};

Roots volumesAt(double T, Input target) {
  const auto at = [&](double V) { return pointAt(T, V, target, false, V); };
  Roots roots;
  // Below the critical temperature a pressure on the coexistence curve is
  // that of both saturated phases.
  if (target.quantity == Quantity::Pressure && T < CriticalTemperature) {
    const Globals::Coexistence c = Globals::coexistence(T);
    if (c.vapour.exists() && std::fabs(c.P - target.value) <= toleranceOf(Quantity::Pressure, target.value)) {
      for (double V : {c.liquid.V, c.vapour.V}) {
        const Point p = at(V);
        if (p.ok && inDomain(p.state)) roots.add(p);
      }
      if (roots.count > 0) return roots;
    }
  }
  const Point lo = at(MinMolarVolume);
  const Point hi = at(MaxMolarVolume);
  const bool mayTurn = target.quantity == Quantity::Enthalpy || target.quantity == Quantity::InternalEnergy;
  if (mayTurn && lo.slope * hi.slope < 0.0) {
    // An extremum between: find where the slope changes sign, then search
    // each side, on which the quantity is monotone.
    const auto slopeAt = [&](double V) {
      Point p = at(V);
      p.f = p.slope;
      p.slope = NAN;
      p.done = p.ok = false;
      return p;
    };
    Point slo = lo;
    slo.f = lo.slope;
    slo.done = slo.ok = false;
    Point shi = hi;
    shi.f = hi.slope;
    shi.done = shi.ok = false;
    const Point turn = bracketed(slopeAt, slo, shi, 1e-12);
    const Point t = at(turn.x);
    if (t.ok) {
      roots.add(t);
      return roots;
    }
    if ((lo.f < 0.0) != (t.f < 0.0) || lo.ok) roots.add(bracketed(at, lo, t));
    if ((hi.f < 0.0) != (t.f < 0.0) || hi.ok) roots.add(bracketed(at, t, hi));
    int kept = 0;
    for (int i = 0; i < roots.count; ++i)
      if (roots.points[i].ok) roots.points[kept++] = roots.points[i];
    roots.count = kept;
    return roots;
  }
  if (lo.ok || hi.ok || (lo.f < 0.0) != (hi.f < 0.0)) {
    const Point p = bracketed(at, lo, hi);
    if (p.ok) roots.add(p);
    return roots;
  }
  // Both ends miss on one side: -1 every volume gives less, +1 more.
  roots.miss = lo.f < 0.0 ? -1 : +1;
  return roots;
}

// The state along a curve of fixed a = target a, searched in x with the inner
// search giving the other variable: an outer point whose inner search misses
// lies beyond the root on one side: missSign times its miss times inf.
template <class Inner>
std::optional<ThermodynamicState> alongCurve(Inner&& inner, double xLo, double xHi, Input fixed, Input target,
                                             bool outerIsT, int missSign) {
  const auto at = [&](double x) {
    Point p;
    p.x = x;
    const Found found = inner(x);
    if (!found.point) {
      p.f = found.miss == 0 ? NAN : missSign * found.miss * Inf;
      return p;
    }
    p.state = found.point->state;
    p.f = valueOf(p.state, target.quantity) - target.value;
    p.ok = std::fabs(p.f) <= toleranceOf(target.quantity, target.value);
    p.done = std::fabs(p.f) <= SearchTarget * toleranceOf(target.quantity, target.value);
    if (p.state.derivativesExact) {
      // The slope along the curve of fixed a: dq/dx - dq/dy (da/dx) / (da/dy).
      const Slopes q = slopesOf(p.state, target.quantity);
      const Slopes c = slopesOf(p.state, fixed.quantity);
      p.slope = outerIsT ? q.dT - q.dV * c.dT / c.dV : q.dV - q.dT * c.dV / c.dT;
    }
    return p;
  };
  const Point lo = at(xLo);
  const Point hi = at(xHi);
  if (!(lo.f == lo.f) || !(hi.f == hi.f)) return std::nullopt;
  if (!(lo.ok || hi.ok || (lo.f < 0.0) != (hi.f < 0.0))) return std::nullopt;
  const Point p = bracketed(at, lo, hi);
  if (!p.ok) return std::nullopt;
  return p.state;
}

// The saturated liquid or vapour at T, or the mixture of vapour fraction x.
ThermodynamicState mixtureAt(double T, double x) {
  const Globals::Coexistence c = Globals::coexistence(T);
  return Globals::state(T, c.liquid.V + x * (c.vapour.V - c.liquid.V));
}

bool isTwoPhase(const ThermodynamicState& s) { return s.phase == Globals::Phase::TwoPhase; }

// A two-phase answer of an isobar: the mixture at the saturation temperature
// of P with the lever rule of the other input.
std::optional<ThermodynamicState> mixtureOnIsobar(double P, Input other) {
  const std::optional<double> Ts = SaturationTemperature::at(P);
  if (!Ts) return std::nullopt;
  const Globals::Coexistence c = Globals::coexistence(*Ts);
  ThermodynamicState liquid;
  liquid.H = c.liquid.H;
  liquid.S = c.liquid.S;
  liquid.U = c.liquid.U;
  ThermodynamicState vapour;
  vapour.H = c.vapour.H;
  vapour.S = c.vapour.S;
  vapour.U = c.vapour.U;
  const double ql = valueOf(liquid, other.quantity);
  const double qv = valueOf(vapour, other.quantity);
  const double x = (other.value - ql) / (qv - ql);
  if (!(x > 0.0 && x < 1.0)) return std::nullopt;
  return Globals::state(*Ts, c.liquid.V + x * (c.vapour.V - c.liquid.V));
}

int rank(Quantity q) {
  switch (q) {
    case Quantity::Temperature:
      return 0;
    case Quantity::MolarVolume:
    case Quantity::Density:
      return 1;
    case Quantity::Pressure:
      return 2;
    case Quantity::Enthalpy:
      return 3;
    case Quantity::Entropy:
      return 4;
    case Quantity::InternalEnergy:
      return 5;
    case Quantity::VapourFraction:
      return 6;
  }
  return 7;
}

Result answer(const ThermodynamicState& s, Input a, Input b) {
  Result r;
  if (!inDomain(s) || !reproduces(s, a) || !reproduces(s, b)) return r;
  r.status = Status::Ok;
  r.state = s;
  return r;
}

Result noState() { return Result{}; }

}  // namespace

bool isCritical(double T, double V) { return T == CriticalTemperature && V == CriticalMolarVolume; }

ThermodynamicState criticalState() {
  ThermodynamicState s = Globals::state(CriticalTemperature, CriticalMolarVolume);
  s.derivativesExact = true;
  s.Cv = s.Cp = s.kappaT = s.alphaP = s.cpCvRatio = Inf;
  s.dP_drho_T = 0.0;
  s.w = 0.0;
  s.dP_dT_V = (CriticalPressure / CriticalTemperature) * (1.0 + P1);
  s.jouleThomson = 1.0 / s.dP_dT_V;
  s.perKilogram.Cv = s.perKilogram.Cp = Inf;
  return s;
}

ThermodynamicState stateAt(double T, double V) { return isCritical(T, V) ? criticalState() : Globals::state(T, V); }

bool reproduces(const ThermodynamicState& s, Input input) {
  if (input.quantity == Quantity::VapourFraction) {
    if (isCritical(s.T, s.V)) return input.value >= 0.0 && input.value <= 1.0;
    if (isTwoPhase(s)) return std::fabs(s.vapourFraction - input.value) <= FractionTolerance;
    // A saturated phase itself: at its coexisting density.
    if (input.value == 0.0) return s.rhoLiquid > 0.0 && std::fabs(s.density - s.rhoLiquid) <= 1e-12 * s.density;
    if (input.value == 1.0) return s.rhoVapour > 0.0 && std::fabs(s.density - s.rhoVapour) <= 1e-12 * s.density;
    return false;
  }
  const double v = valueOf(s, input.quantity);
  return std::fabs(v - input.value) <= toleranceOf(input.quantity, input.value);
}

Result solve(Input a, Input b, Root root) {
  Result invalid;
  if (!std::isfinite(a.value) || !std::isfinite(b.value)) {
    invalid.status = Status::NotFinite;
    return invalid;
  }
  if (rank(a.quantity) > rank(b.quantity)) std::swap(a, b);
  if (rank(a.quantity) == rank(b.quantity)) {
    invalid.status = Status::SameQuantity;
    return invalid;
  }
  for (Input in : {a, b}) {
    const Quantity q = in.quantity;
    if ((q == Quantity::Temperature || q == Quantity::Pressure || q == Quantity::MolarVolume ||
         q == Quantity::Density) &&
        !(in.value > 0.0)) {
      invalid.status = Status::NotPositive;
      return invalid;
    }
  }
  if (b.quantity == Quantity::VapourFraction) {
    if (!(b.value >= 0.0 && b.value <= 1.0)) {
      invalid.status = Status::FractionOutOfRange;
      return invalid;
    }
    if (a.quantity != Quantity::Temperature && a.quantity != Quantity::Pressure) {
      invalid.status = Status::FractionPartner;
      return invalid;
    }
  }
  if (a.quantity == Quantity::Enthalpy && b.quantity == Quantity::InternalEnergy) {
    invalid.status = Status::UnsupportedPair;
    return invalid;
  }
  if (a.quantity == Quantity::Entropy && b.quantity == Quantity::InternalEnergy) {
    invalid.status = Status::UnsupportedPair;
    return invalid;
  }
  // Density and molar volume are one variable: the molar volume.
  for (Input* in : {&a, &b}) {
    if (in->quantity == Quantity::Density) {
      in->quantity = Quantity::MolarVolume;
      in->value = MolarFactor / in->value;
    }
  }
  const Input asked[2] = {a, b};
  const auto finish = [&](const ThermodynamicState& s) {
    // The reproduction is checked on the inputs as given (a density as a density).
    return answer(s, asked[0], asked[1]);
  };

  // The critical point answers every pair it reproduces, except where the
  // pair can have a second state (below).
  static const ThermodynamicState critical = criticalState();
  const bool criticalFits = reproduces(critical, a) && reproduces(critical, b) &&
                            !(a.quantity == Quantity::Temperature && b.quantity == Quantity::MolarVolume);
  const bool twoRootPair = a.quantity == Quantity::Temperature &&
                           (b.quantity == Quantity::Enthalpy || b.quantity == Quantity::InternalEnergy);
  if (criticalFits && !twoRootPair) {
    Result r = finish(critical);
    r.critical = r.status == Status::Ok;
    return r;
  }

  switch (a.quantity) {
    case Quantity::Temperature: {
      const double T = a.value;
      if (T < MinTemperature || T > MaxTemperature) return noState();
      if (b.quantity == Quantity::MolarVolume) {
        if (isCritical(T, b.value)) {
          Result r = finish(critical);
          r.critical = r.status == Status::Ok;
          return r;
        }
        return finish(Globals::state(T, b.value));
      }
      if (b.quantity == Quantity::VapourFraction) {
        if (!(T < CriticalTemperature)) return noState();
        return finish(mixtureAt(T, b.value));
      }
      const Roots roots = volumesAt(T, b);
      if (roots.count == 0) return noState();
      // Dense: the smaller molar volume.
      int pick = 0;
      if (roots.count == 2) {
        const bool firstDenser = roots.points[0].state.V < roots.points[1].state.V;
        pick = (root == Root::Dense) == firstDenser ? 0 : 1;
      }
      ThermodynamicState s = roots.points[pick].state;
      if (criticalFits && std::fabs(s.density - critical.density) <= DistinctRoots * critical.density) s = critical;
      Result r = finish(s);
      r.critical = r.status == Status::Ok && isCritical(s.T, s.V);
      if (roots.count == 2) {
        const double other = roots.points[1 - pick].state.density;
        r.otherRootExists = std::fabs(other - s.density) > DistinctRoots * s.density;
      }
      return r;
    }
    case Quantity::MolarVolume: {
      const double V = a.value;
      if (V < MinMolarVolume * (1.0 - 1e-15) || V > MaxMolarVolume * (1.0 + 1e-15)) return noState();
      const Found found = temperatureAt(V, b);
      if (!found.point) return noState();
      return finish(found.point->state);
    }
    case Quantity::Pressure: {
      const double P = a.value;
      if (b.quantity == Quantity::VapourFraction) {
        const std::optional<double> Ts = SaturationTemperature::at(P);
        if (!Ts || *Ts < MinTemperature || !(*Ts < CriticalTemperature)) return noState();
        return finish(mixtureAt(*Ts, b.value));
      }
      // Along the isobar, searched in molar volume: its temperature is well
      // determined at every volume ((dP/dT)_V stays finite at the critical
      // point), and h, s and u rise with the volume, through the two-phase
      // segment too.
      const auto inner = [&](double V) { return temperatureAt(V, a); };
      // A volume whose isobar temperature lies below 630 K (its pressure at
      // 630 K is already above P) lies below the root.
      const std::optional<ThermodynamicState> s = alongCurve(inner, MinMolarVolume, MaxMolarVolume, a, b, false, -1);
      if (!s) return noState();
      if (isTwoPhase(*s)) {
        // The mixture at the saturation temperature of P itself.
        if (const std::optional<ThermodynamicState> m = mixtureOnIsobar(P, b)) {
          const Result r = finish(*m);
          if (r.status == Status::Ok) return r;
        }
      }
      return finish(*s);
    }
    case Quantity::Enthalpy: {
      // (h, s): along the isentrope, searched in temperature; its volume at
      // each temperature is well determined ((ds/dV)_T = (dP/dT)_V), and h
      // rises with the temperature.
      const auto inner = [&](double T) {
        const Roots roots = volumesAt(T, b);
        Found f;
        if (roots.count > 0) {
          f.point = roots.points[0];
        } else {
          f.miss = roots.miss;
        }
        return f;
      };
      // Entropy too low at every volume: the temperature lies below the root.
      const std::optional<ThermodynamicState> s = alongCurve(inner, MinTemperature, MaxTemperature, b, a, true, +1);
      if (!s) return noState();
      return finish(*s);
    }
    default:
      break;
  }
  return noState();
}

}  // namespace InputPair
