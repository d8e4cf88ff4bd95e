// The defining relations of the internal energy, the enthalpy, the entropy and
// the Helmholtz energy that the thermodynamics form shows, as four pictures,
// and where their numbers and the temperatures are counted from.
#pragma once

#include "forms/kit/FormWindow.h"

class Definitions : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit Definitions(QWidget* parent = nullptr);
};
