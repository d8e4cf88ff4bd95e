// The application object: the program's name and version, and the menu bar
// the platform shows when no window has one of its own (the macOS menu bar).
#pragma once

#include <QApplication>
#include <memory>

class MenuBar1;

class App : public QApplication {
  Q_OBJECT

 public:
  App(int& argc, char** argv);
  ~App() override;

  MenuBar1* menuBar() const { return menuBar_.get(); }

 private:
  std::unique_ptr<MenuBar1> menuBar_;
};
