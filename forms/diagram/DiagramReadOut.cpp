/*
 * Finds the plotted point nearest the mouse and writes it out as text. The two searches compare
 * squared screen distances with HoverPixels squared, the free one over the series' own points, the
 * curve one over the core's points mapped into the plane. freeReadOut or curveReadOut then turn
 * the Hit into text, and curveReadOut asks the model for the state at the point's temperature and
 * molar volume. stateReadOut writes a whole state column by column through the property table.
 */
#include "forms/diagram/DiagramReadOut.h"

#include <QAbstractSeries>
#include <QChart>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/State.h"
#include "core/properties/Quantities.h"
#include "core/properties/Transport.h"
#include "core/text/TableText.h"
#include "core/text/TextLayout.h"
#include "core/text/UnitText.h"
#include "forms/kit/Display.h"

namespace Diagram {

using PhaseDiagram::PointKind;

namespace {
constexpr double MarkerReach = 5.0;  // half the size of a point's marker

QString unitText(Units::Dimension d) {
  const std::string_view unit = Units::labelText(d, Units::Choice{});
  // The default unit choice is used here, whatever units are chosen elsewhere.
  return QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
}
}  // namespace

QString stateText(PointKind s) {
  switch (s) {
    case PointKind::OnePhase:
      return QStringLiteral("1 phase field");
    case PointKind::TwoPhase:
      return QStringLiteral("2 phase equilibrium");
    case PointKind::SaturatedLiquid:
      return QStringLiteral("saturated liquid");
    case PointKind::SaturatedVapour:
      return QStringLiteral("saturated vapour");
    case PointKind::Critical:
      // Critical breaks out to the shared return below, which also answers for any value outside
      // the listed kinds.
      break;
  }
  return QStringLiteral("critical point");
}

std::optional<Hit> nearestFreePoint(QChart* chart, const std::vector<Drawn>& drawn, QPointF at) {
  // Nothing farther than HoverPixels is found; the strict comparison below keeps the first of two
  // equally near points.
  double best = HoverPixels * HoverPixels;
  std::optional<Hit> nearest;
  for (const Drawn& d : drawn) {
    if (!d.series->isVisible()) continue;
    for (const QPointF& point : static_cast<QXYSeries*>(d.series)->points()) {
      const QPointF shown = chart->mapToPosition(point, d.series);
      const double distance = std::hypot(shown.x() - at.x(), shown.y() - at.y());
      if (distance * distance < best) {
        best = distance * distance;
        nearest = Hit{&d, point, nullptr};
      }
    }
  }
  return nearest;
}

std::optional<Hit> nearestCurvePoint(QChart* chart, const std::vector<Drawn>& drawn, PhaseDiagram::Plane plane,
                                     QPointF at) {
  double best = HoverPixels * HoverPixels;
  std::optional<Hit> nearest;
  // Walking from the last series drawn to the first, together with the strict comparison, lets the
  // curve drawn on top win a tie.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const Drawn& d = *it;
    if (!d.series->isVisible()) continue;
    for (const PhaseDiagram::Point& point : d.curve.points) {
      const QPointF value(PhaseDiagram::x(plane, point), PhaseDiagram::y(plane, point));
      const QPointF shown = chart->mapToPosition(value, d.series);
      // A scatter series, such as a marked point, is measured from the edge of its marker, so the
      // mouse hits it anywhere within MarkerReach pixels of its centre; max keeps the distance at
      // zero inside the marker.
      const double reach = d.series->type() == QAbstractSeries::SeriesTypeScatter ? MarkerReach : 0.0;
      const double distance = std::max(0.0, std::hypot(shown.x() - at.x(), shown.y() - at.y()) - reach);
      if (distance * distance < best) {
        best = distance * distance;
        nearest = Hit{&d, value, &point};
      }
    }
  }
  return nearest;
}

QString freeReadOut(const Hit& hit, const FreePlot& plot) {
  using Form::text;
  return hit.on->name + QStringLiteral(":  ") + plot.xTitle + QStringLiteral(" = ") + text(hit.value.x()) +
         QStringLiteral(",  ") + plot.yTitle + QStringLiteral(" = ") + text(hit.value.y());
}

