// The rows of the isochore table, kept as numbers and written as text only
// for display: temperature in Celsius, pressure in MPa, r, theta.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <vector>

class IsochoreModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using Row = std::array<double, 4>;

  explicit IsochoreModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  const std::vector<Row>& rows() const { return rows_; }

  void setHeadings(const QStringList& headings);
  void append(const std::vector<Row>& rows);
  void clear();

 private:
  std::vector<Row> rows_;
  QStringList headings_;
};
