// pressure, temperature and eos: the equation of state at a molar volume.
#include <cmath>
#include <cstdint>

#include "cli/commands/Common.h"
#include "cli/commands/Subcommands.h"
#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/properties/Shown.h"
#include "core/properties/StateVerdict.h"

namespace ZizoCli {

namespace {

using Globals::Constants::MolarFactor;
using PropertyTable::Quantity;

// The molar volume of a coexisting phase from its density, when there is one.
Cell coexistingVolume(double density) {
  // The test `!(density > 0.0)` rejects zero, negative and NaN densities, and `isfinite` rejects
  // infinity. Each of these yields an empty cell rather than a division by zero or an infinite
  // volume.
  if (!(density > 0.0) || !std::isfinite(density)) return Cell::none();
  return Cell::value(MolarFactor / density);
}

// Both the pressure and the temperature commands use this column for their coexisting liquid and
// vapour volumes, always in cm³/mol.
Column coexistingVolumeColumn(const char* key, const char* label) {
  return {.key = key, .label = label, .unit = "cm³/mol"};
}

// --- pressure: V and T -> P, r, theta, phase, coexisting volumes -------------

void evaluatePressure(const double* in, Row& out) {
  // The order of `in` follows `.inputs` in `pressureCommand`: the volume comes first and the
  // temperature second.
  const double V = in[0];
  const double T = in[1];
  // Selector 0 makes `e.value` the pressure, the same selector the eos command documents as P.
  const Globals::Evaluation e(Globals::Levelt_Sengers(0, T, V));
  const bool mixture = e.twoPhase();
  // The cells must follow the column order of `pressureCommand`. `pushTemperature` fills the
  // kelvin and celsius columns, then the molar volume follows.
  pushTemperature(out, T);
  out.push_back(Cell::value(V));
  // Both branches push seven cells after the volume, so the row always matches the ten columns.
  // Pressure, r, theta and phase are marked failed, while the two coexisting volumes and the
  // vapour fraction are left empty.
  if (!StateVerdict::isState(T, V, e)) {
    for (int i = 0; i < 4; ++i) out.push_back(Cell::failed());
    for (int i = 0; i < 3; ++i) out.push_back(Cell::none());
    return;
  }
  out.push_back(Cell::value(e.value));
  out.push_back(Cell::value(e.r));
  out.push_back(Cell::value(Shown::theta(e, V)));
  // The phase is a word cell: 1.0 for a two-phase mixture and 0.0 otherwise.
  out.push_back(Cell::word(mixture ? 1.0 : 0.0));
  const Cell liquid = coexistingVolume(e.rhoLiquid);
  const Cell vapour = coexistingVolume(e.rhoVapour);
  out.push_back(liquid);
  out.push_back(vapour);
  // The vapour fraction is only computed when both coexisting volumes are numbers, so a missing
  // density never reaches the division. For example, with a liquid volume of 30, a vapour volume
  // of 130 and V = 55, the fraction is (55 − 30) / (130 − 30) = 0.25.
  if (mixture && liquid.kind == CellKind::Number && vapour.kind == CellKind::Number) {
    // The lever rule.
    out.push_back(Cell::value((V - liquid.number) / (vapour.number - liquid.number)));
  } else {
    out.push_back(Cell::none());
  }
}

// --- temperature: V and P -> T, phase, coexisting volumes --------------------

void evaluateTemperature(const double* in, Row& out) {
  // The order of `in` follows `.inputs` in `temperatureCommand`: the volume comes first and the
  // pressure second. Pressure and volume are echoed first, matching the first two columns.
  const double V = in[0];
  const double P = in[1];
  out.push_back(Cell::value(P));
  out.push_back(Cell::value(V));
  const double T = Globals::Temperature(P, V);
  // A temperature that is zero, negative or NaN counts as no solution. The five failed cells fill
  // the kelvin, celsius, phase and both coexisting-volume columns.
  if (!(T > 0.0)) {
    for (int i = 0; i < 5; ++i) out.push_back(Cell::failed());
    return;
  }
  // The equation is evaluated again at the solved temperature, both to check that the point is a
  // state and to read the coexisting densities.
  const Globals::Evaluation e(Globals::Levelt_Sengers(0, T, V));
  if (!StateVerdict::isState(T, V, e)) {
    for (int i = 0; i < 5; ++i) out.push_back(Cell::failed());
    return;
  }
  pushTemperature(out, T);
  out.push_back(Cell::word(e.twoPhase() ? 1.0 : 0.0));
  out.push_back(coexistingVolume(e.rhoLiquid));
  out.push_back(coexistingVolume(e.rhoVapour));
}

// --- eos: the raw property array -----------------------------------------------

constexpr std::string_view SelectorUnits[] = {"MPa", "J/mol", "J/mol", "J/mol", "J/mol", "J/(mol K)"};

// The selector is truncated to an index into the six units. This relies on `refuseEos` having held
// `in[0]` within 0 to 5, so the index stays inside the array.
std::string_view selectorUnit(const double* in) { return SelectorUnits[static_cast<std::size_t>(in[0])]; }

bool refuseEos(const double* in, Refusal& refusal) {
  // A refusal at input 0 points the message at `--selector`.
  if (in[0] < 0.0 || in[0] > 5.0) {
    refusal = {0, "the selector must be 0 (P), 1 (mu), 2 (U), 3 (A), 4 (H) or 5 (S)"};
    return true;
  }
  return false;
}

void evaluateEos(const double* in, Row& out) {
  // The selector decides which property `Levelt_Sengers` returns in `e.value`: 0 P, 1 mu, 2 U, 3
  // A, 4 H or 5 S, as the help text lists.
  const auto selector = static_cast<std::int64_t>(in[0]);
  const double T = in[1], V = in[2];
  const Globals::Evaluation e(Globals::Levelt_Sengers(selector, T, V));
  // The verdict needs the pressure: the value itself for selector 0.
  const bool state =
      StateVerdict::isState(T, V, selector == 0 ? e : Globals::Evaluation(Globals::Levelt_Sengers(0, T, V)));
  // The three inputs are always echoed. The five outputs become failed cells when the verdict is
  // negative, so the row keeps its eight columns. The coexisting densities stay raw in kg/m³
  // rather than being turned into volumes.
  for (double value : {in[0], T, V}) out.push_back(Cell::value(value));
  for (double value : {e.value, e.r, e.theta, e.rhoLiquid, e.rhoVapour})
    out.push_back(state ? Cell::value(value) : Cell::failed());
}

}  // namespace

// The column list must match, in order and count, the cells that `evaluatePressure` pushes.
Command pressureCommand() {
  return {.name = "pressure",
          .summary = "Pressure, Schofield's r and theta and the phase from a molar volume and a temperature",
          .example = "zizo pressure --volume 55 --temperature 650",
          .inputs = {VolumeInput, TemperatureInput},
          .columns =
              {
                  kelvinColumn(),
                  celsiusColumn(),
                  quantityColumn({Quantity::MolarVolume}),
                  quantityColumn({Quantity::Pressure}),
                  quantityColumn({Quantity::R}),
                  quantityColumn({Quantity::Theta}),
                  quantityColumn({Quantity::Phase}),
                  coexistingVolumeColumn("volume_liquid_cm3_mol", "coexisting liquid"),
                  coexistingVolumeColumn("volume_vapour_cm3_mol", "coexisting vapour"),
                  quantityColumn({Quantity::VapourFraction}),
              },
          .celsius = true,
          .temperatureUnit = true,
          .evaluate = oneRow<evaluatePressure>};
}

Command temperatureCommand() {
  return {.name = "temperature",
          .summary = "Temperature and phase from a molar volume and a pressure",
          .example = "zizo temperature --volume 90 --pressure 21",
          .inputs = {VolumeInput, PressureInput},
          .columns =
              {
                  quantityColumn({Quantity::Pressure}),
                  quantityColumn({Quantity::MolarVolume}),
                  kelvinColumn(),
                  celsiusColumn(),
                  quantityColumn({Quantity::Phase}),
                  coexistingVolumeColumn("volume_liquid_cm3_mol", "coexisting liquid"),
                  coexistingVolumeColumn("volume_vapour_cm3_mol", "coexisting vapour"),
              },
          .evaluate = oneRow<evaluateTemperature>};
}

// The value column has no fixed unit. `selectorUnit` gives it per row from the selector, so a
// selector of 5 shows J/(mol K).
Command eosCommand() {
  return {.name = "eos",
          .summary = "The raw property array of the equation of state: value, r, theta and the coexisting densities",
          .example = "zizo eos --selector 0 --temperature 650 --volume 55",
          .inputs = {{.name = "selector",
                      .help = "0 P (MPa), 1 mu, 2 U, 3 A, 4 H (J/mol), 5 S (J/(mol K))",
                      .kind = InputKind::Integer},
                     {.name = "temperature",
                      .help = "temperature, in --temperature-unit (K; above 0 K)",
                      .temperature = true,
                      .positive = true},
                     VolumeInput},
          .columns = {{.key = "selector", .label = "selector"},
                      kelvinColumn(),
                      quantityColumn({Quantity::MolarVolume}),
                      {.key = "value", .label = "value", .unitOf = selectorUnit},
                      quantityColumn({Quantity::R}),
                      quantityColumn({Quantity::Theta}),
                      {.key = "rho_liquid_kg_m3", .label = "liquid density", .unit = "kg/m³"},
                      {.key = "rho_vapour_kg_m3", .label = "vapour density", .unit = "kg/m³"}},
          .temperatureUnit = true,
          .refuse = refuseEos,
          .evaluate = oneRow<evaluateEos>};
}

}  // namespace ZizoCli
