#include "cli/Commands.h"

#include <cmath>

#include "cli/StateCommand.h"
#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/text/IsochoreExport.h"
#include "core/properties/IsochoreRows.h"
#include "core/text/NumberText.h"
#include "core/properties/Thermodynamics.h"

namespace ZizoCli {

namespace {

using Globals::Constants::CriticalMolarVolume;
using Globals::Constants::MolarFactor;
using Thermodynamics::MolarMass;

constexpr double CelsiusOffset = Globals::Constants::KelvinAtZeroCelsius;

bool twoPhase(const Globals::PropertyArray& a) { return a[2] == 1.0 || a[2] == -1.0; }

// The molar volume of a coexisting phase from its density, when there is one.
Cell coexistingVolume(double density) {
  if (!(density > 0.0) || !std::isfinite(density)) return Cell::none();
  return Cell::value(MolarFactor / density);
}

void pushTemperature(Row& out, double kelvin) {
  out.push_back(Cell::value(kelvin));
  out.push_back(Cell::value(kelvin - CelsiusOffset));
}

// A command with one output row per set of inputs.
template <void (*Evaluate)(const double*, Row&)>
void oneRow(const double* in, const Emit& emit) {
  Row row;
  Evaluate(in, row);
  emit(row);
}

// --- pressure: V and T -> P, r, theta, phase, coexisting volumes -------------

void evaluatePressure(const double* in, Row& out) {
  const double V = in[0];
  const double T = in[1];
  const Globals::PropertyArray a = Globals::Levelt_Sengers(0, T, V);
  const bool mixture = twoPhase(a);
  pushTemperature(out, T);
  out.push_back(Cell::value(V));
  out.push_back(Cell::value(a[0]));
  out.push_back(Cell::value(a[1]));
  // As the pressure form shows it: a two-phase state on the vapour side of the
  // critical isochore has theta = -1.
  out.push_back(Cell::value(mixture && V > CriticalMolarVolume ? -1.0 : a[2]));
  out.push_back(Cell::word(mixture ? "two phase" : "one phase"));
  const Cell liquid = coexistingVolume(a[3]);
  const Cell vapour = coexistingVolume(a[4]);
  out.push_back(liquid);
  out.push_back(vapour);
  if (mixture && liquid.kind == CellKind::Number && vapour.kind == CellKind::Number) {
    // The lever rule.
    out.push_back(Cell::value((V - liquid.number) / (vapour.number - liquid.number)));
  } else {
    out.push_back(Cell::none());
  }
}

// --- temperature: V and P -> T, phase, coexisting volumes --------------------

void evaluateTemperature(const double* in, Row& out) {
  const double V = in[0];
  const double P = in[1];
  out.push_back(Cell::value(P));
  out.push_back(Cell::value(V));
  const double T = Globals::Temperature(P, V);
  if (!(T > 0.0)) {
    for (int i = 0; i < 5; ++i) out.push_back(Cell::failed());
    return;
  }
  pushTemperature(out, T);
  const Globals::PropertyArray a = Globals::Levelt_Sengers(0, T, V);
  out.push_back(Cell::word(twoPhase(a) ? "two phase" : "one phase"));
  out.push_back(coexistingVolume(a[3]));
  out.push_back(coexistingVolume(a[4]));
}

// --- volume: P, T and side -> V and density -----------------------------------

std::int64_t chosenSide(double side, double T, double P) {
  if (side == SideLiquid) return 0;
  if (side == SideVapour) return 1;
  return Thermodynamics::phaseChoice(T, P);
}

Cell sideWord(std::int64_t phase) { return Cell::word(phase == 0 ? "liquid" : "vapour"); }

void pushDensities(Row& out, double V) {
  out.push_back(Cell::value(MolarFactor / V));
  out.push_back(Cell::value(MolarMass / V));
}

void evaluateVolume(const double* in, Row& out) {
  const double P = in[0];
  const double T = in[1];
  const std::int64_t phase = chosenSide(in[2], T, P);
  pushTemperature(out, T);
  out.push_back(Cell::value(P));
  out.push_back(sideWord(phase));
  const double V = Globals::Volume(T, P, phase);
  if (!(V > 0.0)) {
    for (int i = 0; i < 3; ++i) out.push_back(Cell::failed());
    return;
  }
  out.push_back(Cell::value(V));
  pushDensities(out, V);
}

// --- saturation: T -> the coexistence table, per mole and per kilogram ------

constexpr int SaturationValues = 25;  // the columns after the temperature

void evaluateSaturation(const double* in, Row& out) {
  const double T = in[0];
  pushTemperature(out, T);
  // Above the critical temperature (or for a T that is not a number) there is
  // no coexistence: the table then holds only a dividing pressure.
  if (!(T <= Globals::Constants::CriticalTemperature)) {
    for (int i = 0; i < SaturationValues; ++i) out.push_back(Cell::failed());
    return;
  }
  const Globals::CoexistenceTable s = Globals::Saturation(T);
  out.push_back(Cell::value(s[0][0]));
  out.push_back(Cell::value(s[0][1]));
  out.push_back(Cell::value(s[0][1] / MolarMass));
  // Far below the validity range (under about 569 K) the curve's vapour
  // density turns negative and the table holds 0 for that phase's molar volume
  // and energies: placeholders, not values, so the phase has no solution here.
  const bool exists[2] = {s[1][0] > 0.0, s[1][1] > 0.0};
  const auto both = [&](std::size_t row, double divisor) {
    for (std::size_t phase : {0, 1})
      out.push_back(exists[phase] ? Cell::value(s[row][phase] / divisor) : Cell::failed());
  };
  both(1, 1.0);
  both(1, 1000.0);
  both(2, 1.0);
  for (std::size_t row : {3, 5, 6, 4}) {  // U, H, S, A
    both(row, 1.0);
    both(row, MolarMass);
  }
}

// --- thermo: P and T -> V, density and the functions of state ---------------

void evaluateThermo(const double* in, Row& out) {
  const double P = in[0];
  const double T = in[1];
  const Thermodynamics::State s = Thermodynamics::evaluate(T, P);
  pushTemperature(out, T);
  out.push_back(Cell::value(P));
  out.push_back(sideWord(s.phase));
  if (!s.solved) {
    for (int i = 0; i < 17; ++i) out.push_back(Cell::failed());
    return;
  }
  out.push_back(Cell::value(s.V));
  pushDensities(out, s.V);
  for (double perMole : {s.U, s.H, s.A, s.mu, s.S, s.Cv}) {
    out.push_back(Cell::value(perMole));
    out.push_back(Cell::value(perMole / MolarMass));
  }
  if (s.cpSolved) {
    out.push_back(Cell::value(s.Cp));
    out.push_back(Cell::value(s.Cp / MolarMass));
  } else {
    out.push_back(Cell::failed());
    out.push_back(Cell::failed());
  }
}

// --- isochore: V, tmin, tmax, step -> rows of T, P, r, theta ------------------

// The window's rule: tmin >= 0, tmin < tmax, a step that advances T.
bool refuseIsochore(const double* in, Refusal& refusal) {
  const double tmin = in[1], tmax = in[2], step = in[3];
  const IsochoreRows::RangeCheck check = IsochoreRows::check(tmin, tmax, step);
  if (!(step > 0.0)) {
    refusal = {3, "the step must be greater than 0"};
    return true;
  }
  if (!check.minimum) {
    refusal = {1, "a temperature in Kelvin cannot be negative"};
    return true;
  }
  if (!check.maximum) {
    refusal = {2, "the last temperature must be above the first (--tmin)"};
    return true;
  }
  if (!check.step) {
    refusal = {3, "the step is too small to advance the temperature"};
    return true;
  }
  return false;
}

std::uint64_t isochoreRows(const double* in) { return IsochoreRows::count(in[1], in[2], in[3]); }

void evaluateIsochore(const double* in, const Emit& emit) {
  const double V = in[0];
  IsochoreExport::forEachRow(in[1], in[2], in[3], V, [&](double kelvin, const Globals::PropertyArray& a) {
    Row out;
    out.push_back(Cell::value(V));
    pushTemperature(out, kelvin);
    out.push_back(Cell::value(a[0]));
    out.push_back(Cell::value(a[1]));
    out.push_back(Cell::value(a[2]));
    emit(out);
    return true;
  });
}

std::string isochoreHeading(const double* in) {
  return "isochore of " + NumberText::format(in[0]) + " cm³/mol (" + NumberText::format(MolarMass / in[0]) + " g/cm³)";
}

// --- eos: the raw property array -----------------------------------------------

constexpr std::string_view SelectorUnits[] = {"MPa", "J/mol", "J/mol", "J/mol", "J/mol", "J/mol/K"};

bool refuseEos(const double* in, Refusal& refusal) {
  if (in[0] < 0.0 || in[0] > 5.0) {
    refusal = {0, "the selector must be 0 (P), 1 (mu), 2 (U), 3 (A), 4 (H) or 5 (S)"};
    return true;
  }
  return false;
}

void evaluateEos(const double* in, Row& out) {
  const auto selector = static_cast<std::int64_t>(in[0]);
  const Globals::PropertyArray a = Globals::Levelt_Sengers(selector, in[1], in[2]);
  out.push_back(Cell::value(in[0]));
  out.push_back(Cell::value(in[1]));
  out.push_back(Cell::value(in[2]));
  out.push_back(Cell::value(a[0], SelectorUnits[selector]));
  for (std::size_t i = 1; i < 5; ++i) out.push_back(Cell::value(a[i]));
}

// --- the table of commands ------------------------------------------------------

// A point calculation needs a molar volume above 0 and a temperature above
// 0 K: anything else is no state of water, and the equation would answer it
// with numbers that look like one.
const Input VolumeInput{"volume", "molar volume, cm3/mol (greater than 0)", InputKind::Number, false, {}, true};
const Input TemperatureInput{
    "temperature", "temperature, K (degrees Celsius with --celsius; above 0 K)", InputKind::Number, true, {}, true};
const Input PressureInput{"pressure", "pressure, MPa"};

std::vector<Command> makeCommands() {
  std::vector<Command> list;

  list.push_back(Command{"pressure",
                         "Pressure, Schofield's r and theta and the phase from a molar volume and a temperature",
                         "zizo pressure --volume 55 --temperature 650",
                         {VolumeInput, TemperatureInput},
                         {{"temperature_K", "temperature", "K"},
                          {"temperature_C", "", "˚C"},
                          {"volume_cm3_mol", "molar volume", "cm³/mol"},
                          {"pressure_MPa", "pressure", "MPa"},
                          {"r", "r (distance)", ""},
                          {"theta", "theta (angle)", ""},
                          {"phase", "phase", ""},
                          {"volume_liquid_cm3_mol", "coexisting liquid", "cm³/mol"},
                          {"volume_vapour_cm3_mol", "coexisting vapour", "cm³/mol"},
                          {"vapour_fraction", "vapour fraction", ""}},
                         false,
                         true,
                         nullptr,
                         oneRow<evaluatePressure>,
                         nullptr});

  list.push_back(Command{"temperature",
                         "Temperature and phase from a molar volume and a pressure",
                         "zizo temperature --volume 90 --pressure 21",
                         {VolumeInput, PressureInput},
                         {{"pressure_MPa", "pressure", "MPa"},
                          {"volume_cm3_mol", "molar volume", "cm³/mol"},
                          {"temperature_K", "temperature", "K"},
                          {"temperature_C", "", "˚C"},
                          {"phase", "phase", ""},
                          {"volume_liquid_cm3_mol", "coexisting liquid", "cm³/mol"},
                          {"volume_vapour_cm3_mol", "coexisting vapour", "cm³/mol"}},
                         false,
                         false,
                         nullptr,
                         oneRow<evaluateTemperature>,
                         nullptr});

  list.push_back(
      Command{"volume",
              "Molar volume and density from a pressure and a temperature",
              "zizo volume --pressure 25 --temperature 640",
              {PressureInput, TemperatureInput,
               Input{"side", "auto (from the coexistence curve), liquid or vapour", InputKind::Side, false, "auto"}},
              {{"temperature_K", "temperature", "K"},
               {"temperature_C", "", "˚C"},
               {"pressure_MPa", "pressure", "MPa"},
               {"side", "side", ""},
               {"volume_cm3_mol", "molar volume", "cm³/mol"},
               {"density_kg_m3", "density", "kg/m³"},
               {"density_g_cm3", "", "g/cm³"}},
              false,
              true,
              nullptr,
              oneRow<evaluateVolume>,
              nullptr});

  list.push_back(Command{"saturation",
                         "The coexisting liquid and vapour at a temperature, per mole and per kilogram",
                         "zizo saturation --temperature 640",
                         {TemperatureInput},
                         {{"temperature_K", "temperature", "K"},
                          {"temperature_C", "", "˚C"},
                          {"pressure_MPa", "saturation pressure", "MPa"},
                          {"chemical_potential_J_mol", "chemical potential", "J/mol"},
                          {"chemical_potential_kJ_kg", "", "kJ/kg"},
                          {"density_liquid_kg_m3", "liquid density", "kg/m³"},
                          {"density_vapour_kg_m3", "vapour density", "kg/m³"},
                          {"density_liquid_g_cm3", "liquid density", "g/cm³"},
                          {"density_vapour_g_cm3", "vapour density", "g/cm³"},
                          {"volume_liquid_cm3_mol", "liquid molar volume", "cm³/mol"},
                          {"volume_vapour_cm3_mol", "vapour molar volume", "cm³/mol"},
                          {"internal_energy_liquid_J_mol", "liquid internal energy", "J/mol"},
                          {"internal_energy_vapour_J_mol", "vapour internal energy", "J/mol"},
                          {"internal_energy_liquid_kJ_kg", "liquid internal energy", "kJ/kg"},
                          {"internal_energy_vapour_kJ_kg", "vapour internal energy", "kJ/kg"},
                          {"enthalpy_liquid_J_mol", "liquid enthalpy", "J/mol"},
                          {"enthalpy_vapour_J_mol", "vapour enthalpy", "J/mol"},
                          {"enthalpy_liquid_kJ_kg", "liquid enthalpy", "kJ/kg"},
                          {"enthalpy_vapour_kJ_kg", "vapour enthalpy", "kJ/kg"},
                          {"entropy_liquid_J_mol_K", "liquid entropy", "J/mol/K"},
                          {"entropy_vapour_J_mol_K", "vapour entropy", "J/mol/K"},
                          {"entropy_liquid_kJ_kg_K", "liquid entropy", "kJ/kg/K"},
                          {"entropy_vapour_kJ_kg_K", "vapour entropy", "kJ/kg/K"},
                          {"helmholtz_energy_liquid_J_mol", "liquid Helmholtz energy", "J/mol"},
                          {"helmholtz_energy_vapour_J_mol", "vapour Helmholtz energy", "J/mol"},
                          {"helmholtz_energy_liquid_kJ_kg", "liquid Helmholtz energy", "kJ/kg"},
                          {"helmholtz_energy_vapour_kJ_kg", "vapour Helmholtz energy", "kJ/kg"}},
                         false,
                         true,
                         nullptr,
                         oneRow<evaluateSaturation>,
                         nullptr});

  list.push_back(Command{"thermo",
                         "Molar volume, density and the functions of state at a pressure and a temperature",
                         "zizo thermo --pressure 25 --temperature 640",
                         {PressureInput, TemperatureInput},
                         {{"temperature_K", "temperature", "K"},
                          {"temperature_C", "", "˚C"},
                          {"pressure_MPa", "pressure", "MPa"},
                          {"side", "side", ""},
                          {"volume_cm3_mol", "molar volume", "cm³/mol"},
                          {"density_kg_m3", "density", "kg/m³"},
                          {"density_g_cm3", "", "g/cm³"},
                          {"internal_energy_J_mol", "internal energy", "J/mol"},
                          {"internal_energy_kJ_kg", "", "kJ/kg"},
                          {"enthalpy_J_mol", "enthalpy", "J/mol"},
                          {"enthalpy_kJ_kg", "", "kJ/kg"},
                          {"helmholtz_energy_J_mol", "Helmholtz energy", "J/mol"},
                          {"helmholtz_energy_kJ_kg", "", "kJ/kg"},
                          {"chemical_potential_J_mol", "chemical potential", "J/mol"},
                          {"chemical_potential_kJ_kg", "", "kJ/kg"},
                          {"entropy_J_mol_K", "entropy", "J/mol/K"},
                          {"entropy_kJ_kg_K", "", "kJ/kg/K"},
                          {"cv_J_mol_K", "heat capacity (Cv)", "J/mol/K"},
                          {"cv_kJ_kg_K", "", "kJ/kg/K"},
                          {"cp_J_mol_K", "heat capacity (Cp)", "J/mol/K"},
                          {"cp_kJ_kg_K", "", "kJ/kg/K"}},
                         false,
                         true,
                         nullptr,
                         oneRow<evaluateThermo>,
                         nullptr});

  list.push_back(stateCommand());

  list.push_back(
      Command{"isochore",
              "Pressure, r and theta along an isochore, optionally written as the export file",
              "zizo isochore --volume 55 --tmin 643 --tmax 695 --step 1 --output 55.txt",
              {Input{"volume", "molar volume, cm3/mol"}, Input{"tmin", "first temperature, K"},
               Input{"tmax", "last temperature, K (inclusive)"}, Input{"step", "temperature step, K (greater than 0)"}},
              {{"volume_cm3_mol", "molar volume", "cm³/mol"},
               {"temperature_K", "Temperature (K)", ""},
               {"temperature_C", "Temperature (˚C)", ""},
               {"pressure_MPa", "Pressure (MPa)", ""},
               {"r", "r (distance)", ""},
               {"theta", "theta (angle)", ""}},
              true,
              false,
              refuseIsochore,
              evaluateIsochore,
              isochoreHeading,
              isochoreRows});

  list.push_back(
      Command{"eos",
              "The raw property array of the equation of state: value, r, theta and the "
              "coexisting densities",
              "zizo eos --selector 0 --temperature 650 --volume 55",
              {Input{"selector", "0 P (MPa), 1 mu, 2 U, 3 A, 4 H (J/mol), 5 S (J/mol/K)", InputKind::Integer},
               Input{"temperature", "temperature, K (above 0 K)", InputKind::Number, false, {}, true}, VolumeInput},
              {{"selector", "selector", ""},
               {"temperature_K", "temperature", "K"},
               {"volume_cm3_mol", "molar volume", "cm³/mol"},
               {"value", "value", ""},
               {"r", "r (distance)", ""},
               {"theta", "theta (angle)", ""},
               {"rho_liquid_kg_m3", "liquid density", "kg/m³"},
               {"rho_vapour_kg_m3", "vapour density", "kg/m³"}},
              false,
              false,
              refuseEos,
              oneRow<evaluateEos>,
              nullptr});
  return list;
}

}  // namespace

const std::vector<Command>& commands() {
  static const std::vector<Command> list = makeCommands();
  return list;
}

const Command* findCommand(std::string_view name) {
  for (const Command& c : commands())
    if (c.name == name) return &c;
  return nullptr;
}

void markNonFinite(Row& row, bool keepInfinities) {
  for (std::size_t i = 0; i < row.size; ++i) {
    const Cell& cell = row.cells[i];
    if (cell.kind != CellKind::Number || std::isfinite(cell.number)) continue;
    if (keepInfinities && std::isinf(cell.number)) continue;
    row.cells[i] = Cell::failed();
  }
}

std::string csvHeader(const Command& command) {
  std::string header;
  for (const Column& c : command.columns) {
    header += c.key;
    header += ',';
  }
  header += "status";
  return header;
}

}  // namespace ZizoCli
