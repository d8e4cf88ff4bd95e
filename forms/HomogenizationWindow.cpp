/*
 * Computes liquid–vapour coexistence at one entered temperature and shows the pressure, the
 * chemical potential and, for each phase, density, molar volume, U, H, S and A. calculate_Action
 * reads the entry in the chosen temperature unit and stops, with a note, on a refused entry, above
 * the critical temperature or when the table has no coexistence. Otherwise it keeps the table and
 * its Kelvin temperature in table_ and shownT_, and showTable draws every label from them. An
 * energy-unit switch or a re-draw recomputes from those kept values. clearResults drops table_, so
 * a later showTable draws nothing and the copy names no temperature.
 */
#include "forms/HomogenizationWindow.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/eos/Coexistence.h"
#include "core/eos/Globals.h"
#include "core/properties/Quantities.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/Thermodynamics.h"
#include "core/properties/ValidityRange.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

using namespace Form;

namespace {

// The coexistence curve ends at the critical temperature; above it there is
// no liquid and vapour to show.
using Globals::Constants::CriticalTemperature;
// Densities in the coexistence table are in kg/m3, shown in g/cm3.
constexpr double KgPerM3PerGramPerCm3 = 1000.0;

// The note text when T lies above CriticalTemperature; every result label is emptied first.
const QString AboveCriticalText = QStringLiteral("above the critical temperature: one phase");

// The unit-label texts the energy rows switch between; the per-kilogram values are the per-mole
// ones divided by Thermodynamics::MolarMass.
const QString PerMole = QStringLiteral("J/mol");
const QString PerMoleKelvin = QStringLiteral("J/mol K");
const QString PerKilogram = QStringLiteral("kJ/kg");
const QString PerKilogramKelvin = QStringLiteral("kJ/kg K");

}  // namespace

