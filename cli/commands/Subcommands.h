// The subcommands that evaluate sets of inputs, each group in its own file;
// commands() lists them in the order --help shows. The table subcommand,
// which takes options of its own, is TableCommand.h.
#pragma once

#include "cli/Commands.h"

namespace ZizoCli {

// EquationCommands.cpp: the equation at a molar volume.
Command pressureCommand();
Command temperatureCommand();
Command eosCommand();

// ThermoCommands.cpp: a pressure and a temperature, on a side of the coexistence curve.
Command volumeCommand();
Command thermoCommand();

Command saturationCommand();
Command stateCommand();
Command isochoreCommand();

}  // namespace ZizoCli
