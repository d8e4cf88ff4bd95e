// The molar volume form driven through its controls: reference molar volumes,
// the side of the coexistence curve each pressure selects, the failed search,
// and what empties the results.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "core/text/NumberText.h"
#include "forms/VolumeWindow.h"

using namespace FormsTest;

namespace {

// 18015.28 / 322.778: the molar volume at the critical density. Liquid-side
// roots lie below it, vapour-side roots above it.
constexpr double CriticalMolarVolume = 55.81322147110397;

QString numberText(double v) { return QString::fromStdString(NumberText::format(v)); }

}  // namespace

class VolumeWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startSuite(); }
  void init() {
    window = std::make_unique<VolumeWindow>();
    window->show();
  }
  void cleanup() { window.reset(); }

  void windowAndActivationTexts();
  void referenceCases_data();
  void referenceCases();
  void phaseSide_data();
  void phaseSide();
  void failedSearchShowsNoSolution_data();
  void failedSearchShowsNoSolution();
  void resultsEmptiedBy_data();
  void resultsEmptiedBy();
  void unitToggleKeepsDigitsAndReadsThemInNewUnit();
  void clearKeepsUnitChoice();
  void returnInEntryCalculates();
  void temperatureUnitRoundTrip_data();
  void temperatureUnitRoundTrip();

 private:
  void calculate(const QString& pressure, const QString& temperature) {
    type(window.get(), "dataEntry", pressure);
    type(window.get(), "dataEntry1", temperature);
    click(window.get(), "calculate");
  }
  // Every digit, as the tool tip and the copy carry them.
  QString result() const { return fullText(window.get(), "Result"); }
  QString density() const { return fullText(window.get(), "DensityResult"); }

  std::unique_ptr<VolumeWindow> window;
};

void VolumeWindowTest::windowAndActivationTexts() {
  QCOMPARE(window->windowTitle(), QStringLiteral("H2O Molar Volumes"));
  QCOMPARE(window->content()->size(), QSize(500, 290));
  checkTemperatureUnitFits(window.get());
  QCOMPARE(window->minimumSize(), window->maximumSize());
  QCOMPARE(labelText(window.get(), "StaticText7"), QStringLiteral("cm\u00B3/mol"));
  QCOMPARE(labelText(window.get(), "StaticText12"), QStringLiteral("g/cm\u00B3"));
  VolumeWindow notShown;
  QCOMPARE(labelText(&notShown, "StaticText7"), QStringLiteral("cm\u00B3/mol"));
  QCOMPARE(labelText(&notShown, "StaticText12"), QStringLiteral("g/cm\u00B3"));
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("Kelvin"));
  QCOMPARE(control<QRadioButton>(window.get(), "Kelvin")->text(), QStringLiteral(" Kelvin"));
  QCOMPARE(control<QRadioButton>(window.get(), "Celsius")->text(), QStringLiteral(" \u02DACelsius"));
  QVERIFY(control<QRadioButton>(window.get(), "Kelvin")->isChecked());
  QVERIFY(result().isEmpty());
  QVERIFY(density().isEmpty());
}

void VolumeWindowTest::referenceCases_data() {
  QTest::addColumn<QString>("pressure");
  QTest::addColumn<QString>("temperature");
  QTest::addColumn<bool>("celsius");
  QTest::addColumn<double>("volume");
  QTest::addColumn<double>("gramsPerCm3");
  QTest::addColumn<double>("tolerance");  // relative; the reference digits
  QTest::addColumn<double>("kelvin");     // what the form stores in TempKelvin

  // Reference values of the molar volume form, given to 10 digits.
  QTest::newRow("25 MPa, 640 K, liquid side") << "25"
                                              << "640" << false << 32.33836425 << 0.5570869281 << 1e-9 << 640.0;
  QTest::newRow("30 MPa, 400 C (673.15 K)") << "30"
                                            << "400" << true << 50.26911518 << 0.3583767078 << 1e-9 << 673.15;
}

