// A row of a table as numbers: a cell per column, in the column's unit, or
// what stands in a number's place. The property tables, the table writer and
// the command line's formatter all take this one row.
#pragma once

#include <array>
#include <cstddef>

namespace PropertyTable {

enum class CellKind : unsigned char {
  Number,      // number
  Word,        // number is the code of a word, which the column knows ("one phase" 0, "two phase" 1)
  Flag,        // number is 1 (true) or 0 (false): the state lies inside the stated range
  None,        // nothing to show (no coexisting phases above the critical temperature, a one-phase vapour fraction)
  NoSolution,  // a search that found nothing, or a derivative without an exact solution of the model
};

struct Cell {
  CellKind kind = CellKind::None;
  double number = 0.0;
  bool operator==(const Cell&) const = default;

  static Cell value(double v) { return {CellKind::Number, v}; }
  static Cell word(double code) { return {CellKind::Word, code}; }
  static Cell flag(bool set) { return {CellKind::Flag, set ? 1.0 : 0.0}; }
  static Cell none() { return {CellKind::None, 0.0}; }
  static Cell failed() { return {CellKind::NoSolution, 0.0}; }
};

enum class RowKind : unsigned char {
  Grid,
  Crossing,   // on the coexistence curve
  CpMaximum,  // on an isobar above the critical pressure, at its pseudocritical temperature
};

// The most columns a row holds: the saturation path's table.
inline constexpr std::size_t MaxColumns = 50;

struct Row {
  RowKind kind = RowKind::Grid;
  std::array<Cell, MaxColumns> cells{};  // in column order
  std::size_t size = 0;                  // the cells in use
  void push_back(const Cell& cell) { cells[size++] = cell; }
};

// Whether a row is solved as a table writes it: none of the chosen cells
// (indices into the row's columns) has no solution.
template <class Indices>
bool solved(const Row& row, const Indices& chosen) {
  for (std::size_t i : chosen)
    if (row.cells[i].kind == CellKind::NoSolution) return false;
  return true;
}

}  // namespace PropertyTable
