// Pressure, Schofield's r and theta and the phase state from a molar volume
// and a temperature. Records the molar volume for the isochore table.
#pragma once

#include "forms/kit/Controls.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QRadioButton;

class PressureWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit PressureWindow(QWidget* parent = nullptr);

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
  void dataEntry_TextChange();
  void dataEntry1_TextChange();
  void PushButton1_Action();
  void Event_Activate() override;

 signals:
  // "Isochore calculation": the isochore window, at the molar volume last used here.
  void isochoreRequested();

 private:
  void clearResults();

  QLineEdit* dataEntry = nullptr;
  QLineEdit* dataEntry1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText3 = nullptr;
  QLabel* Density = nullptr;
  QLabel* Label1 = nullptr;
  Form::TemperatureUnit temperatureUnit;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;
  QPushButton* PushButton1 = nullptr;
  QLabel* Result = nullptr;
  QLabel* ResultR = nullptr;
  QLabel* ResultT = nullptr;
  QLabel* VapourFraction = nullptr;
  QLabel* DensityLiquid = nullptr;
  QLabel* DensityVapour = nullptr;
  Form::PhasePanel phase;
  Form::RangeNote note;
};
