/*
 * Shows the process-wide History as a four-column table and acts on its rows. HistoryModel keeps
 * its own row count, rows_, in step with the History through the appended and reset signals, so
 * views learn of drops at the front and additions at the end as row removals and insertions;
 * data() reads entries straight from the History by row. HistoryWindow builds the view, a note
 * label and copy, export and clear buttons, and hands chosenRows() to the History's tab-text and
 * CSV formatters. A double-click emits reopenRequested with a copy of the entry.
 */
#include "forms/history/HistoryWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/io/AtomicFile.h"
#include "forms/kit/Controls.h"

using Form::History;

// rows_ starts at the History's current size, so a model made after entries exist shows them all
// at once.
HistoryModel::HistoryModel(QObject* parent)
    : QAbstractTableModel(parent), rows_(static_cast<int>(History::instance().size())) {
  History& h = History::instance();
  connect(&h, &History::appended, this, [this](qsizetype dropped) {
    // Dropped entries are the oldest, so they leave as rows 0..n-1, clamped to rows_. Removal
    // comes before insertion so row numbers match the History's new order. Example: rows_ 100000,
    // dropped 1, size 100000: row 0 is removed (rows_ 99999), then row 99999 is inserted (rows_
    // 100000).
    if (dropped > 0) {
      beginRemoveRows({}, 0, static_cast<int>(std::min<qsizetype>(dropped, rows_)) - 1);
      rows_ -= static_cast<int>(std::min<qsizetype>(dropped, rows_));
      endRemoveRows();
    }
    const int now = static_cast<int>(History::instance().size());
    if (now > rows_) {
      beginInsertRows({}, rows_, now - 1);
      rows_ = now;
      endInsertRows();
    }
  });
  // A reset changes the rows wholesale, so the model reports a reset rather than single rows.
  connect(&h, &History::reset, this, [this] {
    beginResetModel();
    rows_ = static_cast<int>(History::instance().size());
    endResetModel();
  });
}

int HistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int HistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  // The guard uses rows_, the count the view has been told, not the History's size. Display and
  // tool tip give the same text, so a cut-off inputs or results cell shows whole on hover.
  if (!index.isValid() || index.row() >= rows_ || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  const Form::HistoryEntry& e = History::instance().entries()[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0:
      return e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 1:
      return e.title;
    case 2:
      return e.inputs;
    default:
      // Column 3, and any other column, shows the results.
      return e.results;
  }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the horizontal display headers are named; row numbers and other roles come from the base
  // class.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case 0:
      return QStringLiteral("time");
    case 1:
      return QStringLiteral("window");
    case 2:
      return QStringLiteral("inputs");
    default:
      return QStringLiteral("results");
  }
}

