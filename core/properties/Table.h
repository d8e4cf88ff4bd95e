// Property tables along a path through the critical region: an isotherm, an
// isobar, an isochore or the coexistence curve, in the units people choose.
// Every row carries the whole state of the equation (the columns of the
// command line's state subcommand) with the exact derivatives; where the path
// crosses the coexistence curve inside its range, the crossing is a row of its
// own, found here to the equation's precision.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "core/properties/IsochoreRows.h"
#include "core/properties/Row.h"
#include "core/properties/Quantities.h"
#include "core/properties/Units.h"

namespace PropertyTable {

enum class Path : unsigned char {
  Isotherm,    // T fixed; density (or pressure) varies
  Isobar,      // P fixed; T varies
  Isochore,    // molar volume (or density) fixed; T varies
  Saturation,  // the coexistence curve: both phases at each T
  Isenthalp,   // h fixed; P varies (a two-phase state where the isenthalp crosses the band)
  Isentrope,   // s fixed; P varies
};

enum class Spacing : unsigned char {
  Linear,  // equal steps
  // Equal steps in the cube root of the distance from the path's feature, so
  // rows crowd towards it: the saturation temperature of an isobar below the
  // critical pressure, the saturation pressure of an isotherm below the
  // critical temperature varied in pressure, the coexisting density nearer
  // the middle of the range of one varied in density; the critical value of
  // the varied quantity on every other path.
  Critical,
};

// The columns of a path, in order. Isotherm, isobar and isochore:
// StateQuantities, each in the chosen unit, then in_range and row_kind; a
// column's index is its Quantity. Saturation: temperature, pressure and
// chemical potential, each property of the two phases (liquid, vapour), then
// each phase's derivatives, in_range and row_kind.
const std::vector<Column>& columns(Path path);

struct Request {
  Path path = Path::Isotherm;
  bool varyPressure = false;    // the isotherm: pressure varies instead of density
  bool fixedIsDensity = false;  // the isochore: the fixed value is a density, not a molar volume
  // In the chosen units: the temperature of an isotherm, the pressure of an
  // isobar, the molar volume (or density) of an isochore, the enthalpy of an
  // isenthalp, the entropy of an isentrope; the saturation path has none.
  double fixed = 0.0;
  // The varied quantity in the chosen units: density (or pressure) along the
  // isotherm, pressure along the isenthalp and the isentrope, temperature
  // along the other paths. to may lie below from.
  double from = 0.0;
  double to = 0.0;
  // step > 0: rows at from, from + step, ... not beyond to (to itself when a
  // step lands on it). Otherwise points rows from from to to, both included.
  // Critical spacing keeps the number of rows the step gives and moves them.
  double step = 0.0;
  std::uint64_t points = 0;
  Spacing spacing = Spacing::Linear;
  Units::Choice units;
};

// What varies along the request's path (temperature, or the isotherm's
// density or pressure) and what it holds fixed (temperature, pressure, molar
// volume or density; temperature for the coexistence curve, which fixes none).
Quantity variedQuantity(const Request& request);
Quantity fixedQuantity(const Request& request);
// The cube root of the distance from the critical value is spaced evenly.
inline constexpr double CriticalSpacingPower = 3.0;

// The most rows a table in the desktop program holds; the command line's
// limit is its --max-rows, by default that of every table of the command line.
inline constexpr std::uint64_t WindowRowLimit = 1'000'000;
inline constexpr std::uint64_t CommandLineRowLimit = IsochoreRows::DefaultRowLimit;

// What a request cannot be computed for, and which of its values is at fault.
enum class Field : unsigned char { Fixed, From, To, Step, Points };
enum class Reason : unsigned char {
  NotFinite,    // the value is not a finite number
  NotPositive,  // the quantity (dimension) must be above 0
  StepNotPositive,
  StepTooSmall,   // the step does not advance the varied quantity (dimension)
  OnePointRange,  // one point, but from and to differ
  TooManyRows,    // rows rows, more than limit
  FarOutside,     // the fixed value (dimension) lies far outside where the equation describes water
  OutsideScale,   // a temperature on ITS-90 outside the range of the conversion to the equation's scale
};
struct Refusal {
  Field field = Field::Fixed;
  Reason reason = Reason::NotFinite;
  Units::Dimension dimension = Units::Dimension::None;  // the quantity at fault
  double rows = 0.0;                                    // TooManyRows: the rows the request gives
  std::uint64_t limit = 0;                              // TooManyRows: the limit
};

// Where the path meets the coexistence curve, in the core's units: the varied
// quantity's value and the state (T in K, V in cm3/mol) of the row. An
// isotherm below the critical temperature varied in pressure and an isobar
// below the critical pressure give two rows at one value, liquid and vapour in
// the order of the path; an isotherm varied in density meets the curve at each
// coexisting density, an isochore once, an isenthalp and an isentrope once (on
// the liquid branch below the critical value of h or s, on the vapour branch
// above it), where they enter the two-phase band.
// An isobar above the critical pressure has a row of its own (kind CpMaximum)
// at its pseudocritical temperature, the maximum of Cp, where that lies inside
// its range.
struct Crossing {
  double at = 0.0;  // the varied quantity in the core's unit (K, MPa or kg/m3)
  double T = 0.0;
  double V = 0.0;
  RowKind kind = RowKind::Crossing;
};

// A request that can be computed: its grid and its crossings.
struct Plan {
  Request request;
  std::uint64_t gridRows = 0;
  std::vector<Crossing> crossings;  // in the order of the path, the maximum of Cp among them
  double feature = 0.0;             // where critical spacing crowds the rows, in the chosen unit
  std::uint64_t rows() const { return gridRows + crossings.size(); }
};

// Checks the request (positive temperatures, pressures, densities and
// volumes; a step that advances; at least two points unless from equals to)
// and that its rows, crossings included, are at most rowLimit.
std::variant<Plan, Refusal> plan(const Request& request, std::uint64_t rowLimit);

// The varied quantity of grid row i, in the chosen unit.
double gridValue(const Plan& plan, std::uint64_t i);

// Computes the rows in the order of the path, handing each to sink as it is
// computed; sink returns false to stop. Returns the number of rows handed on.
std::uint64_t generate(const Plan& plan, const std::function<bool(const Row&)>& sink);

}  // namespace PropertyTable
