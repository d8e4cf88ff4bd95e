// The state subcommand: the whole thermodynamic state of a temperature and a
// molar volume, with every exact derivative of the equation of state.
#pragma once

#include "cli/Commands.h"

namespace ZizoCli {

Command stateCommand();

}  // namespace ZizoCli
