#include "forms/diagram/DiagramChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/properties/ValidityRange.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"

namespace Diagram {

using PhaseDiagram::Kind;

namespace {

enum class Axis { Pressure, Temperature, Density, Enthalpy, Entropy };

QString axisTitle(Axis axis) {
  switch (axis) {
    case Axis::Pressure:
      return QStringLiteral("pressure P (MPa)");
    case Axis::Temperature:
      return QStringLiteral("temperature T (K)");
    case Axis::Enthalpy:
      return QStringLiteral("enthalpy h (kJ/kg)");
    case Axis::Entropy:
      return QStringLiteral("entropy s (kJ/(kg K))");
    case Axis::Density:
      break;
  }
  return QStringLiteral("density \u03C1 (kg/m\u00B3)");
}

// The plane's axes: x, then y.
std::pair<Axis, Axis> axesOf(PhaseDiagram::Plane p) {
  using PhaseDiagram::Plane;
  switch (p) {
    case Plane::PressureTemperature:
      return {Axis::Temperature, Axis::Pressure};
    case Plane::TemperatureDensity:
      return {Axis::Density, Axis::Temperature};
    case Plane::PressureDensity:
      return {Axis::Density, Axis::Pressure};
    case Plane::PressureEnthalpy:
      return {Axis::Enthalpy, Axis::Pressure};
    case Plane::TemperatureEntropy:
      return {Axis::Entropy, Axis::Temperature};
    case Plane::EnthalpyEntropy:
      break;
  }
  return {Axis::Entropy, Axis::Enthalpy};
}

// An axis with its title, and enough digits that neighbouring ticks differ at any zoom.
QValueAxis* titledAxis(const QString& title) {
  auto* a = new QValueAxis;
  a->setTitleText(title);
  a->setTitleFont(Form::font(14));
  a->setLabelsFont(Form::font(12));
  QObject::connect(a, &QValueAxis::rangeChanged, a, [a](qreal low, qreal high) {
    const double span = std::fabs(high - low);
    const double size = std::max(std::fabs(low), std::fabs(high));
    int digits = 4;
    if (span > 0.0 && size > 0.0) digits = static_cast<int>(std::ceil(std::log10(size / (span / 10.0)))) + 1;
    a->setLabelFormat(QStringLiteral("%.") + QString::number(std::clamp(digits, 4, 15)) + QStringLiteral("g"));
    // Ticks at round values (1, 2 or 5 times a power of ten apart) at any zoom.
    if (!(span > 0.0) || !std::isfinite(span)) return;
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    const double interval = (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * power;
    a->setTickType(QValueAxis::TicksDynamic);
    a->setTickInterval(interval);
    a->setTickAnchor(std::ceil(std::min(low, high) / interval) * interval);
  });
  return a;
}

// Whether a point can be drawn: finite, and small enough that the span of
// any two such points, and the axes' margins around them, are finite too (the
// chart's own scaling would otherwise turn them into NaN). Larger values are
// no quantity of water this program computes.
constexpr double MostDrawn = 1e100;
bool drawable(double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= MostDrawn && std::fabs(y) <= MostDrawn;
}

// The smallest rectangle around the finite points it was given.
struct Bounds {
  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;

  void extend(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
};

// The parameter of the pseudocritical line's part beyond the stated range.
constexpr double ExtrapolatedPart = 1.0;

// The drawing layer of a kind of curve: a higher layer is drawn over a lower one.
int layer(Kind k) {
  switch (k) {
    case Kind::Quality:
      return -1;
    case Kind::Isochore:
    case Kind::Isotherm:
    case Kind::Isobar:
    case Kind::Isentrope:
      return 0;
    case Kind::TableIsochore:
      return 1;
    case Kind::Coexistence:
    case Kind::CpMaximum:
      return 2;
    case Kind::CriticalPoint:
      return 3;
    case Kind::Path:
      return 4;
    case Kind::Crossing:
      break;
  }
  return 5;
}

// The stated range of the equation, shaded.
Drawn rangeSeries(QChart* chart, PhaseDiagram::Plane p, Bounds& bounds) {
  const PhaseDiagram::RangeArea area = PhaseDiagram::range(p);
  auto* upper = new QLineSeries;
  auto* lowerEdge = new QLineSeries;
  for (const PhaseDiagram::Point& point : area.upper) {
    upper->append(PhaseDiagram::x(p, point), PhaseDiagram::y(p, point));
    bounds.extend(PhaseDiagram::x(p, point), PhaseDiagram::y(p, point));
  }
  for (const PhaseDiagram::Point& point : area.lower) {
    lowerEdge->append(PhaseDiagram::x(p, point), PhaseDiagram::y(p, point));
    bounds.extend(PhaseDiagram::x(p, point), PhaseDiagram::y(p, point));
  }
  // In an energy plane the upper edge is the whole outline and the lower one
  // its first point: the area drawn runs along the one and back along the
  // other, which closes the outline.
  auto* range = new QAreaSeries(upper, lowerEdge);
  // The area series does not own its edges: without a parent they would
  // outlive it, two series left behind by every drawing.
  upper->setParent(range);
  lowerEdge->setParent(range);
  range->setName(QStringLiteral("range"));
  range->setColor(QColor(255, 196, 64, 60));
  range->setBorderColor(QColor(224, 160, 48));
  chart->addSeries(range);
  return {range->name(), range, PhaseDiagram::Curve{}};
}

// The series that draws a curve of this kind, with its legend name; isochores
// and isotherms take the palette's colours in turn, counted by next.
std::pair<QXYSeries*, QString> styledSeries(const PhaseDiagram::Curve& curve, int& next) {
  static const QColor palette[] = {QColor(0, 114, 178),   QColor(213, 94, 0),   QColor(0, 158, 115),
                                   QColor(204, 121, 167), QColor(86, 180, 233), QColor(230, 159, 0),
                                   QColor(120, 120, 120)};
  switch (curve.kind) {
    case Kind::Coexistence: {
      auto* line = new QLineSeries;
      line->setPen(QPen(Qt::black, 2.5));
      return {line, QStringLiteral("coexistence")};
    }
    case Kind::CpMaximum: {
      auto* line = new QLineSeries;
      line->setPen(QPen(QColor(110, 50, 150), 2.0));
      return {line, QStringLiteral("Cp maximum")};
    }
    case Kind::CriticalPoint:
    case Kind::Crossing: {
      auto* dots = new QScatterSeries;
      dots->setMarkerSize(11);
      dots->setColor(curve.kind == Kind::CriticalPoint ? QColor(220, 30, 30) : QColor(255, 200, 0));
      dots->setBorderColor(Qt::black);
      return {dots, curve.kind == Kind::CriticalPoint ? QStringLiteral("critical point") : QStringLiteral("crossing")};
    }
    case Kind::Isochore:
    case Kind::Isotherm:
    case Kind::Isobar:
    case Kind::Isentrope: {
      auto* line = new QLineSeries;
      line->setPen(QPen(palette[next++ % 7], 1.8));
      const QString family = curve.kind == Kind::Isochore   ? QStringLiteral("isochore ")
                             : curve.kind == Kind::Isotherm ? QStringLiteral("isotherm ")
                             : curve.kind == Kind::Isobar   ? QStringLiteral("isobar ")
                                                            : QStringLiteral("isentrope ");
      return {line, family + Form::text(curve.parameter)};
    }
    case Kind::Quality: {
      auto* line = new QLineSeries;
      line->setPen(QPen(QColor(110, 110, 110), 1.0, Qt::DashLine));
      return {line, QStringLiteral("quality ") + Form::text(curve.parameter)};
    }
    case Kind::Path: {
      auto* line = new QLineSeries;
      line->setPen(QPen(QColor(190, 0, 120), 2.0));
      line->setPointsVisible(true);
      line->setMarkerSize(7);
      return {line, QStringLiteral("path")};
    }
    case Kind::TableIsochore:
      break;
  }
  auto* line = new QLineSeries;
  line->setPen(QPen(QColor(148, 0, 211), 2.0, Qt::DashLine));
  line->setPointsVisible(true);
  return {line, QStringLiteral("isochore ") + Form::text(curve.parameter) + QStringLiteral(" (table)")};
}

// A click on a legend entry hides its curve or shows it again.
void makeLegendToggle(QChart* chart) {
  for (QLegendMarker* m : chart->legend()->markers()) {
    m->setFont(Form::font(12));
    QObject::connect(m, &QLegendMarker::clicked, m, [m] {
      QAbstractSeries* s = m->series();
      s->setVisible(!s->isVisible());
      m->setVisible(true);
      QBrush label = m->labelBrush();
      QColor colour = label.color();
      colour.setAlphaF(s->isVisible() ? 1.0 : 0.4);
      label.setColor(colour);
      m->setLabelBrush(label);
    });
  }
}

// A series without an entry of its own in the legend: shown and hidden with leader.
void followsVisibility(QChart* chart, QAbstractSeries* leader, QAbstractSeries* follower) {
  for (QLegendMarker* m : chart->legend()->markers(follower)) m->setVisible(false);
  QObject::connect(leader, &QAbstractSeries::visibleChanged, follower, [chart, leader, follower] {
    follower->setVisible(leader->isVisible());
    for (QLegendMarker* m : chart->legend()->markers(follower)) m->setVisible(false);
  });
}

}  // namespace

void clear(QChart* chart) {
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

std::vector<Drawn> drawPlane(QChart* chart, PhaseDiagram::Plane p, std::vector<PhaseDiagram::Curve> curves) {
  std::stable_sort(curves.begin(), curves.end(), [](const PhaseDiagram::Curve& a, const PhaseDiagram::Curve& b) {
    return layer(a.kind) < layer(b.kind);
  });
  const auto [xKind, yKind] = axesOf(p);
  QValueAxis* xAxis = titledAxis(axisTitle(xKind));
  QValueAxis* yAxis = titledAxis(axisTitle(yKind));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  Bounds bounds;
  std::vector<Drawn> drawn{rangeSeries(chart, p, bounds)};
  int next = 0;
  // The pseudocritical line beyond the stated range is the equation's
  // extrapolation: drawn dashed, from the line's last point inside it, as part
  // of the same legend entry.
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].kind != Kind::CpMaximum) continue;
    PhaseDiagram::Curve beyond{Kind::CpMaximum, ExtrapolatedPart, {}};
    std::vector<PhaseDiagram::Point>& inside = curves[i].points;
    const auto first = std::find_if(inside.begin(), inside.end(), [](const PhaseDiagram::Point& point) {
      return !(point.T <= ValidityRange::MaxTemperature);
    });
    if (first == inside.end()) break;
    beyond.points.assign(first == inside.begin() ? first : first - 1, inside.end());
    inside.erase(first, inside.end());
    curves.insert(curves.begin() + static_cast<std::ptrdiff_t>(i) + 1, beyond);
    break;
  }
  QXYSeries* cpMaximumLine = nullptr;
  for (const PhaseDiagram::Curve& curve : curves) {
    const auto [series, name] = styledSeries(curve, next);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.points.size()));
    for (const PhaseDiagram::Point& point : curve.points) {
      const double x = PhaseDiagram::x(p, point);
      const double y = PhaseDiagram::y(p, point);
      // A point without a number has no place: the painter would be handed NaN.
      if (!drawable(x, y)) continue;
      points.append(QPointF(x, y));
      bounds.extend(x, y);
    }
    series->replace(points);
    series->setName(name);
    chart->addSeries(series);
    if (curve.kind == Kind::CpMaximum && curve.parameter == ExtrapolatedPart && cpMaximumLine) {
      // The extrapolated part: dashed, no legend entry of its own, shown and
      // hidden with the line inside the range.
      series->setName(name + QStringLiteral(" (extrapolated)"));
      QPen dashed = series->pen();
      dashed.setStyle(Qt::DashLine);
      series->setPen(dashed);
      for (QLegendMarker* m : chart->legend()->markers(series)) m->setVisible(false);
      QObject::connect(cpMaximumLine, &QAbstractSeries::visibleChanged, series,
                       [series, line = cpMaximumLine] { series->setVisible(line->isVisible()); });
      drawn.push_back({series->name(), series, curve});
      continue;
    }
    if (curve.kind == Kind::CpMaximum) cpMaximumLine = series;
    drawn.push_back({name, series, curve});
  }
  for (const Drawn& d : drawn) {
    d.series->attachAxis(xAxis);
    d.series->attachAxis(yAxis);
  }
  const double dx = 0.03 * (bounds.xmax - bounds.xmin);
  const double dy = 0.05 * (bounds.ymax - bounds.ymin);
  if (!std::isfinite(dx) || !std::isfinite(dy) || !(dx > 0.0) || !(dy > 0.0)) {
    makeLegendToggle(chart);
    return drawn;  // the stated range is always drawn: not reached
  }
  xAxis->setRange(bounds.xmin - dx, bounds.xmax + dx);
  yAxis->setRange(bounds.ymin - dy, bounds.ymax + dy);
  // The energy planes' curves fill their axes: rounding the ends outward
  // would squeeze the coexistence curve; their ticks stand at round values
  // all the same.
  if (!PhaseDiagram::energyPlane(p)) {
    xAxis->applyNiceNumbers();
    yAxis->applyNiceNumbers();
  }
  makeLegendToggle(chart);
  // The quality lines share one entry in the legend, the first of them's,
  // which shows or hides them all.
  QAbstractSeries* firstQuality = nullptr;
  for (const Drawn& d : drawn) {
    if (d.curve.kind != Kind::Quality || d.curve.points.empty() || d.name.isEmpty()) continue;
    if (firstQuality)
      followsVisibility(chart, firstQuality, d.series);
    else
      firstQuality = d.series;
  }
  return drawn;
}

