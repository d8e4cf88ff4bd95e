/*
 * Sets up the application object: its name, version, organization, desktop id and icon, and on
 * macOS a parentless menu bar. It routes the shared save and open session requests to Session's
 * dialogs and arranges for the session to be kept at quit. Two static helpers read the raw
 * arguments and need no App: one answers --help and --version with an exit status, the other tells
 * whether the kept session is to be restored.
 */
#include "app/App.h"

#include <QIcon>
#include <ostream>
#include <string_view>

#include "core/text/Version.h"
#include "forms/MenuBar1.h"
#include "app/Session.h"
#include "forms/WindowRegistry.h"
#include "forms/kit/VectorState.h"
#include "forms/kit/Requests.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  Form::releaseVectorRegisters();
  setApplicationName(QStringLiteral("Kestrin ZIZO"));
  setApplicationVersion(QString::fromLatin1(Zizo::Version));
  setOrganizationName(QStringLiteral("Varnel"));
  // The installed desktop entry and icon carry the application id: the desktop
  // finds the entry of the running program by it, and the windows take the icon.
  setDesktopFileName(QString::fromLatin1(Zizo::ApplicationId));
  setWindowIcon(QIcon::fromTheme(QString::fromLatin1(Zizo::ApplicationId)));
  // Every window carries its own MenuBar1; this parentless one is the menu
  // bar macOS shows while no window of the program is active.
#ifdef Q_OS_MACOS
  menuBar_.reset(WindowRegistry::menuBar(nullptr));
#endif
  // This object is only the context of the connection: the Session functions are free functions,
  // and the connection ends when the application object is destroyed.
  connect(&Form::Requests::instance(), &Form::Requests::saveSession, this, &Session::saveWithDialog);
  connect(&Form::Requests::instance(), &Form::Requests::openSession, this, &Session::openWithDialog);
  // This is called once the QApplication base is built, since keepAtQuit connects to qApp.
  Session::keepAtQuit();
}

bool App::restoreRequested(int argc, const char* const* argv) {
  // Starting at 1 skips argv[0], the program's path; the option counts at any position.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--no-restore") return false;
  return true;
}

App::~App() = default;

std::optional<int> App::answerCommandLine(int argc, const char* const* argv, std::ostream& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The first option found wins, so "--version --help" prints only the version.
    if (arg == "--version") {
      out << "kestrin-zizo (Kestrin ZIZO) " << Zizo::Version << "\n";
      return 0;
    }
    if (arg == "--help" || arg == "-h") {
      out << "Usage: kestrin-zizo [OPTIONS]\n"
             "Kestrin ZIZO: the desktop calculator of the properties of water near its critical point,\n"
             "from the 1983 scaled equation of state (Schofield's linear model in r and theta). It opens\n"
             "the launcher window, from which each calculation opens in a window of its own.\n"
             "\n"
             "Options:\n"
             "  -h, --help     Print this help message and exit\n"
             "  --version      Print the version and exit\n"
             "  --no-restore   Start without the windows and history kept from the last run\n"
             "                 (they are kept again when the program ends, unless View >\n"
             "                 Keep Session Between Runs is off)\n"
             "\n"
             "The options of the Qt toolkit (such as -platform offscreen) are accepted as well.\n"
             "The same calculations from a terminal and from scripts: zizo --help.\n";
      return 0;
    }
  }
  // Any other argument, including the toolkit's own, lets the program start.
  return std::nullopt;
}
