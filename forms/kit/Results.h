// What the calculation windows show beside their numbers: the phase panel,
// the density indicator under a molar-volume field, and the range note.
#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

#include "core/eos/Globals.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace Form {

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

// The amber note beside a form's results. It warns and refuses nothing:
// an entry that is not a number (read as 0) comes first, then a state
// outside the equation's stated range; otherwise it is empty.
class RangeNote {
 public:
  static inline const QString OutsideText = QStringLiteral("outside the equation's range");

  RangeNote() = default;
  RangeNote(QWidget* parent, QRect geometry);

  QLabel* label() const { return label_; }
  // The note for a calculation that read entries and showed a state that lies
  // inside (or outside) the range; nothing to warn of leaves it empty.
  void show(std::initializer_list<const QLineEdit*> entries, bool outsideRange) const;
  void clear() const;

 private:
  QLabel* label_ = nullptr;
};

}  // namespace Form
