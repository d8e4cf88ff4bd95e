/*
 * Keeps the isochore rows as numbers in a vector and serves them to a Qt table view, writing text
 * only when a cell is asked for; column 0 is turned from Kelvin into Celsius on the way out
 * through cell. append and clear wrap their changes in the insert and reset notices a view needs,
 * and rows past int's largest value are stored but never announced, matching the cap in rowCount.
 * Display text follows the digits chosen while tool tips and copied text carry every digit, so
 * refreshDigits re-announces the display role alone.
 */
#include "forms/IsochoreModel.h"

#include <limits>

#include "forms/kit/Display.h"

IsochoreModel::IsochoreModel(QObject* parent) : QAbstractTableModel(parent) {}

int IsochoreModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A view addresses rows with int; rows beyond that stay in the model unseen.
  constexpr std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(std::min(rows_.size(), most));
}

int IsochoreModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant IsochoreModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  // checkIndex has made sure the row is below rowCount, so the unchecked lookup in cell stays
  // inside rows_.
  const double value = cell(static_cast<std::size_t>(index.row()), index.column());
  if (role == Qt::DisplayRole) return Form::text(value);
  if (role == Qt::ToolTipRole) return Form::fullText(value);
  return {};
}

double IsochoreModel::cell(std::size_t row, int column) const {
  // No bounds check: callers pass row < rows_.size(), as data and copyText both make sure first.
  const Row& r = rows_[row];
  // Celsius from the row's own temperature in Kelvin.
  return column == 0 ? r[0] - Form::KelvinAtZeroCelsius : r[static_cast<std::size_t>(column)];
}

QString IsochoreModel::copyText(const QList<int>& rows) const {
  QString text = QStringLiteral("Temperature (\u02DAC)\tPressure (MPa)\tr (distance)\ttheta (angle)\n");
  for (int row : rows) {
    // A row index that no longer exists is skipped without notice, so the result can be the header
    // line alone.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) continue;
    for (int c = 0; c < 4; ++c) {
      text += Form::fullText(cell(static_cast<std::size_t>(row), c));
      text += c < 3 ? QLatin1Char('\t') : QLatin1Char('\n');
    }
  }
  return text;
}

void IsochoreModel::refreshDigits() {
  if (rows_.empty()) return;
  // The last row is taken from rowCount, not rows_.size(), because rows beyond int's range have no
  // valid index.
  emit dataChanged(index(0, 0), index(rowCount() - 1, 3), {Qt::DisplayRole});
}

QVariant IsochoreModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 4) return {};
  // Sections for which fewer than four headings were given stay blank.
  return section < headings_.size() ? headings_.at(section) : QVariant();
}

void IsochoreModel::setHeadings(const QStringList& headings) {
  headings_ = headings;
  emit headerDataChanged(Qt::Horizontal, 0, 3);
}

void IsochoreModel::append(const std::vector<Row>& rows) {
  if (rows.empty()) return;
  const int first = rowCount();
  constexpr std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
  // Example: with first two below the cap and five new rows, shown is 2, so rows first and first+1
  // are announced while all five are stored.
  const std::size_t room = most - static_cast<std::size_t>(first);
  const std::size_t shown = std::min(rows.size(), room);
  if (shown == 0) {
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    return;
  }
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(shown) - 1);
  rows_.insert(rows_.end(), rows.begin(), rows.end());
  endInsertRows();
}

void IsochoreModel::clear() {
  if (rows_.empty()) return;
  beginResetModel();
  rows_.clear();
  // Gives back the memory of a long table, not only its size.
  rows_.shrink_to_fit();
  endResetModel();
}