QString curveReadOut(const Hit& hit) {
  using Form::text;
  const PhaseDiagram::Point& point = *hit.point;
  // The molar volume comes from density through MolarFactor, the same figure the CSV export
  // writes.
  const double V = Globals::Constants::MolarFactor / point.density;
  QString readOut = hit.on->name + QStringLiteral(":  T = ") + text(point.T) + QStringLiteral(" K,  P = ") +
                    text(point.P) + QStringLiteral(" MPa,  \u03C1 = ") + text(point.density) +
                    QStringLiteral(" kg/m\u00B3,  V = ") + text(V) + QStringLiteral(" ") + Form::MolarVolumeUnit +
                    QStringLiteral(",  ") + stateText(point.kind);
  // The enthalpy and entropy are added only when both are finite.
  if (std::isfinite(point.h) && std::isfinite(point.s))
    readOut += QStringLiteral(",  h = ") + text(point.h) + QStringLiteral(" kJ/kg,  s = ") + text(point.s) +
               QStringLiteral(" kJ/(kg K)");
  // Not at the critical point itself, where the derivatives have no exact value.
  const Globals::ThermodynamicState s = Globals::state(point.T, V);
  // A two-phase state gets the second line even when its derivatives are not exact.
  if (s.derivativesExact || s.phase == Globals::Phase::TwoPhase) {
    const QString perMoleKelvin = QStringLiteral(" J/(mol K)");
    readOut += QStringLiteral("\nCv = ") + text(s.Cv) + perMoleKelvin + QStringLiteral(",  Cp = ") + text(s.Cp) +
               perMoleKelvin + QStringLiteral(",  w = ") + text(s.w) + QStringLiteral(" m/s,  \u03BAT = ") +
               text(s.kappaT) + QStringLiteral(" 1/MPa,  (\u2202P/\u2202T)V = ") + text(s.dP_dT_V) +
               QStringLiteral(" MPa/K");
  }
  // The heat transfer of a one-phase state: its conductivity and viscosity.
  const Transport::Properties transport = Transport::of(s);
  if (transport.applicable && transport.solved) {
    // When the derivatives line was written, the transport values join it; otherwise they start a
    // second line of their own.
    readOut += s.derivativesExact ? QStringLiteral(",  ") : QStringLiteral("\n");
    readOut += QStringLiteral("\u03BB = ") + text(transport.thermalConductivity) + QStringLiteral(" ") +
               unitText(Units::Dimension::ThermalConductivity) + QStringLiteral(",  \u03B7 = ") +
               text(transport.viscosity) + QStringLiteral(" ") + unitText(Units::Dimension::Viscosity);
  }
  return readOut;
}

}  // namespace Diagram

namespace Diagram {

QString stateReadOut(const Globals::ThermodynamicState& s) {
  const auto q = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
  QStringList lines;
  for (const PropertyTable::UnitColumn& c : PropertyTable::StateColumns) {
    // Each cell is worked out with the reference state currently chosen in the display settings.
    const PropertyTable::Cell cell = PropertyTable::stateCell(s, c, Form::Display::instance().reference());
    QString value;
    switch (cell.kind) {
      case PropertyTable::CellKind::Number:
        value = Form::text(cell.number) + QLatin1Char(' ') +
                q(Units::labelText(PropertyTable::dimension(c.column.quantity), c.units));
        break;
      case PropertyTable::CellKind::Word:
        value = q(PropertyTable::word(c.column.quantity, cell.number));
        break;
      case PropertyTable::CellKind::Flag:
        // A flag reads "yes" only for exactly 1.
        value = cell.number == 1.0 ? QStringLiteral("yes") : QStringLiteral("no");
        break;
      case PropertyTable::CellKind::NoSolution:
        value = q(TextLayout::NoSolutionText);
        break;
      case PropertyTable::CellKind::None:
        // This continue leaves the switch and skips the column, so a property with no cell adds no
        // line.
        continue;
    }
    // trimmed drops the space left when a unit label is empty.
    lines << q(PropertyTable::caption(c.column)) + QStringLiteral(": ") + value.trimmed();
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace Diagram
