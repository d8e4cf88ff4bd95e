/*
 * Finds the temperature at which water of a typed molar volume has a typed pressure, and shows it
 * with the phase state there. The constructor lays out a fixed window, connects each entry and
 * scale button to its slot, and registers the labels that are copied as inputs and results.
 * calculate_Action solves for the temperature and keeps it in Kelvin in shownT_, with
 * outsideRange_. showTemperature draws it from there, so a later change of scale converts the kept
 * value instead of solving again. Editing either entry clears the results, so any result shown
 * belongs to the entries as they stand.
 */
#include "forms/TemperatureWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "core/properties/StateVerdict.h"
#include "core/properties/ValidityRange.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

using namespace Form;

TemperatureWindow::TemperatureWindow(QWidget* parent)
    : FormWindow(QStringLiteral("H2O Temperatures"), QSize(540, 395), Sizing::Fixed, parent) {
  QWidget* w = content();
  label(w, "MolarVolume", QStringLiteral("Molar Volume"), QRect(20, 20, 130, 25), 14);
  dataEntry = entry(w, "dataEntry", QRect(155, 20, 120, 25), 14);
  StaticText1 = label(w, "StaticText1", QStringLiteral("cm3/mol"), QRect(285, 20, 80, 25), 14);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(445, 20, 50, 25), 14);
  Density = label(w, "Density", QStringLiteral("corresponding density"), QRect(155, 55, 300, 20), 12);
  label(w, "Pressure", QStringLiteral("Pressure"), QRect(20, 85, 130, 25), 14);
  dataEntry1 = entry(w, "dataEntry1", QRect(155, 85, 120, 25), 14);
  label(w, "StaticText3", QStringLiteral("MPa"), QRect(285, 85, 80, 25), 14);
  label(w, "StaticText5", QStringLiteral("Pressure limits: 21 - 40 MPa"), QRect(20, 125, 380, 20), 12);
  Label1 = label(w, "Label1", QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm3/mol)"),
                 QRect(20, 145, 325, 20), 12);
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(20, 180, 100, 30), 18);

  rectangle(w, "Rectangle1", QRect(20, 225, 325, 125));
  label(w, "Temperature", QStringLiteral("Temperature"), QRect(30, 233, 105, 20), 14);
  Result = label(w, "Result", QString(), QRect(143, 233, 110, 20), 14);
  StaticText4 = label(w, "StaticText4", KelvinText, QRect(260, 233, 80, 20), 14);
  temperatureUnit = TemperatureUnit(w, QRect(40, 260, 220, 76), 2);

  // The phase panel is 25 points wider than the classic layout's, so that a
  // coexisting molar volume of ten digits and its unit stand at 14 points.
  rectangle(w, "Rectangle2", QRect(355, 225, 165, 125));
  phase.field = label(w, "field", QString(), QRect(365, 235, 145, 20), 14);
  phase.phase1 = label(w, "phase1", QString(), QRect(365, 257, 145, 20), 14);
  phase.densliq = label(w, "densliq", QString(), QRect(365, 279, 145, 20), 14);
  phase.phase2 = label(w, "phase2", QString(), QRect(365, 301, 145, 20), 14);
  phase.densvap = label(w, "densvap", QString(), QRect(365, 321, 145, 20), 14);
  note = RangeNote(w, QRect(20, 357, 325, 22));

  setDefaultButton(calculate);
  // The tab chain runs from molar volume to pressure, then to calculate, through the scale buttons
  // from first to last, and ends at Clear.
  setTabOrder(dataEntry, dataEntry1);
  setTabOrder(dataEntry1, calculate);
  setTabOrder(calculate, temperatureUnit.first());
  setTabOrder(temperatureUnit.last(), Clear);

  connect(calculate, &QPushButton::clicked, this, &TemperatureWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &TemperatureWindow::Clear_Action);
  connect(dataEntry, &QLineEdit::textChanged, this, &TemperatureWindow::dataEntry_TextChange);
  connect(dataEntry1, &QLineEdit::textChanged, this, &TemperatureWindow::dataEntry1_TextChange);
  // One slot per scale, passed in the order Kelvin, Celsius, their 90 forms, then reduced.
  temperatureUnit.onSelectedEach(this, &TemperatureWindow::Kelvin_Action, &TemperatureWindow::Celsius_Action,
                                 &TemperatureWindow::Kelvin90_Action, &TemperatureWindow::Celsius90_Action,
                                 &TemperatureWindow::Reduced_Action);
  copiesInput(QStringLiteral("Molar Volume"), dataEntry, MolarVolumeUnit);
  copiesInput(QStringLiteral("Pressure"), dataEntry1, QStringLiteral("MPa"));
  // The temperature's unit is given as the label StaticText4 rather than fixed text, because that
  // label follows the chosen scale.
  copiesResult(QStringLiteral("Temperature"), Result, StaticText4);
  copiesResult(QStringLiteral("phase"), phase.field, QString());
  copiesResult(QStringLiteral("liquid molar volume"), phase.densliq, MolarVolumeUnit);
  copiesResult(QStringLiteral("vapour molar volume"), phase.densvap, MolarVolumeUnit);
  dataEntry->setFocus();
  // The activation-time texts are there from the start, also for a window
  // that is built but not yet shown.
  Event_Activate();
}

