/*
 * Holds the display settings, significant digits and unit reference, in one process-wide object
 * read from QSettings on first use, and formats numbers at the current digits. Before reading, it
 * looks in the config folders for a settings path that exists but is not a regular file; finding
 * one, it keeps its defaults and stops writing the digits back. Each setter ignores a value equal
 * to the current one, stores the new one and then emits its change signal.
 */
#include "forms/kit/Display.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "core/text/NumberText.h"
#include "core/text/UnitText.h"

namespace Form {

Display& Display::instance() {
  // Never deleted, so references to it stay valid to the end of the run.
  static Display* display = new Display;  // lives as long as the program
  return *display;
}

namespace {
const QString DigitsKey = QStringLiteral("display/significantDigits");
const QString ReferenceKey = QStringLiteral("display/reference");
// Only 6, 10 or every digit are accepted; any other stored or requested value is ignored.
bool knownDigits(int digits) { return digits == 6 || digits == 10 || digits == NumberText::AllDigits; }
}  // namespace

QString unreadableSettingsFile() {
  const QString organization = QCoreApplication::organizationName();
  const QString application = QCoreApplication::applicationName();
  QStringList folders = {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
  // The writable folder is checked first, then every standard one, each for both the
  // organization/application and the organization file name; a path that stat cannot reach is
  // skipped.
  folders += QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
  for (const QString& folder : folders) {
    for (const QString& name : {organization + QLatin1Char('/') + application + QStringLiteral(".conf"),
                                organization + QStringLiteral(".conf")}) {
      const QString path = folder + QLatin1Char('/') + name;
      struct stat st {};
      if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) return path;
    }
  }
  return {};
}

Display::Display() {
  if (const QString file = unreadableSettingsFile(); !file.isEmpty()) {
    keep_ = false;
    qWarning().noquote() << QCoreApplication::applicationName() + QStringLiteral(": the settings file ") + file +
                                QStringLiteral(
                                    " is not a regular file; starting with the default settings, which are not "
                                    "kept");
    return;
  }
  bool ok = false;
  // A missing key reads as 10; an unknown stored value leaves digits_ at its initial value.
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
  if (keep_) QSettings().setValue(DigitsKey, digits);
  emit digitsChanged(digits);
}

QString text(double value) { return QString::fromStdString(NumberText::readable(value, Display::instance().digits())); }

// fullText ignores the chosen digits and always gives the number with every digit.
QString fullText(double value) { return QString::fromStdString(NumberText::format(value)); }

// A string_view need not end in a NUL, so its size is passed explicitly.
QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace Form
