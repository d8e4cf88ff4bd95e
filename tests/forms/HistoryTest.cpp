// The working record: calculations in three windows and a table appear in
// the History window with their inputs and results; entries are copied as
// tab-separated text and exported as CSV; a double-click makes a calculation
// again in its window; "clear" empties the record; at most 100,000 entries.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"
#include "forms/VolumeWindow.h"
#include "forms/history/HistoryWindow.h"
#include "forms/kit/History.h"
#include "forms/tables/TablesWindow.h"

using namespace FormsTest;
using Form::History;

// QTest runs initTestCase once, then init, a test and cleanup for each private slot. Each test
// therefore starts with an empty History, so the indices that calculateInFourWindows produces (0
// to 3) hold in every test.
class HistoryTest : public QObject {
  Q_OBJECT

  // Three windows calculate and a table is made: four entries.
  void calculateInFourWindows() {
    // The order pressure, volume, state, table fixes the indices the tests read: e[0] is the
    // pressure window, e[1] the volume window, e[2] the state window and e[3] the table.
    PressureWindow* p = Form::showShared<PressureWindow>();
    type(p, "dataEntry", QStringLiteral("55"));
    type(p, "dataEntry1", QStringLiteral("650"));
    click(p, "calculate");
    VolumeWindow* v = Form::showShared<VolumeWindow>();
    type(v, "dataEntry", QStringLiteral("25"));
    type(v, "dataEntry1", QStringLiteral("660"));
    QTest::keyClick(control<QLineEdit>(v, "dataEntry1"), Qt::Key_Return);  // Return records too
    StateWindow* s = Form::showShared<StateWindow>();
    type(s, "Entry1", QStringLiteral("650"));
    type(s, "Entry2", QStringLiteral("23"));
    click(s, "calculate");
    TablesWindow* t = Form::showShared<TablesWindow>();
    click(t, "calculate");
  }

  // A double-click on a row as a user makes it: the press, then the double-click.
  static void doubleClick(QTableView* table, int row) {
    // Column 2 holds the inputs (capacity reads an entry's inputs at index(row, 2)); clicking that
    // cell's centre hits the wanted row.
    const QPoint at = table->visualRect(table->model()->index(row, 2)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  HistoryWindow* openHistory() {
    PressureWindow* p = Form::showShared<PressureWindow>();
    // The window is opened through the menu action, as a user would open it. The caption check
    // stops the run at once if the action behind ViewHistory is another item.
    QAction* item = qobject_cast<MenuBar1*>(p->menuBar())->ViewHistory;
    if (item->text() != QStringLiteral("&History")) qFatal("menu item %s", qPrintable(item->text()));
    item->trigger();
    // qFatal ends the whole run instead of letting every later step act on a null or wrong window.
    HistoryWindow* h = Form::sharedInstance<HistoryWindow>();
    if (!h || h->objectName() != QStringLiteral("HistoryWindow")) qFatal("no history window");
    return h;
  }

 private slots:
  void initTestCase() { startSuite(); }
  // History is a single instance shared by all tests, so entries left by an earlier test would
  // shift every count and index below.
  void init() { History::instance().clear(); }
  void cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Form::FormWindow*>(top)) top->close();
    // Flushes the deletions that closing may defer, so the next test's showShared starts from
    // fresh windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void entriesOfThreeWindowsAndATable() {
    calculateInFourWindows();
    const auto& e = History::instance().entries();
    QCOMPARE(e.size(), 4u);
    QCOMPARE(e[0].window, QStringLiteral("PressureWindow"));
    QCOMPARE(e[0].inputs, QStringLiteral("Molar Volume 55 cm\u00B3/mol; Temperature 650 Kelvin"));
    // The pressure shown, with every digit, and the phase.
    PressureWindow* p = Form::sharedInstance<PressureWindow>();
    // section(' ', 0, 0) keeps the first space-separated word of the full result text, the number
    // without its unit. The entry must carry that number with every digit.
    QVERIFY2(e[0].results.contains(fullText(p, "Result").section(QLatin1Char(' '), 0, 0)), qPrintable(e[0].results));
    QVERIFY(e[0].results.contains(QStringLiteral("1 phase field")));
    QCOMPARE(e[1].window, QStringLiteral("VolumeWindow"));
    QCOMPARE(e[1].inputs, QStringLiteral("Pressure 25 MPa; Temperature 660 Kelvin"));
    QCOMPARE(e[2].window, QStringLiteral("StateWindow"));
    QCOMPARE(e[2].inputs, QStringLiteral("temperature 650 K; pressure 23 MPa; root dense"));
    QCOMPARE(e[3].window, QStringLiteral("TablesWindow"));
    // A table: its request and its rows.
    const int rows = Form::sharedInstance<TablesWindow>()->model()->rowCount();
    QVERIFY(rows > 0);
    // The table's entry names its model's row count; for example, 12 rows in the model must appear
    // as "12 rows".
    QVERIFY2(e[3].results.contains(QStringLiteral("%1 rows").arg(rows)), qPrintable(e[3].results));
    QVERIFY2(e[3].inputs.contains(QStringLiteral("From ")), qPrintable(e[3].inputs));

    HistoryWindow* h = openHistory();
    auto* table = control<QTableView>(h, "HistoryTable");
    QCOMPARE(table->model()->rowCount(), 4);
    // Column 1 shows the window's title, not the object name stored in HistoryEntry::window.
    QCOMPARE(table->model()->index(1, 1).data().toString(), Form::sharedInstance<VolumeWindow>()->windowTitle());
    // Opening the history window recorded nothing.
    QCOMPARE(History::instance().size(), 4);
  }