// Builds the fixed layout in points, fills the six property rows from one table and registers what
// Edit > Copy Results copies. It then groups the energy radios, sets the tab order and connects
// the handlers, and finally writes the activation-time unit texts.
HomogenizationWindow::HomogenizationWindow(QWidget* parent)
    : FormWindow(QStringLiteral("H2O Liquid - Vapour Homogenization"), QSize(505, 475), Sizing::Fixed, parent) {
  QWidget* w = content();
  label(w, "Temperature", QStringLiteral("Temperature"), QRect(20, 20, 130, 25), 14);
  dataEntry = entry(w, "dataEntry", QRect(155, 20, 120, 25), 14);
  StaticText3 = label(w, "StaticText3", KelvinText, QRect(280, 20, 85, 25), 14);
  temperatureUnit = TemperatureUnit(w, QRect(370, 12, 115, 110), 1);
  QLabel* limits = label(w, "StaticText2",
                         QStringLiteral("maximum temperature: 647.067 K (= 373.917 \u02DAC)\n"
                                        "minimum temperature: 643 K (= 369.85 \u02DAC)"),
                         QRect(50, 60, 300, 35), 12);
  limits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(20, 139, 100, 30), 18);
  Clear = button(w, "Clear", QStringLiteral("clear"), QRect(425, 130, 50, 20), 14);
  line(w, "Line1", 20, 485, 170);
  // The note sits on the calculate row, between the button and Clear, and is written by each
  // calculation.
  note = RangeNote(w, QRect(130, 143, 285, 22));

  label(w, "pressure", QStringLiteral("pressure"), QRect(20, 180, 110, 25), 14);
  ResultP = label(w, "ResultP", QString(), QRect(180, 180, 120, 25), 14);
  label(w, "MPa", QStringLiteral("MPa"), QRect(310, 180, 45, 25), 14);
  label(w, "chempot", QStringLiteral("chemical potential"), QRect(20, 210, 150, 25), 14);
  ResultM = label(w, "ResultM", QString(), QRect(180, 210, 120, 25), 14);
  StaticTextMu = label(w, "StaticTextMu", PerMole, QRect(310, 210, 60, 25), 14);
  groupBox(w, "GroupBox2", QRect(395, 180, 90, 55));
  Jmol = radio(w, "Jmol", QStringLiteral(" J/mol"), QRect(405, 187, 75, 20), 12);
  kJkg = radio(w, "kJkg", QStringLiteral(" kJ/kg"), QRect(405, 208, 75, 20), 12);
  label(w, "liquid", QStringLiteral("liquid phase"), QRect(180, 255, 110, 20), 14);
  label(w, "vapour", QStringLiteral("vapour phase"), QRect(300, 255, 110, 20), 14);
  line(w, "Line2", 20, 485, 280);

  // Each row: caption, liquid result, vapour result, unit.
  struct Row {
    // Pointers to the window's label members let one loop create the labels and a second loop
    // register them for the copy.
    const char* caption;
    QString captionText;
    const char* liquid;
    const char* vapour;
    const char* unit;
    QString unitText;
    QLabel** liquidLabel;
    QLabel** vapourLabel;
    QLabel** unitLabel;
  };
  // The density and volume unit labels go through these locals and are stored in StaticText6 and
  // StaticText5 after the loop.
  QLabel* densityUnit = nullptr;
  QLabel* volumeUnit = nullptr;
  const Row rows[] = {
      {"density", QStringLiteral("density"), "ResultDliq", "ResultDvap", "StaticText6", QStringLiteral("g/cm3"),
       &ResultDliq, &ResultDvap, &densityUnit},
      {"volume", QStringLiteral("molar volume"), "ResultVliq", "ResultVvap", "StaticText5", QStringLiteral("cm3/mol"),
       &ResultVliq, &ResultVvap, &volumeUnit},
      {"intenergy", QStringLiteral("internal energy"), "ResultUliq", "ResultUvap", "StaticTextU", PerMole, &ResultUliq,
       &ResultUvap, &StaticTextU},
      {"enthalpie", QStringLiteral("enthalpy"), "ResultHliq", "ResultHvap", "StaticTextH", PerMole, &ResultHliq,
       &ResultHvap, &StaticTextH},
      {"entropy", QStringLiteral("entropy"), "ResultSliq", "ResultSvap", "StaticTextS", PerMoleKelvin, &ResultSliq,
       &ResultSvap, &StaticTextS},
      {"helmholtz", QStringLiteral("Helmholtz energy"), "ResultAliq", "ResultAvap", "StaticTextA", PerMole, &ResultAliq,
       &ResultAvap, &StaticTextA},
  };
  // Rows start at y = 285, 30 points apart: the sixth starts at 435 and ends at 455, inside the
  // window's 475-point height.
  int top = 285;
  for (const Row& row : rows) {
    label(w, row.caption, row.captionText, QRect(20, top, 150, 20), 14);
    *row.liquidLabel = label(w, row.liquid, QString(), QRect(180, top, 110, 20), 14);
    *row.vapourLabel = label(w, row.vapour, QString(), QRect(300, top, 110, 20), 14);
    *row.unitLabel = label(w, row.unit, row.unitText, QRect(420, top, 80, 20), 14);
    top += 30;
  }
  StaticText6 = densityUnit;
  StaticText5 = volumeUnit;

  // The entry may have been edited since: the copy names the temperature the
  // results belong to, in Kelvin.
  copiesInput(
      QStringLiteral("Temperature"),
      [this]() -> std::optional<double> { return table_ ? std::optional(shownT_) : std::nullopt; }, KelvinText);
  copiesResult(QStringLiteral("pressure"), ResultP, QStringLiteral("MPa"));
  copiesResult(QStringLiteral("chemical potential"), ResultM, StaticTextMu);
  // This runs after the creating loop, so every pointer read through the rows already holds a
  // label.
  for (const Row& row : rows) {
    copiesResult(QStringLiteral("liquid ") + row.captionText, *row.liquidLabel, *row.unitLabel);
    copiesResult(QStringLiteral("vapour ") + row.captionText, *row.vapourLabel, *row.unitLabel);
  }

  // The energy pair is a choice of its own, apart from the temperature unit's.
  auto* energyUnit = new QButtonGroup(this);
  // With both radios in one group, the group rather than the shared parent decides exclusivity, so
  // picking an energy unit does not deselect a temperature-unit radio on the same content widget.
  energyUnit->addButton(Jmol);
  energyUnit->addButton(kJkg);
  // This is checked before the handlers are connected, so no energy handler runs while the window
  // is built.
  Jmol->setChecked(true);

  setDefaultButton(calculate);
  setTabOrder(dataEntry, calculate);
  setTabOrder(calculate, temperatureUnit.first());
  setTabOrder(temperatureUnit.last(), Clear);
  setTabOrder(Clear, Jmol);
  setTabOrder(Jmol, kJkg);

  connect(calculate, &QPushButton::clicked, this, &HomogenizationWindow::calculate_Action);
  connect(Clear, &QPushButton::clicked, this, &HomogenizationWindow::Clear_Action);
  // One handler per unit choice, in the order the TemperatureUnit control lists its buttons.
  temperatureUnit.onSelectedEach(this, &HomogenizationWindow::Kelvin_Action, &HomogenizationWindow::Celsius_Action,
                                 &HomogenizationWindow::Kelvin90_Action, &HomogenizationWindow::Celsius90_Action,
                                 &HomogenizationWindow::Reduced_Action);
  onSelected(kJkg, this, &HomogenizationWindow::kJkg_Action);
  onSelected(Jmol, this, &HomogenizationWindow::Jmol_Action);
  dataEntry->setFocus();
  // The activation-time texts are there from the start, also for a window
  // that is built but not yet shown.
  Event_Activate();
}

