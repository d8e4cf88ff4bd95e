// Property tables along an isotherm, an isobar, an isochore or the
// coexistence curve, in the units people choose: the core's rows in a table
// view, columns chosen and ordered, exported to CSV, copied, and any column
// plotted against another in the phase diagram.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/properties/Table.h"
#include "forms/diagram/FreePlot.h"
#include "forms/kit/FormWindow.h"
#include "forms/tables/PropertyTableModel.h"

class QBoxLayout;
class QComboBox;
class QListWidget;
class QRadioButton;
class QTableView;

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
  // Asks for the two chosen columns in the phase diagram's free plane.
  void Plot_Action();
  void Path_Change();

 public:
  bool copySelection() override;
  bool canCopySelection() const override;
  ColumnChoice columnChoice() const override;
  void applyColumnChoice(const ColumnChoice& choice) override;

 signals:
  void plotRequested(const Diagram::FreePlot& plot);

 protected:
  void digitsChanged() override;
  void referenceChanged() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildRequestRow(QBoxLayout* layout);
  void buildRangeRow(QBoxLayout* layout);
  void buildTable(QBoxLayout* layout);
  void buildPlotRow(QBoxLayout* layout);
  void connectControls();

  // The CSV in pieces of about a megabyte, handed to write in order; stops
  // when write returns false. A million rows are some 400 MB of text: they go
  // to the file piece by piece, never whole in memory.
  bool writeCsv(const std::function<bool(const std::string&)>& write) const;
  Units::Choice chosenUnits() const;
  // Reads the entries into a request; false, with the note saying which
  // entry is not a number, when one cannot be read.
  bool readRequest(PropertyTable::Request& request);
  // An entry as the notes name it: "from", "to", "step", "points", or the
  // caption of the fixed quantity.
  QString entryName(PropertyTable::Field field, PropertyTable::Path path) const;
  // Computes the plan's rows into the model, with a progress dialog; false
  // when cancelled.
  bool computeRows(const PropertyTable::Plan& plan);
  // The note under the table: its name, its rows, crossings and rows without a solution.
  QString tableNote(const PropertyTable::Plan& plan, bool cancelled) const;
  void updateCaptions();
  void fillColumnChoices();
  // Lists the columns, the table's indices each with its tick, in this order.
  void listColumns(const std::vector<std::pair<std::size_t, bool>>& order);
  void columnsChanged();
  void showNote(const QString& text);
  // Each path (the isotherm by what varies, the isochore by what is fixed)
  // keeps its own entries: a number never moves into a field that means
  // something else.
  struct Entries {
    QString fixed, from, to, step, points;
  };
  int entryKey() const;
  Entries shownEntries() const;
  void showEntries(const Entries& entries);
  Entries defaultEntries(int key, const Units::Choice& units) const;
  void entriesChanged();
  // A unit changed: the entries (shown and kept), the table and its column
  // names are converted to it.
  void unitsChanged();
  // Computes and shows the table of a request, or says why it is refused.
  void showTable(const PropertyTable::Request& request);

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
  bool closeWhenDone_ = false;   // closed while rows were computed: close once the loop has stopped
  QHash<int, Entries> entries_;  // the entries of the paths not shown
  int shownKey_ = -1;
  Units::Choice shownUnits_;
  std::optional<PropertyTable::Request> tableRequest_;  // the request of the rows shown
  PropertyTable::Request shownRequest_;                 // the request of the table shown
};
