// What the diagram reads out under the mouse: the plotted point nearest to
// it, and that point's state in words and numbers.
#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "core/eos/State.h"
#include "core/properties/PhaseDiagram.h"
#include "forms/diagram/DiagramChart.h"
#include "forms/diagram/FreePlot.h"

class QChart;

namespace Diagram {

// How far from a point, in pixels, the mouse still reads it out.
inline constexpr double HoverPixels = 12.0;

// "1 phase field", "2 phase equilibrium", "saturated liquid", "saturated vapour", "critical point".
QString stateText(PhaseDiagram::PointKind kind);

// A plotted point: the series it belongs to, its position in the axes'
// units, and the core's point behind it (none in the free plane).
struct Hit {
  const Drawn* on = nullptr;
  QPointF value;
  const PhaseDiagram::Point* point = nullptr;
};

// The visible point nearest to at (chart coordinates) within HoverPixels:
// among the free plot's points, or among the points of the curves drawn in
// the plane, where a marked point (the critical point, a crossing) is hit
// anywhere on its marker and the curve drawn on top wins a tie.
std::optional<Hit> nearestFreePoint(QChart* chart, const std::vector<Drawn>& drawn, QPointF at);
std::optional<Hit> nearestCurvePoint(QChart* chart, const std::vector<Drawn>& drawn, PhaseDiagram::Plane plane,
                                     QPointF at);

// The free plot's point: its series and both coordinates under their titles.
QString freeReadOut(const Hit& hit, const FreePlot& plot);
// A curve's point: T, P, density, V and phase, and on a second line the
// state's heat capacities, speed of sound, compressibility and pressure slope
// where the model gives them exactly.
QString curveReadOut(const Hit& hit);

// Every property of the state, one per line: caption, value and unit, as the
// State window and zizo state give them.
QString stateReadOut(const Globals::ThermodynamicState& state);

}  // namespace Diagram