void VolumeWindowTest::referenceCases() {
  QFETCH(QString, pressure);
  QFETCH(QString, temperature);
  QFETCH(bool, celsius);
  QFETCH(double, volume);
  QFETCH(double, gramsPerCm3);
  QFETCH(double, tolerance);
  QFETCH(double, kelvin);

  if (celsius) click(window.get(), "Celsius");
  calculate(pressure, temperature);
  QVERIFY2(near(result(), volume, tolerance), qPrintable(result()));
  QVERIFY2(near(density(), gramsPerCm3, tolerance), qPrintable(density()));
  // The density is 18.01528 / V from the very molar volume shown.
  QCOMPARE(density(), numberText(18.01528 / NumberText::parse(result().toStdString()).value()));
  QCOMPARE(Globals::TempKelvin, kelvin);
  QCOMPARE(Globals::PresMPa, NumberText::parse(pressure.toStdString()).value());
}

void VolumeWindowTest::phaseSide_data() {
  QTest::addColumn<double>("T");
  QTest::addColumn<double>("P");
  QTest::addColumn<bool>("liquidSide");

  // Saturation pressure at 640 K, and the dividing pressure above the
  // critical temperature, 10^(4.6637 - 2125.7 / T) MPa at 650 K.
  const double saturation640 = Globals::Saturation(640.0)[0][0];
  const double dividing650 = Globals::Saturation(650.0)[0][0];
  QVERIFY(std::fabs(saturation640 - 20.25543) < 5e-6);
  QVERIFY(std::fabs(dividing650 - 24.73958) < 5e-6);

  QTest::newRow("640 K, above the saturation pressure") << 640.0 << 21.0 << true;
  QTest::newRow("640 K, at the saturation pressure") << 640.0 << saturation640 << false;
  QTest::newRow("640 K, below the saturation pressure") << 640.0 << 20.0 << false;
  QTest::newRow("650 K, above the dividing pressure") << 650.0 << 25.0 << true;
  QTest::newRow("650 K, at the dividing pressure") << 650.0 << dividing650 << false;
  QTest::newRow("650 K, below the dividing pressure") << 650.0 << 24.5 << false;
}

void VolumeWindowTest::phaseSide() {
  QFETCH(double, T);
  QFETCH(double, P);
  QFETCH(bool, liquidSide);

  // Above the critical temperature the isotherm has one root, which both
  // searches reach, to the last digit or nearly; below it the sides differ
  // (below the saturation pressure the liquid side has no root at all, 0).
  const double liquidRoot = Globals::Volume(T, P, 0);
  const double vapourRoot = Globals::Volume(T, P, 1);
  QVERIFY((liquidSide ? liquidRoot : vapourRoot) > 0.0);
  if (T < 647.067) {
    QVERIFY(liquidRoot != vapourRoot);
  } else {
    QVERIFY(std::fabs(liquidRoot - vapourRoot) <= 1e-9 * liquidRoot);
  }

  // The number texts read back to exactly T and P, so "at" is exact equality.
  calculate(numberText(P), numberText(T));
  QCOMPARE(result(), numberText(liquidSide ? liquidRoot : vapourRoot));
  // Below the critical temperature the chosen side is liquid or vapour.
  if (T < 647.067) QCOMPARE((liquidSide ? liquidRoot : vapourRoot) < CriticalMolarVolume, liquidSide);
}

void VolumeWindowTest::failedSearchShowsNoSolution_data() {
  QTest::addColumn<QString>("pressure");
  QTest::addColumn<QString>("temperature");

  QTest::newRow("5 MPa at 600 K, vapour side") << "5"
                                               << "600";
}

