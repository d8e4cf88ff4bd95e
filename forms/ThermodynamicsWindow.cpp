/*
 * Computes, from a pressure and a temperature in the chosen scale, the molar volume, the density
 * and seven energy and heat-capacity properties, each per mole and per kilogram. The constructor
 * builds a fixed layout, creating the fourteen property labels in a loop and registering every
 * result label for copying. calculate_Action reads both entries and stores them in the shared
 * Globals. It then calls Thermodynamics::evaluate and fills the labels. Energies and entropy are
 * counted from the zero chosen in Display, and referenceChanged repeats the calculation while
 * resultsShown_ says results stand. Editing an entry or changing the temperature scale clears
 * every result.
 */
#include "forms/ThermodynamicsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/eos/Globals.h"
#include "core/properties/Quantities.h"
#include "core/properties/Thermodynamics.h"
#include "core/properties/ValidityRange.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

using namespace Form;

namespace {

const QString NoSolution = QStringLiteral("no solution");
const QString LiquidSide = QStringLiteral("liquid side");
const QString VapourSide = QStringLiteral("vapour side");
// The result suffixes begin with two blanks.
const QString PerMole = QStringLiteral("  J/mol");
const QString PerKilogram = QStringLiteral("  kJ/kg");
const QString PerMoleKelvin = QStringLiteral("  J/mol/K");
const QString PerKilogramKelvin = QStringLiteral("  kJ/kg/K");

}  // namespace