// Resetting table_ is what stops showTable and empties the copied temperature.
void HomogenizationWindow::clearResults() {
  clearLabels({ResultP, ResultM, ResultDliq, ResultDvap, ResultVliq, ResultVvap, ResultUliq, ResultUvap, ResultHliq,
               ResultHvap, ResultSliq, ResultSvap, ResultAliq, ResultAvap});
  note.clear();
  table_.reset();
}

void HomogenizationWindow::calculate_Action() {
  StateEntries entries;
  const std::optional<double> temperature =
      entries.read(dataEntry, QStringLiteral("temperature"), [this](double t) { return temperatureUnit.toKelvin(t); });
  if (entries.refused()) {
    clearResults();
    note.say(entries.reasons());
    return;
  }
  const double T = *temperature;
  // Above the critical temperature there is one phase: no liquid and vapour to show.
  if (T > CriticalTemperature) {
    clearResults();
    note.say(AboveCriticalText);
    return;
  }
  const Globals::CoexistenceTable table = Globals::Saturation(T);
  // Far below the range (under about 569 K) the coexistence formulas give
  // the vapour a density that is not positive: the whole table, pressure
  // included, is no solution, as zizo saturation says.
  if (!StateVerdict::isCoexistence(Globals::coexistence(table))) {
    clearResults();
    for (QLabel* l : {ResultP, ResultM, ResultDliq, ResultDvap, ResultVliq, ResultVvap, ResultUliq, ResultUvap,
                      ResultHliq, ResultHvap, ResultSliq, ResultSvap, ResultAliq, ResultAvap})
      showWord(l, QStringLiteral("no solution"));
    note.showNoSolution(!ValidityRange::containsCoexistenceTemperature(T));
    return;
  }
  // Both must be stored before showTable, which reads only table_ and shownT_.
  table_ = table;
  shownT_ = T;
  showTable();
  note.show(!ValidityRange::containsCoexistenceTemperature(T));
}

