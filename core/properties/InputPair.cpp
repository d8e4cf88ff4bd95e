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
constexpr double DistinctRoots = 1e-6;       // relative density difference of two roots
constexpr double SearchTarget = 1e-3;        // of the acceptance tolerance
// Where Newton's method in (T, V) starts, with the critical molar volume: on
// the critical isochore, off the critical point's singular derivatives.
constexpr double NewtonStartTemperature = 660.0;  // K

constexpr double MinMolarVolume = MolarFactor / MaxDensity;
constexpr double MaxMolarVolume = MolarFactor / MinDensity;

// --- values and slopes of a state ----------------------------------------------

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

// --- a root of one variable ----------------------------------------------------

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

// Where a monotone function of x in [lo, hi] crosses 0: the point, or none
// with the sign of f over the whole range (miss), or 0 when the search
// failed.
struct Found {
  std::optional<Point> point;
  int miss = 0;  // -1: f < 0 everywhere (every x gives less than the target), +1: f > 0
};

// The root of a monotone function (rising or falling in x) in [lo, hi],
// searched by Newton's method from the guess x0 and safeguarded by a bracket:
// the evaluated points on either side of the root, or the ends of the range,
// which are evaluated only when a step needs them (so a good guess costs a
// few evaluations). Bisection whenever Newton's step leaves the bracket, the
// slope is unknown or of the wrong sign, or |f| did not halve. Ends on a
// point that is done, or when the bracket cannot be split further: then the
// point closest to 0, which the caller accepts only when it is ok. A point
// with an infinite f says only on which side of the root it lies.
template <class Evaluate>
Found monotoneRoot(Evaluate&& evaluate, double x0, double lo, double hi, bool rising) {
  const double direction = rising ? 1.0 : -1.0;
  std::optional<Point> left;   // the nearest evaluated point left of the root (direction * f < 0)
  std::optional<Point> right;  // and right of it
  std::optional<Point> best;
  const auto keep = [&](const Point& p) {
    if (!best || std::fabs(p.f) < std::fabs(best->f)) best = p;
    if (direction * p.f < 0.0) {
      if (!left || p.x > left->x) left = p;
    } else {
      if (!right || p.x < right->x) right = p;
    }
  };
  Point p = evaluate(std::fmin(std::fmax(x0, lo), hi));
  if (p.done) return {p, 0};
  if (!(p.f == p.f)) return {};
  keep(p);
  double previousF = Inf;
  for (int k = 0; k < 200; ++k) {
    // The ends of the range become points of the bracket once a step needs them.
    const auto needEnd = [&](bool leftEnd) -> std::optional<Found> {
      const Point end = evaluate(leftEnd ? lo : hi);
      if (end.done) return Found{end, 0};
      if (!(end.f == end.f)) return Found{};
      keep(end);
      const bool sameSide = leftEnd ? direction * end.f > 0.0 : direction * end.f < 0.0;
      if (sameSide) {
        // No root in the range: an end that is close enough, or a miss.
        if (best && best->ok) return Found{best, 0};
        return Found{std::nullopt, end.f < 0.0 ? -1 : +1};
      }
      return std::nullopt;
    };
    double x = NAN;
    const double a = left ? left->x : lo;
    const double b = right ? right->x : hi;
    const bool halved = std::fabs(p.f) <= 0.5 * previousF;
    if (std::isfinite(p.f) && std::isfinite(p.slope) && direction * p.slope > 0.0 && halved) x = p.x - p.f / p.slope;
    if (!(x > a && x < b)) {
      // Bisect the bracket, first making sure it has both sides.
      if (!left) {
        if (const auto done = needEnd(true)) return *done;
      }
      if (!right) {
        if (const auto done = needEnd(false)) return *done;
      }
      const double l = left->x;
      const double r = right->x;
      x = l + 0.5 * (r - l);
      if (!(x > l && x < r)) break;  // neighbouring doubles
    }
    previousF = std::isfinite(p.f) ? std::fabs(p.f) : Inf;
    p = evaluate(x);
    if (p.done) return {p, 0};
    if (!(p.f == p.f)) return {};
    keep(p);
  }
  if (best && best->ok) return {best, 0};
  return {};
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
// value (P, h, s, u all rise with T at constant V), searched from the guess T0.
Found temperatureAt(double V, Input target, double T0) {
  const auto at = [&](double T) { return pointAt(T, V, target, true, T); };
  return monotoneRoot(at, T0, MinTemperature, MaxTemperature, true);
}

// The molar volumes in the domain at which temperature T has the target's
// value, searched from the guess V0. P falls with V; s, h and u rise with it
// (h and u too, over the whole domain: (dh/dV)_T = T (dP/dT)_V + V (dP/dV)_T
// stays above 59 MPa and (du/dV)_T = T (dP/dT)_V - P above 44 MPa there, as
// the tests check), so one root, except a pressure on the coexistence curve
// below the critical temperature: both saturated phases.
struct Roots {
  std::array<Point, 2> points;
  int count = 0;
  int miss = 0;  // no root: -1 every volume gives less, +1 more
  void add(const Point& p) {
    if (count < 2) points[count++] = p;
  }
};

Roots volumesAt(double T, Input target, double V0) {
  const auto at = [&](double V) { return pointAt(T, V, target, false, V); };
  Roots roots;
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
  const Found found = monotoneRoot(at, V0, MinMolarVolume, MaxMolarVolume, target.quantity != Quantity::Pressure);
  if (found.point) {
    roots.add(*found.point);
  } else {
    roots.miss = found.miss;
  }
  return roots;
}

// The state along a curve of fixed a = target a, searched in x from the
// guess x0 with the inner search giving the other variable (rising with x):
// an outer point whose inner search misses lies beyond the root on one side,
// missSign times its miss times inf.
template <class Inner>
std::optional<ThermodynamicState> alongCurve(Inner&& inner, double x0, double xLo, double xHi, Input fixed,
                                             Input target, bool outerIsT, int missSign) {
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
  const Found found = monotoneRoot(at, x0, xLo, xHi, true);
  if (!found.point) return std::nullopt;
  return found.point->state;
}

// Newton's method in (T, V) on both inputs at once, from (T0, V0), each step
// limited to 5 K and a tenth of the volume and kept in the domain: the state
// where both inputs are met to the search's target, or one that meets the
// acceptance rule when the steps run out; none otherwise (the nested
// searches then answer). A pair whose inputs change smoothly over the
// domain needs a few steps here where the nested searches need many.
std::optional<ThermodynamicState> newtonInTV(Input a, Input b, double T0, double V0) {
  constexpr int StepCap = 10;
  const double ta = toleranceOf(a.quantity, a.value);
  const double tb = toleranceOf(b.quantity, b.value);
  double T = T0;
  double V = V0;
  for (int k = 0; k < StepCap; ++k) {
    const ThermodynamicState s = Globals::state(T, V);
    const double fa = valueOf(s, a.quantity) - a.value;
    const double fb = valueOf(s, b.quantity) - b.value;
    if (std::fabs(fa) <= SearchTarget * ta && std::fabs(fb) <= SearchTarget * tb) return s;
    if (!s.derivativesExact) return std::nullopt;
    if (k + 1 == StepCap) {
      if (std::fabs(fa) <= ta && std::fabs(fb) <= tb) return s;
      break;
    }
    const Slopes da = slopesOf(s, a.quantity);
    const Slopes db = slopesOf(s, b.quantity);
    const double det = da.dT * db.dV - da.dV * db.dT;
    const double dT = (fb * da.dV - fa * db.dV) / det;
    const double dV = (fa * db.dT - fb * da.dT) / det;
    const double scale = std::fmin(1.0, std::fmin(5.0 / std::fabs(dT), 0.1 * V / std::fabs(dV)));
    if (!std::isfinite(scale) || !(scale > 0.0)) return std::nullopt;
    T = std::fmin(std::fmax(T + scale * dT, MinTemperature), MaxTemperature);
    V = std::fmin(std::fmax(V + scale * dV, MinMolarVolume), MaxMolarVolume);
  }
  return std::nullopt;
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
      const Roots roots = volumesAt(T, b, CriticalMolarVolume);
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
      const Found found = temperatureAt(V, b, CriticalTemperature);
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
      if (const std::optional<ThermodynamicState> fast =
              newtonInTV(a, b, NewtonStartTemperature, CriticalMolarVolume)) {
        if (!isTwoPhase(*fast)) {
          const Result r = finish(*fast);
          if (r.status == Status::Ok) return r;
        }
      }
      // Each inner search starts from the temperature the last one found.
      double hint = CriticalTemperature;
      const auto inner = [&](double V) {
        const Found f = temperatureAt(V, a, hint);
        if (f.point) hint = f.point->state.T;
        return f;
      };
      // A volume whose isobar temperature lies below 630 K (its pressure at
      // 630 K is already above P) lies below the root.
      const std::optional<ThermodynamicState> s =
          alongCurve(inner, CriticalMolarVolume, MinMolarVolume, MaxMolarVolume, a, b, false, -1);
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
      if (const std::optional<ThermodynamicState> fast =
              newtonInTV(a, b, NewtonStartTemperature, CriticalMolarVolume)) {
        const Result r = finish(*fast);
        if (r.status == Status::Ok) return r;
      }
      double hint = CriticalMolarVolume;
      const auto inner = [&](double T) {
        const Roots roots = volumesAt(T, b, hint);
        Found f;
        if (roots.count > 0) {
          f.point = roots.points[0];
          hint = f.point->state.V;
        } else {
          f.miss = roots.miss;
        }
        return f;
      };
      // Entropy too low at every volume: the temperature lies below the root.
      const std::optional<ThermodynamicState> s =
          alongCurve(inner, CriticalTemperature, MinTemperature, MaxTemperature, b, a, true, +1);
      if (!s) return noState();
      return finish(*s);
    }
    default:
      break;
  }
  return noState();
}

}  // namespace InputPair
