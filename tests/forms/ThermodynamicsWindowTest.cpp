// The thermodynamics form driven through its controls: the state at a
// pressure and a temperature, per mole and per kilogram, the side of the
// coexistence curve, the heat capacities, the failed searches and "clear".
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/text/NumberText.h"
#include "core/properties/Quantities.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/kit/Display.h"

using namespace FormsTest;

namespace {

constexpr double MolarMass = 18.01528;
constexpr double CriticalMolarVolume = 55.81322147110397;

QString numberText(double v) { return QString::fromStdString(NumberText::format(v)); }

std::optional<double> number(const QString& text) { return NumberText::parse(text.toStdString()); }

// One row of the table: its labels, the selector of the function of state it
// shows (none for the heat capacities) and its suffixes, two blanks included.
struct Row {
  const char* perMole;
  const char* perKilogram;
  int selector;
  const char* moleSuffix;
  const char* kilogramSuffix;
};
const Row Rows[] = {
    {"ResultU1", "ResultU2", 2, "  J/mol", "  kJ/kg"},         // internal energy
    {"ResultU3", "ResultU4", 4, "  J/mol", "  kJ/kg"},         // enthalpy
    {"ResultU5", "ResultU6", 3, "  J/mol", "  kJ/kg"},         // Helmholtz energy
    {"ResultU7", "ResultU8", 1, "  J/mol", "  kJ/kg"},         // chemical potential
    {"ResultU9", "ResultU10", 5, "  J/mol/K", "  kJ/kg/K"},    // entropy
    {"ResultU11", "ResultU12", -1, "  J/mol/K", "  kJ/kg/K"},  // Cv
    {"ResultU13", "ResultU14", -1, "  J/mol/K", "  kJ/kg/K"},  // Cp
};

const char* const AllResults[] = {"ResultV",   "ResultD",   "ResultU1",  "ResultU2", "ResultU3", "ResultU4",
                                  "ResultU5",  "ResultU6",  "ResultU7",  "ResultU8", "ResultU9", "ResultU10",
                                  "ResultU11", "ResultU12", "ResultU13", "ResultU14"};

}  // namespace

class ThermodynamicsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startSuite(); }
  void init() {
    window = std::make_unique<ThermodynamicsWindow>();
    window->show();
  }
  void cleanup() { window.reset(); }

  void windowAndActivationTexts();
  void stateAtPressureAndTemperature_data();
  void stateAtPressureAndTemperature();
  void failedSearchShowsNoSolutionAndNothingElse_data();
  void failedSearchShowsNoSolutionAndNothingElse();
  void exactCpWhereTheDifferenceFailedOrStrayed();
  void resultsEmptiedBy_data();
  void resultsEmptiedBy();
  void celsiusEntryAndUnitToggle();
  void zeroOfTheViewMenuShiftsTheFunctionsOfState();
  void clearKeepsModuleValuesAndUnit();
  void temperatureUnitRoundTrip_data();
  void temperatureUnitRoundTrip();

 private:
  // Every digit, as the tool tip and the copy carry them.
  QString result(const char* name) const { return fullText(window.get(), name); }
  void calculate(const QString& pressure, const QString& temperature) {
    type(window.get(), "dataEntryP", pressure);
    type(window.get(), "dataEntryT", temperature);
    click(window.get(), "calculate");
  }
  // The number in a result label that ends in suffix, or nothing.
  std::optional<double> valueWithSuffix(const char* name, const QString& suffix) const {
    QString shown = result(name);
    if (!shown.endsWith(suffix)) return std::nullopt;
    shown.chop(suffix.size());
    return number(shown);
  }

  std::unique_ptr<ThermodynamicsWindow> window;
};

