// What people read and copy: results at 10, 6 or all significant digits with
// every digit in the tool tip, the digits chosen in the View menu for every
// open window and kept in the settings, the amber range note, Copy Results
// and copying rows of the isochore table.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/text/NumberText.h"
#include "core/properties/Thermodynamics.h"
#include "forms/HomogenizationWindow.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/TemperatureWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/VolumeWindow.h"

using namespace FormsTest;

namespace {

// Turns NumberText::readable's std::string into a QString so it compares directly with label and
// cell text; digits is the significant-digit count, 10 or 6 in these tests.
QString readable(double v, int digits) { return QString::fromStdString(NumberText::readable(v, digits)); }
// Expected text for tool tips and for the All digits setting; the tests treat NumberText::format
// as the form that keeps every digit.
QString full(double v) { return QString::fromStdString(NumberText::format(v)); }

// qobject_cast gives null if the window's menu bar is not a MenuBar1, and callers dereference the
// result at once, so every window passed here must carry that menu bar.
MenuBar1* menuOf(QMainWindow* w) { return qobject_cast<MenuBar1*>(w->menuBar()); }

// A form of the given kind, made fresh.
std::unique_ptr<Form::FormWindow> makeForm(const QString& kind) {
  // Each kind string matches at most one branch. Any other kind leaves w null, and qFatal then
  // stops the whole test run, not just the current test.
  std::unique_ptr<Form::FormWindow> w;
  if (kind == "pressure") w = std::make_unique<PressureWindow>();
  if (kind == "temperature") w = std::make_unique<TemperatureWindow>();
  if (kind == "volume") w = std::make_unique<VolumeWindow>();
  if (kind == "thermodynamics") w = std::make_unique<ThermodynamicsWindow>();
  if (kind == "homogenization") w = std::make_unique<HomogenizationWindow>();
  if (!w) qFatal("no form %s", qPrintable(kind));
  // Shown at once because later checks read widget geometry, x positions and elision, which only
  // have real values once the window is laid out on screen.
  w->show();
  return w;
}

}  // namespace

