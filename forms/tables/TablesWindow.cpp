/*
 * A window for computing property tables: the user picks a path (isotherm, isobar, isochore or
 * coexistence curve), a fixed value, a range, a spacing and units, and the rows are computed into
 * a PropertyTableModel shown in a table view. Typed entries are kept per entry key (see entryKey)
 * in entries_ and converted whenever a unit changes, so switching path or unit keeps what was
 * typed. calculate_Action reads the controls into a Request, showTable plans it and computeRows
 * hands the rows to the model in blocks under a progress dialog, while busy_ turns the other
 * actions away. The column list beside the table chooses which columns the model shows and in what
 * order; fillColumnChoices, listColumns and columnsChanged keep the list, the plot choices and
 * model_->shown() in step. Copy, CSV export and plot read the rows back from the model.
 */
#include "forms/tables/TablesWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "core/io/AtomicFile.h"
#include "core/text/NumberText.h"
#include "core/text/TableText.h"
#include "core/text/TableWriter.h"
#include "core/text/UnitText.h"
#include "forms/kit/Controls.h"
#include "forms/kit/CopyTable.h"
#include "forms/kit/Display.h"
#include "forms/kit/WorkProgress.h"

using namespace Form;
using PropertyTable::Cell;
using PropertyTable::CellKind;
using PropertyTable::Column;
using PropertyTable::Quantity;

namespace {

// Rows handed to the model at once while a table is computed.
constexpr std::size_t Block = 4096;
// The most rows Copy puts on the clipboard; more go to a file by the CSV export.
constexpr std::size_t CopyRowLimit = 100'000;

// The unit label of a dimension in the given units; FixedUnit and RangeUnit show it beside their
// entries.
QString unitText(Units::Dimension d, const Units::Choice& u) { return qString(Units::labelText(d, u)); }

// The columns that hold numbers, which a plot can take.
bool plottable(Quantity q) { return q != Quantity::Phase && q != Quantity::InRange && q != Quantity::Kind; }

// The controls of the window's rows, each added to its row in the layout's
// font: a caption, an entry of at least width points, a choice of items.
QLabel* caption(QWidget* parent, QBoxLayout* row, const QString& text, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  // Only captions looked up later get a name; updateCaptions finds "VaryCaption" by it with
  // findChild.
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->setFont(Form::font(14));
  row->addWidget(l);
  return l;
}

QLineEdit* field(QWidget* parent, QBoxLayout* row, const char* name, const QString& text, int width) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFont(Form::font(14));
  // The entry grows with the row (stretch 1), but only between width and twice width.
  e->setMinimumWidth(width);
  e->setMaximumWidth(2 * width);
  row->addWidget(e, 1);
  return e;
}

QComboBox* choice(QWidget* parent, QBoxLayout* row, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setFont(Form::font(14));
  // The item order matters: chosenUnits, entryKey, readRequest and updateCaptions read these boxes
  // by currentIndex and cast it to enums or keys.
  c->addItems(items);
  row->addWidget(c);
  return c;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text) {
  // Not placed in a row here; each caller adds the button to its row itself.
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(Form::font(14));
  return b;
}

}  // namespace

TablesWindow::TablesWindow(QWidget* parent)
    : FormWindow(QStringLiteral("Property Tables"), QSize(1180, 720), Sizing::Resizable, parent) {
  setObjectName(QStringLiteral("TablesWindow"));
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(12, 10, 12, 10);
  buildRequestRow(layout);
  buildRangeRow(layout);
  buildTable(layout);
  buildPlotRow(layout);
  // Controls are connected only after every row is built, since the slots reach into all of them.
  connectControls();

  Path->setCurrentIndex(1);  // an isobar, ready to calculate
  // shownUnits_ is the unit set the entries are written in; unitsChanged converts the entries from
  // it.
  shownUnits_ = chosenUnits();
  shownKey_ = entryKey();
  // Filling the entries with the isobar's defaults (key 2) converted into the chosen units.
  showEntries(defaultEntries(shownKey_, shownUnits_));
  updateCaptions();
  fillColumnChoices();
}

// The path, what varies along an isotherm, the fixed value and the units.
void TablesWindow::buildRequestRow(QBoxLayout* layout) {
  QWidget* w = content();
  auto* row = new QHBoxLayout;
  caption(w, row, QStringLiteral("path"));
  // The items are cast to PropertyTable::Path by their index, so their order has to match that
  // enum.
  Path = choice(w, row, "Path",
                {QStringLiteral("isotherm"), QStringLiteral("isobar"), QStringLiteral("isochore"),
                 QStringLiteral("coexistence curve")});
  row->addSpacing(10);
  caption(w, row, QStringLiteral("varying"), "VaryCaption");
  // Index 1 (pressure) is what entryKey, updateCaptions, readRequest and fillColumnChoices test
  // for.
  Vary = choice(w, row, "Vary", {QStringLiteral("density"), QStringLiteral("pressure")});
  row->addSpacing(10);
  FixedCaption = caption(w, row, QString(), "FixedCaption");
  // Index 1 (density) gives entry key 4 and sets fixedIsDensity in readRequest; index 0 gives key
  // 3.
  FixedQuantity = choice(w, row, "FixedQuantity", {QStringLiteral("molar volume"), QStringLiteral("density")});
  // The initial texts of Fixed, From and To match the isobar's row of defaultEntries.
  Fixed = field(w, row, "Fixed", QStringLiteral("21.5"), 90);
  FixedUnit = caption(w, row, QString(), "FixedUnit");
  row->addSpacing(20);
  caption(w, row, QStringLiteral("units"));
  // In the order of Units::Temperature: the equation's scale, then ITS-90,
  // then reduced by the critical value; so the pressure and the density.
  TemperatureUnit = choice(w, row, "TemperatureUnit",
                           {QStringLiteral("K"), QStringLiteral("\u02DAC"), QStringLiteral("K (ITS-90)"),
                            QStringLiteral("\u02DAC (ITS-90)"), QStringLiteral("T/Tc")});
  // Likewise chosenUnits casts the indices of PressureUnit, DensityUnit, VolumeUnit and EnergyUnit
  // to Units::Pressure, Units::Density, Units::MolarVolume and Units::Energy, so each list follows
  // its enum's order.
  PressureUnit = choice(w, row, "PressureUnit",
                        {QStringLiteral("MPa"), QStringLiteral("bar"), QStringLiteral("kPa"), QStringLiteral("P/Pc")});
  DensityUnit = choice(w, row, "DensityUnit",
                       {QStringLiteral("kg/m\u00B3"), QStringLiteral("mol/L"), QStringLiteral("g/cm\u00B3"),
                        QStringLiteral("\u03C1/\u03C1c")});
  VolumeUnit = choice(w, row, "VolumeUnit", {QStringLiteral("cm\u00B3/mol"), QStringLiteral("m\u00B3/kg")});
  EnergyUnit =
      choice(w, row, "EnergyUnit", {QStringLiteral("J/mol"), QStringLiteral("kJ/mol"), QStringLiteral("kJ/kg")});
  row->addStretch(1);
  layout->addLayout(row);
}

