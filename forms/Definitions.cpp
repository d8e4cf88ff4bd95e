#include "forms/Definitions.h"

#include <QLabel>

#include "forms/kit/Controls.h"

using namespace Form;

Definitions::Definitions(QWidget* parent)
    : FormWindow(QStringLiteral("Definitions"), QSize(294, 200), Sizing::Resizable, parent) {
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  // The pictures come from the shared picture cache: read once per run, kept
  // when the window closes and reused when it opens again.
  QWidget* w = content();
  canvas(w, "Canvas1", QStringLiteral("energy.JPG"), QRect(20, 20, 254, 40));
  canvas(w, "Canvas2", QStringLiteral("enthalpy.JPG"), QRect(20, 80, 108, 21));
  canvas(w, "Canvas3", QStringLiteral("entropy.JPG"), QRect(20, 120, 204, 21));
  canvas(w, "Canvas4", QStringLiteral("helmholtz.JPG"), QRect(20, 160, 102, 20));
}