// Qt Test calls initTestCase once, then each private slot in order, then cleanup after each slot
// and after each data row of rangeNote.
class ReadableResultsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startSuite(); }
  // Display is one shared instance for all windows, and digitsFromTheViewMenu leaves it at All.
  // Resetting to 10 here lets each later test start from the default, as tenDigitsByDefault and
  // isochoreCellsFollowTheDigits expect.
  void cleanup() { Form::Display::instance().setDigits(10); }

  // 10 digits by default, the shortest text that rounds to them; the tool tip
  // holds every digit; the label keeps its layout's font size.
  void tenDigitsByDefault() {
    auto w = makeForm("volume");
    type(w.get(), "dataEntry", QStringLiteral("25"));
    type(w.get(), "dataEntry1", QStringLiteral("640"));
    click(w.get(), "calculate");
    // Recomputes the form's volume with the same inputs, 640 K and 25, so the tool tip can be
    // checked against every digit of the value, not only the ten shown.
    const double V = Globals::Volume(640.0, 25.0, 0);
    QCOMPARE(labelText(w.get(), "Result"), QStringLiteral("32.33836425"));
    QCOMPARE(labelText(w.get(), "DensityResult"), QStringLiteral("0.5570869281"));
    QCOMPARE(control<QLabel>(w.get(), "Result")->toolTip(), full(V));
    // 14 pixels is the layout's size; a smaller value would mean the label shrank its font to fit
    // the text.
    QCOMPARE(QFontInfo(control<QLabel>(w.get(), "Result")->font()).pixelSize(), 14);

    auto t = makeForm("temperature");
    type(t.get(), "dataEntry", QStringLiteral("55.81322147110397"));
    type(t.get(), "dataEntry1", QStringLiteral("20.25542903777279"));
    click(t.get(), "calculate");
    QCOMPARE(labelText(t.get(), "Result"), QStringLiteral("640"));  // 640.0000000005 to 10 digits
    QCOMPARE(labelText(t.get(), "densliq"), QStringLiteral("37.41738879 cm\u00B3/mol"));
    // FitLabel reports elision, so this checks the whole "37.41738879 cm³/mol" fits without being
    // cut off.
    QVERIFY(!control<Form::FitLabel>(t.get(), "densliq")->isElided());
    QCOMPARE(QFontInfo(control<QLabel>(t.get(), "densliq")->font()).pixelSize(), 14);
  }

  // The View menu of any window sets the digits of every open window, ticks
  // the item in every menu, and keeps the choice in the settings.
  void digitsFromTheViewMenu() {
    auto p = makeForm("pressure");
    type(p.get(), "dataEntry", QStringLiteral("45"));
    type(p.get(), "dataEntry1", QStringLiteral("650"));
    click(p.get(), "calculate");
    // Index 0 of the returned array is the pressure, as Copy Results also uses it; here it is
    // taken at 650 K and 45.
    const double P = Globals::Levelt_Sengers(0, 650.0, 45.0)[0];
    auto th = makeForm("thermodynamics");
    type(th.get(), "dataEntryP", QStringLiteral("30"));
    type(th.get(), "dataEntryT", QStringLiteral("660"));
    click(th.get(), "calculate");
    // Temperature comes first here, then pressure, the reverse of the order in which the entries
    // are typed.
    const Thermodynamics::Result s = Thermodynamics::evaluate(660.0, 30.0);
    QCOMPARE(labelText(th.get(), "ResultU1"), readable(s.U, 10) + QStringLiteral("  J/mol"));

    // Triggered in the thermodynamics window, but checked in the pressure window too; this is what
    // shows the choice reaches every open window.
    menuOf(th.get())->ViewDigits6->trigger();
    QCOMPARE(labelText(p.get(), "Result"), readable(P, 6));
    QCOMPARE(labelText(th.get(), "ResultU1"), readable(s.U, 6) + QStringLiteral("  J/mol"));
    // The tool tip stays at every digit whatever the label shows.
    QCOMPARE(control<QLabel>(p.get(), "Result")->toolTip(), full(P));
    QVERIFY(menuOf(p.get())->ViewDigits6->isChecked());
    QVERIFY(!menuOf(p.get())->ViewDigits10->isChecked());
    // A default QSettings uses the application's organization and name, so this reads the same
    // store the program writes.
    QCOMPARE(QSettings().value(QStringLiteral("display/significantDigits")).toInt(), 6);

    // All digits: the label holds the shortest round-trip text at the same
    // font size; the window makes room for it (nothing elided, the next
    // column moved along), and gives the room back at fewer digits.
    const QSize narrow = th->content()->size();
    const int perKilogramLeft = control<QLabel>(th.get(), "ResultU2")->x();
    menuOf(p.get())->ViewDigitsAll->trigger();
    QCOMPARE(labelText(p.get(), "Result"), full(P));
    QCOMPARE(labelText(th.get(), "ResultU1"), full(s.U) + QStringLiteral("  J/mol"));
    auto* u1 = control<Form::FitLabel>(th.get(), "ResultU1");
    // QTRY polls, because the window makes room for the longer text through later layout events,
    // not inside trigger().
    QTRY_VERIFY2(!u1->isElided(), qPrintable(u1->text()));
    // Only labels that hold numbers are checked, and each failure names the label and its text.
    for (auto* l : th->findChildren<Form::FitLabel*>())
      if (l->number()) QVERIFY2(!l->isElided(), qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
    // The per-kilogram column must start at or after the right edge of the per-mole label: moved
    // along, not overlapping.
    QVERIFY(control<QLabel>(th.get(), "ResultU2")->x() >= u1->geometry().right());
    QVERIFY(th->content()->width() >= control<QLabel>(th.get(), "ResultU2")->geometry().right());
    QCOMPARE(QFontInfo(u1->font()).pixelSize(), 14);
    // The All choice is stored as the AllDigits constant, not as a count of digits.
    QCOMPARE(QSettings().value(QStringLiteral("display/significantDigits")).toInt(), NumberText::AllDigits);

    menuOf(th.get())->ViewDigits10->trigger();
    // Going back to 10 must return the window to its 6-digit size, and the next column to its
    // earlier x.
    QTRY_COMPARE(th->content()->size(), narrow);
    QCOMPARE(control<QLabel>(th.get(), "ResultU2")->x(), perKilogramLeft);
    // Set back to All so the volume window opened next can show that a new window takes the
    // current choice.
    menuOf(th.get())->ViewDigitsAll->trigger();

    // A window opened now starts with the chosen digits.
    auto v = makeForm("volume");
    type(v.get(), "dataEntry", QStringLiteral("25"));
    type(v.get(), "dataEntry1", QStringLiteral("640"));
    click(v.get(), "calculate");
    QCOMPARE(labelText(v.get(), "Result"), full(Globals::Volume(640.0, 25.0, 0)));
    QVERIFY(menuOf(v.get())->ViewDigitsAll->isChecked());

    // Changed from the newest window, then checked in the pressure window opened first.
    menuOf(v.get())->ViewDigits10->trigger();
    QCOMPARE(labelText(p.get(), "Result"), readable(P, 10));
  }

  // The isochore table's cells follow the digits; their tool tips hold every digit.
  void isochoreCellsFollowTheDigits() {
    // The isochore's molar volume is set to 45 before the form is made; the expected pressures
    // below are computed with that same 45.
    Globals::MolarVolumes[0] = 45.0;
    Isochore w;
    w.show();
    type(&w, "minimum", QStringLiteral("640"));
    type(&w, "maximum", QStringLiteral("642"));
    type(&w, "interval", QStringLiteral("1"));
    click(&w, "calculate");
    // From 640 to 642 K in steps of 1 gives three rows: 640, 641 and 642. Row 1 is therefore 641
    // K.
    QCOMPARE(w.model()->rowCount(), 3);
    const double P = Globals::Levelt_Sengers(0, 641.0, 45.0)[0];
    QCOMPARE(w.model()->index(1, 1).data().toString(), readable(P, 10));
    QCOMPARE(w.model()->index(1, 1).data(Qt::ToolTipRole).toString(), full(P));
    // Column 0 is in Celsius: 641 − 273.15 = 367.85.
    QCOMPARE(w.model()->index(1, 0).data().toString(), QStringLiteral("367.85"));
    // Set on Display directly, without the menu; the model's cells and the ResultV1 label change
    // without another calculation.
    Form::Display::instance().setDigits(6);
    QCOMPARE(w.model()->index(1, 1).data().toString(), readable(P, 6));
    QCOMPARE(labelText(&w, "ResultV1"), readable(18.01528 / 45.0, 6));
  }

  // Under a dark desktop palette the windows stay dark text on white: labels,
  // fields and table cells.
  void darkDesktopPalette() {
    // The application palette is shared by every test, so it is saved here and put back at the
    // end.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
      dark.setColor(role, QColor(40, 40, 40));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      dark.setColor(role, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    auto w = makeForm("pressure");
    const auto contrast = [](const QColor& a, const QColor& b) { return std::abs(a.lightness() - b.lightness()); };
    const QPalette shown = control<QLabel>(w.get(), "Result")->palette();
    QVERIFY(contrast(shown.color(QPalette::WindowText), shown.color(QPalette::Window)) > 120);
    const QPalette field = control<QLineEdit>(w.get(), "dataEntry")->palette();
    QVERIFY(contrast(field.color(QPalette::Text), field.color(QPalette::Base)) > 120);
    QCOMPARE(shown.color(QPalette::Window), QColor(Qt::white));
    QApplication::setPalette(before);
  }

  // One row per case. An empty note means the form must show no note at all.
  void rangeNote_data() {
    QTest::addColumn<QString>("form");
    // Each entry is typed in list order, before calculate is clicked.
    QTest::addColumn<QStringList>("entries");  // name=text pairs, in order
    QTest::addColumn<QString>("note");
    const QString outside = QStringLiteral("outside the equation's range");
    QTest::newRow("pressure inside") << "pressure" << QStringList{"dataEntry=55.8", "dataEntry1=650"} << QString();
    QTest::newRow("pressure below 643 K") << "pressure" << QStringList{"dataEntry=55.8", "dataEntry1=640"} << outside;
    QTest::newRow("pressure below 200 kg/m3") << "pressure" << QStringList{"dataEntry=95", "dataEntry1=650"} << outside;
    QTest::newRow("pressure, a decimal comma")
        << "pressure" << QStringList{"dataEntry=55,5", "dataEntry1=650"} << QStringLiteral("'55,5' is not a number");
    // "dataEntry=" has nothing after the '=', so the field is typed empty.
    QTest::newRow("pressure, empty volume")
        << "pressure" << QStringList{"dataEntry=", "dataEntry1=650"} << QStringLiteral("no molar volume entered");
    QTest::newRow("temperature found inside")
        << "temperature" << QStringList{"dataEntry=55.81322147110397", "dataEntry1=25"} << QString();
    QTest::newRow("temperature found below 643 K")
        << "temperature" << QStringList{"dataEntry=55.81322147110397", "dataEntry1=20.25542903777279"} << outside;
    // 0 MPa gets its own message, not the range note.
    QTest::newRow("temperature, 0 MPa is no state")
        << "temperature" << QStringList{"dataEntry=55.8", "dataEntry1=0"} << QStringLiteral("'0' is not a pressure");
    QTest::newRow("temperature, no solution outside the range")
        << "temperature" << QStringList{"dataEntry=55.8", "dataEntry1=1"} << outside;
    QTest::newRow("volume found inside") << "volume" << QStringList{"dataEntry=30", "dataEntry1=673.15"} << QString();
    QTest::newRow("volume, 640 K") << "volume" << QStringList{"dataEntry=25", "dataEntry1=640"} << outside;
    QTest::newRow("volume, a word") << "volume" << QStringList{"dataEntry=thirty", "dataEntry1=673.15"}
                                    << QStringLiteral("'thirty' is not a number");
    QTest::newRow("thermodynamics inside")
        << "thermodynamics" << QStringList{"dataEntryP=30", "dataEntryT=673.15"} << QString();
    QTest::newRow("thermodynamics, dilute vapour")
        << "thermodynamics" << QStringList{"dataEntryP=15", "dataEntryT=673.15"} << outside;
    QTest::newRow("homogenization 645 K") << "homogenization" << QStringList{"dataEntry=645"} << QString();
    // At the critical temperature the range note stays empty; above it, at 650, the one-phase
    // message is given instead.
    QTest::newRow("homogenization at the critical temperature")
        << "homogenization" << QStringList{"dataEntry=647.067"} << QString();
    QTest::newRow("homogenization 640 K") << "homogenization" << QStringList{"dataEntry=640"} << outside;
    QTest::newRow("homogenization, two points")
        << "homogenization" << QStringList{"dataEntry=6.4.5"} << QStringLiteral("'6.4.5' is not a number");
    QTest::newRow("homogenization above the critical temperature")
        << "homogenization" << QStringList{"dataEntry=650"}
        << QStringLiteral("above the critical temperature: one phase");
  }

  // The note says why there are no results, or that the state shown lies
  // outside the range; an edit empties the note with the results.
  void rangeNote() {
    QFETCH(QString, form);
    QFETCH(QStringList, entries);
    QFETCH(QString, note);
    auto w = makeForm(form);
    for (const QString& e : entries) {
      // The name is the text before the first '='. section(…, 1) on the next line takes everything
      // after that '=', so "dataEntry=" yields an empty entry.
      const QString name = e.section(QLatin1Char('='), 0, 0);
      type(w.get(), qPrintable(name), e.section(QLatin1Char('='), 1));
    }
    click(w.get(), "calculate");
    QCOMPARE(labelText(w.get(), "RangeNote"), note);
    // Homogenization is left out because that form keeps its results and note while its entry is
    // edited, as copyResults shows.
    if (form != "homogenization") {
      const QString first = entries.first().section(QLatin1Char('='), 0, 0);
      // Appending one character counts as an edit, which must empty the note together with the
      // results.
      QTest::keyClicks(control<QLineEdit>(w.get(), qPrintable(first)), QStringLiteral("1"));
      QCOMPARE(labelText(w.get(), "RangeNote"), QString());
    }
  }

  // Copy Results: a header line, then inputs and results, one
  // "name<TAB>value<TAB>unit" line each, every digit, and the note.
  void copyResults() {
    auto w = makeForm("pressure");
    type(w.get(), "dataEntry", QStringLiteral("60"));
    type(w.get(), "dataEntry1", QStringLiteral("640"));
    click(w.get(), "calculate");
    // The form's own computation, repeated, so every expected value carries every digit.
    const Globals::PropertyArray a = Globals::Levelt_Sengers(0, 640.0, 60.0);
    const QString cm3 = QStringLiteral("cm\u00B3/mol");
    const QString kgm3 = QStringLiteral("kg/m\u00B3");
    const Globals::ThermodynamicState s = Globals::state(640.0, 60.0);
    // Inputs appear as typed ("60", "640"). Results carry every digit even at 10 display digits.
    // Quantities without a unit, such as r, end with an empty third field after the tab.
    const QString expected =
        QStringLiteral("quantity\tvalue\tunit\n") + QStringLiteral("Molar Volume\t60\t") + cm3 + QStringLiteral("\n") +
        QStringLiteral("Temperature\t640\tKelvin\n") + QStringLiteral("Pressure\t") + full(a[0]) +
        QStringLiteral("\tMPa\n") + QStringLiteral("r (distance)\t") + full(a[1]) + QStringLiteral("\t\n") +
        QStringLiteral("theta (angle)\t-1\t\n") + QStringLiteral("phase\t2 phase equilibrium\t\n") +
        QStringLiteral("liquid molar volume\t") + full(18015.28 / a[3]) + QStringLiteral("\t") + cm3 +
        QStringLiteral("\n") + QStringLiteral("vapour molar volume\t") + full(18015.28 / a[4]) + QStringLiteral("\t") +
        cm3 + QStringLiteral("\n") + QStringLiteral("vapour fraction\t") + full(s.vapourFraction) +
        QStringLiteral("\t\n") + QStringLiteral("liquid density\t") + full(s.rhoLiquid) + QStringLiteral("\t") + kgm3 +
        QStringLiteral("\n") + QStringLiteral("vapour density\t") + full(s.rhoVapour) + QStringLiteral("\t") + kgm3 +
        QStringLiteral("\n") + QStringLiteral("note\toutside the equation's range\t\n");
    // Cleared first, so leftover clipboard text from an earlier test cannot match by chance.
    QApplication::clipboard()->clear();
    menuOf(w.get())->EditCopyResults->trigger();
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // A word in an entry is copied as typed, without a unit, and the note
    // says why nothing was computed.
    auto th = makeForm("thermodynamics");
    type(th.get(), "dataEntryP", QStringLiteral("x"));
    type(th.get(), "dataEntryT", QStringLiteral("650"));
    click(th.get(), "calculate");
    menuOf(th.get())->EditCopyResults->trigger();
    // The pressure entry "x" is copied as typed, with an empty unit. No result lines follow, only
    // the note giving the reason.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("quantity\tvalue\tunit\nPressure\tx\t\nTemperature\t650\tKelvin\n"
                            "note\t'x' is not a number\t\n"));
    QVERIFY(menuOf(th.get())->EditCopyResults->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+C")));

    // The homogenization form keeps its results while its entry is edited:
    // the copy names the temperature they belong to, in Kelvin.
    auto h = makeForm("homogenization");
    // The entry is read in Celsius, so 370 stands for 643.15 K.
    click(h.get(), "Celsius");
    type(h.get(), "dataEntry", QStringLiteral("370"));
    click(h.get(), "calculate");
    // Edited after calculation but not recalculated: the copied temperature must still be 643.15
    // K, not 371 °C.
    type(h.get(), "dataEntry", QStringLiteral("371"));
    menuOf(h.get())->EditCopyResults->trigger();
    const Globals::CoexistenceTable t = Globals::Saturation(370.0 + 273.15);
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), QStringLiteral("quantity\tvalue\tunit"));
    // With the header line removed, index 0 is the temperature line, and the count on the last
    // line leaves the header out.
    lines.removeFirst();
    QCOMPARE(lines.at(0), QStringLiteral("Temperature\t") + full(370.0 + 273.15) + QStringLiteral("\tKelvin"));
    QCOMPARE(lines.at(1), QStringLiteral("pressure\t") + full(t[0][0]) + QStringLiteral("\tMPa"));
    QCOMPARE(lines.at(3), QStringLiteral("liquid density\t") + full(t[1][0] / 1000) + QStringLiteral("\tg/cm\u00B3"));
    QCOMPARE(lines.size(), 3 + 12 + 1);  // T, P, mu, twelve cells, the empty piece after the last line
  }

  // Rows selected in the isochore table, copied by the platform's copy key or
  // Edit > Copy: a header line with units, then tab-separated rows, every digit.
  void copyTableRows() {
    Globals::MolarVolumes[0] = 45.0;
    Isochore w;
    w.show();
    // The shift-click below needs visualRect and a real viewport, which only exist once the window
    // is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(&w, "minimum", QStringLiteral("640"));
    type(&w, "maximum", QStringLiteral("650"));
    type(&w, "interval", QStringLiteral("1"));
    click(&w, "calculate");
    auto* table = control<QTableView>(&w, "ListBox1");
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    table->setFocus();
    // Row 4 is selected first, then a shift-click on row 2 extends the selection upward. The
    // expected text still lists rows 2, 3 and 4 in model order: 642, 643 and 644 K.
    table->selectRow(4);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      table->visualRect(w.model()->index(2, 0)).center());
    QString expected = QStringLiteral("Temperature (\u02DAC)\tPressure (MPa)\tr (distance)\ttheta (angle)\n");
    for (int i = 2; i <= 4; ++i) {
      // Rows start at 640 K in steps of 1, so row i is 640 + i K; the first column shows it in
      // Celsius.
      const double T = 640.0 + i;
      const Globals::PropertyArray a = Globals::Levelt_Sengers(0, T, 45.0);
      expected += full(T - 273.15) + QLatin1Char('\t') + full(a[0]) + QLatin1Char('\t') + full(a[1]) +
                  QLatin1Char('\t') + full(a[2]) + QLatin1Char('\n');
    }
    QApplication::clipboard()->clear();
    // QKeySequence::Copy is whatever the platform's copy key is, so the test does not hard-code
    // Ctrl+C.
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    // Cleared again, so the Edit > Copy result cannot be confused with the key copy just checked.
    QApplication::clipboard()->clear();
    menuOf(&w)->EditCopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), expected);
  }
};

// QTEST_MAIN makes the QApplication the widgets need. The moc include is required because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ReadableResultsTest)
#include "ReadableResultsTest.moc"
