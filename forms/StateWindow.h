// The state of water from any two of its properties: two choosers of the
// quantity given, each with its entry and unit, the root where a pair can
// have two states, and every property of the state, or why there is none.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "core/properties/InputPair.h"
#include "core/properties/Quantities.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/Results.h"

class QComboBox;
class QTableWidget;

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
  // Table mode: the rows of two columns on the clipboard (from a spreadsheet)
  // as pairs of the chosen quantities (a header line naming two quantities
  // chooses them), each row's state, or why it has none, in the table.
  void PasteRows_Action();
  // The table's rows as tab-separated text with a header line, every digit.
  void CopyRows_Action();

 public:
  // Computes the pasted text's rows (as PasteRows does with the clipboard).
  void pasteRows(const QString& text);
  // The table's rows as CopyRows copies them; empty outside table mode.
  QString rowsText() const;
  bool copySelection() override;
  bool canCopySelection() const override;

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

 protected:
  // The history's lines: "pressure 23 MPa; temperature 650 K", and the rows pasted.
  QString historyInputs() const override;
  QString historyResults() const override;

 private:
  // The state of the two inputs (in the core's units), or the status of why there is none.
  std::pair<InputPair::Status, Globals::ThermodynamicState> solve(const InputPair::Input& a,
                                                                  const InputPair::Input& b) const;
  // The units of the two entries, as the reasons show them.
  Units::Choice entryUnits() const;
  void showTableMode(bool on);

  std::array<Given, 2> given_;
  QLabel* RootCaption = nullptr;
  QComboBox* Root = nullptr;
  QPushButton* calculate = nullptr;
  QPushButton* Clear = nullptr;
  QPushButton* PasteRows = nullptr;
  QPushButton* CopyRows = nullptr;
  QTableWidget* PasteTable = nullptr;
  QLabel* Reason = nullptr;
  std::array<QLabel*, PropertyTable::StateColumns.size()> results_{};
  Form::RangeNote note;
};
