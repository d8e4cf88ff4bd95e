// Property tables along an isotherm, an isobar, an isochore or the
// coexistence curve, in the units people choose: the core's rows in a table
// view, columns chosen and ordered, exported to CSV, copied, and any column
// plotted against another in the phase diagram.
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/properties/Table.h"
#include "forms/FormConventions.h"

class QComboBox;
class QListWidget;
class QRadioButton;
class QTableView;

// The rows of one table: every column of its path, in the chosen units, as
// the core computed them. Shows the chosen columns in the chosen order; cells
// in the digits people read, every digit in tool tips.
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

  PropertyTable::Path path() const { return path_; }
  const Units::Choice& units() const { return units_; }
  // Which of the path's columns are shown, in order (indices into PropertyTable::columns(path)).
  const std::vector<std::size_t>& shown() const { return shown_; }
  void setShown(std::vector<std::size_t> shown);

  // A cell by row and by the path's column index.
  PropertyTable::Cell cell(int row, std::size_t column) const;
  PropertyTable::RowKind rowKind(int row) const;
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

class TablesWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit TablesWindow(QWidget* parent = nullptr);

  PropertyTableModel* model() const { return model_; }

  // The shown columns of every row as CSV: a header of the column names with
  // their units, then every digit. Written whole or not at all; a failure is
  // reported in a warning and returns false.
  bool saveCsv(const QString& path);
  QString csvText() const;

 public slots:
  void calculate_Action();
  void Export_Action();
  void Plot_Action();
  void Path_Change();

 public:
  bool copySelection() override;
  bool canCopySelection() const override;

 protected:
  void digitsChanged() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The CSV in pieces of about a megabyte, handed to write in order; stops
  // when write returns false. A million rows are some 400 MB of text: they go
  // to the file piece by piece, never whole in memory.
  bool writeCsv(const std::function<bool(const std::string&)>& write) const;
  Units::Choice chosenUnits() const;
  // Reads the entries into a request; false, with the note saying which
  // entry is not a number, when one cannot be read.
  bool readRequest(PropertyTable::Request& request);
  void updateCaptions();
  void fillColumnChoices();
  void columnsChanged();
  void showNote(const QString& text);

  QComboBox* Path = nullptr;
  QComboBox* Vary = nullptr;
  QLabel* FixedCaption = nullptr;
  QComboBox* FixedQuantity = nullptr;  // the isochore: molar volume or density
  QLineEdit* Fixed = nullptr;
  QLabel* FixedUnit = nullptr;
  QLabel* RangeCaption = nullptr;
  QLineEdit* From = nullptr;
  QLineEdit* To = nullptr;
  QLabel* RangeUnit = nullptr;
  QRadioButton* ByStep = nullptr;
  QLineEdit* Step = nullptr;
  QRadioButton* ByPoints = nullptr;
  QLineEdit* Points = nullptr;
  QComboBox* Spacing = nullptr;
  QComboBox* TemperatureUnit = nullptr;
  QComboBox* PressureUnit = nullptr;
  QComboBox* DensityUnit = nullptr;
  QComboBox* VolumeUnit = nullptr;
  QComboBox* EnergyUnit = nullptr;
  QPushButton* calculate = nullptr;
  QListWidget* ColumnList = nullptr;
  QTableView* TableView = nullptr;
  QLabel* TableNote = nullptr;
  QComboBox* PlotX = nullptr;
  QComboBox* PlotY = nullptr;
  QPushButton* Plot = nullptr;
  QPushButton* Export = nullptr;
  PropertyTableModel* model_ = nullptr;
  QString tableName_;  // "isobar at 220 bar", for the plot and the export's file name
  bool busy_ = false;
};
