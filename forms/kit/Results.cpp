#include "forms/kit/Results.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>

#include <cmath>

#include "core/eos/Evaluation.h"
#include "core/text/NumberText.h"
#include "core/text/QuotedInput.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"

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
  const double V = readNumber(molarVolumeText).value_or(0.0);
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

namespace {

// What was typed, quoted as every message quotes input: the note grows its
// window to show it whole, so a pasted page of digits would otherwise widen
// the window by tens of thousands of pixels, and its picture with it.
QString quotedInput(const QString& typed) {
  return QString::fromStdString(QuotedInput::quoteInput(typed.toStdString()));
}

}  // namespace

std::optional<double> StateEntries::read(const QLineEdit* entry, const QString& quantity,
                                         const std::function<double(double)>& toUnit, bool positive) {
  const QString typed = entry->text().trimmed();
  if (typed.isEmpty()) {
    reasons_ << QStringLiteral("no %1 entered").arg(quantity);
    return std::nullopt;
  }
  const std::optional<double> number = NumberText::parse(typed.toStdString());
  // A decimal number beyond the range of double ("1e400") is a number, but no state.
  static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!number && !decimal.match(typed).hasMatch()) {
    reasons_ << QStringLiteral("%1 is not a number").arg(quotedInput(typed));
    return std::nullopt;
  }
  const double value = number ? (toUnit ? toUnit(*number) : *number) : 0.0;
  // Only a temperature on ITS-90 beyond the reach of the scales' conversion
  // turns a finite number into none.
  if (number && std::isnan(value)) {
    reasons_ << QStringLiteral("'%1' is beyond the scales' conversion (%2 to %3 \u02DAC on ITS-90)")
                    .arg(typed, text(Units::ScaleConversionLowest - KelvinAtZeroCelsius),
                         text(Units::ScaleConversionHighest - KelvinAtZeroCelsius));
    return std::nullopt;
  }
  // Written so that a value that is not a number fails the test too.
  if (!number || !(positive ? value > 0.0 : value == value) || !std::isfinite(value)) {
    reasons_ << QStringLiteral("%1 is not a %2").arg(quotedInput(typed), quantity);
    return std::nullopt;
  }
  return value;
}

QString StateEntries::reasons() const { return reasons_.join(QStringLiteral("; ")); }

void RangeNote::show(bool outsideRange) const { say(outsideRange ? OutsideText : QString()); }

void RangeNote::showNoSolution(bool entriesOutsideRange) const {
  say(entriesOutsideRange ? OutsideText : NoSolutionText);
}

void RangeNote::say(const QString& text) const {
  if (text.isEmpty()) {
    clear();
    return;
  }
  label_->setText(text);
  label_->setToolTip(text);
  label_->setProperty("empty", false);
  label_->style()->polish(label_);
  if (auto* w = qobject_cast<FormWindow*>(label_->window())) w->scheduleFit();
}

void RangeNote::clear() const {
  label_->clear();
  label_->setToolTip(QString());
  if (auto* w = qobject_cast<FormWindow*>(label_->window())) w->scheduleFit();
  label_->setProperty("empty", true);
  label_->style()->polish(label_);
}

}  // namespace Form
