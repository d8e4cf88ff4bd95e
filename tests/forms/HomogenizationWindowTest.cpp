// The homogenization form driven through its controls: the coexisting liquid
// and vapour at 640 K per mole and per kilogram, the critical-temperature
// limit, the energy-unit switch on the shown texts, and "clear".
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "core/text/NumberText.h"
#include "forms/HomogenizationWindow.h"

using namespace FormsTest;

namespace {

// Turns a molar energy into a specific one: J/mol ÷ g/mol = kJ/kg. For example, -13368.50 /
// 18.01528 ≈ -742.06, the two chemical-potential references below.
constexpr double MolarMass = 18.01528;

// All fourteen result labels, made of the nine EnergyResults and the five OtherResults.
const char* const AllResults[] = {"ResultP",    "ResultM",    "ResultDliq", "ResultDvap", "ResultVliq",
                                  "ResultVvap", "ResultUliq", "ResultUvap", "ResultHliq", "ResultHvap",
                                  "ResultSliq", "ResultSvap", "ResultAliq", "ResultAvap"};
// The nine results that carry an energy and follow the energy unit.
const char* const EnergyResults[] = {"ResultM",    "ResultUliq", "ResultUvap", "ResultHliq", "ResultHvap",
                                     "ResultSliq", "ResultSvap", "ResultAliq", "ResultAvap"};
// The results that never change with the energy unit.
const char* const OtherResults[] = {"ResultP", "ResultDliq", "ResultDvap", "ResultVliq", "ResultVvap"};

// The text a label's fullText must equal for a full value. Tests compare with it exactly, not
// within a tolerance.
QString numberText(double v) { return QString::fromStdString(NumberText::format(v)); }

// Aborts on text that is not a number, such as "no solution", instead of comparing a meaningless
// value.
double number(const QString& text) {
  const std::optional<double> v = NumberText::parse(text.toStdString());
  if (!v) qFatal("not a number: %s", qPrintable(text));
  return *v;
}

}  // namespace

// Each test gets a window of its own (see init), so unit choices and results of one test never
// reach the next.
class HomogenizationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startSuite(); }
  void init() {
    window = std::make_unique<HomogenizationWindow>();
    window->show();
  }
  // Destroying the window here keeps each test independent of the radio choices made by the one
  // before.
  void cleanup() { window.reset(); }

  void windowAndActivationTexts();
  void referenceAt640K_data();
  void referenceAt640K();
  void everyCellInItsLabel();
  void perKilogramBeforeCalculate();
  void energyUnitSwitchAfterCalculateAndBack();
  void energyUnitSwitchWithoutResultsChangesOnlyUnits();
  void phaseWithoutDensityHasNoSolution();
  void temperatureLimit_data();
  void temperatureLimit();
  void criticalPointColumnsAgree();
  void editingEntryKeepsResults();
  void temperatureUnitToggleEmptiesResults();
  void clearResetsEnergyUnit();
  void temperatureUnitRoundTrip_data();
  void temperatureUnitRoundTrip();

 private:
  // Every digit, as the tool tip and the copy carry them.
  QString result(const char* name) const { return fullText(window.get(), name); }
  void calculate(const QString& temperature) {
    type(window.get(), "dataEntry", temperature);
    click(window.get(), "calculate");
  }
  // The four energy labels always share one unit; entropy's label is the same unit with " K" after
  // it.
  void expectUnitLabels(const QString& energy, const QString& entropy) {
    for (const char* unit : {"StaticTextMu", "StaticTextU", "StaticTextH", "StaticTextA"})
      QCOMPARE(labelText(window.get(), unit), energy);
    QCOMPARE(labelText(window.get(), "StaticTextS"), entropy);
  }

  std::unique_ptr<HomogenizationWindow> window;
};

void HomogenizationWindowTest::windowAndActivationTexts() {
  QCOMPARE(window->windowTitle(), QStringLiteral("H2O Liquid - Vapour Homogenization"));
  // A fixed content size together with equal minimum and maximum sizes means the window cannot be
  // resized.
  QCOMPARE(window->content()->size(), QSize(505, 475));
  checkTemperatureUnitFits(window.get());
  QCOMPARE(window->minimumSize(), window->maximumSize());
  QCOMPARE(labelText(window.get(), "StaticText5"), QStringLiteral("cm\u00B3/mol"));
  QCOMPARE(labelText(window.get(), "StaticText6"), QStringLiteral("g/cm\u00B3"));
  // A window that is never shown holds the same unit labels, so they cannot depend on being shown.
  HomogenizationWindow notShown;
  QCOMPARE(labelText(&notShown, "StaticText5"), QStringLiteral("cm\u00B3/mol"));
  QCOMPARE(labelText(&notShown, "StaticText6"), QStringLiteral("g/cm\u00B3"));
  QVERIFY(control<QRadioButton>(window.get(), "Kelvin")->isChecked());
  QVERIFY(control<QRadioButton>(window.get(), "Jmol")->isChecked());
  // The two radio pairs are independent choices.
  click(window.get(), "kJkg");
  QVERIFY(control<QRadioButton>(window.get(), "Kelvin")->isChecked());
  click(window.get(), "Celsius");
  QVERIFY(control<QRadioButton>(window.get(), "kJkg")->isChecked());
  expectUnitLabels(QStringLiteral("kJ/kg"), QStringLiteral("kJ/kg K"));
}