void ThermodynamicsWindowTest::windowAndActivationTexts() {
  QCOMPARE(window->windowTitle(), QStringLiteral("Thermodynamics"));
  QCOMPARE(window->content()->size(), QSize(500, 545));
  checkTemperatureUnitFits(window.get());
  QCOMPARE(window->minimumSize(), window->maximumSize());
  // One leading blank on this form's unit labels.
  QCOMPARE(labelText(window.get(), "StaticText7"), QStringLiteral(" cm\u00B3/mol"));
  QCOMPARE(labelText(window.get(), "StaticText11"), QStringLiteral(" g/cm\u00B3"));
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("Kelvin"));
  ThermodynamicsWindow notShown;
  QCOMPARE(labelText(&notShown, "StaticText7"), QStringLiteral(" cm\u00B3/mol"));
  QCOMPARE(labelText(&notShown, "StaticText11"), QStringLiteral(" g/cm\u00B3"));
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
}

void ThermodynamicsWindowTest::stateAtPressureAndTemperature_data() {
  QTest::addColumn<QString>("pressure");
  QTest::addColumn<QString>("temperature");
  QTest::addColumn<bool>("celsius");
  QTest::addColumn<bool>("liquidSide");
  QTest::addColumn<double>("volume");  // reference molar volume, 0 where none is published

  const QString saturation640 = numberText(Globals::Saturation(640.0)[0][0]);
  QTest::newRow("25 MPa, 640 K: liquid side") << "25"
                                              << "640" << false << true << 32.33836425;
  QTest::newRow("30 MPa, 400 C: below the dividing pressure") << "30"
                                                              << "400" << true << false << 50.26911518;
  QTest::newRow("20 MPa, 640 K: vapour side") << "20"
                                              << "640" << false << false << 0.0;
  QTest::newRow("saturation pressure at 640 K: vapour side") << saturation640 << "640" << false << false << 0.0;
  QTest::newRow("25 MPa, 650 K: above the dividing pressure") << "25"
                                                              << "650" << false << true << 0.0;
  QTest::newRow("24.5 MPa, 650 K: below the dividing pressure") << "24.5"
                                                                << "650" << false << false << 0.0;
}

void ThermodynamicsWindowTest::stateAtPressureAndTemperature() {
  QFETCH(QString, pressure);
  QFETCH(QString, temperature);
  QFETCH(bool, celsius);
  QFETCH(bool, liquidSide);
  QFETCH(double, volume);

  if (celsius) click(window.get(), "Celsius");
  calculate(pressure, temperature);
  const double T = *number(temperature) + (celsius ? 273.15 : 0.0);
  const double P = *number(pressure);
  QCOMPARE(Globals::TempKelvin, T);
  QCOMPARE(Globals::PresMPa, P);

  // The side of the coexistence curve. Below the critical temperature the
  // sides are different states (or one has none); above it both searches
  // reach the one root of the isotherm, to the last digits or nearly.
  const std::int64_t phase = liquidSide ? 0 : 1;
  const double liquidV = Globals::Volume(T, P, 0);
  const double vapourV = Globals::Volume(T, P, 1);
  if (T < 647.067) {
    QVERIFY(liquidV != vapourV);
  } else {
    QVERIFY(liquidV > 0.0);
    QVERIFY2(std::fabs(liquidV - vapourV) <= 1e-9 * liquidV,
             qPrintable(numberText(liquidV) + " " + numberText(vapourV)));
  }
  const double V = Globals::Volume(T, P, phase);
  if (T < 647.067) QCOMPARE(V < CriticalMolarVolume, liquidSide);
  if (volume > 0) QVERIFY2(std::fabs(V - volume) <= 1e-9 * volume, qPrintable(numberText(V)));

  // Molar volume and density carry no suffix.
  QCOMPARE(result("ResultV"), numberText(V));
  QCOMPARE(result("ResultD"), numberText(MolarMass / V));

  for (const Row& row : Rows) {
    const std::optional<double> perMole = valueWithSuffix(row.perMole, QString::fromLatin1(row.moleSuffix));
    const std::optional<double> perKilogram = valueWithSuffix(row.perKilogram, QString::fromLatin1(row.kilogramSuffix));
    QVERIFY2(perMole.has_value(), qPrintable(result(row.perMole)));
    QVERIFY2(perKilogram.has_value(), qPrintable(result(row.perKilogram)));
    // The texts read back exactly, so per kilogram is exactly per mole / 18.01528.
    QCOMPARE(numberText(*perKilogram), numberText(*perMole / MolarMass));
    if (row.selector >= 0) QCOMPARE(numberText(*perMole), numberText(Globals::Levelt_Sengers(row.selector, T, V)[0]));
  }

  // Cv and Cp: the state's exact values at the molar volume found, positive,
  // Cp above Cv.
  const double cv = *valueWithSuffix("ResultU11", QStringLiteral("  J/mol/K"));
  const double cp = *valueWithSuffix("ResultU13", QStringLiteral("  J/mol/K"));
  const Globals::ThermodynamicState st = Globals::state(T, V);
  QVERIFY(st.derivativesExact);
  QCOMPARE(numberText(cv), numberText(st.Cv));
  QCOMPARE(numberText(cp), numberText(st.Cp));
  QVERIFY(cv > 0);
  QVERIFY(cp > cv);
}