// Draws the kept table in the current energy unit; without a table it returns at once.
void HomogenizationWindow::showTable() {
  if (!table_) return;
  const Globals::Coexistence c = Globals::coexistence(*table_);
  const bool perKilogram = kJkg->isChecked();
  // U, H, S, A and mu from the zero chosen in the View menu.
  using PropertyTable::Quantity;
  const auto energy = [&](QLabel* label, Quantity q, double perMole) {
    // Each energy is moved to the View-menu reference at shownT_, the temperature of the table
    // rather than the entry's current text; entropy goes the same way, so J/mol K becomes kJ/kg K
    // by the same division.
    perMole = PropertyTable::referenced(q, perMole, shownT_, Display::instance().reference());
    showNumber(label, perKilogram ? perMole / Thermodynamics::MolarMass : perMole);
  };

  showNumber(ResultP, c.P);
  energy(ResultM, Quantity::ChemicalPotential, c.mu);
  const auto side = [&](std::int64_t which, QLabel* density, QLabel* volume, QLabel* u, QLabel* h, QLabel* s,
                        QLabel* a) {
    // which is 0 for the liquid and 1 for the vapour. A phase that does not exist fills its six
    // labels with "no solution" while the other phase is still drawn.
    const Globals::SaturatedPhase& phase = c.phase(which);
    if (!phase.exists()) {
      for (QLabel* l : {density, volume, u, h, s, a}) showWord(l, QStringLiteral("no solution"));
      return;
    }
    // kg/m3 to g/cm3: for example 600 kg/m3 divided by 1000 shows 0.6.
    showNumber(density, phase.density / KgPerM3PerGramPerCm3);
    showNumber(volume, phase.V);
    energy(u, Quantity::InternalEnergy, phase.U);
    energy(h, Quantity::Enthalpy, phase.H);
    energy(s, Quantity::Entropy, phase.S);
    energy(a, Quantity::HelmholtzEnergy, phase.A);
  };
  side(0, ResultDliq, ResultVliq, ResultUliq, ResultHliq, ResultSliq, ResultAliq);
  side(1, ResultDvap, ResultVvap, ResultUvap, ResultHvap, ResultSvap, ResultAvap);
}

// Empties the entry and the results, then returns the energy unit to J/mol.
void HomogenizationWindow::Clear_Action() {
  dataEntry->clear();
  clearResults();
  // Selecting J/mol from here runs Jmol_Action, which resets the unit labels;
  // there is nothing left to convert.
  Jmol->setChecked(true);
}

// Each unit action records its unit in temperatureUnit and then runs the common handler.
void HomogenizationWindow::Kelvin_Action() {
  temperatureUnit.choose(Units::Temperature::K);
  TemperatureUnit_Action();
}

void HomogenizationWindow::Celsius_Action() {
  temperatureUnit.choose(Units::Temperature::C);
  TemperatureUnit_Action();
}

void HomogenizationWindow::Kelvin90_Action() {
  temperatureUnit.choose(Units::Temperature::K90);
  TemperatureUnit_Action();
}

void HomogenizationWindow::Celsius90_Action() {
  temperatureUnit.choose(Units::Temperature::C90);
  TemperatureUnit_Action();
}

void HomogenizationWindow::Reduced_Action() {
  temperatureUnit.choose(Units::Temperature::Reduced);
  TemperatureUnit_Action();
}

// The unit says how the entry is read: the results of the old reading go.
void HomogenizationWindow::TemperatureUnit_Action() {
  // The results were read in the old unit, so they are cleared rather than converted.
  StaticText3->setText(temperatureUnit.text());
  clearResults();
}

// Relabels the four energy units and the entropy unit, then redraws from the kept table.
void HomogenizationWindow::switchEnergyUnit(const QString& energyUnit, const QString& entropyUnit) {
  for (QLabel* unit : {StaticTextMu, StaticTextU, StaticTextH, StaticTextA}) unit->setText(energyUnit);
  StaticTextS->setText(entropyUnit);
  // The full values are converted, never the shown texts, so that switching
  // back and forth loses no digit.
  showTable();
}

void HomogenizationWindow::kJkg_Action() {
  // The guard makes a call while kJ/kg is not selected change nothing.
  if (!kJkg->isChecked()) return;
  switchEnergyUnit(PerKilogram, PerKilogramKelvin);
}

void HomogenizationWindow::Jmol_Action() {
  if (!Jmol->isChecked()) return;
  switchEnergyUnit(PerMole, PerMoleKelvin);
}

// Replaces the plain "cm3/mol" and "g/cm3" texts given by the rows table with the shared unit
// texts, which use the superscript three.
void HomogenizationWindow::Event_Activate() {
  StaticText5->setText(MolarVolumeUnit);
  StaticText6->setText(GramsPerCm3Unit);
}
