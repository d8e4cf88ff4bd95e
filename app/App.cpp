#include "app/App.h"

#include "forms/MenuBar1.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Kestrin ZIZO"));
  setApplicationVersion(QStringLiteral("1.0.0"));
  setOrganizationName(QStringLiteral("Varnel"));
  // Every window carries its own MenuBar1; this parentless one is the menu
  // bar macOS shows while no window of the program is active.
#ifdef Q_OS_MACOS
  menuBar_ = std::make_unique<MenuBar1>();
#endif
}

App::~App() = default;
