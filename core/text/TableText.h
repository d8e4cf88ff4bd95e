// The words of the property tables: column names and captions, the words of
// word cells, a refused request's reason and a table's heading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/properties/Table.h"

namespace PropertyTable {

// The column's name without its unit: "pressure", "density_liquid", "cp".
std::string stem(Column column);
// The name in CSV and JSON: the stem and the chosen unit, "pressure_bar",
// "temperature_C", "enthalpy_vapour_kJ_kg", "cp_cv_ratio".
std::string key(Column column, const Units::Choice& units);
// The index into columns(path) of the column called name: its key in the
// chosen units ("pressure_bar") or its stem ("pressure"); no value for any
// other name.
std::optional<std::size_t> columnIndex(Path path, const Units::Choice& units, std::string_view name);
// The keys of a path's columns in the chosen units, comma-separated, for a
// message that lists them.
std::string columnKeys(Path path, const Units::Choice& units);
// The caption people read, without unit: "pressure", "liquid density", "Cp".
std::string caption(Column column);
// The caption and the unit as people read it: "pressure (bar)", "cp_cv_ratio" has none: "Cp/Cv".
std::string captionWithUnit(Column column, const Units::Choice& units);
// "one phase" / "two phase" for Quantity::Phase; "grid" / "crossing" / "cp_maximum" for Quantity::Kind.
std::string_view word(Quantity quantity, double code);
// The text of a cell for files: every digit of a number (NumberText::format),
// the word of a word cell, "true" or "false" for a flag, nothing otherwise.
std::string fileText(Column column, const Cell& cell);
// Why the request was refused, as a sentence without the value at fault:
// "the step must be greater than 0", "23 rows, more than the limit of 22".
std::string reasonText(const Refusal& refusal);
// The name of a table: "isobar at 220 bar", "coexistence curve"; its fixed
// value to significantDigits (NumberText::readable).
std::string tableName(const Request& request, int significantDigits);
// The heading of a table: "isobar at 220 bar, temperature from 370 ˚C to 378 ˚C: 41 rows".
std::string heading(const Plan& plan);

}  // namespace PropertyTable