void ThermodynamicsWindowTest::failedSearchShowsNoSolutionAndNothingElse_data() {
  QTest::addColumn<QString>("pressure");
  QTest::addColumn<QString>("temperature");
  QTest::newRow("5 MPa at 600 K, vapour side") << "5"
                                               << "600";
}

void ThermodynamicsWindowTest::failedSearchShowsNoSolutionAndNothingElse() {
  QFETCH(QString, pressure);
  QFETCH(QString, temperature);

  type(window.get(), "dataEntryP", pressure);
  type(window.get(), "dataEntryT", temperature);
  // Text left in every result label beforehand must not survive the failure.
  for (const char* name : AllResults) control<QLabel>(window.get(), name)->setText(QStringLiteral("earlier"));
  click(window.get(), "calculate");

  QCOMPARE(result("ResultV"), QStringLiteral("no solution"));
  for (const char* name : AllResults)
    if (qstrcmp(name, "ResultV") != 0) QCOMPARE(result(name), QString());
}

void ThermodynamicsWindowTest::exactCpWhereTheDifferenceFailedOrStrayed() {
  // At 531 K and 31.75 MPa, far below the range, the difference over 1e-6 K
  // found no second molar volume and showed "no solution" for Cp; 4.9 K above
  // the critical point, at 651.9256 K and 23.3553 MPa, it showed 3302.05
  // J/(mol K), 3 % below the exact 3404.72. Both show the state's exact Cp.
  calculate(QStringLiteral("31.75"), QStringLiteral("531"));
  const double V = *number(result("ResultV"));
  QCOMPARE(result("ResultU13"), numberText(Globals::state(531.0, V).Cp) + QStringLiteral("  J/mol/K"));

  calculate(QStringLiteral("23.355276381909547"), QStringLiteral("651.9256281407036"));
  const double cp = *valueWithSuffix("ResultU13", QStringLiteral("  J/mol/K"));
  QVERIFY2(std::fabs(cp - 3404.72) < 0.01, qPrintable(numberText(cp)));
}

void ThermodynamicsWindowTest::resultsEmptiedBy_data() {
  QTest::addColumn<QString>("action");
  QTest::newRow("one character typed into the pressure") << "pressure";
  QTest::newRow("one character typed into the temperature") << "temperature";
  QTest::newRow("Celsius selected") << "Celsius";
  QTest::newRow("clear pressed") << "Clear";
}

void ThermodynamicsWindowTest::resultsEmptiedBy() {
  QFETCH(QString, action);
  calculate("25", "640");
  for (const char* name : AllResults) QVERIFY(!result(name).isEmpty());

  if (action == "pressure") QTest::keyClick(control<QLineEdit>(window.get(), "dataEntryP"), Qt::Key_1);
  if (action == "temperature") QTest::keyClick(control<QLineEdit>(window.get(), "dataEntryT"), Qt::Key_1);
  if (action == "Celsius" || action == "Clear") click(window.get(), qPrintable(action));
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
}

