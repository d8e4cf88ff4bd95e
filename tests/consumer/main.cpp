// Builds a pressure form from outside the project and computes with the core.
#include <QApplication>
#include <QPixmap>

#include "core/Globals.h"
#include "core/NumberText.h"
#include "forms/PressureWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PressureWindow window;
  const bool pictureEmbedded = !QPixmap(":/Logo10.jpg").isNull();
  const std::string pressure = NumberText::format(Globals::Levelt_Sengers(0, 650, 55)[0]);
  return pictureEmbedded && pressure == "22.842623643874646" ? 0 : 1;
}
