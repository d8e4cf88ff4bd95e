/*
 * Turns the property tables' columns, cells, refusals and plans into the words people and files
 * see. The names of each quantity come from one table indexed by the Quantity value, and stem, key
 * and caption build on it by adding the side and then the unit text from Units. columnIndex and
 * columnKeys both walk columns(path) through key, so a name columnKeys lists is one columnIndex
 * finds in the same units. fileText, reasonText, tableName and heading take their numbers from
 * NumberText, at every digit except where tableName is asked for fewer.
 */
#include "core/text/TableText.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/properties/ValidityRange.h"
#include "core/text/NumberText.h"
#include "core/text/UnitText.h"

namespace PropertyTable {

namespace {

// A quantity's two texts: stem starts a column's name in files, caption starts what people read.
struct Names {
  std::string_view stem;
  std::string_view caption;
};

// In the order of Quantity.
constexpr std::array<Names, static_cast<std::size_t>(Quantity::SurfaceTension) + 1> QuantityNames = {{
    {"temperature", "temperature"},
    {"volume", "molar volume"},
    {"pressure", "pressure"},
    {"phase", "phase"},
    {"r", "r (distance)"},
    {"theta", "theta (angle)"},
    {"density", "density"},
    {"rho_liquid", "coexisting liquid"},
    {"rho_vapour", "coexisting vapour"},
    {"vapour_fraction", "vapour fraction"},
    {"chemical_potential", "chemical potential"},
    {"internal_energy", "internal energy"},
    {"helmholtz_energy", "Helmholtz energy"},
    {"enthalpy", "enthalpy"},
    {"entropy", "entropy"},
    {"cv", "heat capacity (Cv)"},
    {"cp", "heat capacity (Cp)"},
    {"isothermal_compressibility", "isothermal compressibility"},
    {"thermal_expansion", "thermal expansion"},
    {"dp_dt_v", "(dP/dT) at constant V"},
    {"dp_drho_t", "(dP/drho) at constant T"},
    {"speed_of_sound", "speed of sound"},
    {"joule_thomson", "Joule-Thomson coefficient"},
    {"cp_cv_ratio", "Cp/Cv"},
    {"viscosity", "viscosity (η)"},
    {"thermal_conductivity", "thermal conductivity (λ)"},
    {"kinematic_viscosity", "kinematic viscosity (ν)"},
    {"thermal_diffusivity", "thermal diffusivity (a)"},
    {"prandtl_number", "Prandtl number"},
    {"correlation_length", "correlation length (ξ)"},
    {"dielectric_constant", "dielectric constant (ε)"},
    {"in_range", "in range"},
    {"row_kind", "row kind"},
    {"surface_tension", "surface tension (σ)"},
}};

// Indexes QuantityNames by the enum's value without a check, so the array must hold one entry for
// each Quantity, in the enum's order.
const Names& names(Quantity q) { return QuantityNames[static_cast<std::size_t>(q)]; }

// The quantity a refusal speaks of.
std::string quantityText(Units::Dimension d) {
  // Only four dimensions have their own word; any other reads "value", so a refused energy reads
  // "the value must be greater than 0".
  switch (d) {
    case Units::Dimension::Temperature:
      return "temperature";
    case Units::Dimension::Pressure:
      return "pressure";
    case Units::Dimension::Density:
      return "density";
    case Units::Dimension::MolarVolume:
      return "molar volume";
    default:
      return "value";
  }
}

}  // namespace

// The side is a suffix here: density on Side::Liquid gives "density_liquid"; any other side adds
// nothing.
std::string stem(Column c) {
  std::string s(names(c.quantity).stem);
  if (c.side == Side::Liquid) s += "_liquid";
  if (c.side == Side::Vapour) s += "_vapour";
  return s;
}

std::string key(Column c, const Units::Choice& units) {
  std::string k = stem(c);
  const std::string_view unit = Units::keyText(dimension(c.quantity), units);
  // A column with no unit gets no underscore: "cp_cv_ratio" stays as it is, while pressure in bar
  // becomes "pressure_bar".
  if (!unit.empty()) {
    k += '_';
    k += unit;
  }
  return k;
}

std::optional<std::size_t> columnIndex(Path path, const Units::Choice& units, std::string_view name) {
  const std::vector<Column>& all = columns(path);
  // The last that matches, as a name given twice would.
  std::optional<std::size_t> found;
  // There is no early exit, so when two columns match, the later index is returned; a name matches
  // by its full key in these units or by its bare stem.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (key(all[i], units) == name || stem(all[i]) == name) found = i;
  return found;
}

std::string columnKeys(Path path, const Units::Choice& units) {
  std::string names;
  for (const Column& c : columns(path)) {
    // The comma goes before every name but the first; a path without columns gives an empty
    // string.
    if (!names.empty()) names += ',';
    names += key(c, units);
  }
  return names;
}

std::string caption(Column c) {
  std::string s(names(c.quantity).caption);
  // Unlike stem, the side leads here: "liquid density".
  if (c.side == Side::Liquid) return "liquid " + s;
  if (c.side == Side::Vapour) return "vapour " + s;
  return s;
}

std::string_view word(Quantity q, double code) {
  // Codes are compared exactly: a Phase code other than 1 reads "one phase", a Kind code other
  // than 1 or 2 reads "grid", and any other quantity gets an empty view.
  if (q == Quantity::Phase) return code == 1.0 ? "two phase" : "one phase";
  if (q == Quantity::Kind) return code == 2.0 ? "cp_maximum" : code == 1.0 ? "crossing" : "grid";
  return {};
}

std::string captionWithUnit(Column c, const Units::Choice& units) {
  std::string text = caption(c);
  const std::string_view unit = Units::labelText(dimension(c.quantity), units);
  if (!unit.empty()) text += " (" + std::string(unit) + ")";
  return text;
}

std::string fileText(Column column, const Cell& cell) {
  switch (cell.kind) {
    case CellKind::Number:
      return NumberText::format(cell.number);
    case CellKind::Word:
      return std::string(word(column.quantity, cell.number));
    case CellKind::Flag:
      return cell.number == 1.0 ? "true" : "false";
    // A cell without a value and a failed search both give an empty text, so the CSV cell stays
    // empty.
    case CellKind::None:
    case CellKind::NoSolution:
      break;
  }
  return {};
}

std::string reasonText(const Refusal& refusal) {
  switch (refusal.reason) {
    case Reason::NotFinite:
      return "must be a finite number";
    case Reason::NotPositive:
      // Temperature gets its own sentence naming 0 K; other dimensions are named through
      // quantityText.
      return refusal.dimension == Units::Dimension::Temperature
                 ? "the temperature must be above 0 K"
                 : "the " + quantityText(refusal.dimension) + " must be greater than 0";
    case Reason::StepNotPositive:
      return "the step must be greater than 0";
    case Reason::StepTooSmall:
      return "the step is too small to advance the " + quantityText(refusal.dimension);
    case Reason::OnePointRange:
      return "one point needs the first and the last value to be equal";
    case Reason::OutsideScale:
      return "the temperature must lie from 0 ˚C to below 630.6 ˚C on ITS-90, where it converts to the equation's "
             "scale (IPTS-68)";
    case Reason::TooManyRows:
      return NumberText::format(refusal.rows) + " rows, more than the limit of " + std::to_string(refusal.limit);
    case Reason::FarOutside:
      return "the " + quantityText(refusal.dimension) + " lies far outside where the equation describes water (" +
             NumberText::format(ValidityRange::DomainMinTemperature) + " to " +
             NumberText::format(ValidityRange::DomainMaxTemperature) + " K, up to " +
             NumberText::format(ValidityRange::DomainMaxPressure) + " MPa, up to " +
             NumberText::format(ValidityRange::DomainMaxDensity) + " kg/m³)";
  }
  // Reached only for a reason value outside the cases above.
  return {};
}

std::string tableName(const Request& r, int significantDigits) {
  // The fixed value rounded to significantDigits, followed by the label of its unit: 220 with bar
  // gives "220 bar".
  const auto valued = [&](double value, Units::Dimension d) {
    return NumberText::readable(value, significantDigits) + " " + std::string(Units::labelText(d, r.units));
  };
  switch (r.path) {
    case Path::Isotherm:
      return "isotherm at " + valued(r.fixed, Units::Dimension::Temperature);
    case Path::Isobar:
      return "isobar at " + valued(r.fixed, Units::Dimension::Pressure);
    case Path::Isochore:
      // The isochore's fixed value is a density or a molar volume, as fixedIsDensity says, and its
      // unit follows that choice.
      return "isochore at " +
             valued(r.fixed, r.fixedIsDensity ? Units::Dimension::Density : Units::Dimension::MolarVolume);
    case Path::Isenthalp:
      return "isenthalp at " + valued(r.fixed, Units::Dimension::Energy);
    case Path::Isentrope:
      return "isentrope at " + valued(r.fixed, Units::Dimension::EnergyPerKelvin);
    // Saturation has no fixed value; it leaves the switch for the closing name.
    case Path::Saturation:
      break;
  }
  return "coexistence curve";
}

std::string heading(const Plan& plan) {
  const Request& r = plan.request;
  // The range is given in the varied quantity's unit and, like the fixed value, to every digit.
  const Units::Dimension varied = dimension(variedQuantity(r));
  const auto valued = [&](double value) {
    return NumberText::format(value) + " " + std::string(Units::labelText(varied, r.units));
  };
  std::string text = tableName(r, NumberText::AllDigits) + ", " + quantityText(varied) + " from " + valued(r.from) +
                     " to " + valued(r.to) + ": " + std::to_string(plan.gridRows) +
                     (plan.gridRows == 1 ? " row" : " rows");
  // Each crossing of kind Crossing counts toward the coexistence curve; any other crossing adds
  // the one fixed phrase about the Cp maximum. With 41 grid rows and three crossings, two of kind
  // Crossing and one of another kind, the heading ends "41 rows and 2 on the coexistence curve and
  // 1 at the maximum of Cp".
  std::size_t onCurve = 0;
  for (const Crossing& c : plan.crossings) onCurve += c.kind == RowKind::Crossing ? 1 : 0;
  if (onCurve > 0) text += " and " + std::to_string(onCurve) + " on the coexistence curve";
  if (onCurve < plan.crossings.size()) text += " and 1 at the maximum of Cp";
  return text;
}

}  // namespace PropertyTable
