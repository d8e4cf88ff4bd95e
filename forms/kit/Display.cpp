#include "forms/kit/Display.h"

#include <QSettings>

#include "core/text/NumberText.h"

namespace Form {

Display& Display::instance() {
  static Display* display = new Display;  // lives as long as the program
  return *display;
}

namespace {
const QString DigitsKey = QStringLiteral("display/significantDigits");
bool knownDigits(int digits) { return digits == 6 || digits == 10 || digits == NumberText::AllDigits; }
}  // namespace

Display::Display() {
  bool ok = false;
  const int stored = QSettings().value(DigitsKey, 10).toInt(&ok);
  if (ok && knownDigits(stored)) digits_ = stored;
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
