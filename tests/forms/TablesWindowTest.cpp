// The property tables window: opened from the View menu, its rows the core's
// rows cell for cell in the chosen units, the digits rule with every digit in
// tool tips and copies, the choice and order of columns, the CSV export
// through the file dialog (and its failure), the plot in the phase diagram's
// free plane, and what it refuses.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QXYSeries>

#include <variant>
#include <vector>

#include "FormsTestSupport.h"
#include "core/text/NumberText.h"
#include "core/properties/Table.h"
#include "core/text/TableText.h"
#include "forms/DiagramWindow.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/TablesWindow.h"

using namespace FormsTest;
using PropertyTable::CellKind;

namespace {

// The isobar at 220 bar through the critical region in degrees Celsius and
// kJ/kg, as the window is asked for it and as the core computes it.
PropertyTable::Request isobar() {
  PropertyTable::Request r;
  r.path = PropertyTable::Path::Isobar;
  r.fixed = 220.0;
  r.from = 370.0;
  r.to = 378.0;
  // Nine grid points from 370 to 378 in the Celsius unit set below, with the fixed 220 read in
  // bar; rowsAreTheCoreRowsInTheDigitsRule expects these nine to become eleven rows.
  r.points = 9;
  r.spacing = PropertyTable::Spacing::Critical;
  r.units.pressure = Units::Pressure::bar;
  r.units.temperature = Units::Temperature::C;
  r.units.energy = Units::Energy::kJ_kg;
  return r;
}

// Builds the reference rows straight from the core. It plans with the same row limit the window
// uses, so both sides see the same plan.
std::vector<PropertyTable::Row> coreRows(const PropertyTable::Request& r) {
  std::vector<PropertyTable::Row> rows;
  // std::get throws if plan() answers with anything other than a Plan, so callers pass only
  // requests the core accepts. The callback stores each row it is handed and answers true every
  // time.
  PropertyTable::generate(std::get<PropertyTable::Plan>(PropertyTable::plan(r, PropertyTable::WindowRowLimit)),
                          [&](const PropertyTable::Row& row) {
                            rows.push_back(row);
                            return true;
                          });
  return rows;
}

QString entryText(QWidget* w, const char* name) { return control<QLineEdit>(w, name)->text(); }

void choose(QWidget* w, const char* name, int index) { control<QComboBox>(w, name)->setCurrentIndex(index); }

// Returns the first list item whose text begins with the prefix, so a prefix must be distinctive
// enough to pick the intended column. If none matches, qFatal aborts the whole run instead of
// failing one test.
QListWidgetItem* columnItem(QWidget* w, const QString& startsWith) {
  auto* list = control<QListWidget>(w, "ColumnList");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(startsWith)) return list->item(i);
  qFatal("no column %s", qPrintable(startsWith));
}

}  // namespace

class TablesWindowTest : public QObject {
  Q_OBJECT

  TablesWindow* open() {
    // The tables window is reached the way a user reaches it, through the View menu of the shared
    // pressure window.
    PressureWindow* p = Form::showShared<PressureWindow>();
    QAction* item = qobject_cast<MenuBar1*>(p->menuBar())->ViewTables;
    // Checking the action's text first makes a renamed or rewired menu item stop the run with its
    // actual text.
    if (item->text() != QStringLiteral("Property &Tables")) qFatal("menu item %s", qPrintable(item->text()));
    item->trigger();
    // The trigger opens or raises a shared window, so a second call returns the same instance;
    // opensOnceFromTheViewMenu relies on that.
    TablesWindow* t = Form::sharedInstance<TablesWindow>();
    if (!t) qFatal("no tables window");
    return t;
  }

  // The isobar of isobar(), asked for through the window's controls.
  TablesWindow* calculatedIsobar() {
    TablesWindow* t = open();
    // These combo indices must stay in step with isobar()'s path, units and spacing, because the
    // tests compare this window's table with coreRows(isobar()).
    choose(t, "Path", 1);
    choose(t, "PressureUnit", 1);
    choose(t, "TemperatureUnit", 1);
    choose(t, "EnergyUnit", 2);
    choose(t, "Spacing", 1);
    control<QRadioButton>(t, "ByPoints")->setChecked(true);
    type(t, "Fixed", QStringLiteral("220"));
    type(t, "From", QStringLiteral("370"));
    type(t, "To", QStringLiteral("378"));
    type(t, "Points", QStringLiteral("9"));
    QTest::keyClick(control<QLineEdit>(t, "Points"), Qt::Key_Return);  // Return presses calculate
    return t;
  }