// The range of the varied quantity, by step or by points, its spacing, and "calculate".
void TablesWindow::buildRangeRow(QBoxLayout* layout) {
  QWidget* w = content();
  auto* row = new QHBoxLayout;
  RangeCaption = caption(w, row, QString(), "RangeCaption");
  From = field(w, row, "From", QStringLiteral("640"), 80);
  caption(w, row, QStringLiteral("to"));
  To = field(w, row, "To", QStringLiteral("660"), 80);
  RangeUnit = caption(w, row, QString(), "RangeUnit");
  row->addSpacing(14);
  ByStep = new QRadioButton(QStringLiteral("step"), w);
  ByStep->setObjectName(QStringLiteral("ByStep"));
  ByStep->setFont(Form::font(14));
  row->addWidget(ByStep);
  Step = field(w, row, "Step", QStringLiteral("1"), 60);
  ByPoints = new QRadioButton(QStringLiteral("points"), w);
  ByPoints->setObjectName(QStringLiteral("ByPoints"));
  ByPoints->setFont(Form::font(14));
  // Points mode is the default; connectControls disables Step for it.
  ByPoints->setChecked(true);
  row->addWidget(ByPoints);
  Points = field(w, row, "Points", QStringLiteral("41"), 60);
  row->addSpacing(14);
  caption(w, row, QStringLiteral("spacing"));
  Spacing = choice(w, row, "Spacing", {QStringLiteral("linear"), QStringLiteral("critical")});
  // Index 1 is read as Spacing::Critical by readRequest.
  Spacing->setCurrentIndex(1);
  row->addSpacing(14);
  // connectControls makes this the window's default button.
  calculate = pushButton(w, "calculate", QStringLiteral("calculate"));
  row->addWidget(calculate);
  layout->addLayout(row);
}

// The list of columns to tick and order beside the table.
void TablesWindow::buildTable(QBoxLayout* layout) {
  QWidget* w = content();
  auto* splitter = new QSplitter(Qt::Horizontal, w);
  ColumnList = new QListWidget(splitter);
  ColumnList->setObjectName(QStringLiteral("ColumnList"));
  ColumnList->setFont(Form::font(12));
  // Dragging an item emits rowsMoved on the list's model, which connectControls ties to
  // columnsChanged.
  ColumnList->setDragDropMode(QAbstractItemView::InternalMove);
  ColumnList->setToolTip(QStringLiteral("Tick the columns to show; drag them into the order you want"));
  model_ = new PropertyTableModel(this);
  // The CopyTable calls copySelection for its copy action.
  TableView = new CopyTable(splitter, [this] { copySelection(); });
  TableView->setObjectName(QStringLiteral("TableView"));
  TableView->setModel(model_);
  TableView->setFont(Form::font(12));
  TableView->horizontalHeader()->setFont(Form::font(12));
  TableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row has a fixed height of one font line plus 6, so the header does not have to measure
  // each row of a long table.
  TableView->verticalHeader()->setDefaultSectionSize(TableView->fontMetrics().height() + 6);
  TableView->horizontalHeader()->setDefaultSectionSize(118);
  TableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Every caption whole: a column is as wide as the longest line of its heading.
  const auto fitColumns = [this] {
    const QFontMetrics metrics(TableView->horizontalHeader()->font());
    for (int c = 0; c < model_->columnCount(); ++c) {
      int width = 118;
      for (const QString& line : model_->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line) + 18);
      TableView->horizontalHeader()->resizeSection(c, width);
    }
  };
  // Columns are fitted again on each modelReset of the model, when the titles may have changed.
  connect(model_, &QAbstractItemModel::modelReset, this, fitColumns);
  splitter->addWidget(ColumnList);
  splitter->addWidget(TableView);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 940});
  layout->addWidget(splitter, 1);
}

// The note on the table, the two columns to plot, "plot" and "export CSV".
void TablesWindow::buildPlotRow(QBoxLayout* layout) {
  QWidget* w = content();
  auto* row = new QHBoxLayout;
  TableNote = label(w, "TableNote", QString(), QRect(), 14);
  row->addWidget(TableNote, 1);
  caption(w, row, QStringLiteral("plot"));
  // Both plot choices start empty; fillColumnChoices fills them with the path's numeric columns.
  PlotY = choice(w, row, "PlotY", {});
  caption(w, row, QStringLiteral("against"));
  PlotX = choice(w, row, "PlotX", {});
  for (QComboBox* c : {PlotX, PlotY}) c->setMinimumWidth(200);
  Plot = pushButton(w, "Plot", QStringLiteral("plot"));
  // Not auto-default, so neither button becomes the default button when it has focus; calculate
  // stays the default.
  Plot->setAutoDefault(false);
  row->addWidget(Plot);
  row->addSpacing(14);
  Export = pushButton(w, "Export", QStringLiteral("export CSV"));
  Export->setAutoDefault(false);
  row->addWidget(Export);
  layout->addLayout(row);
}

