// The rows of the isochore table, kept as numbers and written as text only
// for display: temperature in Celsius, pressure in MPa, r, theta. Each row
// keeps the temperature in Kelvin it was computed at.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <vector>

class IsochoreModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Temperature in K, pressure in MPa, r, theta.
  using Row = std::array<double, 4>;

  explicit IsochoreModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  const std::vector<Row>& rows() const { return rows_; }
  // The number shown in a cell: the temperature in Celsius in column 0.
  double cell(std::size_t row, int column) const;

  // The selected rows as tab-separated text, with a header line naming each
  // column and its unit; every digit.
  QString copyText(const QList<int>& rows) const;
  // The cells are written again at the digits now chosen.
  void refreshDigits();

  void setHeadings(const QStringList& headings);
  void append(const std::vector<Row>& rows);
  void clear();

 private:
  std::vector<Row> rows_;
  QStringList headings_;
};
