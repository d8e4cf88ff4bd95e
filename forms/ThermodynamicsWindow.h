// The functions of state of water at a pressure and a temperature: molar
// volume, density, internal energy, enthalpy, Helmholtz energy, chemical
// potential, entropy, Cv and Cp, per mole and per kilogram.
#pragma once

#include "forms/kit/Controls.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QRadioButton;

class ThermodynamicsWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit ThermodynamicsWindow(QWidget* parent = nullptr);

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
  void dataEntryP_TextChange();
  void dataEntryT_TextChange();
  void PushButton1_Action();
  void Event_Activate() override;
  void referenceChanged() override;

 signals:
  // "definitions": the window of the defining relations.
  void definitionsRequested();

 private:
  void clearResults();
  // One row of the table: the value per mole and per kilogram with their suffixes.
  void showRow(QLabel* perMole, QLabel* perKilogram, double value, const QString& moleSuffix,
               const QString& kilogramSuffix);

  bool resultsShown_ = false;  // the functions of state of the entries are shown
  QLineEdit* dataEntryP = nullptr;
  QLineEdit* dataEntryT = nullptr;
  QLabel* StaticText3 = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* StaticText11 = nullptr;
  Form::TemperatureUnit temperatureUnit;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLabel* ResultV = nullptr;
  QLabel* ResultD = nullptr;
  QLabel* Side = nullptr;
  // ResultU1 ... ResultU14: per mole in the odd, per kilogram in the even ones.
  QLabel* ResultU[15] = {};
  Form::RangeNote note;
};