void TablesWindow::connectControls() {
  setDefaultButton(calculate);
  connect(calculate, &QPushButton::clicked, this, &TablesWindow::calculate_Action);
  connect(Export, &QPushButton::clicked, this, &TablesWindow::Export_Action);
  connect(Plot, &QPushButton::clicked, this, &TablesWindow::Plot_Action);
  connect(Path, &QComboBox::currentIndexChanged, this, &TablesWindow::Path_Change);
  // The order of these connections is the order of the calls: the entries are swapped for the new
  // key before the captions are updated.
  for (QComboBox* c : {Vary, FixedQuantity}) {
    connect(c, &QComboBox::currentIndexChanged, this, &TablesWindow::entriesChanged);
    connect(c, &QComboBox::currentIndexChanged, this, &TablesWindow::updateCaptions);
  }
  for (QComboBox* c : {TemperatureUnit, PressureUnit, DensityUnit, VolumeUnit, EnergyUnit}) {
    connect(c, &QComboBox::currentIndexChanged, this, &TablesWindow::unitsChanged);
    connect(c, &QComboBox::currentIndexChanged, this, &TablesWindow::updateCaptions);
  }
  // itemChanged fires when a tick is set or cleared; listColumns blocks it while it rebuilds the
  // list.
  connect(ColumnList, &QListWidget::itemChanged, this, &TablesWindow::columnsChanged);
  connect(ColumnList->model(), &QAbstractItemModel::rowsMoved, this, &TablesWindow::columnsChanged);
  // The two radio buttons are exclusive, so a toggle of ByStep also covers ByPoints, and only its
  // toggled signal is connected.
  const auto byStep = [this] {
    Step->setEnabled(ByStep->isChecked());
    Points->setEnabled(ByPoints->isChecked());
  };
  connect(ByStep, &QRadioButton::toggled, this, byStep);
  // Run once so the initial state (points chosen) disables Step.
  byStep();
}

Units::Choice TablesWindow::chosenUnits() const {
  Units::Choice u;
  u.temperature = static_cast<Units::Temperature>(TemperatureUnit->currentIndex());
  u.pressure = static_cast<Units::Pressure>(PressureUnit->currentIndex());
  u.density = static_cast<Units::Density>(DensityUnit->currentIndex());
  u.volume = static_cast<Units::MolarVolume>(VolumeUnit->currentIndex());
  u.energy = static_cast<Units::Energy>(EnergyUnit->currentIndex());
  // The energy zero comes from the shared Display settings, not from a control of this window.
  u.reference = Form::Display::instance().reference();
  return u;
}

void TablesWindow::Path_Change() {
  entriesChanged();
  updateCaptions();
}

namespace {

// What the entries of a path measure: [fixed, varied]; the coexistence curve fixes nothing.
std::pair<Units::Dimension, Units::Dimension> entryDimensions(int key) {
  using D = Units::Dimension;
  switch (key) {
    case 0:
      return {D::Temperature, D::Density};
    case 1:
      return {D::Temperature, D::Pressure};
    case 2:
      return {D::Pressure, D::Temperature};
    case 3:
      return {D::MolarVolume, D::Temperature};
    case 4:
      return {D::Density, D::Temperature};
    default:
      return {D::None, D::Temperature};
  }
}

// An entry converted from one unit to another (a step as a difference): the
// shortest text that converts back to what was typed (374.35, not
// 374.35000000000002); a text that is not a number stays as it is.
QString convertedEntry(const QString& text, Units::Dimension d, const Units::Choice& from, const Units::Choice& to,
                       bool difference) {
  const std::optional<double> typed = NumberText::parse(text.toStdString());
  // Text that does not parse, and an entry without a dimension, come back unchanged, so a half
  // typed entry survives a unit change.
  if (!typed || d == Units::Dimension::None) return text;
  const auto convert = [&](double x, const Units::Choice& a, const Units::Choice& b) {
    const double value = Units::fromCore(d, Units::toCore(d, x, a), b);
    // For a step the converted zero is subtracted so an offset cancels: with ˚C against K, a step
    // of 1 stays 1 instead of turning into about -272.
    return difference ? value - Units::fromCore(d, Units::toCore(d, 0.0, a), b) : value;
  };
  const double value = convert(*typed, from, to);
  if (!std::isfinite(value)) return text;
  // The fewest significant digits that convert back to the typed value within a relative 1e-14
  // win. Example: 21.5 MPa shown in bar gives 200 (back 20) at one digit, 220 (back 22) at two,
  // then 215 (back 21.5) at three, so "215" is returned. A typed 0 allows no error at all.
  for (int digits = 1; digits < 17; ++digits) {
    const std::optional<double> shortest = NumberText::parse(NumberText::readable(value, digits));
    if (shortest && std::fabs(convert(*shortest, to, from) - *typed) <= 1e-14 * std::fabs(*typed)) {
      return QString::fromStdString(NumberText::format(*shortest));
    }
  }
  // No digit count from 1 to 16 converted back closely enough: the value is written in full.
  return QString::fromStdString(NumberText::format(value));
}

}  // namespace

