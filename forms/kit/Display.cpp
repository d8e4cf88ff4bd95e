#include "forms/kit/Display.h"

#include <QSettings>

#include "core/text/NumberText.h"
#include "core/text/UnitText.h"

namespace Form {

Display& Display::instance() {
  static Display* display = new Display;  // lives as long as the program
  return *display;
}

namespace {
const QString DigitsKey = QStringLiteral("display/significantDigits");
const QString ReferenceKey = QStringLiteral("display/reference");
bool knownDigits(int digits) { return digits == 6 || digits == 10 || digits == NumberText::AllDigits; }
}  // namespace

Display::Display() {
  bool ok = false;
  const int stored = QSettings().value(DigitsKey, 10).toInt(&ok);
  if (ok && knownDigits(stored)) digits_ = stored;
  if (const auto reference = Units::parseReference(QSettings().value(ReferenceKey).toString().toStdString()))
    reference_ = *reference;
}

void Display::setReference(Units::Reference reference) {
  if (reference == reference_) return;
  reference_ = reference;
  QSettings().setValue(ReferenceKey, QString::fromUtf8(Units::name(reference)));
  emit referenceChanged();
}

void Display::setDigits(int digits) {
  if (!knownDigits(digits) || digits == digits_) return;
  digits_ = digits;
  QSettings().setValue(DigitsKey, digits);
  emit digitsChanged(digits);
}

QString text(double value) { return QString::fromStdString(NumberText::readable(value, Display::instance().digits())); }

QString fullText(double value) { return QString::fromStdString(NumberText::format(value)); }

QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace Form
