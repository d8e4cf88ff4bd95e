// saturation: the coexisting liquid and vapour at a temperature.
#include "cli/commands/Common.h"
#include "cli/commands/Subcommands.h"
#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"

namespace ZizoCli {

namespace {

using PropertyTable::CoexistenceColumns;

void evaluateSaturation(const double* in, Row& out) {
  const double T = in[0];
  pushTemperature(out, T);
  // Above the critical temperature (or for a T that is not a number) there is
  // no coexistence, only a dividing pressure.
  if (!(T <= Globals::Constants::CriticalTemperature)) {
    for (std::size_t i = 0; i < CoexistenceColumns.size(); ++i) out.push_back(Cell::failed());
    return;
  }
  const PropertyTable::Saturated saturated = PropertyTable::saturated(T);
  for (const PropertyTable::UnitColumn& c : CoexistenceColumns)
    out.push_back(PropertyTable::saturatedCell(saturated, c, referenceOf(in[1])));
}

}  // namespace

Command saturationCommand() {
  std::vector<Column> columns = columnsOf(CoexistenceColumns);
  columns.front().label = "saturation pressure";
  columns.insert(columns.begin(), {kelvinColumn(), celsiusColumn()});
  return {.name = "saturation",
          .summary =
              "The coexisting liquid and vapour at a temperature, per mole and per kilogram, the surface "
              "tension and each phase's transport properties",
          .example = "zizo saturation --temperature 640",
          .inputs = {TemperatureInput, ReferenceInput},
          .columns = std::move(columns),
          .celsius = true,
          .evaluate = oneRow<evaluateSaturation>,
          // At the critical temperature both phases are the critical state,
          // whose conductivity and viscosity are infinite: values, not failures.
          .infiniteValues = true};
}

}  // namespace ZizoCli