// The keys are 0 for an isotherm varying density, 1 for one varying pressure, 2 for an isobar, 3
// for an isochore of a molar volume, 4 for one of a density and 5 for the coexistence curve and
// any other path; they index the defaults table and entries_.
int TablesWindow::entryKey() const {
  switch (static_cast<PropertyTable::Path>(Path->currentIndex())) {
    case PropertyTable::Path::Isotherm:
      return Vary->currentIndex() == 1 ? 1 : 0;
    case PropertyTable::Path::Isobar:
      return 2;
    case PropertyTable::Path::Isochore:
      return FixedQuantity->currentIndex() == 1 ? 4 : 3;
    case PropertyTable::Path::Saturation:
    case PropertyTable::Path::Isenthalp:  // paths the window does not offer
    case PropertyTable::Path::Isentrope:
      break;
  }
  return 5;
}

TablesWindow::Entries TablesWindow::shownEntries() const {
  // In the order of Entries: fixed, from, to, step, points.
  return {Fixed->text(), From->text(), To->text(), Step->text(), Points->text()};
}

void TablesWindow::showEntries(const Entries& e) {
  Fixed->setText(e.fixed);
  From->setText(e.from);
  To->setText(e.to);
  Step->setText(e.step);
  Points->setText(e.points);
}

// key must lie from 0 to 5, the six rows of the defaults table; the result is written in units.
TablesWindow::Entries TablesWindow::defaultEntries(int key, const Units::Choice& units) const {
  // In the core's units: a fixed value near the critical point, and the
  // equation's range of the varied quantity (along the coexistence curve up
  // to its end at the critical temperature).
  struct Default {
    double fixed, from, to, step;
  };
  static constexpr Default defaults[] = {
      {650.0, 200.0, 420.0, 5.0},                                  // isotherm, density varies
      {650.0, 21.0, 40.0, 0.5},                                    // isotherm, pressure varies
      {21.5, 640.0, 660.0, 1.0},                                   // isobar
      {55.0, 640.0, 660.0, 1.0},                                   // isochore of a molar volume
      {322.0, 640.0, 660.0, 1.0},                                  // isochore of a density
      {0.0, 643.0, Globals::Constants::CriticalTemperature, 0.1},  // the coexistence curve
  };
  // defaults is indexed by key directly, so the rows follow the order of entryKey's keys.
  const Default& d = defaults[key];
  const auto [fixed, varied] = entryDimensions(key);
  const Units::Choice core;
  // The numbers are written with 17 digits so convertedEntry parses back the same double; the step
  // is converted as a difference, and the count of points stays 41 in every unit.
  return {key == 5 ? QString() : convertedEntry(QString::number(d.fixed, 'g', 17), fixed, core, units, false),
          convertedEntry(QString::number(d.from, 'g', 17), varied, core, units, false),
          convertedEntry(QString::number(d.to, 'g', 17), varied, core, units, false),
          convertedEntry(QString::number(d.step, 'g', 17), varied, core, units, true), QStringLiteral("41")};
}

void TablesWindow::entriesChanged() {
  // Nothing happens while the key stays the same, as when Path_Change follows a change that leaves
  // it.
  const int key = entryKey();
  if (key == shownKey_) return;
  // A negative shownKey_ means no entries have been shown yet, so there is nothing to save.
  if (shownKey_ >= 0) entries_[shownKey_] = shownEntries();
  // take removes the saved set, so the key shown is never also stored in entries_; unitsChanged
  // relies on that to convert each set once.
  showEntries(entries_.contains(key) ? entries_.take(key) : defaultEntries(key, shownUnits_));
  shownKey_ = key;
}

void TablesWindow::unitsChanged() {
  // Every set of entries is converted from shownUnits_, the units they are written in, before
  // shownUnits_ takes the new choice.
  const Units::Choice units = chosenUnits();
  const auto convert = [&](int key, Entries& e) {
    const auto [fixed, varied] = entryDimensions(key);
    e.fixed = convertedEntry(e.fixed, fixed, shownUnits_, units, false);
    e.from = convertedEntry(e.from, varied, shownUnits_, units, false);
    e.to = convertedEntry(e.to, varied, shownUnits_, units, false);
    e.step = convertedEntry(e.step, varied, shownUnits_, units, true);
  };
  Entries shown = shownEntries();
  convert(shownKey_, shown);
  showEntries(shown);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) convert(it.key(), it.value());
  shownUnits_ = units;
  // The rows still being computed are left alone; showTable compares the request's units with
  // shownUnits_ once they are done.
  if (busy_) return;  // the rows being computed are converted when they are done
  // The table shown, and its name and column titles, in the new units.
  model_->setUnits(units);
  if (tableRequest_) {
    PropertyTable::Request& r = *tableRequest_;
    const Units::Dimension fixedDimension = PropertyTable::dimension(PropertyTable::fixedQuantity(r));
    // The fixed value passes through the core's unit so the table's name states it in the new
    // units.
    r.fixed = Units::fromCore(fixedDimension, Units::toCore(fixedDimension, r.fixed, r.units), units);
    r.units = units;
    tableName_ = QString::fromStdString(PropertyTable::tableName(r, Form::Display::instance().digits()));
    // Only a note that reports the row count is renamed: the part from the first ": " onward
    // (count and remarks) is kept and the new name put before it; error notes stay as they are.
    if (!TableNote->text().isEmpty() && TableNote->text().contains(QStringLiteral(" rows")))
      showNote(tableName_ + TableNote->text().mid(TableNote->text().indexOf(QStringLiteral(": "))));
  }
  // The column list and the plot choices take their titles from the model, now in the new units.
  fillColumnChoices();
}