 private slots:
  void initTestCase() { startSuite(); }
  // Closes every form window and flushes the deferred deletes, so each test starts without
  // leftover shared instances.
  void cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Form::FormWindow*>(top)) top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Digits and reference live in the global Display, not in a window, so tests that change them
    // would otherwise leak into later tests.
    Form::Display::instance().setDigits(10);
    Form::Display::instance().setReference(Units::Reference::Equation);
  }

  // Temperatures on ITS-90 from the unit choice; the zero of U, H, S, A and mu
  // from the View menu, which computes the table shown again.
  void its90AndTheZeroOfTheViewMenu() {
    TablesWindow* t = calculatedIsobar();
    PropertyTableModel* m = t->model();
    QCOMPARE(control<QComboBox>(t, "TemperatureUnit")->itemText(3), QStringLiteral("\u02DAC (ITS-90)"));
    // Index 3 is the Celsius-on-ITS-90 entry, as the itemText check above shows.
    choose(t, "TemperatureUnit", 3);
    click(t, "calculate");
    // The switch converted the range's entries to the new unit.
    PropertyTable::Request r = isobar();
    r.units.temperature = Units::Temperature::C90;
    // The range entries were converted by the unit switch, so the reference request takes the
    // window's converted bounds. The dereference assumes both texts parse.
    r.from = *NumberText::parse(control<QLineEdit>(t, "From")->text().toStdString());
    r.to = *NumberText::parse(control<QLineEdit>(t, "To")->text().toStdString());
    QVERIFY(r.from != 370.0);
    // Two tables agree when the row counts match and every cell of the path's columns is equal.
    const auto sameRows = [&](const PropertyTable::Request& request) {
      const std::vector<PropertyTable::Row> rows = coreRows(request);
      if (static_cast<std::size_t>(m->rowCount()) != rows.size()) return false;
      for (int i = 0; i < m->rowCount(); ++i)
        for (std::size_t c = 0; c < PropertyTable::columns(request.path).size(); ++c)
          if (!(m->cell(i, c) == rows[static_cast<std::size_t>(i)].cells[c])) return false;
      return true;
    };
    QVERIFY(sameRows(r));
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("temperature_C90"));
    // Column 13 is the enthalpy (its tool tip below names it). Changing the zero of H must change
    // this value while the rows still match the core's rows for the new reference.
    const double before = m->cell(2, 13).number;

    auto* bar = qobject_cast<MenuBar1*>(t->menuBar());
    QVERIFY(bar->ViewReferenceEquation->isChecked());
    // Triggering the menu action is enough to recompute the table shown, with no click on
    // calculate.
    bar->ViewReferenceIapws95->trigger();
    r.units.reference = Units::Reference::Iapws95;
    QVERIFY(sameRows(r));
    QVERIFY(m->cell(2, 13).number != before);
    // Every window's menu shows the zero chosen.
    auto* other = qobject_cast<MenuBar1*>(Form::showShared<PressureWindow>()->menuBar());
    QVERIFY(other->ViewReferenceIapws95->isChecked());
    QVERIFY(!other->ViewReferenceEquation->isChecked());
  }

  void opensOnceFromTheViewMenu() {
    TablesWindow* t = open();
    QCOMPARE(t->objectName(), QStringLiteral("TablesWindow"));
    QCOMPARE(t->windowTitle(), QStringLiteral("Property Tables"));
    auto* view = control<QTableView>(t, "TableView");
    QVERIFY(qobject_cast<QAbstractTableModel*>(view->model()));
    QCOMPARE(open(), t);
  }

  void rowsAreTheCoreRowsInTheDigitsRule() {
    TablesWindow* t = calculatedIsobar();
    PropertyTableModel* m = t->model();
    // The tester checks the model's consistency for as long as it lives and reports any breach as
    // a QtTest failure.
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const std::vector<PropertyTable::Row> rows = coreRows(isobar());
    // Eleven rows: the nine grid points plus one row on each side of the coexistence crossing.
    QCOMPARE(m->rowCount(), 11);  // nine grid rows and both sides of the crossing
    QCOMPARE(static_cast<std::size_t>(m->rowCount()), rows.size());
    const std::size_t width = PropertyTable::columns(PropertyTable::Path::Isobar).size();
    QCOMPARE(static_cast<std::size_t>(m->columnCount()), width);
    int crossings = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
      for (std::size_t c = 0; c < width; ++c) QVERIFY(m->cell(r, c) == rows[static_cast<std::size_t>(r)].cells[c]);
      // Crossing rows are marked with a background colour; ordinary rows are not checked for one.
      if (m->rowKind(r) == PropertyTable::RowKind::Crossing) {
        ++crossings;
        QVERIFY(m->data(m->index(r, 0), Qt::BackgroundRole).isValid());
      }
    }
    QCOMPARE(crossings, 2);
    // The display header puts the name and the unit on two lines, while the tool tip carries the
    // file-style column name.
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("pressure\nbar"));
    QCOMPARE(m->headerData(13, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("enthalpy_kJ_kg"));
    // The enthalpy of the third row: ten significant digits, every digit in its tool tip.
    const double h = rows[2].cells[13].number;
    // The cell shows ten significant digits from readable(), and its tool tip ends with the
    // full-precision text from format().
    QCOMPARE(m->data(m->index(2, 13)).toString(), QString::fromStdString(NumberText::readable(h, 10)));
    QVERIFY(
        m->data(m->index(2, 13), Qt::ToolTipRole).toString().endsWith(QString::fromStdString(NumberText::format(h))));
    QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("370"));
    QCOMPARE(m->data(m->index(0, 3)).toString(), QStringLiteral("one phase"));
    // After the change, the same index is read again and shows six digits.
    Form::Display::instance().setDigits(6);
    QCOMPARE(m->data(m->index(2, 13)).toString(), QString::fromStdString(NumberText::readable(h, 6)));
    QVERIFY(labelText(t, "TableNote").contains(QStringLiteral("11 rows, 2 on the coexistence curve")));
  }

  void columnsAreChosenAndOrdered() {
    TablesWindow* t = calculatedIsobar();
    PropertyTableModel* m = t->model();
    // With these two columns unticked, the model has 31 columns.
    columnItem(t, QStringLiteral("r (distance)"))->setCheckState(Qt::Unchecked);
    columnItem(t, QStringLiteral("theta"))->setCheckState(Qt::Unchecked);
    QCOMPARE(m->columnCount(), 31);
    // The enthalpy moved to the front, as a drag in the list does.
    auto* list = control<QListWidget>(t, "ColumnList");
    const int from = list->row(columnItem(t, QStringLiteral("enthalpy")));
    // Moving the row in the list's model is what a drag does; the table's column order follows the
    // list's order.
    QVERIFY(list->model()->moveRow(QModelIndex(), from, QModelIndex(), 0));
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("enthalpy_kJ_kg"));
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("temperature_C"));
    // The first CSV line is the header; it follows the same choice and order as the model.
    const QStringList header = t->csvText().section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(','));
    QCOMPARE(header.size(), 31);
    QCOMPARE(header.mid(0, 4), (QStringList{QStringLiteral("enthalpy_kJ_kg"), QStringLiteral("temperature_C"),
                                            QStringLiteral("volume_cm3_mol"), QStringLiteral("pressure_bar")}));
    QVERIFY(!header.contains(QStringLiteral("r")));
    // The choice holds for the next table of the same path.
    type(t, "Points", QStringLiteral("5"));
    click(t, "calculate");
    QCOMPARE(m->columnCount(), 31);
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("enthalpy_kJ_kg"));
  }

  void exportsThroughTheFileDialogAndCopiesEveryDigit() {
    TablesWindow* t = calculatedIsobar();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("isobar.csv"));
    bool answered = false;
    // The zero-delay timer fires inside the modal file dialog's event loop, finds the dialog,
    // picks the file and accepts. If no modal dialog is active at that moment, answered stays
    // false and the check below fails.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->selectFile(path);
      static_cast<QDialog*>(dialog)->accept();
      answered = true;
    });
    click(t, "Export");
    QVERIFY(answered);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Twelve lines: one header and the eleven rows.
    QCOMPARE(lines.size(), 12);
    QVERIFY(lines[0].startsWith(QStringLiteral("temperature_C,volume_cm3_mol,pressure_bar,phase,")));
    QVERIFY(lines[0].contains(QStringLiteral(",enthalpy_kJ_kg,")));
    const std::vector<PropertyTable::Row> rows = coreRows(isobar());
    const auto& cols = PropertyTable::columns(PropertyTable::Path::Isobar);
    QStringList expected;
    for (std::size_t c = 0; c < cols.size(); ++c)
      expected << QString::fromStdString(PropertyTable::fileText(cols[c], rows[5].cells[c]));
    QCOMPARE(lines[6], expected.join(QLatin1Char(',')));

    // A folder that is not there: a warning, and no file.
    QVERIFY(!t->saveCsv(dir.filePath(QStringLiteral("gone/isobar.csv"))));
    auto* box = t->findChild<QMessageBox*>(QStringLiteral("ExportFailure"));
    QVERIFY(box);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("gone/isobar.csv"))));
    box->close();

    // Copy: the selected cells under their column names, every digit.
    auto* view = control<QTableView>(t, "TableView");
    view->setFocus();
    // Two cells of the enthalpy column, rows 2 and 3, make up the selection.
    view->selectionModel()->select(view->model()->index(2, 13), QItemSelectionModel::Select);
    view->selectionModel()->select(view->model()->index(3, 13), QItemSelectionModel::Select);
    QVERIFY(t->copySelection());
    // The copy puts the column's file name first, then each value at full precision, each on its
    // own line.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("enthalpy_kJ_kg\n") + QString::fromStdString(NumberText::format(rows[2].cells[13].number)) +
                 QStringLiteral("\n") + QString::fromStdString(NumberText::format(rows[3].cells[13].number)) +
                 QStringLiteral("\n"));
  }

  void copiesNoMoreThanAHundredThousandRows() {
    TablesWindow* t = open();
    // Path 0 with a fixed value of 650, varying from 200 to 420; eachPathKeepsItsEntries shows
    // that this From is in kg/m3.
    choose(t, "Path", 0);
    choose(t, "Spacing", 0);
    type(t, "Fixed", QStringLiteral("650"));
    type(t, "From", QStringLiteral("200"));
    type(t, "To", QStringLiteral("420"));
    control<QRadioButton>(t, "ByPoints")->setChecked(true);
    type(t, "Points", QStringLiteral("100001"));
    click(t, "calculate");
    QCOMPARE(t->model()->rowCount(), 100001);
    auto* view = control<QTableView>(t, "TableView");
    // The clipboard is preset so that a refused copy can be seen to leave it unchanged.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    view->selectAll();
    // With 100001 rows selected, copySelection still returns true, but it writes nothing to the
    // clipboard and explains why in the note.
    QVERIFY(t->copySelection());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY2(labelText(t, "TableNote").startsWith(QStringLiteral("not copied: 100001 rows")),
             qPrintable(labelText(t, "TableNote")));
    // One row fewer is copied whole: a header and a line per row.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    QVERIFY(t->copySelection());
    QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 100001);
  }

  void plotsAnyColumnAgainstAnotherInTheFreePlane() {
    TablesWindow* t = calculatedIsobar();
    auto* x = control<QComboBox>(t, "PlotX");
    auto* y = control<QComboBox>(t, "PlotY");
    QCOMPARE(x->currentText(), QStringLiteral("temperature (\u02DAC)"));
    // findText returns -1 for an unknown label, so the next check catches a renamed column.
    y->setCurrentIndex(y->findText(QStringLiteral("heat capacity (Cp) (kJ/(kg K))")));
    QVERIFY(y->currentIndex() >= 0);
    click(t, "Plot");
    DiagramWindow* d = Form::sharedInstance<DiagramWindow>();
    QVERIFY(d);
    QVERIFY(d->showsFreePlane());
    // The two series are every row as a curve and the crossing points alone.
    QCOMPARE(d->drawn().size(), std::size_t{2});
    const QList<QPointF> points = static_cast<QXYSeries*>(d->drawn()[0].series)->points();
    const std::vector<PropertyTable::Row> rows = coreRows(isobar());
    QCOMPARE(static_cast<std::size_t>(points.size()), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // x must be cell 0 (temperature) and y cell 16 (the Cp column), taken from each core row in
      // order.
      QCOMPARE(points[static_cast<qsizetype>(i)].x(), rows[i].cells[0].number);
      QCOMPARE(points[static_cast<qsizetype>(i)].y(), rows[i].cells[16].number);
    }
    QCOMPARE(static_cast<QXYSeries*>(d->drawn()[1].series)->count(), 2);  // the crossings
    QVERIFY(d->pointsCsv().startsWith(QStringLiteral("series,temperature (\u02DAC),heat capacity (Cp) (kJ/(kg K))\n")));
    // An isochore table sent from the isochore window goes back to the planes of the phase diagram.
    d->showTable(PhaseDiagram::Table{45.0, {}});
    QVERIFY(!d->showsFreePlane());
  }

  void refusesWhatItCannotCompute() {
    TablesWindow* t = calculatedIsobar();
    // The request is one row over the limit, so it is refused and the eleven-row table computed
    // earlier stays.
    type(t, "Points", QStringLiteral("1000001"));
    click(t, "calculate");
    QVERIFY2(
        labelText(t, "TableNote").startsWith(QStringLiteral("points: 1000001 rows, more than the limit of 1000000")),
        qPrintable(labelText(t, "TableNote")));
    QCOMPARE(t->model()->rowCount(), 11);  // the table before stays
    // A From entry that does not parse is named in the note instead of being computed.
    type(t, "From", QStringLiteral("abc"));
    click(t, "calculate");
    QCOMPARE(labelText(t, "TableNote"), QStringLiteral("not a number: from"));
    type(t, "From", QStringLiteral("370"));
    // A negative fixed pressure is refused, and the note is prefixed with the quantity.
    type(t, "Fixed", QStringLiteral("-5"));
    type(t, "Points", QStringLiteral("9"));
    click(t, "calculate");
    QVERIFY(labelText(t, "TableNote").startsWith(QStringLiteral("pressure: ")));
  }

  void captionsFollowThePathAndUnits() {
    TablesWindow* t = open();
    choose(t, "Path", 0);
    // Vary 1 switches the isotherm's varied quantity to pressure, so the range caption and unit
    // follow it while the fixed value stays a temperature in K.
    choose(t, "Vary", 1);
    choose(t, "PressureUnit", 2);
    QCOMPARE(labelText(t, "RangeCaption"), QStringLiteral("pressure from"));
    QCOMPARE(labelText(t, "RangeUnit"), QStringLiteral("kPa"));
    QCOMPARE(labelText(t, "FixedUnit"), QStringLiteral("K"));
    choose(t, "Path", 2);
    choose(t, "FixedQuantity", 1);
    choose(t, "DensityUnit", 1);
    QCOMPARE(labelText(t, "FixedUnit"), QStringLiteral("mol/L"));
    QCOMPARE(labelText(t, "RangeCaption"), QStringLiteral("temperature from"));
    // The coexistence curve: both phases' columns, from 646 to 648 K.
    choose(t, "Path", 3);
    QVERIFY(!control<QLineEdit>(t, "Fixed")->isVisible());
    type(t, "From", QStringLiteral("646"));
    type(t, "To", QStringLiteral("648"));
    type(t, "Points", QStringLiteral("3"));
    click(t, "calculate");
    QCOMPARE(t->model()->columnCount(), 50);
    QCOMPARE(t->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("density_liquid_mol_L"));
    // The third row is at 648 K, above the 647.067 K where the curve's default range ends, and it
    // reads no solution.
    QCOMPARE(t->model()->data(t->model()->index(2, 1)).toString(), QStringLiteral("no solution"));
    QVERIFY(labelText(t, "TableNote").contains(QStringLiteral("1 with no solution")));
  }

  // Each path keeps its own entries; the coexistence curve starts on its own range.
  void eachPathKeepsItsEntries() {
    TablesWindow* t = open();
    choose(t, "Path", 1);
    // Entries are stored per path, and within the isotherm per varied quantity, so switching back
    // restores what was typed.
    type(t, "Fixed", QStringLiteral("21.8"));
    choose(t, "Path", 0);
    QCOMPARE(entryText(t, "Fixed"), QStringLiteral("650"));
    QCOMPARE(entryText(t, "From"), QStringLiteral("200"));  // kg/m3
    type(t, "From", QStringLiteral("300"));
    choose(t, "Vary", 1);
    QCOMPARE(entryText(t, "From"), QStringLiteral("21"));  // MPa, not the 300 kg/m3
    choose(t, "Vary", 0);
    QCOMPARE(entryText(t, "From"), QStringLiteral("300"));
    choose(t, "Path", 3);
    QCOMPARE(entryText(t, "From"), QStringLiteral("643"));
    QCOMPARE(entryText(t, "To"), QStringLiteral("647.067"));
    choose(t, "Path", 1);
    QCOMPARE(entryText(t, "Fixed"), QStringLiteral("21.8"));
  }

  void refusesAFixedValueFarOutsideTheEquation() {
    TablesWindow* t = open();
    choose(t, "Path", 0);
    // The window is new after cleanup, so the refused request leaves the table with no rows at
    // all.
    type(t, "Fixed", QStringLiteral("21.8"));  // a pressure typed as a temperature in K
    click(t, "calculate");
    QVERIFY2(labelText(t, "TableNote").startsWith(QStringLiteral("temperature: the temperature lies far outside")),
             qPrintable(labelText(t, "TableNote")));
    QCOMPARE(t->model()->rowCount(), 0);
  }

  // A unit switch converts the entries (shortest text), the rows and the column names.
  void unitSwitchConvertsEntriesAndTable() {
    TablesWindow* t = open();
    choose(t, "Path", 1);
    choose(t, "Spacing", 0);
    type(t, "From", QStringLiteral("647.5"));
    type(t, "To", QStringLiteral("650"));
    type(t, "Points", QStringLiteral("6"));
    click(t, "calculate");
    QCOMPARE(t->model()->rowCount(), 6);
    const QString pressureK = t->model()->fullText(5, 1);
    choose(t, "TemperatureUnit", 1);
    // Converted to the shortest text: 647.5 K is 374.35 °C and 650 K is 376.85 °C. The pressure
    // cell is unchanged.
    QCOMPARE(entryText(t, "From"), QStringLiteral("374.35"));
    QCOMPARE(entryText(t, "To"), QStringLiteral("376.85"));
    QCOMPARE(t->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("temperature\n\u02DAC"));
    QCOMPARE(t->model()->fullText(5, 0), QStringLiteral("376.85"));
    QCOMPARE(t->model()->fullText(5, 1), pressureK);
    QVERIFY(columnItem(t, QStringLiteral("temperature (\u02DAC)")));
    // The note reads 21.5 MPa, the isobar's fixed value, which this test never typed.
    QVERIFY(labelText(t, "TableNote").startsWith(QStringLiteral("isobar at 21.5 MPa: 6 rows")));
    choose(t, "PressureUnit", 1);
    QCOMPARE(entryText(t, "Fixed"), QStringLiteral("215"));
    QVERIFY(labelText(t, "TableNote").startsWith(QStringLiteral("isobar at 215 bar: 6 rows")));
    // Unticking a column after the switch unticks that column, not another.
    columnItem(t, QStringLiteral("pressure (bar)"))->setCheckState(Qt::Unchecked);
    QCOMPARE(t->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith("pressure"), false);
    choose(t, "TemperatureUnit", 0);
    // Converting back gives the typed 647.5 again, and the isotherm's stored entries were
    // converted and restored as well.
    QCOMPARE(entryText(t, "From"), QStringLiteral("647.5"));
    choose(t, "Path", 0);  // the isotherm's entries followed the unit too
    QCOMPARE(entryText(t, "Fixed"), QStringLiteral("650"));
  }

  // Closing the window while its rows are computed cancels them and closes it.
  void closingDuringTheComputationCancelsAndCloses() {
    // A QPointer lets the test see the window's deletion after close.
    QPointer<TablesWindow> t = open();
    choose(t, "Path", 0);
    choose(t, "Spacing", 0);
    control<QRadioButton>(t, "ByPoints")->setChecked(true);
    type(t, "Points", QStringLiteral("1000000"));
    // The timer fires 900 ms into the million-row computation; click returns only when that
    // computation stops, so the elapsed time shows that closing cancelled it.
    QTimer::singleShot(900, t, [t] { t->close(); });
    QElapsedTimer clock;
    clock.start();
    click(t, "calculate");
    QVERIFY2(clock.elapsed() < 20000, "the computation ran on");
    // Flushing the deferred deletes is what makes the closed window's pointer become null and its
    // shared instance disappear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(t.isNull());
    QVERIFY(!Form::sharedInstance<TablesWindow>());
  }
};

QTEST_MAIN(TablesWindowTest)
#include "TablesWindowTest.moc"