void VolumeWindowTest::failedSearchShowsNoSolution() {
  QFETCH(QString, pressure);
  QFETCH(QString, temperature);

  QCOMPARE(Globals::Volume(NumberText::parse(temperature.toStdString()).value(),
                           NumberText::parse(pressure.toStdString()).value(), 1),
           0.0);
  calculate(pressure, temperature);
  QCOMPARE(result(), QStringLiteral("no solution"));
  QCOMPARE(density(), QString());
}

void VolumeWindowTest::resultsEmptiedBy_data() {
  QTest::addColumn<QString>("action");
  QTest::newRow("one character typed into the pressure") << "pressure";
  QTest::newRow("one character typed into the temperature") << "temperature";
  QTest::newRow("Celsius selected") << "Celsius";
  QTest::newRow("clear pressed") << "Clear";
}

void VolumeWindowTest::resultsEmptiedBy() {
  QFETCH(QString, action);
  calculate("25", "640");
  QVERIFY(!result().isEmpty());
  QVERIFY(!density().isEmpty());

  if (action == "pressure") QTest::keyClick(control<QLineEdit>(window.get(), "dataEntry"), Qt::Key_0);
  if (action == "temperature") QTest::keyClick(control<QLineEdit>(window.get(), "dataEntry1"), Qt::Key_1);
  if (action == "Celsius" || action == "Clear") click(window.get(), qPrintable(action));
  QCOMPARE(result(), QString());
  QCOMPARE(density(), QString());
}

void VolumeWindowTest::unitToggleKeepsDigitsAndReadsThemInNewUnit() {
  calculate("25", "366.85");  // 366.85 read as Kelvin
  click(window.get(), "Celsius");
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("\u02DACelsius"));
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntry1")->text(), QStringLiteral("366.85"));

  click(window.get(), "calculate");
  QCOMPARE(Globals::TempKelvin, 366.85 + 273.15);
  QCOMPARE(result(), numberText(Globals::Volume(366.85 + 273.15, 25.0, 0)));

  click(window.get(), "Kelvin");
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("Kelvin"));
  QCOMPARE(result(), QString());
}

void VolumeWindowTest::clearKeepsUnitChoice() {
  click(window.get(), "Celsius");
  calculate("30", "400");
  click(window.get(), "Clear");
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntry")->text(), QString());
  QCOMPARE(control<QLineEdit>(window.get(), "dataEntry1")->text(), QString());
  QCOMPARE(result(), QString());
  QCOMPARE(density(), QString());
  QVERIFY(control<QRadioButton>(window.get(), "Celsius")->isChecked());
  QCOMPARE(labelText(window.get(), "StaticText3"), QStringLiteral("\u02DACelsius"));
}

void VolumeWindowTest::returnInEntryCalculates() {
  type(window.get(), "dataEntry", "25");
  type(window.get(), "dataEntry1", "640");
  QTest::keyClick(control<QLineEdit>(window.get(), "dataEntry1"), Qt::Key_Return);
  QVERIFY2(near(result(), 32.33836425, 1e-9), qPrintable(result()));
}

// Kelvin, ˚Celsius, K (ITS-90), ˚C (ITS-90), T/Tc: the same temperature typed in
// each gives the same molar volume and the same note.
void VolumeWindowTest::temperatureUnitRoundTrip_data() {
  QTest::addColumn<QString>("P");
  QTest::addColumn<double>("T");
  QTest::newRow("25 MPa, 650 K") << "25" << 650.0;
  QTest::newRow("25 MPa, 700 K: outside the range") << "25" << 700.0;
  QTest::newRow("5 MPa, 600 K: no solution") << "5" << 600.0;
}

void VolumeWindowTest::temperatureUnitRoundTrip() {
  QFETCH(QString, P);
  QFETCH(double, T);
  type(window.get(), "dataEntry", P);
  checkTemperatureEntryRoundTrip(window.get(), "dataEntry1", "StaticText3", T, {"Result", "DensityResult"}, 1e-9);
}

QTEST_MAIN(VolumeWindowTest)
#include "VolumeWindowTest.moc"
