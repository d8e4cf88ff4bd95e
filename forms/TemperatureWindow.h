// The temperature at which water of a given molar volume has a given pressure,
// in Kelvin or Celsius, with the phase state there.
#pragma once

#include <optional>

#include "forms/kit/Controls.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QRadioButton;

class TemperatureWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit TemperatureWindow(QWidget* parent = nullptr);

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
  // The temperature found, in the unit chosen; nothing while none is shown.
  void showTemperature();

  QLineEdit* dataEntry = nullptr;
  QLineEdit* dataEntry1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText4 = nullptr;
  QLabel* Density = nullptr;
  QLabel* Label1 = nullptr;
  Form::TemperatureUnit temperatureUnit;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;
  QLabel* Result = nullptr;
  Form::PhasePanel phase;
  Form::RangeNote note;
  std::optional<double> shownT_;  // K, the temperature found by the last calculation
  bool outsideRange_ = false;     // the state found lies outside the equation's range
};