QString propertyTitle(IsobarProperties::Property property) {
  switch (property) {
    case IsobarProperties::Property::Cp:
      return QStringLiteral("heat capacity Cp (kJ/(kg K))");
    case IsobarProperties::Property::SpeedOfSound:
      return QStringLiteral("speed of sound w (m/s)");
    case IsobarProperties::Property::Compressibility:
      return QStringLiteral("compressibility \u03BAT (1/MPa)");
    case IsobarProperties::Property::ThermalConductivity:
      return QStringLiteral("thermal conductivity \u03BB (mW/(m K))");
    case IsobarProperties::Property::Viscosity:
      return QStringLiteral("viscosity \u03B7 (\u00B5Pa s)");
    case IsobarProperties::Property::Prandtl:
      break;
  }
  return QStringLiteral("Prandtl number Pr");
}

std::vector<Drawn> drawIsobarProperties(QChart* chart, const std::vector<IsobarProperties::Isobar>& isobars,
                                        IsobarProperties::Property property, bool logarithmic) {
  static const QColor palette[] = {QColor(0, 114, 178),   QColor(213, 94, 0),   QColor(0, 158, 115),
                                   QColor(204, 121, 167), QColor(86, 180, 233), QColor(230, 159, 0),
                                   QColor(120, 120, 120)};
  QValueAxis* xAxis = titledAxis(axisTitle(Axis::Temperature));
  QAbstractAxis* yAxis = nullptr;
  if (logarithmic) {
    auto* log = new QLogValueAxis;
    log->setTitleText(propertyTitle(property));
    log->setTitleFont(Form::font(14));
    log->setLabelsFont(Form::font(12));
    log->setLabelFormat(QStringLiteral("%.3g"));
    log->setMinorTickCount(-1);
    yAxis = log;
  } else {
    yAxis = titledAxis(propertyTitle(property));
  }
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  Bounds bounds;
  std::vector<Drawn> drawn;
  // A logarithmic axis takes positive values only.
  const auto shown = [&](double x, double y) { return drawable(x, y) && (!logarithmic || y > 0.0); };
  const auto add = [&](QXYSeries* series, const QString& name, const std::vector<IsobarProperties::Sample>& samples) {
    QList<QPointF> points;
    for (const IsobarProperties::Sample& s : samples) {
      if (!shown(s.T, s.value)) continue;
      points.append(QPointF(s.T, s.value));
      bounds.extend(s.T, s.value);
    }
    series->replace(points);
    series->setName(name);
    chart->addSeries(series);
    drawn.push_back({name, series, PhaseDiagram::Curve{}});
    return series;
  };
  std::vector<IsobarProperties::Sample> maxima, saturated;
  int next = 0;
  for (const IsobarProperties::Isobar& isobar : isobars) {
    const QColor colour = palette[next++ % 7];
    const QString name = QStringLiteral("isobar ") + Form::text(isobar.P);
    for (const auto& branch : isobar.branches) {
      auto* line = new QLineSeries;
      line->setPen(QPen(colour, 1.8));
      add(line, name, branch);
    }
    if (isobar.atCpMaximum) maxima.push_back(*isobar.atCpMaximum);
    if (isobar.saturationTemperature && isobar.branches.size() == 2) {
      if (!isobar.branches[0].empty()) saturated.push_back(isobar.branches[0].back());
      if (!isobar.branches[1].empty()) saturated.push_back(isobar.branches[1].front());
    }
  }
  const auto dots = [&](const QColor& colour, const QString& name, const std::vector<IsobarProperties::Sample>& at) {
    if (at.empty()) return;
    auto* series = new QScatterSeries;
    series->setMarkerSize(9);
    series->setColor(colour);
    series->setBorderColor(Qt::black);
    add(series, name, at);
  };
  dots(QColor(200, 0, 0), QStringLiteral("Cp maximum"), maxima);
  dots(QColor(255, 200, 0), QStringLiteral("saturation temperature"), saturated);
  for (const Drawn& d : drawn) {
    d.series->attachAxis(xAxis);
    d.series->attachAxis(yAxis);
  }
  if (bounds.xmin <= bounds.xmax && bounds.ymin <= bounds.ymax) {
    const double dx = std::max(0.03 * (bounds.xmax - bounds.xmin), 0.5);
    xAxis->setRange(bounds.xmin - dx, bounds.xmax + dx);
    if (logarithmic) {
      yAxis->setRange(bounds.ymin / 1.3, bounds.ymax * 1.3);
    } else {
      const double dy = std::max(0.05 * (bounds.ymax - bounds.ymin), 1e-9 * std::fabs(bounds.ymax) + 1e-300);
      yAxis->setRange(bounds.ymin - dy, bounds.ymax + dy);
    }
  }
  makeLegendToggle(chart);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (i > 0 && drawn[i].name == drawn[i - 1].name) followsVisibility(chart, drawn[i - 1].series, drawn[i].series);
  return drawn;
}

