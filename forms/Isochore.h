// Pressure, r and theta along the isochore of the molar volume last used in
// the pressure form, for a range of temperatures, and its export file.
#pragma once

#include <cstdint>

#include "core/properties/PhaseDiagram.h"
#include "forms/kit/FormWindow.h"

class IsochoreModel;
class QTableView;

class Isochore : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit Isochore(QWidget* parent = nullptr);

  IsochoreModel* model() const { return model_; }

 public slots:
  void calculate_Action();
  void Export_Action();
  void minimum_TextChange();
  void maximum_TextChange();
  void interval_TextChange();
  // Asks for the table's isochore in the phase diagram, with its crossing of
  // the coexistence curve.
  void Plot_Action();
  void Event_Activate() override;

 public:
  bool copySelection() override;
  bool canCopySelection() const override;

 signals:
  // The table to be drawn in the phase diagram.
  void plotRequested(const PhaseDiagram::Table& table);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void digitsChanged() override;

 private:
  struct Range {
    double tmin = 0.0, tmax = 0.0, step = 0.0;
    std::uint64_t rows = 0;
  };
  // Reads the three entries; writes "put number" into each one that the
  // range rule refuses, and warns of a range of too many rows. True when the
  // range can be computed.
  bool acceptedRange(Range& range);

  QLabel* ResultV = nullptr;
  QLabel* ResultV1 = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* StaticText9 = nullptr;
  QLineEdit* minimum = nullptr;
  QLineEdit* maximum = nullptr;
  QLineEdit* interval = nullptr;
  QPushButton* calculate = nullptr;
  QTableView* ListBox1 = nullptr;
  QPushButton* Export = nullptr;
  QPushButton* Plot = nullptr;
  QLabel* ExportedFile = nullptr;  // where the last export went
  IsochoreModel* model_ = nullptr;
  bool busy_ = false;    // a table or an export is being computed
  double tableV_ = 0.0;  // the molar volume the table's rows were computed at

  void clearTable();
};