void HomogenizationWindowTest::referenceAt640K_data() {
  QTest::addColumn<bool>("perKilogram");
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("expected");
  QTest::addColumn<double>("tolerance");  // absolute, half a unit of the last reference digit

  // The coexistence curve at 640 K, to the digits of its published example.
  QTest::newRow("J/mol pressure") << false << "ResultP" << 20.25543 << 5e-6;
  // Each tolerance is half a unit of the last reference digit: two decimals give 5e-3, seven give
  // 5e-8.
  QTest::newRow("J/mol chemical potential") << false << "ResultM" << -13368.50 << 5e-3;
  QTest::newRow("J/mol liquid density") << false << "ResultDliq" << 0.4814681 << 5e-8;
  QTest::newRow("J/mol vapour density") << false << "ResultDvap" << 0.1756209 << 5e-8;
  QTest::newRow("J/mol liquid internal energy") << false << "ResultUliq" << 32421.94 << 5e-3;
  QTest::newRow("J/mol vapour internal energy") << false << "ResultUvap" << 41182.00 << 5e-3;
  QTest::newRow("kJ/kg pressure") << true << "ResultP" << 20.25543 << 5e-6;
  // The per-kilogram rows are the molar ones divided by MolarMass: 32421.94 / 18.01528 ≈ 1799.69
  // and 41182.00 / 18.01528 ≈ 2285.95.
  QTest::newRow("kJ/kg chemical potential") << true << "ResultM" << -742.06 << 5e-3;
  QTest::newRow("kJ/kg liquid density") << true << "ResultDliq" << 0.4814681 << 5e-8;
  QTest::newRow("kJ/kg liquid internal energy") << true << "ResultUliq" << 1799.69 << 5e-3;
  QTest::newRow("kJ/kg vapour internal energy") << true << "ResultUvap" << 2285.95 << 5e-3;
}

void HomogenizationWindowTest::referenceAt640K() {
  QFETCH(bool, perKilogram);
  QFETCH(QString, name);
  QFETCH(double, expected);
  QFETCH(double, tolerance);

  // The unit is chosen before calculating, so these rows test results computed in kJ/kg, not
  // converted afterwards.
  if (perKilogram) click(window.get(), "kJkg");
  calculate("640");
  const QString shown = result(qPrintable(name));
  QVERIFY2(std::fabs(number(shown) - expected) <= tolerance, qPrintable(shown));
}

void HomogenizationWindowTest::everyCellInItsLabel() {
  // Each label shows its own cell of the coexistence table: a swapped row or
  // column would pass the reference digits above for the untested labels.
  calculate("640");
  // Row by row the table holds pressure and chemical potential, then density, volume, U, A, H and
  // S. Column 0 is the liquid and column 1 the vapour, except in row 0.
  const Globals::CoexistenceTable t = Globals::Saturation(640.0);
  struct Cell {
    const char* name;
    double value;
  };
  // The window shows the table's densities divided by 1000, in the g/cm³ that StaticText6 names. A
  // liquid of 481.4681 shows as 0.4814681.
  const Cell cells[] = {{"ResultP", t[0][0]},           {"ResultM", t[0][1]},    {"ResultDliq", t[1][0] / 1000},
                        {"ResultDvap", t[1][1] / 1000}, {"ResultVliq", t[2][0]}, {"ResultVvap", t[2][1]},
                        {"ResultUliq", t[3][0]},        {"ResultUvap", t[3][1]}, {"ResultAliq", t[4][0]},
                        {"ResultAvap", t[4][1]},        {"ResultHliq", t[5][0]}, {"ResultHvap", t[5][1]},
                        {"ResultSliq", t[6][0]},        {"ResultSvap", t[6][1]}};
  // An exact comparison, so a swapped cell fails even when its neighbour's value is close.
  for (const Cell& c : cells) QCOMPARE(result(c.name), numberText(c.value));
}

