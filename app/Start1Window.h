// The launcher: the program, the equation it implements, the critical
// constants, the validity limits, and the choice of calculation.
#pragma once

#include "forms/kit/FormWindow.h"

class QLabel;
class QPushButton;
class QRadioButton;

class Start1Window : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit Start1Window(QWidget* parent = nullptr);
  // "next" opens a window: no calculation for the history.
  bool recordsHistory() const override { return false; }

 public slots:
  void Event_Activate() override;
  // Opens the form of the chosen calculation; nothing when none is chosen.
  void PushButton1_Action();

 private:
  QLabel* StaticText20 = nullptr;
  QRadioButton* Pressures = nullptr;
  QRadioButton* MolarVolumes = nullptr;
  QRadioButton* Temperatures = nullptr;
  QRadioButton* Homogenisation = nullptr;
  QRadioButton* Thermodynamics = nullptr;
  QPushButton* PushButton1 = nullptr;
  QPushButton* DefinitionsButton = nullptr;
};
