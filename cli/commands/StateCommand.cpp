// state: the whole thermodynamic state of a temperature and a molar volume,
// with every exact derivative of the equation of state.
#include "cli/commands/Common.h"
#include "cli/commands/Subcommands.h"
#include "core/eos/State.h"

namespace ZizoCli {

namespace {

void evaluateState(const double* in, Row& out) {
  const Globals::ThermodynamicState s = Globals::state(in[0], in[1]);
  const Units::Reference reference = referenceOf(in[2]);
  for (const PropertyTable::UnitColumn& c : PropertyTable::StateColumns)
    out.push_back(PropertyTable::stateCell(s, c, reference));
}

}  // namespace

Command stateCommand() {
  return {.name = "state",
          .summary =
              "Every property at a temperature and a molar volume: the functions of state, the phase and the "
              "exact derivatives (Cv, Cp, compressibility, expansion, speed of sound, Joule-Thomson)",
          .example = "zizo state --temperature 650 --volume 55",
          .inputs = {TemperatureInput, VolumeInput, ReferenceInput},
          .columns = columnsOf(PropertyTable::StateColumns),
          .celsius = true,
          .evaluate = oneRow<evaluateState>,
          // Cp and the compressibilities of a two-phase mixture are infinite: values, not failures.
          .infiniteValues = true};
}

}  // namespace ZizoCli
