// The temperature form driven through its controls: the reference searches,
// "no solution" where the search fails, the unit toggle and clearing.
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "forms/TemperatureWindow.h"

using namespace FormsTest;

namespace {
// The unit text the liquid and vapour density labels carry after their number, leading blank
// included; the density checks hand it to near along with the expected volume.
const QString PerMole = QStringLiteral(" cm\u00B3/mol");
// Every label a calculation can fill; allResultsEmpty needs all six blank, so a result label added
// to the form must be listed here too.
const char* const ResultLabels[] = {"Result", "field", "phase1", "densliq", "phase2", "densvap"};
}  // namespace

// init builds a fresh window for each test and cleanup destroys it, so entries, unit choice and
// results never carry between tests; Globals::TempKelvin is module state that does carry, so each
// test reads it only after its own calculation.
class TemperatureWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TemperatureWindow> w;

  // Both entries are typed before the click, since the editsAndClearEmptyTheResults test shows any
  // edit blanks the results.
  void calculate(const QString& V, const QString& P) {
    type(w.get(), "dataEntry", V);
    type(w.get(), "dataEntry1", P);
    click(w.get(), "calculate");
  }
  // A single label with text makes this false.
  bool allResultsEmpty() const {
    for (const char* name : ResultLabels)
      if (!labelText(w.get(), name).isEmpty()) return false;
    return true;
  }

 private slots:
  void initTestCase() { startSuite(); }
  void init() {
    w = std::make_unique<TemperatureWindow>();
    w->show();
    // Clicks and key presses below go to a window the platform has already exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void cleanup() { w.reset(); }

  void windowAndActivationTexts() {
    QCOMPARE(w->windowTitle(), QStringLiteral("H2O Temperatures"));
    // Equal minimum and maximum sizes keep the form from being resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->content()->size(), QSize(540, 395));
    checkTemperatureUnitFits(w.get());
    QCOMPARE(labelText(w.get(), "StaticText1"), QStringLiteral("cm\u00B3/mol"));
    // Each volume is molar mass over density: 18015.28 / 420 gives 42.8936 cm³/mol.
    QCOMPARE(labelText(w.get(), "Label1"),
             QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm\u00B3/mol)"));
    QCOMPARE(labelText(w.get(), "StaticText4"), QStringLiteral("Kelvin"));
    QCOMPARE(labelText(w.get(), "Density"), QStringLiteral("corresponding density"));
    QVERIFY(allResultsEmpty());
  }

  // A liquid of 0 marks a one-phase row. The Celsius row expects the Kelvin row less 273.15:
  // 657.9084487 − 273.15 = 384.7584487.
  void searches_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<QString>("P");
    QTest::addColumn<bool>("celsius");
    QTest::addColumn<double>("shown");      // in the unit chosen
    QTest::addColumn<double>("tolerance");  // relative, from the digits the values are known to
    QTest::addColumn<double>("liquid");     // cm3/mol; 0 for one phase
    QTest::addColumn<double>("vapour");

    // The pressure is given to 16 digits, so the temperature found is held to 1e-12 relative
    // rather than 1e-9.
    QTest::newRow("critical isochore at 20.255 MPa: two phase at 640 K")
        << "55.81322147110397"
        << "20.25542903777279" << false << 640.0000000005 << 1e-12 << 37.41738879 << 102.5804796;
    QTest::newRow("critical isochore at 25 MPa, Kelvin") << "55.81322147110397"
                                                         << "25" << false << 657.9084487 << 1e-9 << 0.0 << 0.0;
    QTest::newRow("critical isochore at 25 MPa, Celsius") << "55.81322147110397"
                                                          << "25" << true << 384.7584487 << 1e-9 << 0.0 << 0.0;
    QTest::newRow("90 cm3/mol at 21 MPa: two phase")
        << "90"
        << "21" << false << 643.0216173 << 1e-9 << 39.80211045 << 90.07969071;
  }
  void searches() {
    QFETCH(QString, V);
    QFETCH(QString, P);
    QFETCH(bool, celsius);
    QFETCH(double, shown);
    QFETCH(double, tolerance);
    QFETCH(double, liquid);
    QFETCH(double, vapour);

    // The unit is chosen before calculating, so Result comes out in Celsius directly.
    if (celsius) click(w.get(), "Celsius");
    calculate(V, P);
    QVERIFY2(near(labelText(w.get(), "Result"), shown, tolerance), qPrintable(labelText(w.get(), "Result")));
    // The module keeps Kelvin whatever is shown, so a Celsius row adds 273.15 back; 17 significant
    // digits carry the double into near without loss.
    QVERIFY(near(QString::number(Globals::TempKelvin, 'g', 17), celsius ? shown + 273.15 : shown, tolerance));
    // One phase leaves all four phase labels blank; two phases fill both volumes, each checked to
    // 5e-9 relative.
    if (liquid == 0.0) {
      QCOMPARE(labelText(w.get(), "field"), QStringLiteral("1 phase field"));
      for (const char* name : {"phase1", "densliq", "phase2", "densvap"}) QCOMPARE(labelText(w.get(), name), QString());
    } else {
      QCOMPARE(labelText(w.get(), "field"), QStringLiteral("2 phase equilibrium"));
      QCOMPARE(labelText(w.get(), "phase1"), QStringLiteral("liquid ="));
      QCOMPARE(labelText(w.get(), "phase2"), QStringLiteral("vapour ="));
      QVERIFY2(near(labelText(w.get(), "densliq"), liquid, 5e-9, PerMole), qPrintable(labelText(w.get(), "densliq")));
      QVERIFY2(near(labelText(w.get(), "densvap"), vapour, 5e-9, PerMole), qPrintable(labelText(w.get(), "densvap")));
    }
  }

  // Temperature returns 0 when no temperature gives the pressure: the form says
  // so instead of showing 0 K or -273.15 C, and classifies nothing.
  void failedSearchIsNoSolution_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<bool>("celsius");
    QTest::newRow("critical isochore, Kelvin") << "55.81322147110397" << false;
    QTest::newRow("critical isochore, Celsius") << "55.81322147110397" << true;
    QTest::newRow("90 cm3/mol, Kelvin") << "90" << false;
    QTest::newRow("90 cm3/mol, Celsius") << "90" << true;
  }
  void failedSearchIsNoSolution() {
    QFETCH(QString, V);
    QFETCH(bool, celsius);
    if (celsius) click(w.get(), "Celsius");
    // A filled two-phase state comes first so the failure is seen to blank labels a success had
    // set, not labels already empty.
    calculate(QStringLiteral("90"), QStringLiteral("21"));  // an earlier two-phase result
    QCOMPARE(labelText(w.get(), "field"), QStringLiteral("2 phase equilibrium"));
    calculate(V, QStringLiteral("1"));
    QCOMPARE(labelText(w.get(), "Result"), QStringLiteral("no solution"));
    // 1 MPa is below the pressures the equation covers: the note says so.
    QCOMPARE(labelText(w.get(), "RangeNote"), QStringLiteral("outside the equation's range"));
    // The module temperature drops to 0 rather than keeping the 643 K of the earlier calculation.
    QCOMPARE(Globals::TempKelvin, 0.0);
    for (const char* name : {"field", "phase1", "densliq", "phase2", "densvap"})
      QCOMPARE(labelText(w.get(), name), QString());
  }

  // The unit is the result's: switching it converts the temperature shown,
  // and back again gives every digit of the first.
  void unitSwitchConvertsTheResult() {
    calculate(QStringLiteral("55.81322147110397"), QStringLiteral("25"));
    QVERIFY(near(labelText(w.get(), "Result"), 657.9084487, 1e-9));
    // fullText keeps every digit, so the return to Kelvin must reproduce this exact string, not
    // just agree to 1e-9.
    const QString kelvin = fullText(w.get(), "Result");
    const QString field = labelText(w.get(), "field");
    click(w.get(), "Celsius");
    QCOMPARE(labelText(w.get(), "StaticText4"), QStringLiteral("\u02DACelsius"));
    QVERIFY(near(labelText(w.get(), "Result"), 384.7584487, 1e-9));
    // Switching the unit converts the temperature but leaves the phase classification as it was.
    QCOMPARE(labelText(w.get(), "field"), field);
    // Recalculating in Celsius must give what converting gave, so the search and the toggle agree.
    click(w.get(), "calculate");
    QVERIFY(near(labelText(w.get(), "Result"), 384.7584487, 1e-9));
    click(w.get(), "Kelvin");
    QCOMPARE(labelText(w.get(), "StaticText4"), QStringLiteral("Kelvin"));
    QCOMPARE(fullText(w.get(), "Result"), kelvin);
    // Nothing shown: nothing to convert.
    click(w.get(), "Clear");
    click(w.get(), "Celsius");
    QVERIFY(allResultsEmpty());
  }

  // Through every unit and back to Kelvin: each shows the temperature found
  // converted with every digit, and the note and phase stay.
  void unitRoundTrip_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<QString>("P");
    QTest::newRow("critical isochore at 25 MPa") << "55.81322147110397"
                                                 << "25";
    QTest::newRow("70 cm3/mol at 21.5 MPa: two phases") << "70"
                                                        << "21.5";
    QTest::newRow("100 cm3/mol at 25 MPa: outside the range") << "100"
                                                              << "25";
  }
  void unitRoundTrip() {
    QFETCH(QString, V);
    QFETCH(QString, P);
    calculate(V, P);
    // Each row must find a temperature, the one outside the range included, or T stays 0 and the
    // check below fails.
    const double T = Globals::TempKelvin;
    QVERIFY(T > 0.0);
    const QString kelvin = fullText(w.get(), "Result");
    QCOMPARE(kelvin, typedIn(T, Units::Temperature::K));
    const QString field = labelText(w.get(), "field");
    const QString note = labelText(w.get(), "RangeNote");
    // The loop's last click has to restore Kelvin, as the check after it expects the first Kelvin
    // text digit for digit.
    for (const TemperatureUnitCase& u : unitsAndBackToKelvin()) {
      click(w.get(), u.button);
      QCOMPARE(labelText(w.get(), "StaticText4"), QString::fromUtf8(u.label));
      QCOMPARE(fullText(w.get(), "Result"), typedIn(T, u.unit));
      QCOMPARE(labelText(w.get(), "field"), field);
      QCOMPARE(labelText(w.get(), "RangeNote"), note);
    }
    QCOMPARE(fullText(w.get(), "Result"), kelvin);
  }

  void editsAndClearEmptyTheResults() {
    calculate(QStringLiteral("90"), QStringLiteral("21"));
    QVERIFY(!allResultsEmpty());
    // Appending 5 turns the pressure into 215; the edit alone blanks every result before any new
    // click.
    QTest::keyClicks(control<QLineEdit>(w.get(), "dataEntry1"), QStringLiteral("5"));
    QVERIFY(allResultsEmpty());
    click(w.get(), "calculate");
    QVERIFY(!allResultsEmpty());
    // Backspace turns 90 into 9, and the density line follows the entry at once: 18015.28 / 9
    // kg/m³, read from character 24 on.
    QTest::keyClick(control<QLineEdit>(w.get(), "dataEntry"), Qt::Key_Backspace);
    QVERIFY(allResultsEmpty());
    QVERIFY(near(fullText(w.get(), "Density").mid(24), 18015.28 / 9, 1e-12, QStringLiteral(" kg/m\u00B3")));

    click(w.get(), "Celsius");
    calculate(QStringLiteral("90"), QStringLiteral("21"));
    click(w.get(), "Clear");
    QVERIFY(allResultsEmpty());
    QCOMPARE(control<QLineEdit>(w.get(), "dataEntry")->text(), QString());
    QCOMPARE(control<QLineEdit>(w.get(), "dataEntry1")->text(), QString());
    QCOMPARE(labelText(w.get(), "Density"), QStringLiteral("corresponding density"));
    // Clear empties entries, results and the density line but keeps the unit chosen.
    QVERIFY(control<QRadioButton>(w.get(), "Celsius")->isChecked());
  }

  void returnPressesCalculate() {
    type(w.get(), "dataEntry", QStringLiteral("90"));
    type(w.get(), "dataEntry1", QStringLiteral("21"));
    // Return in the pressure entry runs the calculation as the button does; 90 and 21 give the
    // 643.0216173 K of the searches table.
    QTest::keyClick(control<QLineEdit>(w.get(), "dataEntry1"), Qt::Key_Return);
    QVERIFY(near(labelText(w.get(), "Result"), 643.0216173, 1e-9));
  }
};

// QTEST_MAIN supplies main, which runs each private slot as a test with init before it and cleanup
// after it.
QTEST_MAIN(TemperatureWindowTest)
#include "TemperatureWindowTest.moc"
