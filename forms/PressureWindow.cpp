/*
 * Builds a fixed-size window that turns a typed molar volume and temperature into a pressure,
 * Schofield's r and theta and a phase description. calculate_Action reads both entries through
 * StateEntries, converting the temperature to kelvin with the chosen unit. It then stores the
 * molar volume in Globals::MolarVolumes[0], evaluates Levelt_Sengers and lets StateVerdict decide
 * whether the result is a state of water. Any edit to an entry and any change of temperature unit
 * clears the results, so a shown result always belongs to the entries beside it. The isochore
 * button only sends a request; the molar volume it works from is the one stored by the last
 * calculation.
 */
#include "forms/PressureWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/eos/Evaluation.h"
#include "core/eos/State.h"
#include "core/properties/Shown.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/ValidityRange.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

using namespace Form;

// Widgets sit at fixed positions; only the ones changed after construction keep a pointer, and the
// rest are static captions.
PressureWindow::PressureWindow(QWidget* parent)
    : FormWindow(QStringLiteral("H2O Pressures"), QSize(495, 460), Sizing::Fixed, parent) {
  QWidget* w = content();
  label(w, "MolarVolume", QStringLiteral("Molar Volume"), QRect(20, 20, 130, 25), 14);
  dataEntry = entry(w, "dataEntry", QRect(155, 20, 120, 25), 14);
  StaticText1 = label(w, "StaticText1", QStringLiteral("cm3/mol"), QRect(285, 20, 75, 25), 14);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(400, 20, 50, 25), 12);
  Density = label(w, "Density", QStringLiteral("corresponding density"), QRect(155, 55, 300, 25), 12);
  label(w, "Temperature", QStringLiteral("Temperature"), QRect(20, 90, 130, 25), 14);
  dataEntry1 = entry(w, "dataEntry1", QRect(155, 90, 120, 25), 14);
  StaticText3 = label(w, "StaticText3", KelvinText, QRect(280, 90, 82, 25), 14);
  temperatureUnit = TemperatureUnit(w, QRect(365, 88, 115, 110), 1);
  label(w, "StaticText5", QStringLiteral("Temperature limits: 643 - 695 K (369.85 - 421.85 \u02DAC)"),
        QRect(20, 140, 335, 20), 12);
  Label1 = label(w, "Label1", QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm3/mol)"),
                 QRect(20, 160, 335, 20), 12);
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(20, 191, 100, 30), 18);

  rectangle(w, "Rectangle1", QRect(20, 235, 280, 125));
  label(w, "Pressure", QStringLiteral("Pressure"), QRect(30, 245, 80, 20), 14);
  Result = label(w, "Result", QString(), QRect(120, 245, 120, 20), 14);
  label(w, "StaticText4", QStringLiteral("MPa"), QRect(250, 245, 45, 20), 14);
  label(w, "Schofield", QStringLiteral("Schofield's parametric variables:"), QRect(30, 275, 255, 20), 12);
  label(w, "rdistance", QStringLiteral("r (distance) ="), QRect(40, 305, 120, 20), 12);
  ResultR = label(w, "ResultR", QString(), QRect(165, 305, 120, 20), 12);
  label(w, "thetaangle", QStringLiteral("theta (angle) ="), QRect(40, 330, 120, 20), 12);
  ResultT = label(w, "ResultT", QString(), QRect(165, 330, 120, 20), 12);

  // The phase panel is 25 points wider than the classic layout's, so that a
  // coexisting molar volume of ten digits and its unit stand at 14 points.
  rectangle(w, "Rectangle2", QRect(310, 235, 165, 125));
  phase.field = label(w, "field", QString(), QRect(320, 245, 145, 20), 14);
  phase.phase1 = label(w, "phase1", QString(), QRect(320, 267, 145, 20), 14);
  phase.densliq = label(w, "densliq", QString(), QRect(320, 289, 145, 20), 14);
  phase.phase2 = label(w, "phase2", QString(), QRect(320, 311, 145, 20), 14);
  phase.densvap = label(w, "densvap", QString(), QRect(320, 331, 145, 20), 14);
  // A two-phase state: how much of it is vapour, and the coexisting densities.
  VapourFraction = label(w, "VapourFraction", QString(), QRect(30, 366, 270, 20), 12);
  DensityLiquid = label(w, "DensityLiquid", QString(), QRect(30, 388, 220, 20), 12);
  DensityVapour = label(w, "DensityVapour", QString(), QRect(255, 388, 220, 20), 12);
  note = RangeNote(w, QRect(20, 421, 275, 22));

  PushButton1 = button(w, "PushButton1", QStringLiteral("Isochore calculation"), QRect(305, 420, 145, 25), 14);

  // Enter in either entry runs calculate.
  setDefaultButton(calculate);
  setTabOrder(dataEntry, dataEntry1);
  setTabOrder(dataEntry1, calculate);
  // The tab order passes through the whole radio group, from its first button to its last, before
  // reaching Clear.
  setTabOrder(calculate, temperatureUnit.first());
  setTabOrder(temperatureUnit.last(), Clear);
  setTabOrder(Clear, PushButton1);

  connect(calculate, &QPushButton::clicked, this, &PressureWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &PressureWindow::Clear_Action);
  connect(PushButton1, &QPushButton::clicked, this, &PressureWindow::PushButton1_Action);
  // Every keystroke clears the results; for the molar volume it also refreshes the density shown
  // under the entry.
  connect(dataEntry, &QLineEdit::textChanged, this, &PressureWindow::dataEntry_TextChange);
  connect(dataEntry1, &QLineEdit::textChanged, this, &PressureWindow::dataEntry1_TextChange);
  // The five slots are bound to the group's buttons in order: K, C, K90, C90, reduced.
  temperatureUnit.onSelectedEach(this, &PressureWindow::Kelvin_Action, &PressureWindow::Celsius_Action,
                                 &PressureWindow::Kelvin90_Action, &PressureWindow::Celsius90_Action,
                                 &PressureWindow::Reduced_Action);
  // These calls register the fields that Copy Results writes out. The temperature takes its unit
  // from StaticText3, which follows the chosen unit.
  copiesInput(QStringLiteral("Molar Volume"), dataEntry, MolarVolumeUnit);
  copiesInput(QStringLiteral("Temperature"), dataEntry1, StaticText3);
  copiesResult(QStringLiteral("Pressure"), Result, QStringLiteral("MPa"));
  copiesResult(QStringLiteral("r (distance)"), ResultR, QString());
  copiesResult(QStringLiteral("theta (angle)"), ResultT, QString());
  copiesResult(QStringLiteral("phase"), phase.field, QString());
  copiesResult(QStringLiteral("liquid molar volume"), phase.densliq, MolarVolumeUnit);
  copiesResult(QStringLiteral("vapour molar volume"), phase.densvap, MolarVolumeUnit);
  copiesResult(QStringLiteral("vapour fraction"), VapourFraction, QString());
  copiesResult(QStringLiteral("liquid density"), DensityLiquid, KgPerM3Unit);
  copiesResult(QStringLiteral("vapour density"), DensityVapour, KgPerM3Unit);
  dataEntry->setFocus();
  // The activation-time texts are there from the start, also for a window
  // that is built but not yet shown.
  Event_Activate();
}