HistoryWindow::HistoryWindow(QWidget* parent)
    : FormWindow(QStringLiteral("History"), QSize(900, 460), Sizing::Resizable, parent) {
  setObjectName(QStringLiteral("HistoryWindow"));
  auto* layout = new QVBoxLayout(content());
  HistoryTable = new QTableView(content());
  HistoryTable->setObjectName(QStringLiteral("HistoryTable"));
  // Parented to the table, so the model is deleted with it.
  model_ = new HistoryModel(HistoryTable);
  HistoryTable->setModel(model_);
  // Whole rows are selected, several at once, and nothing is editable.
  HistoryTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  HistoryTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  HistoryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  HistoryTable->setWordWrap(false);
  HistoryTable->verticalHeader()->setDefaultSectionSize(22);
  HistoryTable->horizontalHeader()->setStretchLastSection(true);
  // The first three columns get fixed widths; the results column stretches to the window's edge.
  HistoryTable->setColumnWidth(0, 150);
  HistoryTable->setColumnWidth(1, 120);
  HistoryTable->setColumnWidth(2, 300);
  HistoryTable->setToolTip(QStringLiteral("Double-click an entry to make its calculation again in its window"));
  layout->addWidget(HistoryTable);

  HistoryNote = new QLabel(content());
  HistoryNote->setObjectName(QStringLiteral("HistoryNote"));
  HistoryNote->setFont(Form::font(12));
  HistoryNote->setWordWrap(true);
  layout->addWidget(HistoryNote);

  auto* buttons = new QHBoxLayout;
  // Each button gets its objectName and font and joins the row in call order; the stretch added
  // after "Export" pushes "clear" to the right.
  const auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, content());
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(Form::font(13));
    buttons->addWidget(b);
    return b;
  };
  QPushButton* copy = button("Copy", QStringLiteral("copy"));
  QPushButton* exportCsv = button("Export", QStringLiteral("Export CSV\u2026"));
  buttons->addStretch();
  QPushButton* clear = button("Clear", QStringLiteral("clear"));
  layout->addLayout(buttons);

  connect(copy, &QPushButton::clicked, this, &HistoryWindow::Copy_Action);
  connect(exportCsv, &QPushButton::clicked, this, &HistoryWindow::Export_Action);
  connect(clear, &QPushButton::clicked, this, &HistoryWindow::Clear_Action);
  connect(HistoryTable, &QTableView::doubleClicked, this, &HistoryWindow::reopen);
  connect(&History::instance(), &History::capacityReached, this, &HistoryWindow::capacityReached);
  // The newest entry in sight, once the entries of a burst are in.
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
    // Many rowsInserted signals in one burst of appends schedule a single queued scroll, which
    // runs once control returns to the event loop.
    if (scrollPending_) return;
    scrollPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The flag is cleared before scrolling so the next insertion can schedule again.
          scrollPending_ = false;
          HistoryTable->scrollToBottom();
        },
        Qt::QueuedConnection);
  });
  // A window opened after entries were already dropped shows the note at once.
  if (History::instance().dropped()) capacityReached();
}

void HistoryWindow::capacityReached() {
  HistoryNote->setText(QStringLiteral("The history keeps the latest 100,000 entries: older ones were dropped."));
}

QList<qsizetype> HistoryWindow::chosenRows() const {
  QList<qsizetype> rows;
  // selectedRows() gives one index per fully selected row, in selection order; sorting puts the
  // output in history order.
  for (const QModelIndex& i : HistoryTable->selectionModel()->selectedRows()) rows << i.row();
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty())
    for (qsizetype r = 0; r < History::instance().size(); ++r) rows << r;
  return rows;
}

bool HistoryWindow::copySelection() {
  // With an empty history nothing is put on the clipboard and false is returned.
  if (History::instance().size() == 0) return false;
  QApplication::clipboard()->setText(Form::historyTabText(History::instance().entries(), chosenRows()));
  return true;
}

void HistoryWindow::Copy_Action() { copySelection(); }

bool HistoryWindow::saveCsv(const QString& path) {
  const QByteArray bytes = Form::historyCsv(History::instance().entries(), chosenRows()).toUtf8();
  AtomicFile file;
  // Open, write and commit are chained: the first step that fails skips the rest, and its message
  // from file.error() goes into the warning, which names only the file, not its folder.
  if (file.open(QFile::encodeName(path).toStdString()) &&
      file.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) && file.commit())
    return true;
  QMessageBox::warning(this, QStringLiteral("History"),
                       QStringLiteral("The history could not be written to \u201C%1\u201D: %2")
                           .arg(QFileInfo(path).fileName(), QString::fromStdString(file.error())));
  return false;
}

void HistoryWindow::Export_Action() {
  const QString path = Form::askSavePath(this, QStringLiteral("Export the History"), QStringLiteral("history.csv"),
                                         QStringLiteral("CSV (*.csv)"));
  // An empty path ends the export without writing.
  if (!path.isEmpty()) saveCsv(path);
}

// The table is not touched here; the model changes only through the History's signals.
void HistoryWindow::Clear_Action() { History::instance().clear(); }

void HistoryWindow::reopen(const QModelIndex& index) {
  // The row is checked against the History's own size before it is read.
  if (!index.isValid() || index.row() >= History::instance().size()) return;
  // A copy: the request may add to the history.
  const Form::HistoryEntry entry = History::instance().entries()[static_cast<std::size_t>(index.row())];
  request(&HistoryWindow::reopenRequested, entry);
}
