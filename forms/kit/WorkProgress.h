// The progress of a long computation: a window-modal dialog with Cancel.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace Form {

// A progress dialog for a computation of about expectedRows rows, which
// appears only when the work lasts longer than half a second. tick() keeps
// the window responsive to the dialog and says whether to go on.
class WorkProgress {
 public:
  WorkProgress(QWidget* window, const char* name, const QString& what, double expectedRows);
  ~WorkProgress();

  // True every few hundredths of a second: time to show the rows so far.
  bool due() const { return clock_.elapsed() >= 40; }
  // Shows how far the work is, lets the dialog answer, and says whether to go on.
  bool tick(std::uint64_t rows);

 private:
  static constexpr int Steps = 1000;
  double expected_;
  std::unique_ptr<QProgressDialog> dialog_;
  QElapsedTimer clock_;    // since the last update
  QElapsedTimer started_;  // since the work began
};

}  // namespace Form