// The temperature found, in the chosen unit, and the note that goes with it.
void TemperatureWindow::showTemperature() {
  // shownT_ is empty before the first successful calculation and after any clear or failed one, so
  // there is nothing to convert then.
  if (!shownT_) return;
  const double shown = temperatureUnit.fromKelvin(*shownT_);
  // Only ITS-90 may not reach the temperature found.
  if (std::isnan(shown)) {
    // Only the label is cleared: shownT_ stays, so choosing a scale that reaches it shows the
    // number again. The bounds are kept in Kelvin and turned into Celsius by subtracting
    // KelvinAtZeroCelsius.
    clearLabels({Result});
    note.say(QStringLiteral("%1 K lies beyond the scales' conversion (%2 to %3 \u02DAC on ITS-90)")
                 .arg(text(*shownT_), text(Units::ScaleConversionLowest - KelvinAtZeroCelsius),
                      text(Units::ScaleConversionHighest - KelvinAtZeroCelsius)));
    return;
  }
  showNumber(Result, shown);
  // The range flag from the calculation is shown again on each redraw, so a scale change keeps the
  // note.
  note.show(outsideRange_);
}

void TemperatureWindow::clearResults() {
  // Reset first, so that a scale change after a clear has nothing to redraw.
  shownT_.reset();
  clearLabels({Result});
  phase.clear();
  note.clear();
}

void TemperatureWindow::calculate_Action() {
  // Both entries are read into one StateEntries before refused() is asked once; the note then
  // shows every reason it gathered.
  StateEntries entries;
  const std::optional<double> molarVolume = entries.read(dataEntry, QStringLiteral("molar volume"));
  const std::optional<double> pressure = entries.read(dataEntry1, QStringLiteral("pressure"));
  if (entries.refused()) {
    clearResults();
    note.say(entries.reasons());
    return;
  }
  // Past refused(), both optionals are taken to hold values.
  const double V = *molarVolume;
  const double P = *pressure;
  const double T = Globals::Temperature(P, V);
  // The global is written before any check, so after a failed search it holds 0.
  Globals::TempKelvin = T;
  // The search returns 0 when no temperature gives that pressure: that is not
  // a temperature of 0 K, and there is no state to classify.
  if (T == 0.0 || !StateVerdict::isState(T, V, Globals::Evaluation(Globals::Levelt_Sengers(0, T, V)))) {
    // Dropping the kept value stops a later scale change from bringing back the previous
    // temperature; the note says whether the pressure or the molar volume lay outside its limits.
    shownT_.reset();
    showWord(Result, QStringLiteral("no solution"));
    phase.clear();
    note.showNoSolution(!ValidityRange::containsPressure(P) || !ValidityRange::containsMolarVolume(V));
    return;
  }
  // The Kelvin value and the range flag are kept so that showTemperature can redraw in any scale.
  shownT_ = T;
  outsideRange_ = !ValidityRange::contains(T, V);
  phase.show(Globals::Levelt_Sengers(0, T, V));
  showTemperature();
}

void TemperatureWindow::Clear_Action() {
  dataEntry->clear();
  dataEntry1->clear();
  // The density indicator follows the emptied molar-volume field.
  showDensity(Density, dataEntry->text());
  // Also called directly, because clearing entries that are already empty emits no textChanged.
  clearResults();
}

void TemperatureWindow::Kelvin_Action() {
  // Each scale slot records its choice first, so TemperatureUnit_Action reads the new scale's text
  // and conversion.
  temperatureUnit.choose(Units::Temperature::K);
  TemperatureUnit_Action();
}

void TemperatureWindow::Celsius_Action() {
  temperatureUnit.choose(Units::Temperature::C);
  TemperatureUnit_Action();
}

void TemperatureWindow::Kelvin90_Action() {
  temperatureUnit.choose(Units::Temperature::K90);
  TemperatureUnit_Action();
}

void TemperatureWindow::Celsius90_Action() {
  temperatureUnit.choose(Units::Temperature::C90);
  TemperatureUnit_Action();
}

void TemperatureWindow::Reduced_Action() {
  temperatureUnit.choose(Units::Temperature::Reduced);
  TemperatureUnit_Action();
}

// The unit is the result's: a temperature shown is converted, not cleared.
void TemperatureWindow::TemperatureUnit_Action() {
  // The unit label changes even when no result is shown; showTemperature then returns at once.
  StaticText4->setText(temperatureUnit.text());
  showTemperature();
}

void TemperatureWindow::dataEntry_TextChange() {
  // The density indicator is recomputed from the molar-volume text on each edit; the pressure
  // entry has none.
  showDensity(Density, dataEntry->text());
  clearResults();
}

void TemperatureWindow::dataEntry1_TextChange() { clearResults(); }

void TemperatureWindow::Event_Activate() {
  // These shared texts replace the ones set in the constructor whenever this runs.
  StaticText1->setText(MolarVolumeUnit);
  Label1->setText(DensityLimits);
}
