/*
 * Builds a fixed-size form that reads a pressure in MPa and a temperature in a chosen unit, then
 * shows the molar volume and the density derived from it. The constructor lays out the labels,
 * entries, unit toggle and range note, connects the buttons and entry edits to the slots, and
 * registers the entries and results to be copied. calculate_Action reads both entries, converts
 * the temperature to kelvin, stores both in the shared Globals before solving, and shows either
 * the numbers with a range note or "no solution". Every edit of an entry, every unit change and
 * Clear empty the results, so no result stays next to entries it was not computed from.
 */
#include "forms/VolumeWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/eos/Globals.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/Thermodynamics.h"
#include "core/properties/ValidityRange.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

using namespace Form;

VolumeWindow::VolumeWindow(QWidget* parent)
    : FormWindow(QStringLiteral("H2O Molar Volumes"), QSize(500, 290), Sizing::Fixed, parent) {
  QWidget* w = content();
  Result = label(w, "Result", QString(), QRect(195, 220, 120, 25), 14);
  StaticText7 = label(w, "StaticText7", QStringLiteral("cm3/mol"), QRect(325, 220, 75, 25), 14);
  label(w, "MolarVolume", QStringLiteral("Molar Volume"), QRect(65, 220, 130, 25), 14);
  label(w, "Density", QStringLiteral("Density"), QRect(65, 250, 130, 25), 14);
  DensityResult = label(w, "DensityResult", QString(), QRect(195, 250, 120, 25), 14);
  StaticText12 = label(w, "StaticText12", QStringLiteral("g/cm3"), QRect(325, 250, 55, 25), 14);
  label(w, "Pressure", QStringLiteral("Pressure"), QRect(20, 20, 130, 25), 14);
  label(w, "Temperature", QStringLiteral("Temperature"), QRect(20, 60, 130, 25), 14);
  dataEntry = entry(w, "dataEntry", QRect(155, 20, 120, 25), 14);
  dataEntry1 = entry(w, "dataEntry1", QRect(155, 60, 120, 25), 14);
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(20, 180, 100, 30), 18);
  StaticText3 = label(w, "StaticText3", KelvinText, QRect(285, 60, 80, 25), 14);
  label(w, "StaticText4", QStringLiteral("MPa"), QRect(285, 20, 80, 25), 14);
  temperatureUnit = TemperatureUnit(w, QRect(370, 55, 115, 110), 1);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(385, 20, 50, 25), 12);
  QLabel* limits = label(w, "StaticText5",
                         QStringLiteral("Temperature limits: 643 - 695 K (369.85 - 421.85 \u02DAC)\n"
                                        "Pressure limits: 21 to 40 MPa"),
                         QRect(20, 106, 312, 35), 12);
  limits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  line(w, "Line1", 20, 480, 215);
  note = RangeNote(w, QRect(135, 184, 305, 22));

  // Enter in the form runs calculate.
  setDefaultButton(calculate);
  setTabOrder(dataEntry, dataEntry1);
  setTabOrder(dataEntry1, calculate);
  // Tab passes through the unit toggle's buttons, first to last, before reaching Clear.
  setTabOrder(calculate, temperatureUnit.first());
  setTabOrder(temperatureUnit.last(), Clear);

  connect(calculate, &QPushButton::clicked, this, &VolumeWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &VolumeWindow::Clear_Action);
  connect(dataEntry, &QLineEdit::textChanged, this, &VolumeWindow::dataEntry_TextChange);
  connect(dataEntry1, &QLineEdit::textChanged, this, &VolumeWindow::dataEntry1_TextChange);
  temperatureUnit.onSelectedEach(this, &VolumeWindow::Kelvin_Action, &VolumeWindow::Celsius_Action,
                                 &VolumeWindow::Kelvin90_Action, &VolumeWindow::Celsius90_Action,
                                 &VolumeWindow::Reduced_Action);
  // The temperature's unit is taken from StaticText3, which TemperatureUnit_Action keeps in step
  // with the toggle.
  copiesInput(QStringLiteral("Pressure"), dataEntry, QStringLiteral("MPa"));
  copiesInput(QStringLiteral("Temperature"), dataEntry1, StaticText3);
  copiesResult(QStringLiteral("Molar Volume"), Result, MolarVolumeUnit);
  copiesResult(QStringLiteral("Density"), DensityResult, GramsPerCm3Unit);
  dataEntry->setFocus();
  // The activation-time texts are there from the start, also for a window
  // that is built but not yet shown.
  Event_Activate();
}

