// Molar volume and density of water at a pressure and a temperature, on the
// side of the coexistence curve that the pressure selects.
#pragma once

#include "forms/kit/Controls.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QRadioButton;

class VolumeWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit VolumeWindow(QWidget* parent = nullptr);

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
  void Event_Activate() override;

 private:
  void clearResults();

  QLineEdit* dataEntry = nullptr;   // pressure, MPa
  QLineEdit* dataEntry1 = nullptr;  // temperature, in the unit of the toggle
  QLabel* StaticText3 = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* StaticText12 = nullptr;
  Form::TemperatureUnit temperatureUnit;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;
  QLabel* Result = nullptr;
  QLabel* DensityResult = nullptr;
  Form::RangeNote note;
};