std::vector<Drawn> drawFreePlot(QChart* chart, const FreePlot* plot) {
  QValueAxis* xAxis = titledAxis(plot ? plot->xTitle : QString());
  QValueAxis* yAxis = titledAxis(plot ? plot->yTitle : QString());
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  std::vector<Drawn> drawn;
  if (!plot) return drawn;

  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  auto* line = new QLineSeries;
  line->setPen(QPen(QColor(0, 114, 178), 2.0));
  line->setPointsVisible(true);
  line->setName(plot->name);
  auto* crossings = new QScatterSeries;
  crossings->setMarkerSize(11);
  crossings->setColor(QColor(255, 200, 0));
  crossings->setBorderColor(Qt::black);
  crossings->setName(QStringLiteral("crossing"));
  const auto fill = [&](QXYSeries* series, const std::vector<QPointF>& points) {
    QList<QPointF> list;
    for (const QPointF& p : points) {
      if (!drawable(p.x(), p.y())) continue;
      list.append(p);
      xmin = std::min(xmin, p.x());
      xmax = std::max(xmax, p.x());
      ymin = std::min(ymin, p.y());
      ymax = std::max(ymax, p.y());
    }
    series->replace(list);
  };
  fill(line, plot->points);
  fill(crossings, plot->crossings);
  for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(crossings)}) {
    if (series->count() == 0 && series == crossings) {
      delete series;
      continue;
    }
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    drawn.push_back({series->name(), series, PhaseDiagram::Curve{}});
  }
  if (!(xmin <= xmax) || !(ymin <= ymax)) return drawn;
  const double dx = xmax > xmin ? 0.03 * (xmax - xmin) : std::max(1.0, std::fabs(xmin)) * 0.01;
  const double dy = ymax > ymin ? 0.05 * (ymax - ymin) : std::max(1.0, std::fabs(ymin)) * 0.01;
  xAxis->setRange(xmin - dx, xmax + dx);
  yAxis->setRange(ymin - dy, ymax + dy);
  return drawn;
}

}  // namespace Diagram