void VolumeWindow::clearResults() {
  clearLabels({Result, DensityResult});
  note.clear();
}

void VolumeWindow::calculate_Action() {
  StateEntries entries;
  const std::optional<double> pressure = entries.read(dataEntry, QStringLiteral("pressure"));
  // The temperature passes through toKelvin with the unit selected at the moment of the click, so
  // the same text gives different kelvin values under different units.
  const std::optional<double> temperature =
      entries.read(dataEntry1, QStringLiteral("temperature"), [this](double t) { return temperatureUnit.toKelvin(t); });
  // A refused entry leaves the Globals untouched: both results are emptied and the note gives the
  // reasons instead.
  if (entries.refused()) {
    clearResults();
    note.say(entries.reasons());
    return;
  }
  // The Globals are set before Volume runs; phaseChoice picks the side of the coexistence curve
  // from T and P.
  Globals::TempKelvin = *temperature;
  Globals::PresMPa = *pressure;
  const double T = Globals::TempKelvin;
  const double P = Globals::PresMPa;
  const double V = Globals::Volume(T, P, Thermodynamics::phaseChoice(T, P));
  // The search returns 0 when it finds no molar volume; a 0 shown as a
  // result would read as one.
  if (V > 0.0 && StateVerdict::isState(T, V, Globals::Evaluation(Globals::Levelt_Sengers(0, T, V)))) {
    showNumber(Result, V);
    // V is positive here, so the division is finite; doubling V halves the density.
    showNumber(DensityResult, GramsPerCm3TimesMolarVolume / V);
    // The note is raised when the solved (T, V) pair lies outside ValidityRange, even though a
    // volume was found.
    note.show(!ValidityRange::contains(T, V));
  } else {
    showWord(Result, QStringLiteral("no solution"));
    showWord(DensityResult, QString());
    // With no volume, the note only asks whether T or P on its own lies outside its limit.
    note.showNoSolution(!ValidityRange::containsTemperature(T) || !ValidityRange::containsPressure(P));
  }
}

void VolumeWindow::Clear_Action() {
  // Clearing the entries already fires their textChanged slots; the explicit clearResults also
  // covers entries that were already empty.
  dataEntry->clear();
  dataEntry1->clear();
  clearResults();
}

void VolumeWindow::Kelvin_Action() {
  temperatureUnit.choose(Units::Temperature::K);
  TemperatureUnit_Action();
}

void VolumeWindow::Celsius_Action() {
  temperatureUnit.choose(Units::Temperature::C);
  TemperatureUnit_Action();
}

void VolumeWindow::Kelvin90_Action() {
  temperatureUnit.choose(Units::Temperature::K90);
  TemperatureUnit_Action();
}

void VolumeWindow::Celsius90_Action() {
  temperatureUnit.choose(Units::Temperature::C90);
  TemperatureUnit_Action();
}

void VolumeWindow::Reduced_Action() {
  temperatureUnit.choose(Units::Temperature::Reduced);
  TemperatureUnit_Action();
}

// The unit says how the entry is read: the results of the old reading go.
void VolumeWindow::TemperatureUnit_Action() {
  // The unit text replaces the label beside the temperature entry, the one copiesInput reads.
  StaticText3->setText(temperatureUnit.text());
  clearResults();
}

void VolumeWindow::dataEntry_TextChange() { clearResults(); }

void VolumeWindow::dataEntry1_TextChange() { clearResults(); }

// Also run from the constructor; it resets both unit labels from MolarVolumeUnit and
// GramsPerCm3Unit.
void VolumeWindow::Event_Activate() {
  StaticText7->setText(MolarVolumeUnit);
  StaticText12->setText(GramsPerCm3Unit);
}
