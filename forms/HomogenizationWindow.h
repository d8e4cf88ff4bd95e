// The coexisting liquid and vapour at a temperature on the coexistence curve,
// the conditions of liquid-vapour homogenization: saturation pressure,
// chemical potential and, for each phase, density, molar volume and the
// energies, per mole or per kilogram.
#pragma once

#include <optional>

#include "forms/kit/Controls.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QRadioButton;

class HomogenizationWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit HomogenizationWindow(QWidget* parent = nullptr);

 public slots:
  void calculate_Action();
  void Clear_Action();
  // Each temperature unit's button; all four run TemperatureUnit_Action.
  void Kelvin_Action();
  void Celsius_Action();
  void Kelvin90_Action();
  void Celsius90_Action();
  void Reduced_Action();
  void TemperatureUnit_Action();
  void kJkg_Action();
  void Jmol_Action();
  void Event_Activate() override;
  void referenceChanged() override { showTable(); }

 private:
  void clearResults();
  // Writes the fourteen results from the table kept, energies in the unit chosen.
  void showTable();
  // Sets the five energy unit labels and, when results are shown, writes the
  // nine energies again in the other unit from the full values of the table.
  void switchEnergyUnit(const QString& energyUnit, const QString& entropyUnit);

  QLineEdit* dataEntry = nullptr;
  QLabel* StaticText3 = nullptr;
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  Form::TemperatureUnit temperatureUnit;
  QRadioButton* Jmol = nullptr;
  QRadioButton* kJkg = nullptr;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;

  QLabel* ResultP = nullptr;
  QLabel* ResultM = nullptr;
  QLabel* ResultDliq = nullptr;
  QLabel* ResultDvap = nullptr;
  QLabel* ResultVliq = nullptr;
  QLabel* ResultVvap = nullptr;
  QLabel* ResultUliq = nullptr;
  QLabel* ResultUvap = nullptr;
  QLabel* ResultHliq = nullptr;
  QLabel* ResultHvap = nullptr;
  QLabel* ResultSliq = nullptr;
  QLabel* ResultSvap = nullptr;
  QLabel* ResultAliq = nullptr;
  QLabel* ResultAvap = nullptr;

  QLabel* StaticTextMu = nullptr;
  QLabel* StaticTextU = nullptr;
  QLabel* StaticTextH = nullptr;
  QLabel* StaticTextS = nullptr;
  QLabel* StaticTextA = nullptr;
  Form::RangeNote note;

  // The coexistence table behind the results shown; none while they are empty.
  std::optional<Globals::CoexistenceTable> table_;
  double shownT_ = 0.0;  // K, the temperature of table_
};