void TablesWindow::updateCaptions() {
  const auto path = static_cast<PropertyTable::Path>(Path->currentIndex());
  const Units::Choice u = chosenUnits();
  const bool isotherm = path == PropertyTable::Path::Isotherm;
  findChild<QLabel*>(QStringLiteral("VaryCaption"))->setVisible(isotherm);
  Vary->setVisible(isotherm);
  FixedQuantity->setVisible(path == PropertyTable::Path::Isochore);
  const bool fixed = path != PropertyTable::Path::Saturation;
  // An isochore names its fixed quantity by the FixedQuantity box, so the caption is hidden there;
  // the coexistence curve has no fixed entry at all.
  FixedCaption->setVisible(fixed && path != PropertyTable::Path::Isochore);
  Fixed->setVisible(fixed);
  FixedUnit->setVisible(fixed);
  // Temperature stays the fixed dimension of an isotherm and the varied one of every path but the
  // isotherm.
  Units::Dimension fixedDimension = Units::Dimension::Temperature;
  Units::Dimension varied = Units::Dimension::Temperature;
  switch (path) {
    case PropertyTable::Path::Isotherm:
      FixedCaption->setText(QStringLiteral("temperature"));
      varied = Vary->currentIndex() == 1 ? Units::Dimension::Pressure : Units::Dimension::Density;
      break;
    case PropertyTable::Path::Isobar:
      FixedCaption->setText(QStringLiteral("pressure"));
      fixedDimension = Units::Dimension::Pressure;
      break;
    case PropertyTable::Path::Isochore:
      fixedDimension = FixedQuantity->currentIndex() == 1 ? Units::Dimension::Density : Units::Dimension::MolarVolume;
      break;
    case PropertyTable::Path::Saturation:
    case PropertyTable::Path::Isenthalp:  // not offered by the window
    case PropertyTable::Path::Isentrope:
      break;
  }
  // Set for the coexistence curve too, where the label is hidden.
  FixedUnit->setText(unitText(fixedDimension, u));
  RangeCaption->setText(varied == Units::Dimension::Temperature ? QStringLiteral("temperature from")
                        : varied == Units::Dimension::Pressure  ? QStringLiteral("pressure from")
                                                                : QStringLiteral("density from"));
  RangeUnit->setText(unitText(varied, u));
}

void TablesWindow::showNote(const QString& text) { TableNote->setText(text); }

// Returns false, with a note naming every entry that did not parse, and leaves r partly filled;
// r.fixed is left as it was for the coexistence curve.
bool TablesWindow::readRequest(PropertyTable::Request& r) {
  r.path = static_cast<PropertyTable::Path>(Path->currentIndex());
  r.varyPressure = r.path == PropertyTable::Path::Isotherm && Vary->currentIndex() == 1;
  r.fixedIsDensity = r.path == PropertyTable::Path::Isochore && FixedQuantity->currentIndex() == 1;
  r.spacing = Spacing->currentIndex() == 1 ? PropertyTable::Spacing::Critical : PropertyTable::Spacing::Linear;
  r.units = chosenUnits();
  QStringList bad;
  const auto read = [&](QLineEdit* e, const QString& name, double& into) {
    if (const auto v = NumberText::parse(e->text().toStdString()))
      into = *v;
    else
      bad << name;
  };
  using PropertyTable::Field;
  if (r.path != PropertyTable::Path::Saturation) read(Fixed, entryName(Field::Fixed, r.path), r.fixed);
  read(From, entryName(Field::From, r.path), r.from);
  read(To, entryName(Field::To, r.path), r.to);
  if (ByStep->isChecked()) {
    read(Step, entryName(Field::Step, r.path), r.step);
    // points of 0 tells the request that the range goes by step.
    r.points = 0;
  } else {
    double points = 0.0;
    read(Points, entryName(Field::Points, r.path), points);
    // The whole number check runs only when every entry parsed; a count such as 0, 2.5 or NaN
    // fails it.
    if (bad.isEmpty() && !(points >= 1.0 && points == std::floor(points) && points <= 9007199254740992.0))
      bad << QStringLiteral("points (a whole number of at least 1)");
    // A count that passed the check fits std::uint64_t without loss.
    r.points = bad.isEmpty() ? static_cast<std::uint64_t>(points) : 0;
  }
  if (!bad.isEmpty()) {
    showNote(QStringLiteral("not a number: ") + bad.join(QStringLiteral(", ")));
    return false;
  }
  return true;
}

QString TablesWindow::entryName(PropertyTable::Field field, PropertyTable::Path path) const {
  switch (field) {
    case PropertyTable::Field::Fixed:
      // The names used in notes: "molar volume" or "density" from the isochore's box, otherwise
      // the caption "temperature" or "pressure".
      return path == PropertyTable::Path::Isochore ? FixedQuantity->currentText() : FixedCaption->text();
    case PropertyTable::Field::From:
      return QStringLiteral("from");
    case PropertyTable::Field::To:
      return QStringLiteral("to");
    case PropertyTable::Field::Step:
      return QStringLiteral("step");
    case PropertyTable::Field::Points:
      break;
  }
  return QStringLiteral("points");
}

// Returns false when the progress dialog was cancelled or the window asked to close; the rows
// computed until then stay in the model.
bool TablesWindow::computeRows(const PropertyTable::Plan& plan) {
  WorkProgress progress(this, "TableProgress", QStringLiteral("Computing the table\u2026"),
                        static_cast<double>(plan.rows()));
  std::vector<PropertyTable::Row> block;
  block.reserve(Block);
  std::uint64_t rows = 0;
  bool cancelled = false;
  PropertyTable::generate(plan, [&](const PropertyTable::Row& row) {
    block.push_back(row);
    ++rows;
    // Rows go to the model in blocks of Block: 10000 rows are appended as 4096, 4096 and, after
    // the loop, 1808.
    if (block.size() == Block) {
      model_->append(block);
      block.clear();
    }
    if (!progress.tick(rows) || closeWhenDone_) {
      cancelled = true;
      // Returning false stops generate before the next row.
      return false;
    }
    return true;
  });
  // The last, partial block, which may be empty.
  model_->append(block);
  return !cancelled;
}

