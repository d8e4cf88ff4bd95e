#include <iostream>

#include "app/App.h"
#include "app/Session.h"
#include "app/Start1Window.h"
#include "core/eos/Globals.h"
#include "forms/kit/FormWindow.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = App::answerCommandLine(argc, argv, std::cout)) return *status;
  // The module values start at 0 (MolarVolumes, TempKelvin, PresMPa): their
  // definitions in the core give them these values before main runs.
  App app(argc, argv);
  Form::showShared<Start1Window>();
  if (App::restoreRequested(argc, argv)) Session::restoreAtStart();
  return App::exec();
}
