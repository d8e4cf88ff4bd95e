/*
 * Builds command-line columns from the property tables' columns, and writes a temperature as a
 * Kelvin cell followed by a Celsius cell.
 */
#include "cli/commands/Common.h"

#include <string>

#include "core/eos/Constants.h"
#include "core/text/TableText.h"
#include "core/text/UnitText.h"

namespace ZizoCli {

Column quantityColumn(PropertyTable::Column c, const Units::Choice& units, bool continues) {
  // A continuing column gets an empty caption, so the text layout puts it on the line above; words
  // hold the quantity's words for codes 0 and 1.
  return {.key = PropertyTable::key(c, units),
          .label = continues ? std::string() : PropertyTable::caption(c),
          .unit = std::string(Units::labelText(PropertyTable::dimension(c.quantity), units)),
          .words = {PropertyTable::word(c.quantity, 0.0), PropertyTable::word(c.quantity, 1.0)}};
}

std::vector<Column> columnsOf(std::span<const PropertyTable::UnitColumn> list) {
  std::vector<Column> columns;
  for (std::size_t i = 0; i < list.size(); ++i)
    columns.push_back(quantityColumn(list[i].column, list[i].units, i > 0 && list[i].column == list[i - 1].column));
  return columns;
}

Column kelvinColumn() { return quantityColumn({PropertyTable::Quantity::Temperature}); }
Column celsiusColumn() {
  // The Celsius column continues the Kelvin line.
  return quantityColumn({PropertyTable::Quantity::Temperature}, {.temperature = Units::Temperature::C}, true);
}

void pushTemperature(Row& out, double kelvin) {
  out.push_back(Cell::value(kelvin));
  // These cells match kelvinColumn followed by celsiusColumn, in that order.
  out.push_back(Cell::value(kelvin - Globals::Constants::KelvinAtZeroCelsius));
}

}  // namespace ZizoCli