QString TablesWindow::tableNote(const PropertyTable::Plan& plan, bool cancelled) const {
  std::uint64_t unsolved = 0;
  // A row counts once however many of its cells have no solution.
  for (int i = 0; i < static_cast<int>(model_->rows()); ++i)
    for (std::size_t c = 0; c < PropertyTable::columns(plan.request.path).size(); ++c)
      if (model_->cell(i, c).kind == CellKind::NoSolution) {
        ++unsolved;
        break;
      }
  QString note = tableName_ + QStringLiteral(": ") + QString::number(model_->rows()) + QStringLiteral(" rows");
  std::size_t onCurve = 0;
  for (const PropertyTable::Crossing& c : plan.crossings) onCurve += c.kind == PropertyTable::RowKind::Crossing ? 1 : 0;
  if (onCurve > 0)
    note += QStringLiteral(", ") + QString::number(onCurve) + QStringLiteral(" on the coexistence curve (shaded)");
  // Every crossing that is not on the coexistence curve is reported as the one row at the maximum
  // of Cp.
  if (onCurve < plan.crossings.size()) note += QStringLiteral(", 1 at the maximum of Cp (shaded blue)");
  if (unsolved > 0) note += QStringLiteral(", ") + QString::number(unsolved) + QStringLiteral(" with no solution");
  if (cancelled) note += QStringLiteral(" (cancelled)");
  return note;
}

void TablesWindow::calculate_Action() {
  // Nothing starts while a table is being computed.
  if (busy_) return;
  PropertyTable::Request request;
  if (!readRequest(request)) return;
  showTable(request);
}

// The table shown is computed again from the new zero: no number of it may
// stand counted from the other.
void TablesWindow::referenceChanged() {
  // Nothing happens while rows are computed or when no table is shown.
  if (busy_ || model_->rows() == 0) return;
  PropertyTable::Request request = shownRequest_;
  request.units.reference = Form::Display::instance().reference();
  showTable(request);
}

void TablesWindow::showTable(const PropertyTable::Request& request) {
  // plan caps the rows at PropertyTable::WindowRowLimit and returns either a Plan or a Refusal
  // that names the entry at fault.
  auto result = PropertyTable::plan(request, PropertyTable::WindowRowLimit);
  if (const auto* refusal = std::get_if<PropertyTable::Refusal>(&result)) {
    showNote(entryName(refusal->field, request.path) + QStringLiteral(": ") +
             QString::fromStdString(PropertyTable::reasonText(*refusal)));
    return;
  }
  const PropertyTable::Plan plan = std::get<PropertyTable::Plan>(result);
  // shownRequest_ keeps the request as asked, for referenceChanged; tableRequest_ below holds it
  // as the rows are finally shown.
  shownRequest_ = request;
  busy_ = true;
  // The model is reset first, so fillColumnChoices reads the new path; the list is rebuilt before
  // computing only when the path changed.
  const bool samePath = model_->path() == request.path;
  model_->reset(request.path, request.units);
  if (!samePath) fillColumnChoices();
  const bool cancelled = !computeRows(plan);
  // busy_ is cleared before close so closeEvent lets the window go.
  busy_ = false;
  tableRequest_ = request;
  if (closeWhenDone_) {
    // The window was closed while the rows were computed: the work is
    // cancelled and the window goes as asked.
    close();
    return;
  }
  // A unit chosen meanwhile: the rows follow it.
  if (request.units.temperature != shownUnits_.temperature || request.units.pressure != shownUnits_.pressure ||
      request.units.density != shownUnits_.density || request.units.volume != shownUnits_.volume ||
      request.units.energy != shownUnits_.energy) {
    model_->setUnits(shownUnits_);
    tableRequest_->units = shownUnits_;
    const Units::Dimension d = PropertyTable::dimension(PropertyTable::fixedQuantity(request));
    // The fixed value passes through the core's unit into the units now shown, so the table's name
    // matches the rows.
    tableRequest_->fixed = Units::fromCore(d, Units::toCore(d, request.fixed, request.units), shownUnits_);
  }

  // The name of the table, as the plot's legend and the export's file show it.
  tableName_ = QString::fromStdString(PropertyTable::tableName(*tableRequest_, Form::Display::instance().digits()));
  fillColumnChoices();  // the titles in the table's units
  showNote(tableNote(plan, cancelled));
}

