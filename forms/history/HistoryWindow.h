// The working record of the run: every calculation of every window, newest
// last, with its time, window, inputs and results. Selected entries are
// copied as tab-separated text or exported as CSV; a double-click makes the
// calculation again in its window (the window registry answers the request);
// "clear" empties the record.
#pragma once

#include <QAbstractTableModel>

#include "forms/kit/FormWindow.h"
#include "forms/kit/History.h"

class QTableView;

// The history's entries as a table: time, window, inputs, results.
class HistoryModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit HistoryModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  int rows_ = 0;
};

class HistoryWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit HistoryWindow(QWidget* parent = nullptr);

  // The rows selected, in order; every row when none is.
  QList<qsizetype> chosenRows() const;
  // Writes the chosen rows as CSV, whole or not at all; a failure is said in
  // a warning and returns false.
  bool saveCsv(const QString& path);

  bool copySelection() override;
  bool canCopySelection() const override { return Form::History::instance().size() > 0; }
  bool recordsHistory() const override { return false; }

 public slots:
  void Copy_Action();
  void Export_Action();
  void Clear_Action();

 signals:
  // The entry's calculation, to be made again in its window.
  void reopenRequested(const Form::HistoryEntry& entry);

 private:
  void reopen(const QModelIndex& index);
  void capacityReached();

  QTableView* HistoryTable = nullptr;
  QLabel* HistoryNote = nullptr;
  HistoryModel* model_ = nullptr;
  bool scrollPending_ = false;
};