// Clears only the computed texts. The entries and the Density line below the molar volume stay.
void PressureWindow::clearResults() {
  clearLabels({Result, ResultR, ResultT, VapourFraction, DensityLiquid, DensityVapour});
  phase.clear();
  note.clear();
}

void PressureWindow::calculate_Action() {
  StateEntries entries;
  const std::optional<double> molarVolume = entries.read(dataEntry, QStringLiteral("molar volume"));
  const std::optional<double> temperature =
      entries.read(dataEntry1, QStringLiteral("temperature"), [this](double t) { return temperatureUnit.toKelvin(t); });
  // Both entries are read before this check, so the reasons cover every refused entry at once
  // rather than only the first.
  if (entries.refused()) {
    clearResults();
    note.say(entries.reasons());
    return;
  }
  // Both optionals are dereferenced only after refused() has reported that neither entry was
  // turned down.
  const double T = *temperature;
  const double V = *molarVolume;
  // The molar volume is recorded before the verdict, so an entry that turns out to be no state of
  // water still becomes the isochore window's molar volume.
  Globals::MolarVolumes[0] = V;
  const Globals::PropertyArray a = Globals::Levelt_Sengers(0, T, V);
  const Globals::Evaluation e(a);
  // The equation answers every entry; what is no state of water is no solution.
  if (!StateVerdict::isState(T, V, e)) {
    clearResults();
    showWord(Result, QStringLiteral("no solution"));
    // The note's argument says whether the point also lies outside the equation's validity range.
    note.showNoSolution(!ValidityRange::contains(T, V));
    return;
  }
  showNumber(Result, e.value);
  showNumber(ResultR, e.r);
  showNumber(ResultT, Shown::theta(e, V));
  // When phase.show(a) reports true, the vapour fraction and coexisting densities follow.
  // Otherwise they are cleared, so that lines from an earlier two-phase result do not linger.
  if (phase.show(a)) {
    // The fraction and densities come from a second evaluation, Globals::state, at the same T and
    // V.
    const Globals::ThermodynamicState s = Globals::state(T, V);
    showNumber(VapourFraction, s.vapourFraction, QString(), QStringLiteral("vapour fraction = "));
    showNumber(DensityLiquid, s.rhoLiquid, QStringLiteral(" ") + KgPerM3Unit, QStringLiteral("liquid density = "));
    showNumber(DensityVapour, s.rhoVapour, QStringLiteral(" ") + KgPerM3Unit, QStringLiteral("vapour density = "));
  } else {
    clearLabels({VapourFraction, DensityLiquid, DensityVapour});
  }
  // The range note is set after a successful result as well, so a valid state outside the range
  // still carries its warning.
  note.show(!ValidityRange::contains(T, V));
}