void TablesWindow::fillColumnChoices() {
  // Each list item stores its path column (UserRole) and the path it was made for (UserRole + 1).
  const PropertyTable::Path path = model_->path();
  const std::vector<Column>& all = PropertyTable::columns(path);
  // Keep the order and the ticks of the same path's columns.
  std::vector<std::pair<std::size_t, bool>> order;
  std::set<std::size_t> listed;
  for (int i = 0; i < ColumnList->count(); ++i) {
    const QListWidgetItem* item = ColumnList->item(i);
    const auto column = static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong());
    if (item->data(Qt::UserRole + 1).toInt() != static_cast<int>(path) || column >= all.size()) continue;
    order.emplace_back(column, item->checkState() == Qt::Checked);
    listed.insert(column);
  }
  // No item of this path was listed, as after a change of path: every column of the path is
  // listed, ticked.
  if (order.empty())
    for (std::size_t i = 0; i < all.size(); ++i) order.emplace_back(i, true);
  listColumns(order);
  // The plot's choices: every column that holds numbers, in the path's order.
  const QVariant x = PlotX->currentData();
  const QVariant y = PlotY->currentData();
  // Signals are blocked while the boxes are refilled, so no selection change is sent for each
  // item.
  for (QComboBox* c : {PlotX, PlotY}) {
    const QSignalBlocker block(c);
    c->clear();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (plottable(all[i].quantity)) c->addItem(model_->title(i), static_cast<qulonglong>(i));
  }
  // The previous column when the box still holds it, else fallback, else the first item.
  const auto select = [](QComboBox* c, const QVariant& previous, std::size_t fallback) {
    int at = previous.isValid() ? c->findData(previous) : -1;
    if (at < 0) at = c->findData(static_cast<qulonglong>(fallback));
    c->setCurrentIndex(std::max(at, 0));
  };
  // By default the varied quantity across and the pressure (or the density) up.
  const auto indexOf = [&](Quantity q) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].quantity == q) return i;
    // A quantity missing from the path falls back to column 0.
    return std::size_t{0};
  };
  const bool pressureVaries = path == PropertyTable::Path::Isotherm && Vary->currentIndex() == 1;
  // Example: an isobar plots density against temperature; an isotherm varying density plots
  // pressure against density.
  const Quantity across = path != PropertyTable::Path::Isotherm ? Quantity::Temperature
                          : pressureVaries                      ? Quantity::Pressure
                                                                : Quantity::Density;
  const Quantity up = path == PropertyTable::Path::Isobar || pressureVaries ? Quantity::Density : Quantity::Pressure;
  // The previous selections are kept only when both are still offered; otherwise both go back to
  // the defaults.
  const bool samePath = x.isValid() && PlotX->findData(x) >= 0 && PlotY->findData(y) >= 0;
  select(PlotX, samePath ? x : QVariant(), indexOf(across));
  select(PlotY, samePath ? y : QVariant(), indexOf(up));
  // Passes the rebuilt list's ticks and order to the model.
  columnsChanged();
}

// Columns are named by their stem rather than by index, with the tick of each, in list order.
Form::FormWindow::ColumnChoice TablesWindow::columnChoice() const {
  const std::vector<Column>& all = PropertyTable::columns(model_->path());
  ColumnChoice choice;
  for (int i = 0; i < ColumnList->count(); ++i) {
    const QListWidgetItem* item = ColumnList->item(i);
    const auto column = static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong());
    if (column < all.size())
      choice.append({QString::fromStdString(PropertyTable::stem(all[column])), item->checkState() == Qt::Checked});
  }
  return choice;
}

void TablesWindow::applyColumnChoice(const ColumnChoice& choice) {
  const PropertyTable::Path path = model_->path();
  const std::vector<Column>& all = PropertyTable::columns(path);
  // The columns named, in their order, then the rest as they stand.
  std::vector<std::pair<std::size_t, bool>> order;
  std::set<std::size_t> listed;
  for (const auto& [name, ticked] : choice) {
    // A name is skipped when it has no column, when its column's stem is not exactly that name, or
    // when the column was already named.
    const std::optional<std::size_t> column = PropertyTable::columnIndex(path, model_->units(), name.toStdString());
    if (!column || PropertyTable::stem(all[*column]) != name.toStdString() || !listed.insert(*column).second) continue;
    order.emplace_back(*column, ticked);
  }
  // The columns the choice did not name follow in the list's order, with their ticks.
  for (int i = 0; i < ColumnList->count(); ++i) {
    const QListWidgetItem* item = ColumnList->item(i);
    const auto column = static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong());
    if (column < all.size() && listed.insert(column).second)
      order.emplace_back(column, item->checkState() == Qt::Checked);
  }
  listColumns(order);
  columnsChanged();
}

void TablesWindow::listColumns(const std::vector<std::pair<std::size_t, bool>>& order) {
  // Both the list and its model are blocked, so neither itemChanged nor rowsMoved reaches
  // columnsChanged while items are cleared and added; callers call it once afterwards.
  const QSignalBlocker block(ColumnList);
  const QSignalBlocker blockModel(ColumnList->model());
  ColumnList->clear();
  for (const auto& [column, checked] : order) {
    auto* item = new QListWidgetItem(model_->title(column), ColumnList);
    item->setData(Qt::UserRole, static_cast<qulonglong>(column));
    item->setData(Qt::UserRole + 1, static_cast<int>(model_->path()));
    // Items are not drop targets, so a drag moves an item between others rather than onto one.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TablesWindow::columnsChanged() {
  std::vector<std::size_t> shown;
  for (int i = 0; i < ColumnList->count(); ++i) {
    const QListWidgetItem* item = ColumnList->item(i);
    // The model's shown columns are the ticked items in list order.
    if (item->checkState() == Qt::Checked)
      shown.push_back(static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()));
  }
  // The model is told only of a real change.
  if (shown != model_->shown()) model_->setShown(std::move(shown));
}

bool TablesWindow::writeCsv(const std::function<bool(const std::string&)>& write) const {
  // The text is passed on in pieces of about 1 MiB, so a long table is not held whole before
  // writing.
  constexpr std::size_t Piece = 1 << 20;
  // The writer takes the columns' names from the path and the units.
  PropertyTable::Plan table;
  table.request.path = model_->path();
  table.request.units = model_->units();
  PropertyTable::TableWriter writer(table, model_->shown(), TextLayout::Format::Csv,
                                    PropertyTable::TableWriter::CsvStatus::Omitted);
  std::string csv;
  writer.begin(csv);
  for (int row = 0; row < static_cast<int>(model_->rows()); ++row) {
    writer.row(model_->row(row), csv);
    if (csv.size() >= Piece) {
      // The first failed write stops the export and returns false.
      if (!write(csv)) return false;
      csv.clear();
    }
  }
  writer.end(csv);
  return write(csv);
}

QString TablesWindow::csvText() const {
  std::string csv;
  // The whole table collected in one string.
  writeCsv([&](const std::string& piece) {
    csv += piece;
    return true;
  });
  return QString::fromStdString(csv);
}

