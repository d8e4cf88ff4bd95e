/*
 * Gives each isoline its label text and finds it a place. placeLabels keeps the points of each
 * path that lie inside the plot area, sums their running length, and tries the positions in
 * Fractions in turn until a rectangle centred there fits inside the area and meets nothing taken.
 * Each rectangle placed joins the taken ones, so paths earlier in the list get the first choice of
 * room.
 */
#include "forms/diagram/DiagramLabels.h"

#include <cmath>

#include "forms/kit/Display.h"

namespace Diagram {

using PhaseDiagram::Kind;

QString labelText(const PhaseDiagram::Curve& curve) {
  const QString value = Form::text(curve.parameter);
  switch (curve.kind) {
    case Kind::Isotherm:
      return value + QStringLiteral(" K");
    case Kind::Isobar:
      return value + QStringLiteral(" MPa");
    case Kind::Isochore:
      return value + QStringLiteral(" ") + Form::MolarVolumeUnit;
    case Kind::Isentrope:
      return value + QStringLiteral(" kJ/(kg K)");
    case Kind::Quality:
      // A quality line's value is a fraction, so it carries no unit.
      return value;
    default:
      return QString();
  }
}

namespace {

// Where along the visible part of a path a label is tried, as fractions of its length.
constexpr double Fractions[] = {0.5,  0.4,  0.6, 0.3, 0.7,  0.2,  0.8,  0.25, 0.75,
                                0.15, 0.85, 0.1, 0.9, 0.35, 0.65, 0.05, 0.95};

// The point at fraction f of the length of the polyline.
QPointF along(const std::vector<QPointF>& line, const std::vector<double>& lengths, double f) {
  // Example: lengths {0, 3, 7} and f = 0.5 give target 3.5; the first segment ends at 3, so the
  // point lies (3.5 - 3) / 4 = 1/8 of the way along the second. A single point has no segments and
  // is returned itself.
  const double target = f * lengths.back();
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (lengths[i] < target) continue;
    const double piece = lengths[i] - lengths[i - 1];
    // A zero-length piece from a repeated point returns its start instead of dividing by zero.
    const double t = piece > 0.0 ? (target - lengths[i - 1]) / piece : 0.0;
    return line[i - 1] + t * (line[i] - line[i - 1]);
  }
  return line.back();
}

}  // namespace

std::vector<std::optional<QRectF>> placeLabels(const std::vector<std::vector<QPointF>>& paths,
                                               const std::vector<QSizeF>& sizes, const QRectF& area,
                                               const std::vector<QRectF>& obstacles) {
  std::vector<std::optional<QRectF>> placed(paths.size());
  std::vector<QRectF> taken = obstacles;
  for (std::size_t k = 0; k < paths.size() && k < sizes.size(); ++k) {
    std::vector<QPointF> inside;
    for (const QPointF& p : paths[k])
      if (std::isfinite(p.x()) && std::isfinite(p.y()) && area.contains(p)) inside.push_back(p);
    if (inside.empty()) continue;
    std::vector<double> lengths{0.0};
    for (std::size_t i = 1; i < inside.size(); ++i)
      lengths.push_back(lengths.back() +
                        std::hypot(inside[i].x() - inside[i - 1].x(), inside[i].y() - inside[i - 1].y()));
    for (double f : Fractions) {
      const QPointF c = along(inside, lengths, f);
      const QRectF rect(c.x() - sizes[k].width() / 2.0, c.y() - sizes[k].height() / 2.0, sizes[k].width(),
                        sizes[k].height());
      // A centre near the area's edge can put part of the rectangle outside; that place is skipped
      // and the next fraction tried.
      if (!area.contains(rect)) continue;
      bool free = true;
      for (const QRectF& t : taken)
        if (t.intersects(rect)) {
          free = false;
          break;
        }
      if (!free) continue;
      placed[k] = rect;
      taken.push_back(rect);
      break;
    }
  }
  return placed;
}

}  // namespace Diagram