ThermodynamicsWindow::ThermodynamicsWindow(QWidget* parent)
    : FormWindow(QStringLiteral("Thermodynamics"), QSize(500, 545), Sizing::Fixed, parent) {
  QWidget* w = content();
  label(w, "Pressure", QStringLiteral("Pressure"), QRect(20, 20, 130, 25), 14);
  dataEntryP = entry(w, "dataEntryP", QRect(155, 20, 120, 25), 14);
  label(w, "StaticText4", QStringLiteral("MPa"), QRect(280, 20, 60, 25), 14);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(380, 15, 50, 25), 14);
  label(w, "Temperature", QStringLiteral("Temperature"), QRect(20, 60, 130, 25), 14);
  dataEntryT = entry(w, "dataEntryT", QRect(155, 60, 120, 25), 14);
  StaticText3 = label(w, "StaticText3", KelvinText, QRect(280, 60, 82, 25), 14);
  temperatureUnit = TemperatureUnit(w, QRect(365, 52, 115, 110), 1);
  QLabel* limits = label(w, "StaticText5",
                         QStringLiteral("Temperature limits: 643 - 695 K (369.85 - 421.85 \u02DAC)\n"
                                        "Pressure limits: 21 to 40 MPa"),
                         QRect(20, 100, 300, 35), 12);
  // Top alignment keeps the two lines of limits stacked from the top of their 35-point label.
  limits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(20, 170, 100, 30), 18);
  PushButton1 = button(w, "PushButton1", QStringLiteral("definitions"), QRect(345, 170, 85, 25), 14);
  line(w, "Line1", 20, 480, 205);
  // The note sits in the row between calculate and the definitions button.
  note = RangeNote(w, QRect(130, 174, 205, 22));

  label(w, "MolarVolume", QStringLiteral("Molar Volume"), QRect(40, 215, 150, 20), 14);
  ResultV = label(w, "ResultV", QString(), QRect(200, 215, 120, 20), 14);
  StaticText7 = label(w, "StaticText7", QStringLiteral("cm3/mol"), QRect(330, 215, 80, 20), 14);
  // Which root of the volume search the results belong to.
  Side = label(w, "Side", QString(), QRect(410, 215, 85, 20), 12);
  label(w, "MolarVolume1", QStringLiteral("Density"), QRect(40, 245, 150, 20), 14);
  ResultD = label(w, "ResultD", QString(), QRect(200, 245, 120, 20), 14);
  StaticText11 = label(w, "StaticText11", QStringLiteral("g/cm3"), QRect(330, 245, 80, 20), 14);
  line(w, "Line2", 20, 480, 275);

  // captions and captionTexts are parallel: row 0 to 3 are energies per mole, row 4 the entropy,
  // rows 5 and 6 the heat capacities.
  const char* const captions[] = {"IntEnergyText",  "IntEnergyText1", "IntEnergyText2", "IntEnergyText3",
                                  "IntEnergyText4", "IntEnergyText5", "IntEnergyText6"};
  const QString captionTexts[] = {QStringLiteral("Internal Energy"),   QStringLiteral("Enthalpy"),
                                  QStringLiteral("Helmholtz Energy"),  QStringLiteral("Chem. Potential"),
                                  QStringLiteral("Entropy"),           QStringLiteral("Heat Capacity (Cv)"),
                                  QStringLiteral("Heat Capacity (Cp)")};
  for (int row = 0; row < 7; ++row) {
    // Rows are 35 points apart from 290; row 3, for example, starts at 395.
    const int top = 290 + 35 * row;
    label(w, captions[row], captionTexts[row], QRect(20, top, row < 4 ? 110 : 130, 25), 14);
    // ResultU is indexed from 1: row 0 fills 1 and 2, row 6 fills 13 and 14, the range that
    // clearResults walks.
    const int mole = 2 * row + 1;
    const int kilogram = mole + 1;
    // A value of ten digits with its suffix stands at 14 points: the window is
    // 50 points wider than the classic layout's, the per-kilogram column 25
    // points further right, and each value has the room up to the next column.
    ResultU[mole] =
        label(w, qPrintable(QStringLiteral("ResultU%1").arg(mole)), QString(), QRect(160, top, 160, 25), 14);
    ResultU[kilogram] =
        label(w, qPrintable(QStringLiteral("ResultU%1").arg(kilogram)), QString(), QRect(325, top, 170, 25), 14);
  }

  copiesInput(QStringLiteral("Pressure"), dataEntryP, QStringLiteral("MPa"));
  copiesInput(QStringLiteral("Temperature"), dataEntryT, StaticText3);
  copiesResult(QStringLiteral("Molar Volume"), ResultV, MolarVolumeUnit);
  copiesResult(QStringLiteral("Density"), ResultD, GramsPerCm3Unit);
  copiesResult(QStringLiteral("side"), Side, QString());
  // The trimmed copies drop the two leading blanks, so the copied units carry no blanks.
  const QString energy = PerMole.trimmed();
  const QString energyPerKg = PerKilogram.trimmed();
  const QString capacity = PerMoleKelvin.trimmed();
  const QString capacityPerKg = PerKilogramKelvin.trimmed();
  for (int row = 0; row < 7; ++row) {
    // Rows 4 and up (entropy, Cv, Cp) carry the per-Kelvin units.
    const bool perKelvin = row >= 4;
    copiesResult(captionTexts[row], ResultU[2 * row + 1], perKelvin ? capacity : energy);
    copiesResult(captionTexts[row], ResultU[2 * row + 2], perKelvin ? capacityPerKg : energyPerKg);
  }

  setDefaultButton(calculate);
  // Tab runs pressure, temperature, calculate, the scale buttons in order, Clear, then
  // definitions.
  setTabOrder(dataEntryP, dataEntryT);
  setTabOrder(dataEntryT, calculate);
  setTabOrder(calculate, temperatureUnit.first());
  setTabOrder(temperatureUnit.last(), Clear);
  setTabOrder(Clear, PushButton1);

  connect(calculate, &QPushButton::clicked, this, &ThermodynamicsWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &ThermodynamicsWindow::Clear_Action);
  connect(PushButton1, &QPushButton::clicked, this, &ThermodynamicsWindow::PushButton1_Action);
  connect(dataEntryP, &QLineEdit::textChanged, this, &ThermodynamicsWindow::dataEntryP_TextChange);
  connect(dataEntryT, &QLineEdit::textChanged, this, &ThermodynamicsWindow::dataEntryT_TextChange);
  temperatureUnit.onSelectedEach(this, &ThermodynamicsWindow::Kelvin_Action, &ThermodynamicsWindow::Celsius_Action,
                                 &ThermodynamicsWindow::Kelvin90_Action, &ThermodynamicsWindow::Celsius90_Action,
                                 &ThermodynamicsWindow::Reduced_Action);
  dataEntryP->setFocus();
  // The activation-time texts are there from the start, also for a window
  // that is built but not yet shown.
  Event_Activate();
}

void ThermodynamicsWindow::clearResults() {
  clearLabels({ResultV, ResultD, Side});
  // Indices 1 to 14 match the labels created in the constructor.
  for (int i = 1; i <= 14; ++i) clearLabels({ResultU[i]});
  note.clear();
  // With the flag down, a change of zero does not rerun a calculation whose results are gone.
  resultsShown_ = false;
}

void ThermodynamicsWindow::showRow(QLabel* perMole, QLabel* perKilogram, double value, const QString& moleSuffix,
                                   const QString& kilogramSuffix) {
  showNumber(perMole, value, moleSuffix);
  // The per-kilogram value is the per-mole value divided by Thermodynamics::MolarMass. Both labels
  // of a row therefore always come from the same number.
  showNumber(perKilogram, value / Thermodynamics::MolarMass, kilogramSuffix);
}

