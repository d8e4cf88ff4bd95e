// The state of water from any two of its properties: two choosers of the
// quantity given, each with its entry and unit, the root where a pair can
// have two states, and every property of the state, or why there is none.
#pragma once

#include <array>
#include <optional>

#include "core/properties/InputPair.h"
#include "core/properties/Quantities.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QComboBox;

class StateWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit StateWindow(QWidget* parent = nullptr);

  // Shows the state of these two inputs (in the core's units; an enthalpy or
  // entropy is entered per kilogram), as if typed and calculated.
  void showState(InputPair::Input a, InputPair::Input b);

 public slots:
  void calculate_Action();
  void Clear_Action();
  // A chooser changed its quantity: its units follow, and the root shows where it applies.
  void Quantity_Change();

 private:
  struct Given {
    QComboBox* quantity = nullptr;
    QLineEdit* entry = nullptr;
    QComboBox* unit = nullptr;
  };
  void fillUnits(const Given& given);
  InputPair::Quantity quantityOf(const Given& given) const;
  // The unit chosen for the entry, and its value in the core's unit of its quantity.
  Units::Choice unitOf(const Given& given) const;
  std::optional<double> valueOf(const Given& given, Form::StateEntries& entries) const;
  void clearResults();

  std::array<Given, 2> given_;
  QLabel* RootCaption = nullptr;
  QComboBox* Root = nullptr;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;
  QLabel* Reason = nullptr;
  std::array<QLabel*, PropertyTable::StateColumns.size()> results_{};
  Form::RangeNote note;
};
