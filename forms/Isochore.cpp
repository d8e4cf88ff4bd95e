#include "forms/Isochore.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "core/eos/Evaluation.h"
#include "core/properties/IsochoreRows.h"
#include "core/properties/PhaseDiagram.h"
#include "core/properties/Shown.h"
#include "core/text/IsochoreExport.h"
#include "forms/IsochoreModel.h"
#include "forms/kit/Controls.h"
#include "forms/kit/CopyTable.h"
#include "forms/kit/Display.h"
#include "forms/kit/WorkProgress.h"

using namespace Form;

namespace {

const QString PutNumber = QStringLiteral("put number");

}  // namespace

Isochore::Isochore(QWidget* parent) : FormWindow(QStringLiteral("Isochore"), QSize(460, 435), Sizing::Fixed, parent) {
  QWidget* w = content();
  label(w, "MolarVolume", QStringLiteral("Molar Volume"), QRect(20, 20, 100, 25), 14);
  // The molar volume and the density are written with all the digits of the
  // shortest round-trip text (up to 19 characters): their labels reach 80
  // points further right than the classic layout's, and the units move with them.
  ResultV = label(w, "ResultV", QString(), QRect(135, 20, 150, 25), 14);
  StaticText7 = label(w, "StaticText7", QStringLiteral("cm3/mol"), QRect(300, 20, 65, 25), 14);
  label(w, "MolarVolume1", QStringLiteral("Density"), QRect(20, 50, 100, 25), 14);
  ResultV1 = label(w, "ResultV1", QString(), QRect(135, 50, 150, 25), 14);
  StaticText9 = label(w, "StaticText9", QStringLiteral("g/cm3"), QRect(297, 50, 65, 25), 14);
  label(w, "StaticText1", QStringLiteral("min. temperature"), QRect(20, 90, 110, 20), 12);
  minimum = entry(w, "minimum", QRect(150, 90, 80, 20), 12);
  label(w, "StaticText4", QStringLiteral("K"), QRect(240, 90, 25, 20), 12);
  label(w, "StaticText2", QStringLiteral("max. temperature"), QRect(20, 115, 110, 20), 12);
  maximum = entry(w, "maximum", QRect(150, 115, 80, 20), 12);
  label(w, "StaticText5", QStringLiteral("K"), QRect(240, 115, 25, 20), 12);
  label(w, "StaticText3", QStringLiteral("step size"), QRect(20, 140, 110, 20), 12);
  interval = entry(w, "interval", QRect(150, 140, 80, 20), 12);
  label(w, "StaticText6", QStringLiteral("degree"), QRect(240, 140, 45, 20), 12);
  calculate = button(w, "calculate", QStringLiteral("calculate"), QRect(20, 183, 100, 30), 18);

  model_ = new IsochoreModel(this);
  ListBox1 = new CopyTable(w, [this] { copySelection(); });
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(20, 228, 420, 150);
  ListBox1->setFont(Form::font(12));
  ListBox1->setModel(model_);
  ListBox1->setTextElideMode(Qt::ElideRight);
  ListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox1->setDragEnabled(false);
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setWordWrap(false);
  ListBox1->setCornerButtonEnabled(false);
  // Vertical lines between the columns only.
  ListBox1->setShowGrid(false);
  ListBox1->setStyleSheet(QStringLiteral("QTableView::item { border-right: 1px solid #c8c8c8; }"));
  ListBox1->verticalHeader()->hide();
  ListBox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ListBox1->verticalHeader()->setDefaultSectionSize(18);
  // Columns not resizable by the user. Temperature, pressure and theta take
  // the width their longest texts need; r, whose ten significant digits follow
  // leading zeros near the critical point, takes the rest, so no cell is cut.
  {
    const QFontMetrics metrics(Form::font(12));
    const auto widthOf = [&metrics](std::initializer_list<QString> texts) {
      int width = 0;
      for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
      return width + 12;  // the cell's margins and its dividing line
    };
    QHeaderView* header = ListBox1->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->resizeSection(0, widthOf({QStringLiteral("Temperature (\u02DAC)"), QStringLiteral("-273.15")}));
    header->resizeSection(1, widthOf({QStringLiteral("Pressure (MPa)"), QStringLiteral("22.04600000")}));
    header->resizeSection(3, widthOf({QStringLiteral("theta (angle)"), QStringLiteral("-0.09232520867")}));
  }
  ListBox1->horizontalHeader()->setSectionsMovable(false);
  ListBox1->horizontalHeader()->setHighlightSections(false);
  ListBox1->horizontalHeader()->setFont(Form::font(12));

  Export = button(w, "Export", QStringLiteral("export"), QRect(375, 390, 60, 25), 14);
  ExportedFile = label(w, "ExportedFile", QString(), QRect(20, 390, 345, 25), 12);
  ExportedFile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ExportedFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // In the free room right of "calculate", above "export".
  Plot = button(w, "Plot", QStringLiteral("plot"), QRect(375, 186, 60, 25), 14);

  setDefaultButton(calculate);
  setTabOrder(ListBox1, calculate);
  setTabOrder(calculate, minimum);
  setTabOrder(minimum, maximum);
  setTabOrder(maximum, interval);
  setTabOrder(interval, Plot);
  setTabOrder(Plot, Export);

  connect(calculate, &QPushButton::clicked, this, &Isochore::calculate_Action);
  connect(Export, &QPushButton::clicked, this, &Isochore::Export_Action);
  connect(Plot, &QPushButton::clicked, this, &Isochore::Plot_Action);
  connect(minimum, &QLineEdit::textChanged, this, &Isochore::minimum_TextChange);
  connect(maximum, &QLineEdit::textChanged, this, &Isochore::maximum_TextChange);
  connect(interval, &QLineEdit::textChanged, this, &Isochore::interval_TextChange);
  minimum->setFocus();
  // The activation-time texts are there from the start, also for a window
  // that is built but not yet shown.
  Event_Activate();
}

