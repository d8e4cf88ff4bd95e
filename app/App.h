// The application object: the program's name and version, and the menu bar
// the platform shows when no window has one of its own (the macOS menu bar).
#pragma once

#include <QApplication>
#include <iosfwd>
#include <memory>
#include <optional>

class MenuBar1;

class App : public QApplication {
  Q_OBJECT

 public:
  App(int& argc, char** argv);
  ~App() override;

  MenuBar1* menuBar() const { return menuBar_.get(); }

  // --help and --version, answered before any window system is needed (so
  // also on a machine without a display): the exit status, or nothing when
  // the program is to start.
  // False when the command line asks to start without the kept session (--no-restore).
  static bool restoreRequested(int argc, const char* const* argv);

  static std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out);

 private:
  std::unique_ptr<MenuBar1> menuBar_;
};
