#include "forms/kit/Requests.h"

#include <QSettings>

#include "forms/kit/Display.h"

namespace Form {

namespace {
const QString KeepKey = QStringLiteral("session/keep");
}  // namespace

Requests& Requests::instance() {
  static Requests requests;
  return requests;
}

bool Requests::keepSession() const {
  // A settings file that is no regular file is never read (see Display).
  if (!unreadableSettingsFile().isEmpty()) return true;
  return QSettings().value(KeepKey, true).toBool();
}

void Requests::setKeepSession(bool keep) {
  if (unreadableSettingsFile().isEmpty()) QSettings().setValue(KeepKey, keep);
  emit keepSessionChanged(keep);
}

}  // namespace Form
