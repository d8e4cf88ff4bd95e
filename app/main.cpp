#include "app/App.h"
#include "app/Start1Window.h"
#include "core/Globals.h"
#include "forms/FormConventions.h"

int main(int argc, char** argv) {
  // The module values start at 0 (MolarVolumes, TempKelvin, PresMPa): their
  // definitions in the core give them these values before main runs.
  App app(argc, argv);
  Form::showShared<Start1Window>();
  return App::exec();
}
