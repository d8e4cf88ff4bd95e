/*
 * Turns an evaluated state, a coexistence result or a saturated temperature into table cells, one
 * per quantity, in the core's units. The stateCell forms send transport quantities to
 * transportCell and take the rest from the state's fields, giving no solution for derivatives that
 * are not exact. coexistenceCell and saturatedCell do the same for the curve's phases. Each cell
 * then passes through referenced, which moves U, H, S, A and mu to the chosen zero, and inUnits,
 * which converts the number; word, flag, none and no-solution cells pass through both unchanged.
 */
#include "core/properties/Quantities.h"

#include <cmath>

#include "core/eos/Constants.h"
#include "core/properties/Shown.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/ValidityRange.h"

namespace PropertyTable {

// The unsolved check comes first, so a set that was never solved is no solution even where it
// would not apply. Any quantity that is not a transport quantity falls to the default and is none.
Cell transportCell(const Transport::Properties& transport, Quantity q) {
  if (!transport.solved) return Cell::failed();
  if (!transport.applicable) return Cell::none();
  switch (q) {
    case Quantity::Viscosity:
      return Cell::value(transport.viscosity);
    case Quantity::ThermalConductivity:
      return Cell::value(transport.thermalConductivity);
    case Quantity::KinematicViscosity:
      return Cell::value(transport.kinematicViscosity);
    case Quantity::ThermalDiffusivity:
      return Cell::value(transport.thermalDiffusivity);
    case Quantity::Prandtl:
      return Cell::value(transport.prandtl);
    case Quantity::CorrelationLength:
      return Cell::value(transport.correlationLength);
    case Quantity::DielectricConstant:
      return Cell::value(transport.dielectricConstant);
    default:
      return Cell::none();
  }
}

// Taking the transport set from the caller lets a row compute it once for all its transport
// columns; the single-state form calls Transport::of(s) again for each transport quantity it is
// asked for.
Cell stateCell(const Globals::ThermodynamicState& s, const Transport::Properties& transport, Quantity q) {
  return isTransport(q) ? transportCell(transport, q) : stateCell(s, q);
}

Cell stateCell(const Globals::ThermodynamicState& s, Quantity q) {
  if (isTransport(q)) return transportCell(Transport::of(s), q);
  const bool mixture = s.phase == Globals::Phase::TwoPhase;
  // A coexisting density that is zero, negative or not finite shows as none instead of a number.
  const auto coexisting = [](double density) {
    return density > 0.0 && std::isfinite(density) ? Cell::value(density) : Cell::none();
  };
  // A derivative counts only when the evaluator marks the derivatives exact; otherwise it is no
  // solution, even for a valid state.
  const auto derivative = [&](double value) { return s.derivativesExact ? Cell::value(value) : Cell::failed(); };
  // What is no state has its inputs, its density and whether it is in the
  // stated range; everything else is no solution.
  if (q != Quantity::Temperature && q != Quantity::MolarVolume && q != Quantity::Density && q != Quantity::InRange &&
      q != Quantity::Kind && !StateVerdict::isState(s))
    return Cell::failed();
  switch (q) {
    case Quantity::Temperature:
      return Cell::value(s.T);
    case Quantity::MolarVolume:
      return Cell::value(s.V);
    case Quantity::Pressure:
      return Cell::value(s.P);
    case Quantity::Phase:
      return Cell::word(mixture ? 1.0 : 0.0);
    case Quantity::R:
      return Cell::value(s.r);
    case Quantity::Theta:
      return Cell::value(Shown::theta(s));
    case Quantity::Density:
      return Cell::value(s.density);
    case Quantity::RhoLiquid:
      return coexisting(s.rhoLiquid);
    case Quantity::RhoVapour:
      return coexisting(s.rhoVapour);
    case Quantity::VapourFraction:
      return mixture ? Cell::value(s.vapourFraction) : Cell::none();
    case Quantity::ChemicalPotential:
      return Cell::value(s.mu);
    case Quantity::InternalEnergy:
      return Cell::value(s.U);
    case Quantity::HelmholtzEnergy:
      return Cell::value(s.A);
    case Quantity::Enthalpy:
      return Cell::value(s.H);
    case Quantity::Entropy:
      return Cell::value(s.S);
    case Quantity::Cv:
      return derivative(s.Cv);
    case Quantity::Cp:
      return derivative(s.Cp);
    case Quantity::Compressibility:
      return derivative(s.kappaT);
    case Quantity::Expansion:
      return derivative(s.alphaP);
    case Quantity::PressureTemperatureSlope:
      return derivative(s.dP_dT_V);
    case Quantity::PressureDensitySlope:
      return derivative(s.dP_drho_T);
    case Quantity::SpeedOfSound:
      return derivative(s.w);
    case Quantity::JouleThomson:
      return derivative(s.jouleThomson);
    case Quantity::CpCvRatio:
      return derivative(s.cpCvRatio);
    case Quantity::InRange:
      // Judged from T and V alone, so it is given even for a state that failed the check above.
      return Cell::flag(ValidityRange::contains(s.T, s.V));
    default:
      break;
  }
  return Cell::none();
}

// A coexistence that fails the check gives no solution for every column. Sideless columns carry
// only P and mu, which both phases share.
Cell coexistenceCell(const Globals::Coexistence& c, Column column) {
  if (!StateVerdict::isCoexistence(c)) return Cell::failed();
  if (column.side == Side::None) {
    if (column.quantity == Quantity::Pressure) return Cell::value(c.P);
    if (column.quantity == Quantity::ChemicalPotential) return Cell::value(c.mu);
    return Cell::none();
  }
  const Globals::SaturatedPhase& phase = column.side == Side::Liquid ? c.liquid : c.vapour;
  switch (column.quantity) {
    case Quantity::Density:
      return Cell::value(phase.density);
    case Quantity::MolarVolume:
      return Cell::value(phase.V);
    case Quantity::InternalEnergy:
      return Cell::value(phase.U);
    case Quantity::HelmholtzEnergy:
      return Cell::value(phase.A);
    case Quantity::Enthalpy:
      return Cell::value(phase.H);
    case Quantity::Entropy:
      return Cell::value(phase.S);
    default:
      return Cell::none();
  }
}

// Steps V by one representable double at a time, toward 0 for the liquid and toward infinity for
// the vapour, while the density still lies strictly between the two coexisting densities. The loop
// runs at most 8 steps, and V is returned as it stands after them.
double saturatedVolume(const Globals::Coexistence& sat, int phase) {
  double V = sat.phase(phase).V;
  for (int i = 0; i < 8; ++i) {
    const double density = Globals::Constants::MolarFactor / V;
    if (!(density > sat.vapour.density && sat.liquid.density > density)) break;
    V = std::nextafter(V, phase == 0 ? 0.0 : HUGE_VAL);
  }
  return V;
}

Saturated saturated(double T) {
  Saturated s;
  s.T = T;
  // The negated comparison also sends a T that is not a number to the early return, with coexists
  // false.
  if (!(T <= Globals::Constants::CriticalTemperature)) return s;
  s.coexistence = Globals::coexistence(T);
  s.coexists = StateVerdict::isCoexistence(s.coexistence);
  if (s.coexists) {
    // Evaluated at a volume just outside the band, so each phase counts as one-phase, to which the
    // transport properties apply.
    s.liquid = Transport::of(Globals::state(T, saturatedVolume(s.coexistence, 0)));
    s.vapour = Transport::of(Globals::state(T, saturatedVolume(s.coexistence, 1)));
  }
  return s;
}

// The surface tension belongs to the pair, so only a sideless column has it; transport quantities
// need a side.
Cell saturatedCell(const Saturated& s, Column column) {
  if (!s.coexists) return Cell::failed();
  if (column.quantity == Quantity::SurfaceTension)
    return column.side == Side::None ? Cell::value(Transport::surfaceTension(s.T)) : Cell::none();
  if (isTransport(column.quantity)) {
    if (column.side == Side::None) return Cell::none();
    return transportCell(column.side == Side::Liquid ? s.liquid : s.vapour, column.quantity);
  }
  return coexistenceCell(s.coexistence, column);
}

Cell inUnits(const Cell& cell, Quantity q, const Units::Choice& units) {
  if (cell.kind != CellKind::Number) return cell;
  return Cell::value(Units::fromCore(dimension(q), cell.number, units));
}

ReferenceShift referenceShift(Units::Reference reference) {
  // Only IAPWS-95 shifts; every other reference gets zero shifts. The function-local static is
  // initialised once, on first use.
  if (reference != Units::Reference::Iapws95) return {};
  // Computed once: the equation's H and S at the state where IAPWS-95's
  // values are given, taken up to them.
  static const ReferenceShift iapws95 = [] {
    using Globals::Constants::MolarFactor;
    using Globals::Constants::MolarMass;
    const Globals::ThermodynamicState s =
        Globals::state(Iapws95ReferenceTemperature, MolarFactor / Iapws95ReferenceDensity);
    // kJ/kg times g/mol is J/mol.
    return ReferenceShift{Iapws95ReferenceEnthalpy * MolarMass - s.H, Iapws95ReferenceEntropy * MolarMass - s.S};
  }();
  return iapws95;
}

// Since A = U - TS and mu = H - TS, shifting energies by e and S by s shifts both by e - T s; for
// example, e = 1000, s = 2 and T = 300 give 400 J/mol.
double referenced(Quantity q, double value, double T, Units::Reference reference) {
  if (reference == Units::Reference::Equation) return value;
  const ReferenceShift shift = referenceShift(reference);
  switch (q) {
    case Quantity::InternalEnergy:
    case Quantity::Enthalpy:
      return value + shift.energy;
    case Quantity::Entropy:
      return value + shift.entropy;
    case Quantity::HelmholtzEnergy:
    case Quantity::ChemicalPotential:
      return value + (shift.energy - T * shift.entropy);
    default:
      return value;
  }
}

Cell referenced(const Cell& cell, Quantity q, double T, Units::Reference reference) {
  if (cell.kind != CellKind::Number) return cell;
  return Cell::value(referenced(q, cell.number, T, reference));
}

}  // namespace PropertyTable
