// What the free plane of the phase diagram shows: two columns of a property
// table, one against the other, with the table's crossings of the
// coexistence curve marked.
#pragma once

#include <QPointF>
#include <QString>

#include <vector>

namespace Diagram {

struct FreePlot {
  QString name;    // the table, "isobar at 220 bar"
  QString xTitle;  // the column with its unit, "temperature (˚C)"
  QString yTitle;
  std::vector<QPointF> points;     // the table's rows in order (rows without both numbers left out)
  std::vector<QPointF> crossings;  // the crossing rows among them
};

}  // namespace Diagram
