// The table subcommand: property tables along an isotherm, an isobar, an
// isochore, an isenthalp, an isentrope or the coexistence curve, in the units people choose, every row
// the whole state, the crossings of the coexistence curve as rows of their own.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/properties/Table.h"

namespace ZizoCli {

class TableSubcommand {
 public:
  // Adds "table" and its options to app.
  explicit TableSubcommand(CLI::App& app);

  CLI::App* app() const { return app_; }

  // Computes and writes the table after app has parsed the command line;
  // returns the exit status.
  int run(std::ostream& out, std::ostream& err) const;

 private:
  // The request the options give; throws for a bad option, naming it.
  PropertyTable::Request request() const;
  void readFixed(PropertyTable::Request& r) const;
  void readRange(PropertyTable::Request& r) const;

  CLI::App* app_ = nullptr;
  std::string path_;
  std::string temperature_, pressure_, volume_, density_, enthalpy_, entropy_;
  std::string vary_ = "density";
  std::string from_, to_, step_, points_;
  std::string spacing_ = "linear";
  std::string columns_;
  std::string temperatureUnit_ = "K", pressureUnit_ = "MPa", densityUnit_ = "kg/m3", volumeUnit_ = "cm3/mol",
              energyUnit_ = "J/mol", reference_ = "equation";
  std::string format_ = "text";
  std::uint64_t maxRows_ = 0;
};

}  // namespace ZizoCli
