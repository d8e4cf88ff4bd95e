// Builds a pressure form from outside the project, computes with the core and
// opens the isochore window from the form.
#include <QApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include "core/Globals.h"
#include "core/NumberText.h"
#include "forms/Isochore.h"
#include "forms/PressureWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PressureWindow window;
  const bool pictureEmbedded = !QPixmap(":/Logo10.jpg").isNull();
  const std::string pressure = NumberText::format(Globals::Levelt_Sengers(0, 650, 55)[0]);
  // The windows come wired: the form has its menu bar, and its button opens the isochore window.
  window.findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
  const bool wired =
      window.menuBar()->objectName() == QStringLiteral("MenuBar1") && Form::sharedInstance<Isochore>() != nullptr;
  return pictureEmbedded && pressure == "22.84262364386957" && wired ? 0 : 1;
}
