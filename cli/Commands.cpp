/*
 * Keeps the list of subcommands, finds one by exact name, turns non-finite numbers of a row into
 * failed cells, and builds the CSV header from a command's column keys.
 */
#include "cli/Commands.h"

#include <cmath>

#include "cli/commands/Subcommands.h"

namespace ZizoCli {

const std::vector<Command>& commands() {
  // Built on the first call and kept for the program's life, so the pointers findCommand returns
  // stay valid.
  static const std::vector<Command> list = {pressureCommand(),   temperatureCommand(), volumeCommand(),
                                            saturationCommand(), thermoCommand(),      stateCommand(),
                                            isochoreCommand(),   eosCommand()};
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
    // An infinity survives only under keepInfinities; not-a-number is always replaced.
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
