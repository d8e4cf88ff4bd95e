// The labels of the isolines: each curve's value and unit, placed on the curve
// where it overlaps no other label; a label that finds no free place is left
// out (the legend still names its curve).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

#include "core/properties/PhaseDiagram.h"

class QAbstractSeries;

namespace Diagram {

struct Label {
  QString text;
  QAbstractSeries* series = nullptr;
  QRectF rect;  // in scene coordinates, where shown
  bool shown = false;
};

// "650 K", "25 MPa", "55 cm³/mol", "4.4 kJ/(kg K)", and "0.5" on a quality
// line; empty for a curve that carries no label.
QString labelText(const PhaseDiagram::Curve& curve);

// A rectangle of each size centred on a point of its path (points in order
// along the curve), wholly inside area and meeting no rectangle placed before
// it nor any obstacle. The places tried run from the middle of the path's
// part inside area outward. Nothing where no place is free.
std::vector<std::optional<QRectF>> placeLabels(const std::vector<std::vector<QPointF>>& paths,
                                               const std::vector<QSizeF>& sizes, const QRectF& area,
                                               const std::vector<QRectF>& obstacles);

}  // namespace Diagram