void HomogenizationWindowTest::perKilogramBeforeCalculate() {
  click(window.get(), "kJkg");
  expectUnitLabels(QStringLiteral("kJ/kg"), QStringLiteral("kJ/kg K"));
  calculate("640");
  const Globals::CoexistenceTable t = Globals::Saturation(640.0);
  // Every energy result, entropy included, is divided by MolarMass; the rest keep their molar
  // values.
  QCOMPARE(result("ResultM"), numberText(t[0][1] / MolarMass));
  QCOMPARE(result("ResultUvap"), numberText(t[3][1] / MolarMass));
  QCOMPARE(result("ResultAliq"), numberText(t[4][0] / MolarMass));
  QCOMPARE(result("ResultHliq"), numberText(t[5][0] / MolarMass));
  QCOMPARE(result("ResultSvap"), numberText(t[6][1] / MolarMass));
  // Pressure, densities and molar volumes have no energy unit.
  QCOMPARE(result("ResultP"), numberText(t[0][0]));
  QCOMPARE(result("ResultVvap"), numberText(t[2][1]));
  QCOMPARE(result("ResultDliq"), numberText(t[1][0] / 1000));
}

// The switch converts the full values of the table, never the shown texts:
// back and forth, again and again, returns the very same numbers.
void HomogenizationWindowTest::energyUnitSwitchAfterCalculateAndBack() {
  calculate("640");
  const Globals::CoexistenceTable t = Globals::Saturation(640.0);
  QMap<QString, QString> perMole;
  QMap<QString, QString> shownPerMole;
  for (const char* name : AllResults) {
    perMole[name] = result(name);
    // Both the full text and the shown, rounded text are kept. After each return to J/mol both
    // must match exactly.
    shownPerMole[name] = labelText(window.get(), name);
  }

  for (int round = 0; round < 3; ++round) {
    click(window.get(), "kJkg");
    expectUnitLabels(QStringLiteral("kJ/kg"), QStringLiteral("kJ/kg K"));
    QCOMPARE(result("ResultM"), numberText(t[0][1] / MolarMass));
    QCOMPARE(result("ResultUliq"), numberText(t[3][0] / MolarMass));
    QCOMPARE(result("ResultSvap"), numberText(t[6][1] / MolarMass));
    // The shown text rounds to 10 digits, the default that startSuite sets.
    QCOMPARE(labelText(window.get(), "ResultM"), QString::fromStdString(NumberText::readable(t[0][1] / MolarMass, 10)));
    for (const char* name : OtherResults) QCOMPARE(result(name), perMole[name]);

    click(window.get(), "Jmol");
    expectUnitLabels(QStringLiteral("J/mol"), QStringLiteral("J/mol K"));
    for (const char* name : AllResults) {
      QCOMPARE(result(name), perMole[name]);
      QCOMPARE(labelText(window.get(), name), shownPerMole[name]);
    }
  }
}

// Far below the range the equation gives the vapour a negative density: the
// whole table, pressure and liquid included, is no solution (as zizo
// saturation and Python say), and stays so in the other energy unit.
void HomogenizationWindowTest::phaseWithoutDensityHasNoSolution() {
  // The test relies on this property of the equation: at 560 K the saturation table gives the
  // vapour a negative density.
  QVERIFY(Globals::Saturation(560.0)[1][1] < 0.0);
  calculate("560");
  for (const char* name : AllResults) QCOMPARE(result(name), QStringLiteral("no solution"));
  QCOMPARE(labelText(window.get(), "RangeNote"), QStringLiteral("outside the equation's range"));
  // Switching the energy unit keeps "no solution" rather than converting a value.
  click(window.get(), "kJkg");
  for (const char* name : AllResults) QCOMPARE(result(name), QStringLiteral("no solution"));
  // 600 K still has a vapour.
  calculate("600");
  QVERIFY(number(result("ResultDvap")) > 0.0);
}

void HomogenizationWindowTest::energyUnitSwitchWithoutResultsChangesOnlyUnits() {
  click(window.get(), "kJkg");
  // With nothing calculated, switching units changes only the unit labels; the results stay empty.
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
  expectUnitLabels(QStringLiteral("kJ/kg"), QStringLiteral("kJ/kg K"));
  click(window.get(), "Jmol");
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
  expectUnitLabels(QStringLiteral("J/mol"), QStringLiteral("J/mol K"));
}

void HomogenizationWindowTest::temperatureLimit_data() {
  QTest::addColumn<QString>("temperature");
  QTest::addColumn<bool>("celsius");
  QTest::addColumn<bool>("computed");

  // The limit includes the critical temperature: 647.067 is computed, while 647.0671 just above it
  // is refused.
  QTest::newRow("647.067 K, the critical temperature") << "647.067" << false << true;
  // 373.917 + 273.15 = 647.067 K, the same limit; 374 + 273.15 = 647.15 K lies above it.
  QTest::newRow("373.917 C, the same in Celsius") << "373.917" << true << true;
  QTest::newRow("647.0671 K, above it") << "647.0671" << false << false;
  QTest::newRow("374 C, above it") << "374" << true << false;
  QTest::newRow("600 K, below the 643 K shown, computed") << "600" << false << true;
}