void ThermodynamicsWindow::calculate_Action() {
  StateEntries entries;
  const std::optional<double> pressure = entries.read(dataEntryP, QStringLiteral("pressure"));
  const std::optional<double> temperature =
      entries.read(dataEntryT, QStringLiteral("temperature"), [this](double t) { return temperatureUnit.toKelvin(t); });
  if (entries.refused()) {
    clearResults();
    note.say(entries.reasons());
    return;
  }
  // The Globals are set before evaluate, and the same values are passed to it, so the shared state
  // matches the results shown.
  Globals::TempKelvin = *temperature;
  Globals::PresMPa = *pressure;
  const Thermodynamics::Result s = Thermodynamics::evaluate(Globals::TempKelvin, Globals::PresMPa);

  // No molar volume found: nothing else can be computed, and no number from
  // an earlier calculation may stand beside the failure.
  if (!s.solved) {
    // clearResults also lowers resultsShown_, so a change of zero does not rerun a failed
    // calculation.
    clearResults();
    showWord(ResultV, NoSolution);
    // The note says whether the temperature or the pressure lay outside its limits.
    note.showNoSolution(!ValidityRange::containsTemperature(Globals::TempKelvin) ||
                        !ValidityRange::containsPressure(Globals::PresMPa));
    return;
  }
  showNumber(ResultV, s.V);
  // side 0 is reported as the liquid root; any other value as the vapour root.
  showWord(Side, s.side == 0 ? LiquidSide : VapourSide);
  // Density is the molar mass over the molar volume found.
  showNumber(ResultD, Thermodynamics::MolarMass / s.V);
  // The range check uses the molar volume found, not the pressure entered.
  note.show(!ValidityRange::contains(Globals::TempKelvin, s.V));
  // U, H, A, mu and S from the zero chosen in the View menu.
  const auto counted = [&](PropertyTable::Quantity q, double value) {
    // The temperature is passed along with the quantity and its value, so the shift to the chosen
    // zero may depend on it.
    return PropertyTable::referenced(q, value, Globals::TempKelvin, Display::instance().reference());
  };
  using PropertyTable::Quantity;
  showRow(ResultU[1], ResultU[2], counted(Quantity::InternalEnergy, s.U), PerMole, PerKilogram);
  showRow(ResultU[3], ResultU[4], counted(Quantity::Enthalpy, s.H), PerMole, PerKilogram);
  showRow(ResultU[5], ResultU[6], counted(Quantity::HelmholtzEnergy, s.A), PerMole, PerKilogram);
  showRow(ResultU[7], ResultU[8], counted(Quantity::ChemicalPotential, s.mu), PerMole, PerKilogram);
  showRow(ResultU[9], ResultU[10], counted(Quantity::Entropy, s.S), PerMoleKelvin, PerKilogramKelvin);
  // Cv and Cp are shown as computed, with no shift to a zero.
  showRow(ResultU[11], ResultU[12], s.Cv, PerMoleKelvin, PerKilogramKelvin);
  // Where the state has no exact derivatives a Cp would be a number without meaning.
  if (s.cpSolved) {
    showRow(ResultU[13], ResultU[14], s.Cp, PerMoleKelvin, PerKilogramKelvin);
  } else {
    showWord(ResultU[13], NoSolution);
    showWord(ResultU[14], NoSolution);
  }
  // The flag is raised only after every label is filled.
  resultsShown_ = true;
}

// The entries are those of the results shown (editing one clears them): the
// same calculation from the new zero.
void ThermodynamicsWindow::referenceChanged() {
  if (resultsShown_) calculate_Action();
}

void ThermodynamicsWindow::Clear_Action() {
  // clearResults is called directly as well, because entries that are already empty emit no
  // textChanged.
  dataEntryT->clear();
  dataEntryP->clear();
  clearResults();
}

void ThermodynamicsWindow::Kelvin_Action() {
  temperatureUnit.choose(Units::Temperature::K);
  TemperatureUnit_Action();
}

void ThermodynamicsWindow::Celsius_Action() {
  temperatureUnit.choose(Units::Temperature::C);
  TemperatureUnit_Action();
}

void ThermodynamicsWindow::Kelvin90_Action() {
  temperatureUnit.choose(Units::Temperature::K90);
  TemperatureUnit_Action();
}

void ThermodynamicsWindow::Celsius90_Action() {
  temperatureUnit.choose(Units::Temperature::C90);
  TemperatureUnit_Action();
}

void ThermodynamicsWindow::Reduced_Action() {
  temperatureUnit.choose(Units::Temperature::Reduced);
  TemperatureUnit_Action();
}

// The unit says how the entry is read: the results of the old reading go.
void ThermodynamicsWindow::TemperatureUnit_Action() {
  StaticText3->setText(temperatureUnit.text());
  clearResults();
}

void ThermodynamicsWindow::dataEntryP_TextChange() { clearResults(); }

void ThermodynamicsWindow::dataEntryT_TextChange() { clearResults(); }

void ThermodynamicsWindow::PushButton1_Action() { request(&ThermodynamicsWindow::definitionsRequested); }

void ThermodynamicsWindow::Event_Activate() {
  // The leading blank spaces the unit from its value; this replaces the constructor's unit texts.
  StaticText7->setText(QStringLiteral(" ") + MolarVolumeUnit);
  StaticText11->setText(QStringLiteral(" ") + GramsPerCm3Unit);
}
