#include "core/properties/Table.h"

#include "core/properties/StateVerdict.h"

#include <algorithm>
#include <cmath>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/Searches.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/properties/IsochoreCrossing.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/Thermodynamics.h"
#include "core/properties/ValidityRange.h"
#include "core/properties/ValidityRange.h"

namespace PropertyTable {

namespace {

using Globals::Constants::CriticalDensity;
using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarFactor;
using Units::Dimension;

// The saturation path's properties of each phase and its derivatives.
constexpr std::array<Quantity, 6> SaturatedProperties = {Quantity::Density,        Quantity::MolarVolume,
                                                         Quantity::InternalEnergy, Quantity::Enthalpy,
                                                         Quantity::Entropy,        Quantity::HelmholtzEnergy};

std::vector<Column> stateColumns() {
  std::vector<Column> list;
  for (Quantity q : StateQuantities) list.push_back({q});
  list.insert(list.end(), {{Quantity::InRange}, {Quantity::Kind}});
  return list;
}

std::vector<Column> saturationColumns() {
  std::vector<Column> list = {{Quantity::Temperature}, {Quantity::Pressure}, {Quantity::ChemicalPotential}};
  for (Quantity q : SaturatedProperties) list.insert(list.end(), {{q, Side::Liquid}, {q, Side::Vapour}});
  for (Quantity q : DerivativeQuantities) list.insert(list.end(), {{q, Side::Liquid}, {q, Side::Vapour}});
  list.push_back({Quantity::SurfaceTension});
  for (Quantity q : TransportQuantities) list.insert(list.end(), {{q, Side::Liquid}, {q, Side::Vapour}});
  list.insert(list.end(), {{Quantity::InRange}, {Quantity::Kind}});
  return list;
}

Cell number(Quantity q, double value, const Units::Choice& u) { return inUnits(Cell::value(value), q, u); }

// The units of the varied and (on all paths but saturation) the fixed quantity.
Dimension variedDimension(const Request& r) { return dimension(variedQuantity(r)); }
Dimension fixedDimension(const Request& r) { return dimension(fixedQuantity(r)); }

// The critical value of the varied quantity, in the chosen unit.
double criticalValue(const Request& r) {
  switch (variedDimension(r)) {
    case Dimension::Pressure:
      return Units::fromCore(Dimension::Pressure, CriticalPressure, r.units);
    case Dimension::Density:
      return Units::fromCore(Dimension::Density, CriticalDensity, r.units);
    default:
      return Units::fromCore(Dimension::Temperature, CriticalTemperature, r.units);
  }
}

// Where critical spacing crowds the rows, in the chosen unit (see Spacing).
double featureValue(const Request& r) {
  const Units::Choice& u = r.units;
  switch (r.path) {
    case Path::Isobar: {
      // Below the critical pressure the saturation temperature, above it the
      // pseudocritical one (the maximum of Cp).
      const double P = Units::toCore(Dimension::Pressure, r.fixed, u);
      const std::optional<double> T =
          P < CriticalPressure ? SaturationTemperature::at(P) : Pseudocritical::temperature(P);
      if (T) return Units::fromCore(Dimension::Temperature, *T, u);
      break;
    }
    case Path::Isotherm: {
      const double T = Units::toCore(Dimension::Temperature, r.fixed, u);
      if (!(T < CriticalTemperature)) break;
      const Globals::Coexistence sat = Globals::coexistence(T);
      if (r.varyPressure) {
        if (std::isfinite(sat.P)) return Units::fromCore(Dimension::Pressure, sat.P, u);
        break;
      }
      if (!sat.liquid.exists() || !sat.vapour.exists()) break;
      const double middle = Units::toCore(Dimension::Density, 0.5 * (r.from + r.to), u);
      const double nearer = std::fabs(sat.liquid.density - middle) < std::fabs(sat.vapour.density - middle)
                                ? sat.liquid.density
                                : sat.vapour.density;
      return Units::fromCore(Dimension::Density, nearer, u);
    }
    default:
      break;
  }
  return criticalValue(r);
}

// The fixed molar volume of an isochore, cm3/mol.
double isochoreVolume(const Request& r) {
  const double core = Units::toCore(fixedDimension(r), r.fixed, r.units);
  return r.fixedIsDensity ? MolarFactor / core : core;
}

// --- the plan -----------------------------------------------------------------------

constexpr double StepLandsOnTo = 1e-9;  // a step that reaches to within this fraction of a step lands on it

std::optional<Refusal> checkPositive(Field field, Dimension d, double value, const Units::Choice& u) {
  if (!std::isfinite(value)) return Refusal{field, Reason::NotFinite, d};
  const double core = Units::toCore(d, value, u);
  if (std::isnan(core)) return Refusal{field, Reason::OutsideScale, d};
  if (!(core > 0.0)) return Refusal{field, Reason::NotPositive, d};
  return std::nullopt;
}

// Where an isenthalp (h in J/mol) or an isentrope (s in J/(mol K)) meets the
// coexistence curve from 630 K up: on the liquid branch, whose h and s rise
// to their critical values, or on the vapour branch, whose h and s fall to
// them; found by halving the temperature to neighbouring doubles.
std::optional<Crossing> bandEntry(Path path, double value) {
  const auto of = [&](const Globals::SaturatedPhase& phase) { return path == Path::Isenthalp ? phase.H : phase.S; };
  const Globals::ThermodynamicState critical = InputPair::criticalState();
  const double atCritical = path == Path::Isenthalp ? critical.H : critical.S;
  if (!std::isfinite(value)) return std::nullopt;
  if (value == atCritical) return Crossing{critical.P, CriticalTemperature, critical.V};
  const int phase = value < atCritical ? 0 : 1;
  // Rising (liquid) or falling (vapour) towards the critical value: the
  // excess of the branch over value changes sign once.
  const auto excess = [&](double T) {
    const double e = of(Globals::coexistence(T).phase(phase)) - value;
    return phase == 0 ? e : -e;
  };
  double a = InputPair::MinTemperature;
  double b = CriticalTemperature;
  if (!(excess(a) <= 0.0)) return std::nullopt;
  for (;;) {
    const double m = a + (b - a) / 2.0;
    if (m <= a || m >= b) break;
    (excess(m) <= 0.0 ? a : b) = m;
  }
  const Globals::Coexistence sat = Globals::coexistence(a);
  if (!sat.phase(phase).exists()) return std::nullopt;
  return Crossing{sat.P, a, saturatedVolume(sat, phase)};
}

std::vector<Crossing> findCrossings(const Request& r) {
  std::vector<Crossing> found;
  const Units::Choice& u = r.units;
  const Dimension vd = variedDimension(r);
  const double a = Units::toCore(vd, r.from, u);
  const double b = Units::toCore(vd, r.to, u);
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  const bool rising = b >= a;
  const auto inside = [&](double x) { return x >= lo && x <= hi; };

  switch (r.path) {
    case Path::Isotherm: {
      const double T = Units::toCore(Dimension::Temperature, r.fixed, u);
      if (!(T < CriticalTemperature)) break;
      const Globals::Coexistence sat = Globals::coexistence(T);
      const auto phaseRow = [&](int phase, double at) {
        if (sat.phase(phase).exists()) found.push_back({at, T, saturatedVolume(sat, phase)});
      };
      if (r.varyPressure) {
        // The path jumps across the band at the saturation pressure: the vapour
        // side first on rising pressure.
        if (inside(sat.P)) {
          phaseRow(rising ? 1 : 0, sat.P);
          phaseRow(rising ? 0 : 1, sat.P);
        }
      } else {
        // Through the band: the curve is met at each coexisting density.
        for (int phase : {1, 0})
          if (inside(sat.phase(phase).density)) phaseRow(phase, sat.phase(phase).density);
        if (!rising) std::reverse(found.begin(), found.end());
      }
      break;
    }
    case Path::Isobar: {
      const double P = Units::toCore(Dimension::Pressure, r.fixed, u);
      if (P > CriticalPressure) {
        const std::optional<double> T = Pseudocritical::temperature(P);
        if (!T || !inside(*T)) break;
        const double V = Globals::Volume(*T, P, 0);
        if (V > 0.0) found.push_back({*T, *T, V, RowKind::CpMaximum});
        break;
      }
      const std::optional<double> T = SaturationTemperature::at(P);
      if (!T || !inside(*T)) break;
      const Globals::Coexistence sat = Globals::coexistence(*T);
      // The liquid below the saturation temperature, the vapour above it; at
      // the critical point both are the one critical state.
      const double liquid = saturatedVolume(sat, 0);
      const double vapour = saturatedVolume(sat, 1);
      found.push_back({*T, *T, rising ? liquid : vapour});
      if (liquid != vapour && sat.vapour.exists()) found.push_back({*T, *T, rising ? vapour : liquid});
      break;
    }
    case Path::Isochore: {
      const double V = isochoreVolume(r);
      if (const std::optional<IsochoreCrossing::Crossing> c = IsochoreCrossing::find(V, lo, hi))
        found.push_back({c->T, c->T, V});
      break;
    }
    case Path::Isenthalp:
    case Path::Isentrope: {
      if (const std::optional<Crossing> c = bandEntry(r.path, Units::toCore(fixedDimension(r), r.fixed, u)))
        if (inside(c->at)) found.push_back(*c);
      break;
    }
    case Path::Saturation:
      break;
  }
  return found;
}

// --- the rows ---------------------------------------------------------------------

// A row of the isotherm, isobar or isochore: the whole state at (T, V). The
// index of a column of these paths is its Quantity.
void fillState(const Globals::ThermodynamicState& s, const Units::Choice& u, Row& row) {
  const Transport::Properties transport = Transport::of(s);
  for (Quantity q : StateQuantities)
    row.cells[static_cast<std::size_t>(q)] = inUnits(referenced(stateCell(s, transport, q), q, s.T, u.reference), q, u);
  row.cells[static_cast<std::size_t>(Quantity::InRange)] = stateCell(s, Quantity::InRange);
}

// A row whose search failed: its temperature (unless not a number) and
// pressure, and no solution for everything else.
void fillUnsolved(double T, double P, const Units::Choice& u, Row& row) {
  for (std::size_t i = 0; i < columns(Path::Isotherm).size(); ++i) row.cells[i] = Cell::failed();
  if (!std::isnan(T)) row.cells[static_cast<std::size_t>(Quantity::Temperature)] = number(Quantity::Temperature, T, u);
  row.cells[static_cast<std::size_t>(Quantity::Pressure)] = number(Quantity::Pressure, P, u);
}

// The row at T and P on the given side of the coexistence curve: Volume's
// root, and the state there from the search's own evaluation at it.
void fillAtPressure(double T, double P, std::int64_t side, const Units::Choice& u, Row& row) {
  const Globals::SolvedVolume v = Globals::volumeWithEvaluation(T, P, side);
  if (v.V > 0.0) {
    fillState(Globals::stateFrom(T, v.V, v.atRoot), u, row);
  } else {
    fillUnsolved(T, P, u, row);
  }
}

void fillSaturation(double T, const Units::Choice& u, Row& row) {
  row.push_back(number(Quantity::Temperature, T, u));
  const bool curve = T <= CriticalTemperature;  // false for a T that is not a number
  if (!curve) {
    // No coexistence above the critical temperature.
    while (row.size < columns(Path::Saturation).size() - 2) row.push_back(Cell::failed());
    row.push_back(Cell::flag(false));
    return;
  }
  const Globals::Coexistence sat = Globals::coexistence(T);
  const auto push = [&](Column c) {
    row.push_back(inUnits(referenced(coexistenceCell(sat, c), c.quantity, T, u.reference), c.quantity, u));
  };
  push({Quantity::Pressure});
  push({Quantity::ChemicalPotential});
  for (Quantity q : SaturatedProperties)
    for (Side side : {Side::Liquid, Side::Vapour}) push({q, side});
  const bool coexists = StateVerdict::isCoexistence(sat);
  Globals::ThermodynamicState states[2];
  Transport::Properties transport[2];
  for (int phase : {0, 1})
    if (coexists) {
      // At the critical temperature both phases are the critical state, whose
      // derivatives take their limits.
      states[phase] = InputPair::stateAt(T, saturatedVolume(sat, phase));
      transport[phase] = Transport::of(states[phase]);
    }
  for (Quantity q : DerivativeQuantities)
    for (int phase : {0, 1}) row.push_back(coexists ? inUnits(stateCell(states[phase], q), q, u) : Cell::failed());
  row.push_back(coexists ? Cell::value(Transport::surfaceTension(T)) : Cell::failed());
  for (Quantity q : TransportQuantities)
    for (int phase : {0, 1}) row.push_back(coexists ? transportCell(transport[phase], q) : Cell::failed());
  row.push_back(Cell::flag(ValidityRange::containsCoexistenceTemperature(T)));
}

// What the rows of one table share: the fixed quantity in core units and,
// on an isobar, the side choice.
struct PathContext {
  explicit PathContext(const Request& r)
      : fixed(r.path == Path::Saturation ? 0.0 : Units::toCore(fixedDimension(r), r.fixed, r.units)),
        isobarSide(fixed) {}
  double fixed;
  Thermodynamics::IsobarPhaseChoice isobarSide;
};

// The row of a path at the varied value x (core units).
void computeRow(const Request& r, PathContext& context, double x, Row& row) {
  const Units::Choice& u = r.units;
  switch (r.path) {
    case Path::Isotherm: {
      const double T = context.fixed;
      if (!r.varyPressure) {
        fillState(InputPair::stateAt(T, MolarFactor / x), u, row);
        return;
      }
      fillAtPressure(T, x, Thermodynamics::phaseChoice(T, x), u, row);
      return;
    }
    case Path::Isobar:
      fillAtPressure(x, context.fixed, context.isobarSide.at(x), u, row);
      return;
    case Path::Isochore:
      fillState(InputPair::stateAt(x, isochoreVolume(r)), u, row);
      return;
    case Path::Saturation:
      fillSaturation(x, u, row);
      return;
    case Path::Isenthalp:
    case Path::Isentrope: {
      const InputPair::Quantity q =
          r.path == Path::Isenthalp ? InputPair::Quantity::Enthalpy : InputPair::Quantity::Entropy;
      const InputPair::Result solved = InputPair::solve({InputPair::Quantity::Pressure, x}, {q, context.fixed});
      if (solved.status == InputPair::Status::Ok) {
        fillState(solved.state, u, row);
      } else {
        fillUnsolved(NAN, x, u, row);
        const Quantity fixed = fixedQuantity(r);
        row.cells[static_cast<std::size_t>(fixed)] = number(fixed, context.fixed, u);
      }
      return;
    }
  }
}

std::size_t kindIndex(Path path) { return columns(path).size() - 1; }

// Shows a value the user gave exactly as given, in place of its conversion
// there and back: the fixed quantity in every row, the varied one in grid rows.
void showAsGiven(Path path, Quantity q, double value, Row& row) {
  if (path == Path::Saturation && q != Quantity::Temperature) return;
  const std::size_t i = path == Path::Saturation ? 0 : static_cast<std::size_t>(q);
  if (row.cells[i].kind == CellKind::Number) row.cells[i].number = value;
}

}  // namespace

Quantity variedQuantity(const Request& r) {
  if (r.path == Path::Isotherm) return r.varyPressure ? Quantity::Pressure : Quantity::Density;
  if (r.path == Path::Isenthalp || r.path == Path::Isentrope) return Quantity::Pressure;
  return Quantity::Temperature;
}

Quantity fixedQuantity(const Request& r) {
  switch (r.path) {
    case Path::Isotherm:
      return Quantity::Temperature;
    case Path::Isobar:
      return Quantity::Pressure;
    case Path::Isochore:
      return r.fixedIsDensity ? Quantity::Density : Quantity::MolarVolume;
    case Path::Isenthalp:
      return Quantity::Enthalpy;
    case Path::Isentrope:
      return Quantity::Entropy;
    case Path::Saturation:
      break;
  }
  return Quantity::Temperature;
}

const std::vector<Column>& columns(Path path) {
  static const std::vector<Column> state = stateColumns();
  static const std::vector<Column> saturation = saturationColumns();
  return path == Path::Saturation ? saturation : state;
}

// The fixed value, in the core's units, where the equation can describe water.
bool fixedInDomain(Dimension d, double value) {
  switch (d) {
    case Dimension::Temperature:
      return ValidityRange::domainContainsTemperature(value);
    case Dimension::Pressure:
      return ValidityRange::domainContainsPressure(value);
    case Dimension::MolarVolume:
      return ValidityRange::domainContainsMolarVolume(value);
    case Dimension::Density:
      return ValidityRange::domainContainsMolarVolume(Globals::Constants::MolarFactor / value);
    default:
      return true;
  }
}

std::variant<Plan, Refusal> plan(const Request& r, std::uint64_t rowLimit) {
  const bool energyFixed = r.path == Path::Isenthalp || r.path == Path::Isentrope;
  if (energyFixed && !std::isfinite(r.fixed)) return Refusal{Field::Fixed, Reason::NotFinite, fixedDimension(r)};
  if (r.path != Path::Saturation && !energyFixed) {
    const Dimension fd = fixedDimension(r);
    if (auto refusal = checkPositive(Field::Fixed, fd, r.fixed, r.units)) return *refusal;
    if (!fixedInDomain(fd, Units::toCore(fd, r.fixed, r.units))) return Refusal{Field::Fixed, Reason::FarOutside, fd};
  }
  const Dimension vd = variedDimension(r);
  if (auto refusal = checkPositive(Field::From, vd, r.from, r.units)) return *refusal;
  if (auto refusal = checkPositive(Field::To, vd, r.to, r.units)) return *refusal;

  Plan p;
  p.request = r;
  const double span = std::fabs(r.to - r.from);
  const auto tooMany = [&](Field field, double rows) {
    return Refusal{field, Reason::TooManyRows, Dimension::None, std::floor(rows), rowLimit};
  };
  if (r.points == 0) {
    if (!(r.step > 0.0) || !std::isfinite(r.step)) return Refusal{Field::Step, Reason::StepNotPositive};
    const double steps = std::floor(span / r.step + StepLandsOnTo);
    if (!(steps + 1.0 <= static_cast<double>(rowLimit))) return tooMany(Field::Step, steps + 1.0);
    if (span > 0.0 && r.from + r.step == r.from) return Refusal{Field::Step, Reason::StepTooSmall, variedDimension(r)};
    p.gridRows = static_cast<std::uint64_t>(steps) + 1;
  } else {
    if (r.points == 1 && span > 0.0) return Refusal{Field::Points, Reason::OnePointRange};
    if (r.points > rowLimit) return tooMany(Field::Points, static_cast<double>(r.points));
    p.gridRows = r.points;
  }
  p.crossings = findCrossings(r);
  if (r.spacing == Spacing::Critical) p.feature = featureValue(r);
  if (p.rows() > rowLimit) return tooMany(r.points == 0 ? Field::Step : Field::Points, static_cast<double>(p.rows()));
  return p;
}

double gridValue(const Plan& p, std::uint64_t i) {
  const Request& r = p.request;
  const std::uint64_t n = p.gridRows;
  if (i == 0) return r.from;
  const double direction = r.to >= r.from ? 1.0 : -1.0;
  // The last row: to, or the last step's value.
  double last = r.to;
  if (r.points == 0) {
    const double stepped = r.from + direction * static_cast<double>(n - 1) * r.step;
    if (std::fabs(stepped - r.to) > StepLandsOnTo * r.step) last = stepped;
  }
  if (i + 1 == n) return last;
  const double fraction = static_cast<double>(i) / static_cast<double>(n - 1);
  if (r.spacing == Spacing::Linear)
    return r.points == 0 ? r.from + direction * static_cast<double>(i) * r.step : r.from + (last - r.from) * fraction;
  // Equal steps in s = cbrt(x - xc) from the first to the last row.
  const double xc = p.feature;
  const double s0 = std::cbrt(r.from - xc);
  const double s1 = std::cbrt(last - xc);
  const double s = s0 + (s1 - s0) * fraction;
  return xc + std::pow(std::fabs(s), CriticalSpacingPower) * (s < 0.0 ? -1.0 : 1.0);
}

std::uint64_t generate(const Plan& p, const std::function<bool(const Row&)>& sink) {
  const Request& r = p.request;
  const Dimension vd = variedDimension(r);
  const bool rising = r.to >= r.from;
  const std::size_t kind = kindIndex(r.path);
  std::size_t next = 0;  // the next crossing
  std::uint64_t handed = 0;
  PathContext context(r);
  Row row;

  const auto crossingRow = [&](const Crossing& c) {
    row = Row{};
    row.kind = c.kind;
    row.size = kind + 1;
    fillState(InputPair::stateAt(c.T, c.V), r.units, row);
    showAsGiven(r.path, fixedQuantity(r), r.fixed, row);
    row.cells[kind] = Cell::word(static_cast<double>(c.kind));
    ++handed;
    return sink(row);
  };

  for (std::uint64_t i = 0; i < p.gridRows; ++i) {
    const double value = gridValue(p, i);
    const double x = Units::toCore(vd, value, r.units);
    while (next < p.crossings.size() && (rising ? p.crossings[next].at < x : p.crossings[next].at > x))
      if (!crossingRow(p.crossings[next++])) return handed;
    row = Row{};
    row.kind = RowKind::Grid;
    computeRow(r, context, x, row);
    row.size = kind + 1;
    if (r.path != Path::Saturation) showAsGiven(r.path, fixedQuantity(r), r.fixed, row);
    showAsGiven(r.path, variedQuantity(r), value, row);
    row.cells[kind] = Cell::word(0.0);
    ++handed;
    if (!sink(row)) return handed;
  }
  while (next < p.crossings.size())
    if (!crossingRow(p.crossings[next++])) return handed;
  return handed;
}

}  // namespace PropertyTable