void HomogenizationWindowTest::temperatureLimit() {
  QFETCH(QString, temperature);
  QFETCH(bool, celsius);
  QFETCH(bool, computed);

  if (celsius) click(window.get(), "Celsius");
  // Results of an earlier calculation must not stand beside a refused temperature.
  calculate(celsius ? "366.85" : "640");
  QVERIFY(!result("ResultP").isEmpty());
  calculate(temperature);
  // Every result is empty exactly when the temperature is refused; none is left from the run
  // before.
  for (const char* name : AllResults) QCOMPARE(result(name).isEmpty(), !computed);
  if (computed) {
    // Converts the Celsius rows to kelvin (+273.15) before asking the core for the expected
    // pressure.
    const double T = number(temperature) + (celsius ? 273.15 : 0.0);
    QCOMPARE(result("ResultP"), numberText(Globals::Saturation(T)[0][0]));
  }
}

void HomogenizationWindowTest::criticalPointColumnsAgree() {
  calculate("647.067");
  // At the critical temperature the liquid and vapour are one phase, so each pair of labels must
  // show the same text.
  for (const auto& [liquid, vapour] : {std::pair{"ResultDliq", "ResultDvap"}, std::pair{"ResultVliq", "ResultVvap"},
                                       std::pair{"ResultUliq", "ResultUvap"}, std::pair{"ResultHliq", "ResultHvap"},
                                       std::pair{"ResultSliq", "ResultSvap"}, std::pair{"ResultAliq", "ResultAvap"}})
    QCOMPARE(result(liquid), result(vapour));
  QVERIFY(std::fabs(number(result("ResultDliq")) - 0.322778) < 5e-7);
}

void HomogenizationWindowTest::editingEntryKeepsResults() {
  calculate("640");
  const QString pressure = result("ResultP");
  // Typing into the entry leaves the results standing; only a calculate replaces them, while a
  // switch of unit empties them.
  QTest::keyClick(control<QLineEdit>(window.get(), "dataEntry"), Qt::Key_5);
  QCOMPARE(result("ResultP"), pressure);
}

void HomogenizationWindowTest::temperatureUnitToggleEmptiesResults() {
  calculate("640");
  click(window.get(), "Celsius");
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("\u02DACelsius"));
  // The typed text is kept but now reads as 640 °C, which is 913.15 K and thus above the critical
  // temperature.
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntry")->text(), QStringLiteral("640"));
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
  click(window.get(), "calculate");
  QVERIFY(result("ResultP").isEmpty());  // 640 C is above the critical temperature
  click(window.get(), "Kelvin");
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("Kelvin"));
}

void HomogenizationWindowTest::clearResetsEnergyUnit() {
  click(window.get(), "Celsius");
  click(window.get(), "kJkg");
  calculate("366.85");
  // Clear empties the entry and the results and returns the energy unit to J/mol, but keeps the
  // temperature unit at Celsius.
  click(window.get(), "Clear");
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntry")->text(), QString());
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
  QVERIFY(control<QRadioButton>(window.get(), "Jmol")->isChecked());
  QVERIFY(!control<QRadioButton>(window.get(), "kJkg")->isChecked());
  expectUnitLabels(QStringLiteral("J/mol"), QStringLiteral("J/mol K"));
  QVERIFY(control<QRadioButton>(window.get(), "Celsius")->isChecked());
}

// Kelvin, ˚Celsius, K (ITS-90), ˚C (ITS-90), T/Tc: the same temperature typed in
// each gives the same coexisting phases and the same note.
void HomogenizationWindowTest::temperatureUnitRoundTrip_data() {
  QTest::addColumn<double>("T");
  // One row for each case the window handles: coexistence, a temperature outside the range with
  // its note, and a temperature above the critical one.
  QTest::newRow("645 K") << 645.0;
  QTest::newRow("640 K: outside the range") << 640.0;
  QTest::newRow("650 K: above the critical temperature") << 650.0;
}

void HomogenizationWindowTest::temperatureUnitRoundTrip() {
  QFETCH(double, T);
  // The six results cover pressure, chemical potential, both densities, an enthalpy and an
  // entropy. Their texts must agree within a relative 1e-9 across all five units.
  checkTemperatureEntryRoundTrip(window.get(), "dataEntry", "StaticText3", T,
                                 {"ResultP", "ResultM", "ResultDliq", "ResultDvap", "ResultHliq", "ResultSvap"}, 1e-9);
}

QTEST_MAIN(HomogenizationWindowTest)
#include "HomogenizationWindowTest.moc"
