// What the subcommands share: their inputs of a state, their columns named as
// the property tables name them, and a command of one output row per set of
// inputs.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "core/properties/Table.h"
#include "core/properties/Units.h"

namespace ZizoCli {

// A point calculation needs a molar volume above 0 and a temperature above
// 0 K: anything else is no state of water, and the equation would answer it
// with numbers that look like one.
inline constexpr Input VolumeInput{
    .name = "volume", .help = "molar volume, cm3/mol (greater than 0)", .positive = true};
inline constexpr Input TemperatureInput{.name = "temperature",
                                        .help =
                                            "temperature, in --temperature-unit (K; degrees Celsius with "
                                            "--celsius; above 0 K)",
                                        .temperature = true,
                                        .positive = true};
inline constexpr Input PressureInput{.name = "pressure", .help = "pressure, MPa"};
inline constexpr Input ReferenceInput{
    .name = "reference",
    .help =
        "the zero of U, H, S, A and the chemical potential: equation (the equation's own) or iapws95 "
        "(IAPWS-95's, met at 673.15 K on the equation's scale and 300 kg/m3)",
    .kind = InputKind::Zero,
    .fallback = "equation"};
// The value of a ReferenceInput.
inline Units::Reference referenceOf(double value) { return static_cast<Units::Reference>(static_cast<int>(value)); }

// The column of a table's quantity: its key and unit in the given units, its
// caption, or none where the column continues the line above in the text
// layout; a word column with the quantity's words.
Column quantityColumn(PropertyTable::Column column, const Units::Choice& units = {}, bool continues = false);
// The columns of a list, one continuing the line of the one before where both
// are the same quantity of the same phase (per mole, then per kilogram).
std::vector<Column> columnsOf(std::span<const PropertyTable::UnitColumn> list);

// The temperature in K, then in degrees Celsius on the same line of the text layout.
Column kelvinColumn();
Column celsiusColumn();
void pushTemperature(Row& out, double kelvin);

// The words of a side column.
inline constexpr std::array<std::string_view, 2> SideWords = {"liquid", "vapour"};

// A command with one output row per set of inputs.
template <void (*Evaluate)(const double*, Row&)>
void oneRow(const double* in, const Emit& emit) {
  Row row;
  Evaluate(in, row);
  emit(row);
}

}  // namespace ZizoCli