void Isochore::Event_Activate() {
  // While a table or an export is being computed the window is held by its
  // progress dialog; the loop keeps the V and the rows it started with.
  if (busy_) return;
  const double V = Globals::MolarVolumes[0];
  showNumber(ResultV, V);
  showNumber(ResultV1, GramsPerCm3TimesMolarVolume / V);
  StaticText7->setText(MolarVolumeUnit);
  StaticText9->setText(GramsPerCm3Unit);
  clearTable();
  model_->setHeadings({QStringLiteral("Temperature (\u02DAC)"), QStringLiteral("Pressure (MPa)"),
                       QStringLiteral("r (distance)"), QStringLiteral("theta (angle)")});
}

void Isochore::clearTable() {
  model_->clear();
  // Where the last export went belongs to the table it was written beside.
  showWord(ExportedFile, QString());
}

void Isochore::minimum_TextChange() { clearTable(); }
void Isochore::maximum_TextChange() { clearTable(); }
void Isochore::interval_TextChange() { clearTable(); }

bool Isochore::canCopySelection() const { return ListBox1->selectionModel()->hasSelection(); }

bool Isochore::copySelection() {
  QList<int> rows;
  for (const QModelIndex& index : ListBox1->selectionModel()->selectedRows()) rows << index.row();
  if (rows.isEmpty()) return false;
  std::sort(rows.begin(), rows.end());
  QApplication::clipboard()->setText(model_->copyText(rows));
  return true;
}

void Isochore::digitsChanged() { model_->refreshDigits(); }

void Isochore::Plot_Action() {
  PhaseDiagram::Table table{tableV_, {}};
  table.rows.assign(model_->rows().begin(), model_->rows().end());
  request(&Isochore::plotRequested, table);
}

