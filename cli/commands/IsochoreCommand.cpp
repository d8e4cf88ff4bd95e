// isochore: the rows of the isochore window, and its export file.
#include <string>

#include "cli/commands/Common.h"
#include "cli/commands/Subcommands.h"
#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/properties/IsochoreRows.h"
#include "core/properties/Shown.h"
#include "core/properties/StateVerdict.h"
#include "core/text/IsochoreExport.h"
#include "core/text/NumberText.h"

namespace ZizoCli {

namespace {

// The window's rule: tmin >= 0, tmin < tmax, a step that advances T.
bool refuseIsochore(const double* in, Refusal& refusal) {
  // `in[0]` is the volume and `in[1..3]` are tmin, tmax and step. The step test comes first, so a
  // non-positive step is reported before any range fault. Each refusal's index is the position of
  // the input it blames.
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
  // A step that passed the `> 0` test can still be refused here by `IsochoreRows::check`, under
  // its own message.
  if (!check.step) {
    refusal = {3, "the step is too small to advance the temperature"};
    return true;
  }
  return false;
}

// The row count comes from the same three inputs that `forEachRow` walks, and is given to the
// command as `.tableRows`.
std::uint64_t isochoreRows(const double* in) { return IsochoreRows::count(in[1], in[2], in[3]); }

// The window's rows: theta as every front end shows it.
void evaluateIsochore(const double* in, const Emit& emit) {
  const double V = in[0];
  // The callback receives each temperature with its property array and returns true for every row.
  IsochoreExport::forEachRow(in[1], in[2], in[3], V, [&](double kelvin, const Globals::PropertyArray& a) {
    const Globals::Evaluation e(a);
    Row out;
    out.push_back(Cell::value(V));
    pushTemperature(out, kelvin);
    const bool state = StateVerdict::isState(kelvin, V, e);
    // Volume and temperature are always values. Pressure, r and theta become failed cells when the
    // verdict is negative. Theta goes through `Shown::theta`, as in the pressure command.
    for (double value : {e.value, e.r, Shown::theta(e, V)}) out.push_back(state ? Cell::value(value) : Cell::failed());
    emit(out);
    return true;
  });
}

std::string isochoreHeading(const double* in) {
  using Globals::Constants::MolarMass;
  // The heading gives both the molar volume and the density `MolarMass / V` in g/cm³, each
  // formatted by `NumberText`.
  return "isochore of " + NumberText::format(in[0]) + " cm³/mol (" + NumberText::format(MolarMass / in[0]) + " g/cm³)";
}

}  // namespace

// `evaluateIsochore` is passed directly rather than through `oneRow`, because it emits one row per
// temperature through `emit`.
Command isochoreCommand() {
  return {.name = "isochore",
          .summary = "Pressure, r and theta along an isochore, optionally written as the export file",
          .example = "zizo isochore --volume 55 --tmin 643 --tmax 695 --step 1 --output 55.txt",
          .inputs = {{.name = "volume", .help = "molar volume, cm3/mol"},
                     {.name = "tmin", .help = "first temperature, in --temperature-unit (K)", .temperature = true},
                     {.name = "tmax",
                      .help = "last temperature, in --temperature-unit (K; inclusive)",
                      .temperature = true},
                     {.name = "step", .help = "temperature step, K (greater than 0; a difference, alike in ˚C)"}},
          // In the text layout the heading names the molar volume and the
          // other captions carry their units, as the window's table heads.
          .columns = {{.key = "volume_cm3_mol", .label = "molar volume", .unit = "cm³/mol"},
                      {.key = "temperature_K", .label = "Temperature (K)"},
                      {.key = "temperature_C", .label = "Temperature (˚C)"},
                      {.key = "pressure_MPa", .label = "Pressure (MPa)"},
                      {.key = "r", .label = "r (distance)"},
                      {.key = "theta", .label = "theta (angle)"}},
          .table = true,
          .temperatureUnit = true,
          .refuse = refuseIsochore,
          .evaluate = evaluateIsochore,
          .textHeading = isochoreHeading,
          .tableRows = isochoreRows};
}

}  // namespace ZizoCli
