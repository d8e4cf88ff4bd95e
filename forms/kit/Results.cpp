#include "forms/kit/Results.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "core/eos/Evaluation.h"
#include "core/text/NumberText.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

namespace Form {

void PhasePanel::clear() const { clearLabels({field, phase1, densliq, phase2, densvap}); }

bool PhasePanel::show(const Globals::PropertyArray& array) const {
  const QString perMole = QStringLiteral(" cm") + QStringLiteral("\u00B3") + QStringLiteral("/mol");
  const Globals::Evaluation a(array);
  if (a.twoPhase()) {
    field->setText(QStringLiteral("2 phase equilibrium"));
    phase1->setText(QStringLiteral("liquid ="));
    showNumber(densliq, KgPerM3TimesMolarVolume / a.rhoLiquid, perMole);
    phase2->setText(QStringLiteral("vapour ="));
    showNumber(densvap, KgPerM3TimesMolarVolume / a.rhoVapour, perMole);
    return true;
  }
  field->setText(QStringLiteral("1 phase field"));
  clearLabels({phase1, densliq, phase2, densvap});
  return false;
}

void showDensity(QLabel* density, const QString& molarVolumeText) {
  const double V = readEntry(molarVolumeText);
  if (V > 0.0)
    showNumber(density, KgPerM3TimesMolarVolume / V, QStringLiteral(" kg/m") + QStringLiteral("\u00B3"),
               QStringLiteral("corresponding density = "));
  else
    showWord(density, QStringLiteral("corresponding density"));
}

RangeNote::RangeNote(QWidget* parent, QRect geometry) {
  auto* l = new FitLabel(parent);
  l->setObjectName(QStringLiteral("RangeNote"));
  l->setGeometry(geometry);
  l->setFont(font(12));
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Amber: dark text on a light amber ground, visible only when it says something.
  l->setStyleSheet(
      QStringLiteral("QLabel { color: #6b3f00; background: #ffe3a3; border: 1px solid #e0a030; "
                     "border-radius: 3px; padding: 0px 4px; }"
                     "QLabel[empty=\"true\"] { background: transparent; border: none; }"));
  label_ = l;
  clear();
}

void RangeNote::show(std::initializer_list<const QLineEdit*> entries, bool outsideRange) const {
  for (const QLineEdit* e : entries) {
    const QString typed = e->text();
    if (!typed.trimmed().isEmpty() && !NumberText::parse(typed.toStdString())) {
      label_->setText(QStringLiteral("'%1' is not a number: read as 0").arg(typed));
      label_->setProperty("empty", false);
      label_->style()->polish(label_);
      return;
    }
  }
  if (outsideRange) {
    label_->setText(OutsideText);
    label_->setProperty("empty", false);
    label_->style()->polish(label_);
    return;
  }
  clear();
}

void RangeNote::clear() const {
  label_->clear();
  label_->setProperty("empty", true);
  label_->style()->polish(label_);
}

}  // namespace Form