bool TablesWindow::saveCsv(const QString& path) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AtomicFile file;
  // The file is committed only after every piece was written; the && stops at the first failure.
  const bool written = file.open(QFile::encodeName(path).toStdString()) &&
                       writeCsv([&](const std::string& piece) { return file.write(piece); }) && file.commit();
  // The wait cursor is restored before any message box appears.
  QApplication::restoreOverrideCursor();
  if (written) return true;
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                              QStringLiteral("The table could not be written to %1:\n%2")
                                  .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(file.error().c_str())),
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("ExportFailure"));
  // The box is shown without blocking and deletes itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  return false;
}

void TablesWindow::Export_Action() {
  if (busy_) return;
  if (model_->rows() == 0) {
    showNote(QStringLiteral("nothing to export: calculate a table first"));
    return;
  }
  QString name = tableName_;
  // The table's name becomes the suggested file name, with spaces as '-' and '/' as '_'.
  name.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save the table as CSV"),
                                                    QDir::current().filePath(name + QStringLiteral(".csv")),
                                                    QStringLiteral("CSV files (*.csv)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  if (saveCsv(path)) showNote(QStringLiteral("exported to ") + QDir::toNativeSeparators(path));
}

void TablesWindow::Plot_Action() {
  if (busy_) return;
  if (model_->rows() == 0) {
    showNote(QStringLiteral("nothing to plot: calculate a table first"));
    return;
  }
  // The plot choices hold path column indices, as the model's cell and title take them.
  const auto x = static_cast<std::size_t>(PlotX->currentData().toULongLong());
  const auto y = static_cast<std::size_t>(PlotY->currentData().toULongLong());
  Diagram::FreePlot plot;
  plot.name = tableName_;
  plot.xTitle = model_->title(x);
  plot.yTitle = model_->title(y);
  for (int row = 0; row < static_cast<int>(model_->rows()); ++row) {
    const Cell a = model_->cell(row, x);
    const Cell b = model_->cell(row, y);
    // A row is left out of the plot unless both its cells are finite numbers.
    if (a.kind != CellKind::Number || b.kind != CellKind::Number || !std::isfinite(a.number) ||
        !std::isfinite(b.number))
      continue;
    plot.points.emplace_back(a.number, b.number);
    // Rows on the coexistence curve are also listed as crossings, which the plot can mark.
    if (model_->rowKind(row) == PropertyTable::RowKind::Crossing) plot.crossings.emplace_back(a.number, b.number);
  }
  request(&TablesWindow::plotRequested, plot);
}

bool TablesWindow::canCopySelection() const {
  // Only with the table focused, so the copy action is the table's only then.
  return TableView->hasFocus() && TableView->selectionModel() && TableView->selectionModel()->hasSelection();
}

bool TablesWindow::copySelection() {
  // Returns false when nothing is selected; over the row limit it still returns true, after a
  // note.
  if (!TableView->selectionModel() || !TableView->selectionModel()->hasSelection()) return false;
  // The selection as ranges, not as single cells: selecting everything of a
  // million rows must not make tens of millions of objects.
  const QItemSelection selection = TableView->selectionModel()->selection();
  std::set<int> columns;
  // The columns are the union of every range's columns; the row spans are merged below.
  std::vector<std::pair<int, int>> spans;  // rows, first to last
  for (const QItemSelectionRange& range : selection) {
    for (int c = range.left(); c <= range.right(); ++c) columns.insert(c);
    spans.emplace_back(range.top(), range.bottom());
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> rows;
  for (const auto& span : spans) {
    // Spans that overlap or touch are merged: (0,4), (5,9) and (20,25) give (0,9) and (20,25), 16
    // rows.
    if (!rows.empty() && span.first <= rows.back().second + 1)
      rows.back().second = std::max(rows.back().second, span.second);
    else
      rows.push_back(span);
  }
  std::size_t count = 0;
  for (const auto& [first, last] : rows) count += static_cast<std::size_t>(last - first + 1);
  if (count > CopyRowLimit) {
    showNote(QStringLiteral("not copied: ") + QString::number(count) + QStringLiteral(" rows are more than ") +
             QString::number(CopyRowLimit) + QStringLiteral(" to copy; export them as CSV"));
    return true;
  }
  // The selected cells row by row, every digit, under the names of their columns.
  QStringList header;
  for (int c : columns)
    header << QString::fromStdString(PropertyTable::key(
        PropertyTable::columns(model_->path())[model_->shown()[static_cast<std::size_t>(c)]], model_->units()));
  QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (const auto& [first, last] : rows) {
    for (int row = first; row <= last; ++row) {
      bool firstCell = true;
      for (int c : columns) {
        if (!firstCell) text += QLatin1Char('\t');
        firstCell = false;
        // Cells of the grid that are not selected stay empty between their tabs, so the columns
        // stay aligned.
        if (selection.contains(model_->index(row, c)))
          text += model_->fullText(row, model_->shown()[static_cast<std::size_t>(c)]);
      }
      text += QLatin1Char('\n');
    }
  }
  QApplication::clipboard()->setText(text);
  return true;
}

// Only the number of digits shown changed, so the model redraws without computing again.
void TablesWindow::digitsChanged() { model_->refreshDigits(); }

void TablesWindow::closeEvent(QCloseEvent* e) {
  // Closing while the rows are computed cancels them; the window closes as
  // soon as the loop has stopped (it must not be pulled from under it).
  if (busy_) {
    // Closing is deferred: computeRows sees closeWhenDone_, stops, and showTable then calls close
    // again.
    closeWhenDone_ = true;
    e->ignore();
    return;
  }
  FormWindow::closeEvent(e);
}
