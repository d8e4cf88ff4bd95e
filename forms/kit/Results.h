// What the calculation windows show beside their numbers: the phase panel,
// the density indicator under a molar-volume field, and the range note.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/eos/Globals.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace Form {

// The entries of a calculation read as the quantities of a state. An entry
// that is no state is refused: an empty one, a text that is not one finite
// number ("647,096", "nan", "1e400"), and a value not above 0 once in the
// calculation's unit (-5 cm³/mol, -300 ˚C; -5 ˚C is a temperature). Every
// refused entry is named in the reasons, in the order read.
class StateEntries {
 public:
  // The entry's number in the calculation's unit (toUnit converts what was
  // typed, e.g. ˚C to K), or nothing when the entry is no state; quantity
  // names it in the reasons ("molar volume"). positive: the value must be
  // above 0 (a temperature, a pressure, a density); an energy, an entropy or
  // a vapour fraction need only be finite.
  std::optional<double> read(const QLineEdit* entry, const QString& quantity,
                             const std::function<double(double)>& toUnit = {}, bool positive = true);
  bool refused() const { return !reasons_.isEmpty(); }
  // "'-5' is not a molar volume; '647,096' is not a number"; empty when none was refused.
  // An entry is quoted with at most its first 40 characters ("'99...9'... is not a number").
  QString reasons() const;

 private:
  QStringList reasons_;
};

// The five labels of the phase panel, top to bottom.
struct PhasePanel {
  QLabel* field = nullptr;
  QLabel* phase1 = nullptr;
  QLabel* densliq = nullptr;
  QLabel* phase2 = nullptr;
  QLabel* densvap = nullptr;

  void clear() const;
  // Two-phase texts with the coexisting molar volumes when the evaluation is
  // two-phase (theta exactly 1 or -1), "1 phase field" and four empty lines otherwise. Returns
  // whether the two-phase branch was taken.
  bool show(const Globals::PropertyArray& a) const;
};

// The density indicator under a molar-volume field: "corresponding density = "
// + 18015.28 / V + " kg/m³" for V > 0 (V in cm3/mol), otherwise "corresponding density".
void showDensity(QLabel* density, const QString& molarVolumeText);

// The amber note beside a form's results: why there are no results (entries
// that are no state, no solution), or that the state shown lies outside the
// equation's stated range; otherwise it is empty.
class RangeNote {
 public:
  static inline const QString OutsideText = QStringLiteral("outside the equation's range");
  static inline const QString NoSolutionText = QStringLiteral("no solution for these entries");

  RangeNote() = default;
  RangeNote(QWidget* parent, QRect geometry);

  QLabel* label() const { return label_; }
  // The note for a state shown that lies inside (or outside) the range.
  void show(bool outsideRange) const;
  // The note for a calculation that found no solution: the entries outside
  // the range they may take, or else no solution.
  void showNoSolution(bool entriesOutsideRange) const;
  // Any text (the reasons entries were refused); an empty text clears it.
  void say(const QString& text) const;
  void clear() const;

 private:
  QLabel* label_ = nullptr;
};

}  // namespace Form