bool Isochore::acceptedRange(Range& range) {
  // A field that is not a number fails every check it takes part in.
  const auto number = [](const QLineEdit* e) { return readNumber(e).value_or(std::nan("")); };
  range.tmin = number(minimum);
  range.tmax = number(maximum);
  range.step = number(interval);
  // All three checks are made, so every offending field shows "put number".
  const IsochoreRows::RangeCheck check = IsochoreRows::check(range.tmin, range.tmax, range.step);
  if (!check.minimum) minimum->setText(PutNumber);
  if (!check.maximum) maximum->setText(PutNumber);
  if (!check.step) interval->setText(PutNumber);
  if (!check.accepted()) return false;
  range.rows = IsochoreRows::count(range.tmin, range.tmax, range.step);
  if (range.rows <= IsochoreRows::DefaultRowLimit) return true;
  // A range that is valid but far too long: say how long, compute nothing.
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                              QStringLiteral("This range has %1 rows; at most %2 are computed.\n"
                                             "Choose a larger step size or a shorter range.")
                                  .arg(QString::number(range.rows), QString::number(IsochoreRows::DefaultRowLimit)),
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("TooManyRows"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  return false;
}

void Isochore::calculate_Action() {
  if (busy_) return;
  Range range;
  if (!acceptedRange(range)) return;

  const double V = Globals::MolarVolumes[0];
  clearTable();
  tableV_ = V;

  QScopedValueRollback<bool> working(busy_, true);
  WorkProgress progress(this, "IsochoreProgress", QStringLiteral("Computing the isochore"),
                        static_cast<double>(range.rows));
  std::vector<IsochoreModel::Row> batch;
  std::size_t rows = 0;
  IsochoreExport::forEachRow(range.tmin, range.tmax, range.step, V,
                             [&](double kelvin, const Globals::PropertyArray& array) {
                               const Globals::Evaluation a(array);
                               batch.push_back({kelvin, a.value, a.r, Shown::theta(a, V)});
                               ++rows;
                               if (rows % 256 != 0 || !progress.due()) return true;
                               model_->append(batch);
                               batch.clear();
                               return progress.tick(rows);
                             });
  // Rows computed before a Cancel stay in the table.
  model_->append(batch);
}

void Isochore::Export_Action() {
  if (busy_) return;
  // The export refuses what "calculate" refuses: an accepted range has at
  // least one row, so an earlier file is never replaced by the header alone.
  Range range;
  if (!acceptedRange(range)) return;
  const double V = Globals::MolarVolumes[0];
  const QString name = QString::fromStdString(IsochoreExport::fileName(V));
  // The dialog opens on the file's name in the program's current folder (the
  // bare name when that folder is gone: the system then refuses it).
  const QString folderPath = QDir::currentPath();
  const QString suggested = folderPath.isEmpty() ? name : QDir(folderPath).filePath(name);
  const QString path =
      askSavePath(this, QStringLiteral("Export the isochore"), suggested, QStringLiteral("Text files (*.txt)"));
  if (path.isEmpty()) return;
  ExportedFile->clear();
  ExportedFile->setToolTip(QString());

  QScopedValueRollback<bool> working(busy_, true);
  WorkProgress progress(this, "IsochoreProgress", QStringLiteral("Writing ") + QFileInfo(path).fileName(),
                        static_cast<double>(range.rows));
  const IsochoreExport::WriteResult result =
      IsochoreExport::write(QFile::encodeName(path).toStdString(), range.tmin, range.tmax, range.step, V,
                            [&](std::size_t rows) { return progress.tick(rows); });

  if (result.ok) {
    ExportedFile->setText(ExportedFile->fontMetrics().elidedText(path, Qt::ElideMiddle, ExportedFile->width()));
    ExportedFile->setToolTip(path);
  } else if (!result.cancelled) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("export"),
                                QStringLiteral("The isochore could not be written to %1:\n%2")
                                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(result.error.c_str())),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ExportFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
}

void Isochore::closeEvent(QCloseEvent* e) {
  // Closing while the loop runs would pull the window from under it.
  if (busy_) {
    e->ignore();
    return;
  }
  FormWindow::closeEvent(e);
}
