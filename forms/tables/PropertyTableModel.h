// The rows of one property table: every column of its path, in the chosen
// units, as the core computed them. Shows the chosen columns in the chosen
// order; cells in the digits people read, every digit in tool tips.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

#include "core/properties/Table.h"

class PropertyTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit PropertyTableModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Starts a new table of this path and units, empty.
  void reset(PropertyTable::Path path, const Units::Choice& units);
  // Rows are added in blocks as they are computed.
  void append(const std::vector<PropertyTable::Row>& rows);
  void clear();
  // The same rows in other units: every number converted (through the core's
  // unit), the titles with the new units.
  void setUnits(const Units::Choice& units);

  PropertyTable::Path path() const { return path_; }
  const Units::Choice& units() const { return units_; }
  // Which of the path's columns are shown, in order (indices into PropertyTable::columns(path)).
  const std::vector<std::size_t>& shown() const { return shown_; }
  void setShown(std::vector<std::size_t> shown);

  // A cell by row and by the path's column index.
  PropertyTable::Cell cell(int row, std::size_t column) const;
  PropertyTable::RowKind rowKind(int row) const;
  // A row as the core gave it.
  PropertyTable::Row row(int row) const;
  std::size_t rows() const { return kinds_.size(); }

  // The column's caption with its unit: "pressure (bar)".
  QString title(std::size_t column) const;
  // A cell as people read it (the chosen digits) and with every digit.
  QString shownText(int row, std::size_t column) const;
  QString fullText(int row, std::size_t column) const;

  // The digits changed: every cell is drawn again.
  void refreshDigits();

 private:
  PropertyTable::Path path_ = PropertyTable::Path::Isobar;
  Units::Choice units_;
  std::size_t width_ = 0;  // columns of the path
  std::vector<std::size_t> shown_;
  std::vector<double> numbers_;  // rows x width_
  std::vector<PropertyTable::CellKind> cellKinds_;
  std::vector<PropertyTable::RowKind> kinds_;
};
