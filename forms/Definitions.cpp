/*
 * Builds a window of four pictures stacked down the left and, under them, a wrapped text label on
 * where the shown quantities and temperatures are counted from. Every control is created once,
 * here in the constructor, at a fixed rectangle on the content widget, and nothing changes later.
 */
#include "forms/Definitions.h"

#include <QLabel>

#include "forms/kit/Controls.h"

using namespace Form;

Definitions::Definitions(QWidget* parent)
    : FormWindow(QStringLiteral("Definitions"), QSize(294, 470), Sizing::Resizable, parent) {
  // The window can be resized within these bounds, but the controls keep their fixed rectangles
  // whatever its size.
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  // The pictures come from the shared picture cache: read once per run, kept
  // when the window closes and reused when it opens again.
  QWidget* w = content();
  // Each picture sits at the top-left of its rectangle. The tops run 20, 80, 120 and 160, and the
  // text label starts at 200.
  canvas(w, "Canvas1", QStringLiteral("energy.JPG"), QRect(20, 20, 254, 40));
  canvas(w, "Canvas2", QStringLiteral("enthalpy.JPG"), QRect(20, 80, 108, 21));
  canvas(w, "Canvas3", QStringLiteral("entropy.JPG"), QRect(20, 120, 204, 21));
  canvas(w, "Canvas4", QStringLiteral("helmholtz.JPG"), QRect(20, 160, 102, 20));
  // Where the numbers are counted from: the zero and the temperature scale.
  QLabel* zero = label(
      w, "ZeroAndScale",
      QStringLiteral("Zero: the equation counts U, H, S, A and \u03BC from its own zero, set by the constant and the "
                     "slope of its background chemical potential (\u221211.2326 and \u221222.6547). It lies close "
                     "to the steam tables' zero (U = 0 and S = 0 for the liquid at the triple point): at 673.15 K "
                     "and 300 kg/m\u00B3 its H and S are 0.73 kJ/kg and 0.0009 kJ/(kg K) above IAPWS-95's. "
                     "View \u25B8 Zero of U, H, S, A, \u03BC offers IAPWS-95's zero instead, set at 673.15 K "
                     "and 300 kg/m\u00B3 on the equation's scale, where a steam table's values stand beside "
                     "ours.\n\n"
                     "Scale: the equation's temperatures are on IPTS-68. Its 647.067 K is 647.023 K on "
                     "ITS-90; today's reference formulation (IAPWS-95) puts the critical point at 647.096 K: "
                     "the two fits differ by more than the scales do."),
      QRect(20, 200, 254, 250), 9);
  // label() makes a FitLabel, which elides unwrapped text to one line, so wrapping is what lets
  // the long text fill the 254-pixel-wide box.
  zero->setWordWrap(true);
  // label() centres text vertically. Top alignment makes the text start at y = 200 instead of
  // floating in the middle of the 250-pixel-high box.
  zero->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
