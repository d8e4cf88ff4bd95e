/*
 * Defines the state subcommand. From a temperature in Kelvin and a molar volume, it gets the full
 * thermodynamic state from the core and emits one row whose cells follow the order of the column
 * list in stateCommand. Cells that do not apply to the state are empty. Derivatives without an
 * exact solution are failed searches, and infinities are kept as values.
 */
#include "cli/StateCommand.h"

#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/State.h"

namespace ZizoCli {

namespace {

using Globals::Constants::CriticalMolarVolume;

// A coexisting density, when there is such a phase (below the critical
// temperature, and with a positive density).
Cell coexistingDensity(double density) {
  // The negated test also catches not-a-number, so a zero, negative, nan or infinite density gives
  // an empty cell rather than a failed one, and the row's status stays ok.
  if (!(density > 0.0) || !std::isfinite(density)) return Cell::none();
  return Cell::value(density);
}

void evaluateState(const double* in, const Emit& emit) {
  // The inputs come in the command's input order: the temperature, already in Kelvin, then the
  // volume.
  const double T = in[0];
  const double V = in[1];
  const Globals::ThermodynamicState s = Globals::state(T, V);
  const bool mixture = s.phase == Globals::Phase::TwoPhase;

  // Cells are pushed in exactly the order of the columns in stateCommand; adding or moving one
  // here without the same change there puts values under the wrong names in CSV, JSON and text.
  Row out;
  out.push_back(Cell::value(T));
  out.push_back(Cell::value(V));
  out.push_back(Cell::value(s.P));
  out.push_back(Cell::word(mixture ? "two phase" : "one phase"));
  out.push_back(Cell::value(s.r));
  // As the pressure subcommand and the pressure form show it: a two-phase
  // state on the vapour side of the critical isochore has theta = -1.
  out.push_back(Cell::value(mixture && V > CriticalMolarVolume ? -1.0 : s.theta));
  out.push_back(Cell::value(s.density));
  out.push_back(coexistingDensity(s.rhoLiquid));
  out.push_back(coexistingDensity(s.rhoVapour));
  // A vapour fraction exists only for a two-phase mixture; one phase gets an empty cell.
  out.push_back(mixture ? Cell::value(s.vapourFraction) : Cell::none());
  // The order mu, U, A, H, S matches the columns chemical potential, internal energy, Helmholtz
  // energy, enthalpy and entropy.
  for (double perMole : {s.mu, s.U, s.A, s.H, s.S}) out.push_back(Cell::value(perMole));
  // The derivatives need the exact solution of the model; where there is
  // none (the critical point itself) they are not solved.
  const auto derivative = [&](double value) { return s.derivativesExact ? Cell::value(value) : Cell::failed(); };
  for (double d : {s.Cv, s.Cp, s.kappaT, s.alphaP, s.dP_dT_V, s.dP_drho_T, s.w, s.jouleThomson, s.cpCvRatio})
    out.push_back(derivative(d));
  const auto& kg = s.perKilogram;
  // Per kilogram, only Cv and Cp among the derivatives are given, and they follow the same
  // exactness rule.
  for (double perKilogram : {kg.mu, kg.U, kg.A, kg.H, kg.S}) out.push_back(Cell::value(perKilogram));
  out.push_back(derivative(kg.Cv));
  out.push_back(derivative(kg.Cp));
  emit(out);
}

}  // namespace

Command stateCommand() {
  // Both inputs have no fallback, so both are required, and both must be positive; only the
  // temperature is read as one, so --celsius affects it alone.
  Command command{"state",
                  "Every property at a temperature and a molar volume: the functions of state, the phase and the exact "
                  "derivatives (Cv, Cp, compressibility, expansion, speed of sound, Joule-Thomson)",
                  "zizo state --temperature 650 --volume 55",
                  {Input{"temperature",
                         "temperature, K (degrees Celsius with --celsius; above 0 K)",
                         InputKind::Number,
                         true,
                         {},
                         true},
                   Input{"volume", "molar volume, cm3/mol (greater than 0)", InputKind::Number, false, {}, true}},
                  {{"temperature_K", "temperature", "K"},
                   {"volume_cm3_mol", "molar volume", "cm³/mol"},
                   {"pressure_MPa", "pressure", "MPa"},
                   {"phase", "phase", ""},
                   {"r", "r (distance)", ""},
                   {"theta", "theta (angle)", ""},
                   {"density_kg_m3", "density", "kg/m³"},
                   {"rho_liquid_kg_m3", "coexisting liquid", "kg/m³"},
                   {"rho_vapour_kg_m3", "coexisting vapour", "kg/m³"},
                   {"vapour_fraction", "vapour fraction", ""},
                   {"chemical_potential_J_mol", "chemical potential", "J/mol"},
                   {"internal_energy_J_mol", "internal energy", "J/mol"},
                   {"helmholtz_energy_J_mol", "Helmholtz energy", "J/mol"},
                   {"enthalpy_J_mol", "enthalpy", "J/mol"},
                   {"entropy_J_mol_K", "entropy", "J/mol/K"},
                   {"cv_J_mol_K", "heat capacity (Cv)", "J/mol/K"},
                   {"cp_J_mol_K", "heat capacity (Cp)", "J/mol/K"},
                   {"isothermal_compressibility_1_MPa", "isothermal compressibility", "1/MPa"},
                   {"thermal_expansion_1_K", "thermal expansion", "1/K"},
                   {"dp_dt_v_MPa_K", "(dP/dT) at constant V", "MPa/K"},
                   {"dp_drho_t_MPa_m3_kg", "(dP/drho) at constant T", "MPa m³/kg"},
                   {"speed_of_sound_m_s", "speed of sound", "m/s"},
                   {"joule_thomson_K_MPa", "Joule-Thomson coefficient", "K/MPa"},
                   {"cp_cv_ratio", "Cp/Cv", ""},
                   {"chemical_potential_kJ_kg", "chemical potential", "kJ/kg"},
                   {"internal_energy_kJ_kg", "internal energy", "kJ/kg"},
                   {"helmholtz_energy_kJ_kg", "Helmholtz energy", "kJ/kg"},
                   {"enthalpy_kJ_kg", "enthalpy", "kJ/kg"},
                   {"entropy_kJ_kg_K", "entropy", "kJ/kg/K"},
                   {"cv_kJ_kg_K", "heat capacity (Cv)", "kJ/kg/K"},
                   {"cp_kJ_kg_K", "heat capacity (Cp)", "kJ/kg/K"}},
                  false,
                  true,
                  nullptr,
                  evaluateState,
                  nullptr};
  // Cp and the compressibilities of a two-phase mixture are infinite: values, not failures.
  command.infiniteValues = true;
  return command;
}

}  // namespace ZizoCli