void ThermodynamicsWindowTest::celsiusEntryAndUnitToggle() {
  type(window.get(), "dataEntryP", "0.1");
  type(window.get(), "dataEntryT", "100");
  click(window.get(), "Celsius");
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("\u02DACelsius"));
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntryT")->text(), QStringLiteral("100"));
  click(window.get(), "calculate");
  QCOMPARE(Globals::TempKelvin, 373.15);

  click(window.get(), "Kelvin");
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("Kelvin"));
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntryT")->text(), QStringLiteral("100"));
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
}

void ThermodynamicsWindowTest::clearKeepsModuleValuesAndUnit() {
  click(window.get(), "Celsius");
  calculate("30", "400");
  click(window.get(), "Clear");
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntryP")->text(), QString());
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntryT")->text(), QString());
  for (const char* name : AllResults) QCOMPARE(result(name), QString());
  QCOMPARE(Globals::TempKelvin, 673.15);
  QCOMPARE(Globals::PresMPa, 30.0);
  QVERIFY(control<QRadioButton>(window.get(), "Celsius")->isChecked());
  QCOMPARE(labelText(window.get(), "StaticText11"), QStringLiteral(" g/cm\u00B3"));
}

// Kelvin, ˚Celsius, K (ITS-90), ˚C (ITS-90), T/Tc: the same temperature typed in
// each gives the same state, the same side and the same note.
void ThermodynamicsWindowTest::temperatureUnitRoundTrip_data() {
  QTest::addColumn<QString>("P");
  QTest::addColumn<double>("T");
  QTest::newRow("25 MPa, 650 K") << "25" << 650.0;
  QTest::newRow("20 MPa, 640 K: vapour side") << "20" << 640.0;
  QTest::newRow("25 MPa, 700 K: outside the range") << "25" << 700.0;
}

void ThermodynamicsWindowTest::temperatureUnitRoundTrip() {
  QFETCH(QString, P);
  QFETCH(double, T);
  type(window.get(), "dataEntryP", P);
  checkTemperatureEntryRoundTrip(window.get(), "dataEntryT", "StaticText3", T,
                                 {"ResultV", "ResultD", "Side", "ResultU1", "ResultU9", "ResultU13", "ResultU14"},
                                 1e-9);
}

QTEST_MAIN(ThermodynamicsWindowTest)
void ThermodynamicsWindowTest::zeroOfTheViewMenuShiftsTheFunctionsOfState() {
  calculate(QStringLiteral("25"), QStringLiteral("650"));
  const auto shown = [&] {
    std::vector<double> values;
    for (const Row& row : Rows) {
      values.push_back(valueWithSuffix(row.perMole, QString::fromLatin1(row.moleSuffix)).value_or(NAN));
      values.push_back(valueWithSuffix(row.perKilogram, QString::fromLatin1(row.kilogramSuffix)).value_or(NAN));
    }
    return values;
  };
  const std::vector<double> own = shown();
  // The results shown are shown again from IAPWS-95's zero, at once.
  Form::Display::instance().setReference(Units::Reference::Iapws95);
  const std::vector<double> iapws = shown();
  const PropertyTable::ReferenceShift shift = PropertyTable::referenceShift(Units::Reference::Iapws95);
  const double freeEnergy = shift.energy - 650.0 * shift.entropy;
  // U, H, A, mu, S, Cv, Cp per mole.
  const double expected[] = {shift.energy, shift.energy, freeEnergy, freeEnergy, shift.entropy, 0.0, 0.0};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    QVERIFY2(std::fabs(iapws[2 * i] - own[2 * i] - expected[i]) < 1e-8, Rows[i].perMole);
    QVERIFY2(std::fabs(iapws[2 * i + 1] - iapws[2 * i] / MolarMass) < 1e-12 * std::fabs(iapws[2 * i]) + 1e-15,
             Rows[i].perKilogram);
  }
  Form::Display::instance().setReference(Units::Reference::Equation);
  QCOMPARE(shown(), own);
}

#include "ThermodynamicsWindowTest.moc"
