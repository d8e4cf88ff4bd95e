/*
 * Holds the rows of a property table in flat arrays for a table view. numbers_ and cellKinds_
 * store width_ cells per row, row after row, and kinds_ holds one kind per row. shown_ maps each
 * view column to a column of the path, so columns can be hidden or reordered without touching the
 * stored cells. reset() changes the path and units and empties the rows, append() adds rows at the
 * end, and setUnits() converts the stored numbers in place. data() and headerData() format every
 * cell and head through shownText, fullText and title.
 */
#include "forms/tables/PropertyTableModel.h"

#include <QColor>

#include "core/text/TableText.h"
#include "core/text/UnitText.h"
#include "forms/kit/Display.h"

using PropertyTable::Cell;
using PropertyTable::CellKind;
using PropertyTable::Column;

namespace {
const QString NoSolutionText = QStringLiteral("no solution");
}  // namespace

PropertyTableModel::PropertyTableModel(QObject* parent) : QAbstractTableModel(parent) {
  // A new model shows every column of its initial path, in order.
  width_ = PropertyTable::columns(path_).size();
  for (std::size_t i = 0; i < width_; ++i) shown_.push_back(i);
}

int PropertyTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: an index with a parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(kinds_.size());
}

int PropertyTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

void PropertyTableModel::reset(PropertyTable::Path path, const Units::Choice& units) {
  beginResetModel();
  // The column choice is kept when the path stays the same, so clear() keeps it too.
  if (path != path_) {
    shown_.clear();
    for (std::size_t i = 0; i < PropertyTable::columns(path).size(); ++i) shown_.push_back(i);
  }
  path_ = path;
  units_ = units;
  // width_ must match the path before append(), because cells are found at row × width_ + column.
  width_ = PropertyTable::columns(path).size();
  numbers_.clear();
  cellKinds_.clear();
  kinds_.clear();
  endResetModel();
}

void PropertyTableModel::clear() { reset(path_, units_); }

void PropertyTableModel::setUnits(const Units::Choice& units) {
  beginResetModel();
  const std::vector<Column>& columns = PropertyTable::columns(path_);
  // i % width_ gives the cell's column: with 6 columns, i = 14 is row 2, column 2. Each number
  // goes from the old units to core units and then to the new ones.
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    // Word and flag cells hold codes, not quantities, so they are left as they are.
    if (cellKinds_[i] != CellKind::Number) continue;
    const Units::Dimension d = PropertyTable::dimension(columns[i % width_].quantity);
    numbers_[i] = Units::fromCore(d, Units::toCore(d, numbers_[i], units_), units);
  }
  units_ = units;
  endResetModel();
}

void PropertyTableModel::append(const std::vector<PropertyTable::Row>& rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(kinds_.size());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
  for (const PropertyTable::Row& row : rows) {
    // Takes the first width_ cells of each row.
    for (std::size_t i = 0; i < width_; ++i) {
      numbers_.push_back(row.cells[i].number);
      cellKinds_.push_back(row.cells[i].kind);
    }
    kinds_.push_back(row.kind);
  }
  endInsertRows();
}

// Any subset or order of columns works, as long as each index is below width_.
void PropertyTableModel::setShown(std::vector<std::size_t> shown) {
  beginResetModel();
  shown_ = std::move(shown);
  endResetModel();
}

Cell PropertyTableModel::cell(int row, std::size_t column) const {
  // With 6 columns, row 3, column 2 is at 3 × 6 + 2 = 20.
  const std::size_t at = static_cast<std::size_t>(row) * width_ + column;
  return {cellKinds_[at], numbers_[at]};
}

PropertyTable::RowKind PropertyTableModel::rowKind(int row) const { return kinds_[static_cast<std::size_t>(row)]; }

PropertyTable::Row PropertyTableModel::row(int row) const {
  PropertyTable::Row r;
  r.kind = rowKind(row);
  // Copies every column, whatever shown_ hides.
  for (std::size_t i = 0; i < width_; ++i) r.cells[i] = cell(row, i);
  return r;
}

QString PropertyTableModel::title(std::size_t column) const {
  return QString::fromStdString(PropertyTable::captionWithUnit(PropertyTable::columns(path_)[column], units_));
}

QString PropertyTableModel::shownText(int row, std::size_t column) const {
  const Cell c = cell(row, column);
  switch (c.kind) {
    case CellKind::Number:
      return Form::text(c.number);
    case CellKind::Word:
      return Form::qString(PropertyTable::word(PropertyTable::columns(path_)[column].quantity, c.number));
    case CellKind::Flag:
      // A flag reads "yes" only when it is exactly 1.0.
      return c.number == 1.0 ? QStringLiteral("yes") : QStringLiteral("no");
    case CellKind::NoSolution:
      return NoSolutionText;
    case CellKind::None:
      break;
  }
  return QString();
}

QString PropertyTableModel::fullText(int row, std::size_t column) const {
  const Cell c = cell(row, column);
  // Only numbers differ from the shown text: they are given at full precision for the tooltip.
  if (c.kind == CellKind::Number) return Form::fullText(c.number);
  return shownText(row, column);
}

QVariant PropertyTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
  // The view's column is turned into the path's column here.
  const std::size_t column = shown_[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
      return shownText(index.row(), column);
    case Qt::ToolTipRole: {
      const QString full = fullText(index.row(), column);
      // Empty cells get no tooltip.
      if (full.isEmpty()) return QVariant();
      return title(column) + QStringLiteral(" = ") + full;
    }
    case Qt::TextAlignmentRole:
      return cell(index.row(), column).kind == CellKind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // The rows on the coexistence curve stand out.
      if (rowKind(index.row()) == PropertyTable::RowKind::Crossing) return QColor(255, 236, 179);
      // So does an isobar's row at the maximum of Cp.
      if (rowKind(index.row()) == PropertyTable::RowKind::CpMaximum) return QColor(204, 229, 255);
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant PropertyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Rows are numbered from 1.
    if (role == Qt::DisplayRole) return section + 1;
    return QVariant();
  }
  if (section < 0 || section >= columnCount()) return QVariant();
  const std::size_t column = shown_[static_cast<std::size_t>(section)];
  const Column c = PropertyTable::columns(path_)[column];
  if (role == Qt::DisplayRole) {
    // The unit goes on a second line, and only when it has a label.
    QString t = QString::fromStdString(PropertyTable::caption(c));
    const QString unit = Form::qString(Units::labelText(PropertyTable::dimension(c.quantity), units_));
    if (!unit.isEmpty()) t += QStringLiteral("\n") + unit;
    return t;
  }
  if (role == Qt::ToolTipRole) return QString::fromStdString(PropertyTable::key(c, units_));
  return QVariant();
}

// Asks the view to redraw every cell's text, for example after the number of digits changes; with
// no rows or columns index(-1, …) would be invalid, so it does nothing.
void PropertyTableModel::refreshDigits() {
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}