// Clearing the entries already fires their textChanged slots. The explicit calls cover entries
// that were already empty.
void PressureWindow::Clear_Action() {
  dataEntry->clear();
  dataEntry1->clear();
  showWord(Density, QString());
  clearResults();
}

// Each unit slot records the choice first, so that TemperatureUnit_Action reads the new unit's
// text.
void PressureWindow::Kelvin_Action() {
  temperatureUnit.choose(Units::Temperature::K);
  TemperatureUnit_Action();
}

void PressureWindow::Celsius_Action() {
  temperatureUnit.choose(Units::Temperature::C);
  TemperatureUnit_Action();
}

void PressureWindow::Kelvin90_Action() {
  temperatureUnit.choose(Units::Temperature::K90);
  TemperatureUnit_Action();
}

void PressureWindow::Celsius90_Action() {
  temperatureUnit.choose(Units::Temperature::C90);
  TemperatureUnit_Action();
}

void PressureWindow::Reduced_Action() {
  temperatureUnit.choose(Units::Temperature::Reduced);
  TemperatureUnit_Action();
}

// The unit says how the entry is read: the results of the old reading go.
void PressureWindow::TemperatureUnit_Action() {
  // The label doubles as the unit for copied input, so it must change together with the choice.
  StaticText3->setText(temperatureUnit.text());
  clearResults();
}

void PressureWindow::dataEntry_TextChange() {
  showDensity(Density, dataEntry->text());
  clearResults();
}

void PressureWindow::dataEntry1_TextChange() { clearResults(); }

// Only asks for the window. The molar volume the isochore window uses is whatever calculate_Action
// last stored.
void PressureWindow::PushButton1_Action() { request(&PressureWindow::isochoreRequested); }

// Overwrites the construction-time captions with MolarVolumeUnit and DensityLimits as they stand
// at each activation.
void PressureWindow::Event_Activate() {
  StaticText1->setText(MolarVolumeUnit);
  Label1->setText(DensityLimits);
}
