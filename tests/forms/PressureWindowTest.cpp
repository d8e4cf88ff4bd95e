// The pressure form driven through its controls: reference states of the
// scaled equation of state, the phase panel with theta = -1 on the vapour side
// of the critical isochore, the density indicator and what empties the results.
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "forms/PressureWindow.h"

using namespace FormsTest;

namespace {
// Unit suffix that `near` is given when reading the liquid and vapour molar volumes, which the
// form writes with this suffix after the number.
const QString PerMole = QStringLiteral(" cm\u00B3/mol");
// The eight result labels that a calculation fills and an edit empties. `RangeNote`, `Density` and
// `VapourFraction` are not among them, so `allResultsEmpty` says nothing about those three.
const char* const ResultLabels[] = {"Result", "ResultR", "ResultT", "field", "phase1", "densliq", "phase2", "densvap"};
// The same digits the critical-isochore rows type as text. `thetaSignAtTheCriticalIsochore` steps
// one double above this value to cross onto the vapour side.
constexpr double CriticalMolarVolume = 55.81322147110397;
}  // namespace

// Qt Test runs each private slot as a test: `initTestCase` once, then `init` and `cleanup` around
// every test function. Every test therefore starts from a new window in Kelvin.
class PressureWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<PressureWindow> w;

  // Types into both entries and then clicks `calculate`. Several tests depend on the typing itself
  // emptying the results before the click.
  void calculate(const QString& V, const QString& t) {
    type(w.get(), "dataEntry", V);
    type(w.get(), "dataEntry1", t);
    click(w.get(), "calculate");
  }
  // True only when every label in `ResultLabels` has empty text; one non-empty label returns false
  // at once.
  bool allResultsEmpty() const {
    for (const char* name : ResultLabels)
      if (!labelText(w.get(), name).isEmpty()) return false;
    return true;
  }

 private slots:
  // Called once before the first test function.
  void initTestCase() { startSuite(); }
  // A new window per test keeps the unit choice, the entries and `Globals::MolarVolumes` writes
  // from one test from reaching the next.
  void init() {
    w = std::make_unique<PressureWindow>();
    // The wait until the window is exposed lets sizes and label elision be read after layout, as
    // `windowAndActivationTexts` and the refusal tests do.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  // Destroying the window here means `init` never sees an earlier test's form.
  void cleanup() { w.reset(); }

  void windowAndActivationTexts() {
    QCOMPARE(w->windowTitle(), QStringLiteral("H2O Pressures"));
    // Equal minimum and maximum sizes mean the window is fixed in size.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->content()->size(), QSize(495, 460));
    checkTemperatureUnitFits(w.get());
    QCOMPARE(labelText(w.get(), "StaticText1"), QStringLiteral("cm\u00B3/mol"));
    QCOMPARE(labelText(w.get(), "Label1"),
             QStringLiteral("Density limits: 200 to 420 kg/m3 (42.8936 - 90.0 cm\u00B3/mol)"));
    QCOMPARE(labelText(w.get(), "StaticText3"), QStringLiteral("Kelvin"));
    QVERIFY(control<QRadioButton>(w.get(), "Kelvin")->isChecked());
    QCOMPARE(control<QRadioButton>(w.get(), "Celsius")->text(), QStringLiteral(" \u02DACelsius"));
    QCOMPARE(labelText(w.get(), "Density"), QStringLiteral("corresponding density"));
    // A new window shows no results before any calculation.
    QVERIFY(allResultsEmpty());
  }

  // Reference states of the 1983 equation (values to the nine digits published
  // with it); the unit column says in which unit the temperature is typed.
  void referenceStates_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<QString>("t");
    QTest::addColumn<bool>("celsius");
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("theta");  // exact text where the form writes +-1, else empty
    QTest::addColumn<double>("thetaValue");
    QTest::addColumn<double>("rhoLiquid");  // kg/m3; 0 for a one-phase state
    QTest::addColumn<double>("rhoVapour");

    // One-phase rows give theta as a number in `thetaValue` and leave `theta` empty, which picks
    // the one-phase branch of `referenceStates`.
    QTest::newRow("650 K, 55: one phase above Tc")
        << "55"
        << "650" << false << 22.8426236 << 0.00453760855 << QString() << 0.0712167803 << 0.0 << 0.0;
    QTest::newRow("640 K, 30: compressed liquid")
        << "30"
        << "640" << false << 31.5826671 << 0.181268784 << QString() << 0.890293974 << 0.0 << 0.0;
    QTest::newRow("660 K, 90: negative theta")
        << "90"
        << "660" << false << 24.0850430 << 0.0519650763 << QString() << -0.656830426 << 0.0 << 0.0;
    // On the critical isochore the form writes theta as the text "1". The liquid density
    // 404.639613 becomes 18015.28/404.639613 ≈ 44.52 cm³/mol in `densliq`.
    QTest::newRow("646 K, critical isochore: two phase, theta 1")
        << "55.81322147110397"
        << "646" << false << 21.7638530 << 0.00439633427 << "1" << 1.0 << 404.639613 << 243.116822;
    QTest::newRow("645 K, 80: two phase on the vapour side, theta -1")
        << "80"
        << "645" << false << 21.5037916 << 0.00852981411 << "-1" << -1.0 << 425.437986 << 224.038232;
    // 371.85 °C plus 273.15 is 645 K, so the expected values are those of the row above.
    QTest::newRow("371.85 C, 80: the same state typed in Celsius")
        << "80"
        << "371.85" << true << 21.5037916 << 0.00852981411 << "-1" << -1.0 << 425.437986 << 224.038232;
  }
  void referenceStates() {
    QFETCH(QString, V);
    QFETCH(QString, t);
    QFETCH(bool, celsius);
    QFETCH(double, P);
    QFETCH(double, r);
    QFETCH(QString, theta);
    QFETCH(double, thetaValue);
    QFETCH(double, rhoLiquid);
    QFETCH(double, rhoVapour);

    // The unit is chosen before typing, so the temperature digits are read in Celsius.
    if (celsius) click(w.get(), "Celsius");
    calculate(V, t);

    // The pressure is held to this tolerance; `r` and a numeric theta are checked below at 5e-7.
    constexpr double tolerance = 5e-8;  // nine significant digits
    QVERIFY2(near(labelText(w.get(), "Result"), P, tolerance), qPrintable(labelText(w.get(), "Result")));
    QVERIFY2(near(labelText(w.get(), "ResultR"), r, 5e-7), qPrintable(labelText(w.get(), "ResultR")));
    // The calculation stores the typed molar volume in `Globals::MolarVolumes[0]`, and it must
    // equal the C-locale parse of the same text.
    QCOMPARE(Globals::MolarVolumes[0], QLocale::c().toDouble(V));
    // An empty `theta` column marks a one-phase state, whose lower panel must stay blank.
    if (theta.isEmpty()) {
      QVERIFY2(near(labelText(w.get(), "ResultT"), thetaValue, 5e-7), qPrintable(labelText(w.get(), "ResultT")));
      QCOMPARE(labelText(w.get(), "field"), QStringLiteral("1 phase field"));
      for (const char* name : {"phase1", "densliq", "phase2", "densvap"}) QCOMPARE(labelText(w.get(), name), QString());
    } else {
      QCOMPARE(labelText(w.get(), "ResultT"), theta);
      QCOMPARE(labelText(w.get(), "field"), QStringLiteral("2 phase equilibrium"));
      QCOMPARE(labelText(w.get(), "phase1"), QStringLiteral("liquid ="));
      QCOMPARE(labelText(w.get(), "phase2"), QStringLiteral("vapour ="));
      // The liquid and vapour densities in kg/m³ are turned into molar volumes as 18015.28 divided
      // by the density before comparing with the label.
      QVERIFY2(near(labelText(w.get(), "densliq"), 18015.28 / rhoLiquid, tolerance, PerMole),
               qPrintable(labelText(w.get(), "densliq")));
      QVERIFY2(near(labelText(w.get(), "densvap"), 18015.28 / rhoVapour, tolerance, PerMole),
               qPrintable(labelText(w.get(), "densvap")));
    }
  }

  // Theta is shown as -1 only when V is strictly above the critical molar volume.
  void thetaSignAtTheCriticalIsochore() {
    // Exactly the critical molar volume still counts as the liquid side, so theta is shown as "1".
    calculate(QStringLiteral("55.81322147110397"), QStringLiteral("646"));
    QCOMPARE(labelText(w.get(), "ResultT"), QStringLiteral("1"));
    // `nextafter` gives the next double above the critical value. Seventeen significant digits
    // make the text parse back to exactly that double, so the entry is only just above the
    // isochore.
    calculate(QString::number(std::nextafter(CriticalMolarVolume, 100.0), 'g', 17), QStringLiteral("646"));
    QCOMPARE(labelText(w.get(), "ResultT"), QStringLiteral("-1"));
  }

  // Two-phase at 645 K fills `phase1` to `densvap`. Recalculating at 660 K, which is one phase,
  // must blank them rather than leave the earlier values.
  void onePhaseEmptiesTheLowerPanelOfAnEarlierTwoPhaseResult() {
    calculate(QStringLiteral("80"), QStringLiteral("645"));
    QCOMPARE(labelText(w.get(), "field"), QStringLiteral("2 phase equilibrium"));
    type(w.get(), "dataEntry1", QStringLiteral("660"));
    click(w.get(), "calculate");
    QCOMPARE(labelText(w.get(), "field"), QStringLiteral("1 phase field"));
    for (const char* name : {"phase1", "densliq", "phase2", "densvap"}) QCOMPARE(labelText(w.get(), name), QString());
  }

  void densityIndicator_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("density");  // 0: the plain caption
    // The indicator shows 18015.28 divided by the typed molar volume: 18015.28/90 = 200.1698
    // kg/m³, and "9e1" parses to the same 90.
    QTest::newRow("critical molar volume") << "55.81322147110397" << 322.778;
    QTest::newRow("ninety") << "90" << 200.16977777777777;
    QTest::newRow("exponent") << "9e1" << 200.16977777777777;
    // Zero, negative or unparsable input, including a decimal comma, leaves only the plain
    // caption.
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-5" << 0.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("decimal comma is not a number") << "55,8" << 0.0;
  }
  void densityIndicator() {
    QFETCH(QString, typed);
    QFETCH(double, density);
    // Typing alone updates the indicator; no calculation is clicked here.
    type(w.get(), "dataEntry", typed);
    const QString shown = fullText(w.get(), "Density");
    if (density == 0.0) {
      QCOMPARE(shown, QStringLiteral("corresponding density"));
    } else {
      const QString prefix = QStringLiteral("corresponding density = ");
      QVERIFY2(shown.startsWith(prefix), qPrintable(shown));
      // The number after the prefix is read with the " kg/m³" suffix stripped.
      QVERIFY2(near(shown.mid(prefix.size()), density, 1e-12, QStringLiteral(" kg/m\u00B3")), qPrintable(shown));
    }
  }

  void editsUnitSwitchAndClearEmptyTheResults() {
    calculate(QStringLiteral("80"), QStringLiteral("645"));
    QVERIFY(!allResultsEmpty());
    const QString density = labelText(w.get(), "Density");

    // Appending "1" turns the temperature into "6451". Any edit empties the results, but only a
    // molar-volume edit changes the density text.
    QTest::keyClicks(control<QLineEdit>(w.get(), "dataEntry1"), QStringLiteral("1"));
    QVERIFY(allResultsEmpty());
    QCOMPARE(labelText(w.get(), "Density"), density);  // the temperature does not touch it

    type(w.get(), "dataEntry1", QStringLiteral("645"));
    click(w.get(), "calculate");
    // Appending "0" to "80" makes "800", so the indicator then shows 18015.28/800 = 22.5191 kg/m³.
    QTest::keyClicks(control<QLineEdit>(w.get(), "dataEntry"), QStringLiteral("0"));
    QVERIFY(allResultsEmpty());
    // `mid(24)` skips "corresponding density = ", which is 24 characters long.
    QVERIFY(near(fullText(w.get(), "Density").mid(24), 18015.28 / 800, 1e-12, QStringLiteral(" kg/m\u00B3")));

    // The unit switch keeps the digits and reads them in the new unit next time.
    type(w.get(), "dataEntry", QStringLiteral("80"));
    type(w.get(), "dataEntry1", QStringLiteral("645"));
    click(w.get(), "calculate");
    // Switching unit empties the results but keeps the typed "645", which the next calculation
    // reads as 645 °C.
    click(w.get(), "Celsius");
    QVERIFY(allResultsEmpty());
    QCOMPARE(labelText(w.get(), "StaticText3"), QStringLiteral("\u02DACelsius"));
    QCOMPARE(control<QLineEdit>(w.get(), "dataEntry1")->text(), QStringLiteral("645"));
    click(w.get(), "calculate");
    QCOMPARE(labelText(w.get(), "field"), QStringLiteral("1 phase field"));  // 918.15 K
    // Switching back to Kelvin empties the results again and restores the Kelvin caption.
    click(w.get(), "Kelvin");
    QCOMPARE(labelText(w.get(), "StaticText3"), QStringLiteral("Kelvin"));
    QVERIFY(allResultsEmpty());

    click(w.get(), "Celsius");
    click(w.get(), "calculate");
    // Clear empties both entries, the results and the density text, but keeps the chosen unit.
    click(w.get(), "Clear");
    QVERIFY(allResultsEmpty());
    QCOMPARE(control<QLineEdit>(w.get(), "dataEntry")->text(), QString());
    QCOMPARE(control<QLineEdit>(w.get(), "dataEntry1")->text(), QString());
    QCOMPARE(labelText(w.get(), "Density"), QString());
    QVERIFY(control<QRadioButton>(w.get(), "Celsius")->isChecked());
    QCOMPARE(labelText(w.get(), "StaticText3"), QStringLiteral("\u02DACelsius"));
    // After Clear the indicator still reacts to typing.
    QTest::keyClicks(control<QLineEdit>(w.get(), "dataEntry"), QStringLiteral("9"));
    QVERIFY(labelText(w.get(), "Density").startsWith(QStringLiteral("corresponding density = ")));
  }

  // An entry that is no state leaves every result empty, and the note names
  // each offending entry; "not above 0" is judged in Kelvin.
  void entriesThatAreNoStateAreRefused_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<QString>("t");
    QTest::addColumn<bool>("celsius");
    QTest::addColumn<QString>("note");
    QTest::newRow("empty molar volume") << ""
                                        << "650" << false << "no molar volume entered";
    QTest::newRow("negative molar volume") << "-5"
                                           << "650" << false << "'-5' is not a molar volume";
    QTest::newRow("zero molar volume") << "0"
                                       << "650" << false << "'0' is not a molar volume";
    // 1e400 overflows a double and is refused as a molar volume, while "nan" parses but is refused
    // as not a number.
    QTest::newRow("beyond double") << "1e400"
                                   << "650" << false << "'1e400' is not a molar volume";
    QTest::newRow("nan") << "nan"
                         << "650" << false << "'nan' is not a number";
    QTest::newRow("decimal comma") << "55"
                                   << "647,096" << false << "'647,096' is not a number";
    // When both entries are bad, each is named in one note, separated by a semicolon.
    QTest::newRow("both named") << "-5"
                                << "abc" << false << "'-5' is not a molar volume; 'abc' is not a number";
    // -300 °C is -26.85 K, not above 0 K, so it is refused as a temperature.
    QTest::newRow("-300 C is below 0 K") << "55"
                                         << "-300" << true << "'-300' is not a temperature";
    // A pasted page is quoted with its first 40 characters, as every message
    // quotes input: the window grows for the note, not for the page.
    QTest::newRow("10,000 digits") << QString(10000, QLatin1Char('9')) << "650" << false
                                   << QString(QLatin1Char('\'') + QString(40, QLatin1Char('9')) +
                                              QStringLiteral("'... is not a molar volume"));
  }
  void entriesThatAreNoStateAreRefused() {
    QFETCH(QString, V);
    QFETCH(QString, t);
    QFETCH(bool, celsius);
    QFETCH(QString, note);
    // Preset to 60 so the final check shows that the valid calculation wrote 55 and the refused
    // one left it there.
    Globals::MolarVolumes[0] = 60.0;
    if (celsius) click(w.get(), "Celsius");
    // A valid result comes first so the test can see the refused entry empty it.
    calculate(QStringLiteral("55"), QStringLiteral("650"));  // results to be emptied
    QVERIFY(!allResultsEmpty());
    calculate(V, t);
    QVERIFY(allResultsEmpty());
    QCOMPARE(labelText(w.get(), "RangeNote"), note);
    // The note is shown whole: the window makes room for it, and no more.
    QTRY_VERIFY(!control<Form::FitLabel>(w.get(), "RangeNote")->isElided());
    // Even for the 10,000-digit row the window stays under 1000 pixels, because only a
    // 40-character quote is shown.
    QVERIFY2(w->width() < 1000, qPrintable(QString::number(w->width())));
    QCOMPARE(Globals::MolarVolumes[0], 55.0);  // the isochore keeps the last state's molar volume
  }

  // The equation answers 371.85 K at 70 cm3/mol as a two-phase state whose
  // vapour has a negative volume: that is no state of water.
  void twoPhaseWithoutAVapourIsNoSolution() {
    // The pressure label alone carries the "no solution" text; every other result label and
    // `VapourFraction` stay empty.
    calculate(QStringLiteral("70"), QStringLiteral("371.85"));
    QCOMPARE(labelText(w.get(), "Result"), QStringLiteral("no solution"));
    for (const char* name : ResultLabels)
      if (qstrcmp(name, "Result") != 0) QVERIFY2(labelText(w.get(), name).isEmpty(), name);
    QCOMPARE(labelText(w.get(), "VapourFraction"), QString());
    QCOMPARE(labelText(w.get(), "RangeNote"), QStringLiteral("outside the equation's range"));
    // At 600 K, also outside the range, the coexisting phases exist: a state.
    type(w.get(), "dataEntry1", QStringLiteral("600"));
    // 600 K at the same molar volume gives a two-phase state with both phases, so a full result is
    // shown.
    click(w.get(), "calculate");
    QCOMPARE(labelText(w.get(), "field"), QStringLiteral("2 phase equilibrium"));
  }

  void minusFiveCelsiusIsATemperature() {
    click(w.get(), "Celsius");
    // -5 °C is 268.15 K, above 0 K, so it is calculated even though the note says it is outside
    // the range.
    calculate(QStringLiteral("55"), QStringLiteral("-5"));
    QVERIFY(!labelText(w.get(), "Result").isEmpty());
    QCOMPARE(labelText(w.get(), "RangeNote"), QStringLiteral("outside the equation's range"));

    // Each unit's handler carries its button's name; calling it chooses that unit.
    for (const TemperatureUnitCase& u : unitsAndBackToKelvin()) {
      // The slot name is the button name plus "_Action", for example `Celsius_Action`.
      // `invokeMethod` returns false if no such slot exists.
      QVERIFY2(QMetaObject::invokeMethod(w.get(), qPrintable(QString::fromLatin1(u.button) + "_Action")), u.button);
      QVERIFY2(control<QRadioButton>(w.get(), u.button)->isChecked(), u.button);
      QCOMPARE(labelText(w.get(), "StaticText3"), QString::fromUtf8(u.label));
      QVERIFY(allResultsEmpty());
    }
  }

  // Kelvin, ˚Celsius, K (ITS-90), ˚C (ITS-90), T/Tc: the same temperature typed in
  // each gives the same state and the same note.
  void temperatureUnitRoundTrip_data() {
    QTest::addColumn<QString>("V");
    QTest::addColumn<double>("T");
    QTest::newRow("70 cm3/mol, 645 K: two phases") << "70" << 645.0;
    QTest::newRow("55 cm3/mol, 650 K: one phase") << "55" << 650.0;
    QTest::newRow("55 cm3/mol, 700 K: outside the range") << "55" << 700.0;
  }
  void temperatureUnitRoundTrip() {
    QFETCH(QString, V);
    QFETCH(double, T);
    type(w.get(), "dataEntry", V);
    // The listed labels are the ones that must agree when the same temperature is typed in each
    // unit.
    checkTemperatureEntryRoundTrip(w.get(), "dataEntry1", "StaticText3", T,
                                   {"Result", "ResultR", "ResultT", "field", "densliq", "densvap"}, 1e-12);
  }

  // A temperature on ITS-90 that the scales' conversion does not reach is
  // refused, and the note says why.
  void beyondTheScalesConversionIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("t");
    QTest::newRow("1000 C (ITS-90)") << "Celsius90"
                                     << "1000";
    QTest::newRow("-1 C (ITS-90)") << "Celsius90"
                                   << "-1";
    // 903.75 K is 630.6 °C plus 273.15, the upper end named in the note.
    QTest::newRow("903.75 K (ITS-90), the first not reached") << "Kelvin90"
                                                              << "903.75";
  }
  void beyondTheScalesConversionIsRefused() {
    QFETCH(QString, button);
    QFETCH(QString, t);
    // Choosing the ITS-90 unit happens before typing, so the entry is read on that scale.
    click(w.get(), qPrintable(button));
    calculate(QStringLiteral("55"), t);
    QVERIFY(allResultsEmpty());
    QCOMPARE(labelText(w.get(), "RangeNote"),
             QStringLiteral("'%1' is beyond the scales' conversion (0 to 630.6 \u02DAC on ITS-90)").arg(t));
    // The edge just inside is read.
    type(w.get(), "dataEntry1", button == QLatin1String("Kelvin90") ? QStringLiteral("903.74") : QStringLiteral("0"));
    click(w.get(), "calculate");
    QVERIFY(!labelText(w.get(), "Result").isEmpty());
  }

  void returnPressesCalculateFromInsideAnEntry() {
    type(w.get(), "dataEntry", QStringLiteral("55"));
    type(w.get(), "dataEntry1", QStringLiteral("650"));
    // Return inside the temperature entry triggers the calculation without a click.
    QTest::keyClick(control<QLineEdit>(w.get(), "dataEntry1"), Qt::Key_Return);
    QVERIFY(near(labelText(w.get(), "Result"), 22.8426236, 5e-8));
    type(w.get(), "dataEntry1", QStringLiteral("660"));
    // Typing a new temperature empties the result before Enter is pressed.
    QVERIFY(allResultsEmpty());
    // Enter pressed while a unit button has focus also calculates, giving the one-phase state at
    // 660 K.
    QTest::keyClick(control<QRadioButton>(w.get(), "Kelvin"), Qt::Key_Enter);
    QCOMPARE(labelText(w.get(), "field"), QStringLiteral("1 phase field"));
  }
};

// `QTEST_MAIN` supplies `main`, which creates the application and runs every test slot. Because
// the `Q_OBJECT` class is defined in this .cpp, the .moc include that follows is needed to build
// it.
QTEST_MAIN(PressureWindowTest)
#include "PressureWindowTest.moc"
