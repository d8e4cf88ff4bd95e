// The phase diagram drawn into a chart: the core's curves in one of its
// planes over the shaded stated range, or a free plot of two table columns,
// on titled axes fitted to what is drawn.
#pragma once

#include <QString>

#include <vector>

#include "core/properties/IsobarProperties.h"
#include "core/properties/PhaseDiagram.h"
#include "forms/diagram/FreePlot.h"

class QAbstractSeries;
class QChart;

namespace Diagram {

// One series of the chart: its legend name, and the core's curve it draws
// (an empty curve for the stated range and the free plot).
struct Drawn {
  QString name;
  QAbstractSeries* series = nullptr;
  PhaseDiagram::Curve curve;
};

// Removes every series and axis from the chart.
void clear(QChart* chart);

// Draws the curves in the plane into a clear chart: the stated range shaded
// under everything, then isochores or isotherms, the table's isochore, the
// coexistence curve, the critical point and the crossing, each over the ones
// before. A click on a legend entry hides its curve or shows it again.
// Returns what is drawn, in the chart's order.
std::vector<Drawn> drawPlane(QChart* chart, PhaseDiagram::Plane plane, std::vector<PhaseDiagram::Curve> curves);

// The title of a property's axis: "heat capacity Cp (kJ/(kg K))", "speed of
// sound w (m/s)", "compressibility κT (1/MPa)".
QString propertyTitle(IsobarProperties::Property property);

// Draws the isobars' property against temperature into a clear chart: each
// isobar's branches in one colour, named "isobar 25", the values at the Cp
// maximum ("Cp maximum") and the branches' ends at the saturation temperature
// ("saturation temperature") marked; on a logarithmic y axis when asked.
std::vector<Drawn> drawIsobarProperties(QChart* chart, const std::vector<IsobarProperties::Isobar>& isobars,
                                        IsobarProperties::Property property, bool logarithmic);

// Draws the plot's line and its crossings into a clear chart; without a plot,
// empty untitled axes.
std::vector<Drawn> drawFreePlot(QChart* chart, const FreePlot* plot);

}  // namespace Diagram
