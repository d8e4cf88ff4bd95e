#include "forms/kit/WorkProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace Form {

WorkProgress::WorkProgress(QWidget* window, const char* name, const QString& what, double expectedRows)
    : expected_(std::max(1.0, expectedRows)),
      dialog_(std::make_unique<QProgressDialog>(what, QStringLiteral("Cancel"), 0, Steps, window)) {
  dialog_->setObjectName(QString::fromLatin1(name));
  dialog_->setWindowTitle(window->windowTitle());
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(500);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(0);
  clock_.start();
  started_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::tick(std::uint64_t rows) {
  if (due()) {
    clock_.restart();
    const double share = std::min(1.0, static_cast<double>(rows) / expected_);
    dialog_->setValue(std::max(1, static_cast<int>(share * (Steps - 1))));
    // The dialog itself reacts only when its value changes, which on a long
    // run is rare: show it after half a second and let it see Cancel often.
    if (!dialog_->isVisible() && started_.elapsed() >= dialog_->minimumDuration()) dialog_->show();
    if (dialog_->isVisible()) QCoreApplication::processEvents();
  }
  return !dialog_->wasCanceled();
}

}  // namespace Form