  void copyAndExport() {
    calculateInFourWindows();
    HistoryWindow* h = openHistory();
    auto* table = control<QTableView>(h, "HistoryTable");
    // Rows 0 and 2 are selected, row 1 is not. Copy then gives a header and two lines, which makes
    // 3 lines after SkipEmptyParts.
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(h, "Copy");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("time\twindow\tinputs\tresults"));
    const QStringList first = lines[1].split(QLatin1Char('\t'));
    QCOMPARE(first.size(), 4);
    QCOMPARE(first[1], Form::sharedInstance<PressureWindow>()->windowTitle());
    QCOMPARE(first[2], History::instance().entries()[0].inputs);
    // Row 2 is the state window's entry, and its title is "State".
    QCOMPARE(lines[2].split(QLatin1Char('\t'))[1], QStringLiteral("State"));

    // CSV of every entry when none is selected; a field with a comma is quoted.
    table->clearSelection();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    // The chooser returns the temporary path, so Export writes without a dialog. It is reset with
    // {} so that no later export reuses a path of this test.
    Form::setSavePathChooser([&](const QString&) { return path; });
    click(h, "Export");
    Form::setSavePathChooser({});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> csv = file.readAll().split('\n');
    // Each line ends in "\r\n" (see csv[0]). Splitting on '\n' after the last break leaves one
    // empty piece: 1 header + 4 entries + 1 = 6.
    QCOMPARE(csv.size(), 6);  // header, four entries, nothing after the last line break
    QCOMPARE(csv[0], QByteArray("time,window,inputs,results\r"));
    QVERIFY2(csv[3].contains(",State,"), csv[3].constData());
    QVERIFY(csv[5].isEmpty());
  }

  // A double-click makes the calculation again in its window with its inputs,
  // and adds no entry.
  void reopen() {
    calculateInFourWindows();
    PressureWindow* p = Form::sharedInstance<PressureWindow>();
    // The result for 55 cm³/mol is kept. The recalculation at 70 replaces it, so matching it again
    // after the reopen proves the reopen recalculated from the recorded inputs.
    const QString pressure = fullText(p, "Result");
    type(p, "dataEntry", QStringLiteral("70"));
    click(p, "calculate");
    QVERIFY(fullText(p, "Result") != pressure);
    p->close();
    // The window is destroyed before the double-click, so the reopen must create it again; the
    // check on p below proves that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HistoryWindow* h = openHistory();
    auto* table = control<QTableView>(h, "HistoryTable");
    doubleClick(table, 0);
    p = Form::sharedInstance<PressureWindow>();
    QVERIFY(p);
    QCOMPARE(control<QLineEdit>(p, "dataEntry")->text(), QStringLiteral("55"));
    QCOMPARE(control<QLineEdit>(p, "dataEntry1")->text(), QStringLiteral("650"));
    QCOMPARE(fullText(p, "Result"), pressure);
    // Four entries plus the calculation at 70 make five; the reopen itself added none.
    QCOMPARE(History::instance().size(), 5);

    // The state window's choosers come back as they were.
    StateWindow* s = Form::sharedInstance<StateWindow>();
    // Index 2 is set by hand. Row 2's double-click must restore index 1, the choice recorded with
    // the state window's entry.
    control<QComboBox>(s, "Quantity2")->setCurrentIndex(2);
    doubleClick(table, 2);
    QCOMPARE(control<QComboBox>(s, "Quantity2")->currentIndex(), 1);
    QCOMPARE(control<QLineEdit>(s, "Entry2")->text(), QStringLiteral("23"));
    QVERIFY(!fullText(s, "Result_pressure_MPa").isEmpty());
  }

  void clearEmptiesTheRecord() {
    calculateInFourWindows();
    HistoryWindow* h = openHistory();
    click(h, "Clear");
    QCOMPARE(History::instance().size(), 0);
    QCOMPARE(control<QTableView>(h, "HistoryTable")->model()->rowCount(), 0);
  }

  // Beyond 100,000 entries the oldest go, and the window says so once.
  void capacity() {
    HistoryWindow* h = openHistory();
    // Five appends go past the capacity, yet the signal must fire just once.
    QSignalSpy said(&History::instance(), &History::capacityReached);
    Form::HistoryEntry entry{QDateTime::currentDateTime(),
                             QStringLiteral("PressureWindow"),
                             QStringLiteral("Pressure"),
                             QString(),
                             QString(),
                             {}};
    // Inputs run from 0 to Capacity+4. The five oldest (0 to 4) are dropped, so the front holds
    // "5" and the back holds Capacity+4.
    for (int i = 0; i < History::Capacity + 5; ++i) {
      entry.inputs = QString::number(i);
      History::instance().append(entry);
    }
    QCOMPARE(History::instance().size(), History::Capacity);
    QCOMPARE(History::instance().entries().front().inputs, QStringLiteral("5"));
    QCOMPARE(History::instance().entries().back().inputs, QString::number(History::Capacity + 4));
    QCOMPARE(said.count(), 1);
    QVERIFY(control<QLabel>(h, "HistoryNote")->text().contains(QStringLiteral("100,000")));
    auto* model = control<QTableView>(h, "HistoryTable")->model();
    QCOMPARE(model->rowCount(), History::Capacity);
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("5"));
  }

  void modelTester() {
    calculateInFourWindows();
    // A fresh model watched by QAbstractItemModelTester while an append (the click) and a clear go
    // through it. Any broken row signal or index fails the test.
    HistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    click(Form::sharedInstance<PressureWindow>(), "calculate");
    History::instance().clear();
  }
};

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
