/*
 * Shows a phase diagram in a chart. A row of controls (plane, lower temperature, isochore and
 * isotherm lists) sits above it, and a read-out line, a note and zoom and export buttons sit
 * below. Draw_Action reads the controls into a request, lets PhaseDiagram::build compute the
 * curves and rebuilds the chart; the "table columns" plane instead plots the FreePlot handed in by
 * showFreePlot. Each drawn series is recorded in drawn_ with its curve. The hover read-out and the
 * CSV export both walk drawn_, so it is cleared and refilled every time the chart is. showTable
 * and showFreePlot store their data and then redraw, switching the plane where needed.
 */
#include "forms/DiagramWindow.h"

#include <QAreaSeries>
#include <QBoxLayout>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/io/AtomicFile.h"
#include "core/eos/Constants.h"
#include "core/text/NumberText.h"
#include "core/eos/State.h"

using namespace Form;
using PhaseDiagram::Kind;
using PhaseDiagram::PointKind;

namespace {

const QString DefaultLowerTemperature = QStringLiteral("630");
const QString DefaultIsochores = QStringLiteral("45 60 75");
const QString DefaultIsotherms = QStringLiteral("640 647.067 660");
// More curves than this would take long to compute and could not be told apart.
constexpr int MostCurves = 40;
// A point farther than this many pixels from the mouse is not read out. readOutAt compares squared
// distances against its square.
constexpr double HoverPixels = 12.0;
constexpr double MarkerReach = 5.0;  // half the size of a point's marker

const QString Rho = QStringLiteral("\u03C1");
const QString KgPerM3 = QStringLiteral("kg/m\u00B3");

// The chart view: the mouse reads out the nearest point, the wheel zooms
// about the mouse, a dragged rectangle zooms into it (right button: out).
class View : public QChartView {
 public:
  // hover receives the mouse position in view coordinates on every move, before the base class
  // handles any rubber-band drag.
  View(QChart* chart, QWidget* parent, std::function<void(QPointF)> hover)
      : QChartView(chart, parent), hover_(std::move(hover)) {
    // Without mouse tracking, moves reach mouseMoveEvent only while a button is held, and the
    // read-out would not follow the mouse.
    setMouseTracking(true);
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
  }

 protected:
  // The read-out is updated first, then the base class gets the event so rectangle zooming keeps
  // working.
  void mouseMoveEvent(QMouseEvent* e) override {
    hover_(e->position());
    QChartView::mouseMoveEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override {
    // Only the sign of the wheel turn counts: one step up zooms in by 1.25, one step down zooms
    // out by 0.8 = 1/1.25, however large the delta.
    const double factor = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    const QRectF area = chart()->plotArea();
    const QPointF c = chart()->mapFromScene(mapToScene(e->position().toPoint()));
    // A wheel turn outside the plot area is left unaccepted, so it passes on to the parent.
    if (!area.contains(c)) return;
    // The new rectangle keeps the point under the mouse where it was. Example: plot area left 100,
    // width 400, mouse at 300, factor 1.25 gives left = 300 − 200/1.25 = 140 and width 320. The
    // mouse stays at (300 − 140)/320 = 0.5 of the width, as before (200/400).
    chart()->zoomIn(QRectF(c.x() - (c.x() - area.left()) / factor, c.y() - (c.y() - area.top()) / factor,
                           area.width() / factor, area.height() / factor));
    e->accept();
  }

 private:
  std::function<void(QPointF)> hover_;
};

// Critical breaks out to the final return, which also answers any value outside the listed kinds.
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
      break;
  }
  return QStringLiteral("critical point");
}

// The numbers of a list typed by the user, separated by blanks or ";".
// Words that are not numbers are left out and named.
std::vector<double> readList(const QString& text, QStringList& notNumbers) {
  std::vector<double> values;
  // Runs of blanks and semicolons count as one separator and empty words are dropped, so an empty
  // field gives an empty list and no complaint.
  const QStringList words = text.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
  for (const QString& w : words) {
    // Zero and negative numbers are reported with the words that are not numbers. Example: "45; x
    // -3 60" gives {45, 60} and appends "x" and "-3". notNumbers is only appended to, so one list
    // can collect the words from several fields.
    if (const auto v = NumberText::parse(w.toStdString()); v && *v > 0.0)
      values.push_back(*v);
    else
      notNumbers << w;
  }
  return values;
}

// Pressure wins when both flags are set; with neither set the title is density.
QString axisTitle(bool pressure, bool temperature) {
  if (pressure) return QStringLiteral("pressure P (MPa)");
  if (temperature) return QStringLiteral("temperature T (K)");
  return QStringLiteral("density ") + Rho + QStringLiteral(" (") + KgPerM3 + QStringLiteral(")");
}

}  // namespace

// Lays out the window top to bottom: the control row, the chart view taking all spare height, the
// read-out, then the note and buttons. It ends by drawing, so the window opens with a diagram from
// the default field values.
DiagramWindow::DiagramWindow(QWidget* parent)
    : FormWindow(QStringLiteral("Phase Diagram"), QSize(960, 660), Sizing::Resizable, parent) {
  setObjectName(QStringLiteral("DiagramWindow"));
  QWidget* w = content();
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(12, 10, 12, 10);

  auto* controls = new QHBoxLayout;
  const auto caption = [&](const QString& t) {
    auto* l = new QLabel(t, w);
    l->setFont(Form::font(14));
    controls->addWidget(l);
    return l;
  };
  // The width is both the field's minimum width and its stretch factor, so wider fields also take
  // more of the spare room in the row.
  const auto field = [&](const char* name, const QString& t, int width) {
    auto* e = new QLineEdit(t, w);
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(Form::font(14));
    e->setMinimumWidth(width);
    controls->addWidget(e, width);
    return e;
  };
  caption(QStringLiteral("plane"));
  Plane = new QComboBox(w);
  Plane->setObjectName(QStringLiteral("Plane"));
  Plane->setFont(Form::font(14));
  // plane() casts the current index straight to PhaseDiagram::Plane, so the order of these entries
  // must match that enum's order.
  Plane->addItems({QStringLiteral("pressure - temperature"), QStringLiteral("temperature - density"),
                   QStringLiteral("pressure - density"), QStringLiteral("table columns")});
  // Wide enough for the longest entry plus room for the drop-down arrow.
  Plane->setMinimumWidth(Plane->fontMetrics().horizontalAdvance(QStringLiteral("temperature - density")) + 40);
  controls->addWidget(Plane);
  controls->addSpacing(10);
  caption(QStringLiteral("from"));
  LowerTemperature = field("LowerTemperature", DefaultLowerTemperature, 60);
  caption(QStringLiteral("K"));
  controls->addSpacing(10);
  caption(QStringLiteral("isochores"));
  Isochores = field("Isochores", DefaultIsochores, 100);
  caption(MolarVolumeUnit);
  controls->addSpacing(10);
  caption(QStringLiteral("isotherms"));
  Isotherms = field("Isotherms", DefaultIsotherms, 120);
  caption(QStringLiteral("K"));
  controls->addSpacing(10);
  Draw = new QPushButton(QStringLiteral("draw"), w);
  Draw->setObjectName(QStringLiteral("Draw"));
  Draw->setFont(Form::font(14));
  // Buttons here leave Return to FormWindow::keyPressEvent, which clicks the default button set
  // below.
  Draw->setAutoDefault(false);
  controls->addWidget(Draw);
  layout->addLayout(controls);

  auto* chart = new QChart;
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setFont(Form::font(12));
  // The view calls back into hover on every mouse move, which refills the read-out.
  DiagramView = new View(chart, w, [this](QPointF pos) { hover(pos); });
  DiagramView->setObjectName(QStringLiteral("DiagramView"));
  layout->addWidget(DiagramView, 1);
  // An 8-pixel ring centred on its position, put in the chart's scene above the series (z 100).
  // readOutAt moves it onto the point being read out, and it is hidden whenever no point is near.
  marker_ = new QGraphicsEllipseItem(-4, -4, 8, 8);
  marker_->setPen(QPen(Qt::black, 1.5));
  marker_->setZValue(100);
  marker_->hide();
  chart->scene()->addItem(marker_);

  // The read-out has a line of its own, as wide as the window.
  ReadOut = label(w, "ReadOut", QString(), QRect(), 14);
  ReadOut->setMinimumHeight(40);
  ReadOut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(ReadOut);
  auto* bottom = new QHBoxLayout;
  // The RangeNote is only a temporary. Its styled label is kept, and the draw methods set the
  // label's text and "empty" property themselves.
  DiagramNote = RangeNote(w, QRect()).label();
  DiagramNote->setObjectName(QStringLiteral("DiagramNote"));
  bottom->addWidget(DiagramNote, 1);
  // Each bottom button calls one member handler when clicked.
  const auto action = [&](const char* name, const QString& t, void (DiagramWindow::*handler)()) {
    auto* b = new QPushButton(t, w);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(Form::font(14));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    bottom->addWidget(b);
  };
  action("ResetZoom", QStringLiteral("reset zoom"), &DiagramWindow::ResetZoom_Action);
  action("ExportPng", QStringLiteral("PNG"), &DiagramWindow::ExportPng_Action);
  action("ExportPng2x", QStringLiteral("PNG 2x"), &DiagramWindow::ExportPng2x_Action);
  action("ExportSvg", QStringLiteral("SVG"), &DiagramWindow::ExportSvg_Action);
  action("ExportCsv", QStringLiteral("CSV"), &DiagramWindow::ExportCsv_Action);
  layout->addLayout(bottom);

  // Return anywhere in the window clicks draw.
  setDefaultButton(Draw);
  connect(Draw, &QPushButton::clicked, this, &DiagramWindow::Draw_Action);
  // Picking another plane redraws at once. showTable and showFreePlot rely on this when they
  // change the index.
  connect(Plane, &QComboBox::currentIndexChanged, this, &DiagramWindow::Draw_Action);
  Draw_Action();
}

QChart* DiagramWindow::chart() const { return DiagramView->chart(); }

// Valid only for the phase-diagram entries; the "table columns" entry is recognised through
// showsFreePlane instead.
PhaseDiagram::Plane DiagramWindow::plane() const { return static_cast<PhaseDiagram::Plane>(Plane->currentIndex()); }

// Keeps a copy of the table for later draws. In the free plane, switching to the first plane emits
// currentIndexChanged, which draws; otherwise Draw_Action is called directly.
void DiagramWindow::showTable(const PhaseDiagram::Table& table) {
  table_ = table;
  // The isochore table is drawn in the planes of the phase diagram, not in the free plane.
  if (showsFreePlane())
    Plane->setCurrentIndex(0);  // draws
  else
    Draw_Action();
}

// Legend names and the read-out are formatted at the display's digit count, so a change of digits
// redraws.
void DiagramWindow::digitsChanged() { Draw_Action(); }

bool DiagramWindow::showsFreePlane() const { return Plane->currentIndex() == FreePlane; }

// Mirrors showTable: stores the plot, then draws it either directly or through the plane change.
void DiagramWindow::showFreePlot(const FreePlot& plot) {
  free_ = plot;
  if (showsFreePlane())
    Draw_Action();
  else
    Plane->setCurrentIndex(FreePlane);  // draws
}

namespace {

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
    // A tenth of the span stands for one tick step, and one digit is added on top. Example: 640 to
    // 660 gives size 660 and step 2; ceil(log10 330) = 3, plus 1, gives %.4g. Zoomed to 647.00 to
    // 647.10, the step is 0.01; ceil(log10 64710) = 5, plus 1, gives %.6g, which can write 647.01.
    // The result is kept within 4 to 15, and 4 is used when the span or size is zero.
    if (span > 0.0 && size > 0.0) digits = static_cast<int>(std::ceil(std::log10(size / (span / 10.0)))) + 1;
    a->setLabelFormat(QStringLiteral("%.") + QString::number(std::clamp(digits, 4, 15)) + QStringLiteral("g"));
  });
  return a;
}

}  // namespace

// Every series is deleted by removeAllSeries; removed axes are only detached, so they are deleted
// here. drawn_ points at the deleted series and must be emptied in the same step. The marker and
// read-out belong to the old plot and are cleared too.
void DiagramWindow::clearChart() {
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  drawn_.clear();
  marker_->hide();
  ReadOut->clear();
}

// Draws the stored FreePlot as a line with visible points, plus a scatter of its crossings.
// Without a plot it shows a note and two axes with empty titles.
void DiagramWindow::drawFreePlane() {
  clearChart();
  QChart* c = chart();
  const QString note = free_ ? QString() : QStringLiteral("nothing to show: plot two columns of a property table here");
  DiagramNote->setText(note);
  // Changing a property does not restyle a widget by itself. Polishing again applies the
  // QLabel[empty="true"] rule, so the amber box disappears when the note is empty.
  DiagramNote->setProperty("empty", note.isEmpty());
  DiagramNote->style()->polish(DiagramNote);
  QValueAxis* xAxis = titledAxis(free_ ? free_->xTitle : QString());
  QValueAxis* yAxis = titledAxis(free_ ? free_->yTitle : QString());
  c->addAxis(xAxis, Qt::AlignBottom);
  c->addAxis(yAxis, Qt::AlignLeft);
  // Without a plot the chart keeps its two axes and no series.
  if (!free_) return;

  // The bounds start inverted, at +inf and −inf, so the first point sets them.
  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  auto* line = new QLineSeries;
  line->setPen(QPen(QColor(0, 114, 178), 2.0));
  line->setPointsVisible(true);
  line->setName(free_->name);
  auto* crossings = new QScatterSeries;
  crossings->setMarkerSize(11);
  crossings->setColor(QColor(255, 200, 0));
  crossings->setBorderColor(Qt::black);
  crossings->setName(QStringLiteral("crossing"));
  const auto fill = [&](QXYSeries* series, const std::vector<QPointF>& points) {
    QList<QPointF> list;
    for (const QPointF& p : points) {
      list.append(p);
      xmin = std::min(xmin, p.x());
      xmax = std::max(xmax, p.x());
      ymin = std::min(ymin, p.y());
      ymax = std::max(ymax, p.y());
    }
    series->replace(list);
  };
  fill(line, free_->points);
  fill(crossings, free_->crossings);
  // The line series is always added, even when empty. An empty crossings series is deleted
  // instead, so no empty "crossing" legend entry appears.
  for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(crossings)}) {
    if (series->count() == 0 && series == crossings) {
      delete series;
      continue;
    }
    c->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    // The curve is left empty here; the free-plane read-out and CSV take the series' own points
    // instead.
    drawn_.push_back({series->name(), series, PhaseDiagram::Curve{}});
  }
  // True when nothing was plotted, since the bounds are still +inf and −inf. The axes then keep
  // their default ranges.
  if (!(xmin <= xmax)) return;
  // The margin is 3 % of the width and 5 % of the height. When every x is equal, 1 % of |x| (at
  // least 0.01) is used instead, so the range never has zero width. Example: all x = 200 gives 198
  // to 202.
  const double dx = xmax > xmin ? 0.03 * (xmax - xmin) : std::max(1.0, std::fabs(xmin)) * 0.01;
  const double dy = ymax > ymin ? 0.05 * (ymax - ymin) : std::max(1.0, std::fabs(ymin)) * 0.01;
  xAxis->setRange(xmin - dx, xmax + dx);
  yAxis->setRange(ymin - dy, ymax + dy);
}

// Reads the controls, reports typed values that cannot be drawn in the note, builds the curves and
// redraws the whole chart, rebuilding drawn_ in drawing order.
void DiagramWindow::Draw_Action() {
  using Globals::Constants::CriticalTemperature;
  if (showsFreePlane()) {
    drawFreePlane();
    return;
  }
  PhaseDiagram::Request request;
  request.plane = plane();
  QStringList skipped;
  // The lower temperature is used only when strictly between 0 and CriticalTemperature. Otherwise
  // the typed text is listed as not drawn, and request.lowerTemperature keeps the value Request
  // starts with.
  const std::optional<double> lower = NumberText::parse(LowerTemperature->text().toStdString());
  if (lower && *lower > 0.0 && *lower < CriticalTemperature)
    request.lowerTemperature = *lower;
  else
    skipped << LowerTemperature->text();
  // Both lists add their rejected words to the same skipped list as the lower temperature.
  request.isochores = readList(Isochores->text(), skipped);
  request.isotherms = readList(Isotherms->text(), skipped);
  bool tooMany = false;
  // Each list is cut to its first MostCurves values, and the note says so.
  for (auto* list : {&request.isochores, &request.isotherms}) {
    if (list->size() > MostCurves) {
      list->resize(MostCurves);
      tooMany = true;
    }
  }
  request.table = table_;
  QString note;
  if (!skipped.isEmpty())
    note = QStringLiteral("not drawn: ") + skipped.join(QStringLiteral(", ")) +
           QStringLiteral(" (the lower temperature lies between 0 and 647.067 K; the lists hold positive numbers)");
  if (tooMany)
    note +=
        (note.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("only the first 40 of a list are drawn");
  DiagramNote->setText(note);
  DiagramNote->setProperty("empty", note.isEmpty());
  DiagramNote->style()->polish(DiagramNote);

  // The curves come back in build's order; the sort below only regroups them by layer.
  std::vector<PhaseDiagram::Curve> curves = PhaseDiagram::build(request);
  // Drawn in this order, each over the ones before: isochores or isotherms,
  // the table's isochore, the coexistence curve, the critical point, the crossing.
  const auto layer = [](Kind k) {
    switch (k) {
      case Kind::Isochore:
      case Kind::Isotherm:
        return 0;
      case Kind::TableIsochore:
        return 1;
      case Kind::Coexistence:
        return 2;
      case Kind::CriticalPoint:
        return 3;
      case Kind::Crossing:
        break;
    }
    return 4;
  };
  // A stable sort keeps build's order inside a layer, so isochores and isotherms keep their typed
  // order and their palette colours follow it.
  std::stable_sort(curves.begin(), curves.end(), [&](const PhaseDiagram::Curve& a, const PhaseDiagram::Curve& b) {
    return layer(a.kind) < layer(b.kind);
  });
  clearChart();
  QChart* c = chart();

  const PhaseDiagram::Plane p = request.plane;
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  // x is temperature in the pressure–temperature plane and density otherwise. y is temperature in
  // the temperature–density plane and pressure otherwise.
  xAxis->setTitleText(axisTitle(false, p == PhaseDiagram::Plane::PressureTemperature));
  yAxis->setTitleText(
      axisTitle(p != PhaseDiagram::Plane::TemperatureDensity, p == PhaseDiagram::Plane::TemperatureDensity));
  for (QValueAxis* a : {xAxis, yAxis}) {
    a->setTitleFont(Form::font(14));
    a->setLabelsFont(Form::font(12));
    // Enough digits that neighbouring ticks differ at any zoom.
    connect(a, &QValueAxis::rangeChanged, a, [a](qreal low, qreal high) {
      const double span = std::fabs(high - low);
      const double size = std::max(std::fabs(low), std::fabs(high));
      int digits = 4;
      if (span > 0.0 && size > 0.0) digits = static_cast<int>(std::ceil(std::log10(size / (span / 10.0)))) + 1;
      a->setLabelFormat(QStringLiteral("%.") + QString::number(std::clamp(digits, 4, 15)) + QStringLiteral("g"));
    });
  }
  c->addAxis(xAxis, Qt::AlignBottom);
  c->addAxis(yAxis, Qt::AlignLeft);

  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  // Infinite or NaN coordinates are still given to the series but are left out of the axis range.
  const auto extend = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };

  // The stated range, shaded under everything else.
  const PhaseDiagram::Region region = PhaseDiagram::range(p);
  // The shaded range is added before every curve so they all draw over it. Its corners count
  // towards the axis range, so the whole box is in view after a draw.
  auto* upper = new QLineSeries;
  auto* lowerEdge = new QLineSeries;
  upper->append({QPointF(region.xmin, region.ymax), QPointF(region.xmax, region.ymax)});
  lowerEdge->append({QPointF(region.xmin, region.ymin), QPointF(region.xmax, region.ymin)});
  auto* range = new QAreaSeries(upper, lowerEdge);
  range->setName(QStringLiteral("range"));
  range->setColor(QColor(255, 196, 64, 60));
  range->setBorderColor(QColor(224, 160, 48));
  c->addSeries(range);
  // Its entry has an empty curve, so the read-out never lands on it and the CSV writes no rows for
  // it.
  drawn_.push_back({range->name(), range, PhaseDiagram::Curve{}});
  extend(region.xmin, region.ymin);
  extend(region.xmax, region.ymax);

  // Seven colours used in turn. next counts only isochores and isotherms, so the eighth such curve
  // reuses the first colour.
  const QColor palette[] = {QColor(0, 114, 178),  QColor(213, 94, 0),  QColor(0, 158, 115),  QColor(204, 121, 167),
                            QColor(86, 180, 233), QColor(230, 159, 0), QColor(120, 120, 120)};
  int next = 0;
  for (const PhaseDiagram::Curve& curve : curves) {
    QXYSeries* series = nullptr;
    QString name;
    switch (curve.kind) {
      case Kind::Coexistence: {
        auto* line = new QLineSeries;
        line->setPen(QPen(Qt::black, 2.5));
        series = line;
        name = QStringLiteral("coexistence");
        break;
      }
      case Kind::CriticalPoint:
      case Kind::Crossing: {
        auto* dots = new QScatterSeries;
        dots->setMarkerSize(11);
        dots->setColor(curve.kind == Kind::CriticalPoint ? QColor(220, 30, 30) : QColor(255, 200, 0));
        dots->setBorderColor(Qt::black);
        series = dots;
        name = curve.kind == Kind::CriticalPoint ? QStringLiteral("critical point") : QStringLiteral("crossing");
        break;
      }
      case Kind::Isochore:
      case Kind::Isotherm: {
        auto* line = new QLineSeries;
        line->setPen(QPen(palette[next++ % 7], 1.8));
        series = line;
        // The parameter is written at the display's digits, which is one reason digitsChanged
        // redraws.
        name = (curve.kind == Kind::Isochore ? QStringLiteral("isochore ") : QStringLiteral("isotherm ")) +
               text(curve.parameter);
        break;
      }
      case Kind::TableIsochore: {
        auto* line = new QLineSeries;
        line->setPen(QPen(QColor(148, 0, 211), 2.0, Qt::DashLine));
        line->setPointsVisible(true);
        series = line;
        name = QStringLiteral("isochore ") + text(curve.parameter) + QStringLiteral(" (table)");
        break;
      }
    }
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.points.size()));
    for (const PhaseDiagram::Point& point : curve.points) {
      const double x = PhaseDiagram::x(p, point);
      const double y = PhaseDiagram::y(p, point);
      points.append(QPointF(x, y));
      extend(x, y);
    }
    series->replace(points);
    series->setName(name);
    c->addSeries(series);
    // drawn_ keeps the drawing order, and readOutAt walks it backwards so that upper curves come
    // first.
    drawn_.push_back({name, series, curve});
  }
  // attachAxis needs the series already in the chart, which is why the axes are attached only
  // after the loop.
  for (const Drawn& d : drawn_) {
    d.series->attachAxis(xAxis);
    d.series->attachAxis(yAxis);
  }
  // Margins of 3 % and 5 %, then rounded out to nice tick values. Example: x from 630 to 700 gives
  // dx = 2.1 and 627.9 to 702.1 before rounding.
  const double dx = 0.03 * (xmax - xmin);
  const double dy = 0.05 * (ymax - ymin);
  xAxis->setRange(xmin - dx, xmax + dx);
  yAxis->setRange(ymin - dy, ymax + dy);
  xAxis->applyNiceNumbers();
  yAxis->applyNiceNumbers();

  // A click on a legend entry hides its curve or shows it again.
  for (QLegendMarker* m : c->legend()->markers()) {
    m->setFont(Form::font(12));
    // Legend markers are created with their series and go when the series are removed, so each
    // draw connects its own markers.
    connect(m, &QLegendMarker::clicked, this, [m] {
      QAbstractSeries* s = m->series();
      s->setVisible(!s->isVisible());
      // Hiding a series also hides its legend marker. It is shown again so the entry can be
      // clicked back on, and its label fades to 40 % opacity instead.
      m->setVisible(true);
      QBrush label = m->labelBrush();
      QColor colour = label.color();
      colour.setAlphaF(s->isVisible() ? 1.0 : 0.4);
      label.setColor(colour);
      m->setLabelBrush(label);
    });
  }
}

// Returns to the axis ranges set by the last draw.
void DiagramWindow::ResetZoom_Action() { chart()->zoomReset(); }

// Finds the visible plotted point nearest the mouse, within HoverPixels. It moves the ring onto
// that point and returns its description, or hides the ring and returns an empty string when none
// is near.
QString DiagramWindow::readOutAt(QPointF pos) {
  QChart* c = chart();
  // View coordinates go to scene and then to chart coordinates, the same system as mapToPosition,
  // so distances below are in pixels.
  const QPointF inChart = c->mapFromScene(DiagramView->mapToScene(pos.toPoint()));
  if (showsFreePlane()) {
    // The plotted point nearest the mouse, both coordinates with their titles.
    double best = HoverPixels * HoverPixels;
    // Only a distance strictly below the best so far replaces it, so of two equally near points
    // the first one visited is kept.
    std::optional<QPointF> nearest;
    const Drawn* on = nullptr;
    for (const Drawn& d : drawn_) {
      if (!d.series->isVisible()) continue;
      // In the free plane the Drawn curves are empty, so the series' own points are searched.
      for (const QPointF& point : static_cast<QXYSeries*>(d.series)->points()) {
        const QPointF at = c->mapToPosition(point, d.series);
        const double distance = std::hypot(at.x() - inChart.x(), at.y() - inChart.y());
        if (distance * distance < best) {
          best = distance * distance;
          nearest = point;
          on = &d;
        }
      }
    }
    if (!nearest) {
      marker_->hide();
      return QString();
    }
    marker_->setPos(c->mapToScene(c->mapToPosition(*nearest, on->series)));
    marker_->show();
    // A point can only be found if drawFreePlane added series, which it does only when a plot is
    // present, so free_ holds a value here.
    return on->name + QStringLiteral(":  ") + free_->xTitle + QStringLiteral(" = ") + text(nearest->x()) +
           QStringLiteral(",  ") + free_->yTitle + QStringLiteral(" = ") + text(nearest->y());
  }
  const PhaseDiagram::Plane p = plane();
  double best = HoverPixels * HoverPixels;
  const PhaseDiagram::Point* nearest = nullptr;
  const Drawn* on = nullptr;
  // The curve drawn on top wins where two points lie equally near.
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    const Drawn& d = *it;
    if (!d.series->isVisible()) continue;
    for (const PhaseDiagram::Point& point : d.curve.points) {
      const QPointF at = c->mapToPosition(QPointF(PhaseDiagram::x(p, point), PhaseDiagram::y(p, point)), d.series);
      // A marked point (the critical point, the crossing) is hit anywhere on its marker.
      const double reach = d.series->type() == QAbstractSeries::SeriesTypeScatter ? MarkerReach : 0.0;
      // The reach is subtracted and floored at 0, so anywhere on a marker the distance is 0. Since
      // markers are visited first, they keep a tie with a line point lying exactly under the
      // mouse.
      const double distance = std::max(0.0, std::hypot(at.x() - inChart.x(), at.y() - inChart.y()) - reach);
      if (distance * distance < best) {
        best = distance * distance;
        nearest = &point;
        on = &d;
      }
    }
  }
  if (!nearest) {
    marker_->hide();
    return QString();
  }
  marker_->setPos(
      c->mapToScene(c->mapToPosition(QPointF(PhaseDiagram::x(p, *nearest), PhaseDiagram::y(p, *nearest)), on->series)));
  marker_->show();
  // The molar volume is MolarFactor divided by the point's density; the state below is evaluated
  // at that volume.
  const double V = Globals::Constants::MolarFactor / nearest->density;
  QString readOut = on->name + QStringLiteral(":  T = ") + text(nearest->T) + QStringLiteral(" K,  P = ") +
                    text(nearest->P) + QStringLiteral(" MPa,  ") + Rho + QStringLiteral(" = ") +
                    text(nearest->density) + QStringLiteral(" ") + KgPerM3 + QStringLiteral(",  V = ") + text(V) +
                    QStringLiteral(" ") + MolarVolumeUnit + QStringLiteral(",  ") + stateText(nearest->kind);
  // The derived properties of the state at (T, V), where the model gives them
  // exactly (not at the critical point itself).
  const Globals::ThermodynamicState s = Globals::state(nearest->T, V);
  // The second line of derived properties appears only when the state's derivatives are exact or
  // the state is two-phase.
  if (s.derivativesExact || s.phase == Globals::Phase::TwoPhase) {
    const QString perMoleKelvin = QStringLiteral(" J/(mol K)");
    readOut += QStringLiteral("\nCv = ") + text(s.Cv) + perMoleKelvin + QStringLiteral(",  Cp = ") + text(s.Cp) +
               perMoleKelvin + QStringLiteral(",  w = ") + text(s.w) + QStringLiteral(" m/s,  \u03BAT = ") +
               text(s.kappaT) + QStringLiteral(" 1/MPa,  (\u2202P/\u2202T)V = ") + text(s.dP_dT_V) +
               QStringLiteral(" MPa/K");
  }
  return readOut;
}

// An empty read-out clears the line when no point is near.
void DiagramWindow::hover(QPointF pos) { ReadOut->setText(readOutAt(pos)); }

// Writes the points of visible series only, at full precision whatever the display's digit count,
// in drawing order.
QString DiagramWindow::pointsCsv() const {
  if (showsFreePlane()) {
    // With no free plot the header uses x and y, and no rows follow because nothing was drawn.
    QString csv = QStringLiteral("series,") +
                  (free_ ? free_->xTitle + QLatin1Char(',') + free_->yTitle : QStringLiteral("x,y")) +
                  QLatin1Char('\n');
    for (const Drawn& d : drawn_) {
      if (!d.series->isVisible()) continue;
      for (const QPointF& point : static_cast<QXYSeries*>(d.series)->points())
        csv += d.name + QLatin1Char(',') + fullText(point.x()) + QLatin1Char(',') + fullText(point.y()) +
               QLatin1Char('\n');
    }
    return csv;
  }
  // Each point's molar volume is worked out again from its density, as in the read-out.
  QString csv = QStringLiteral("series,T (K),P (MPa),density (kg/m3),V (cm3/mol),state\n");
  for (const Drawn& d : drawn_) {
    if (!d.series->isVisible()) continue;
    for (const PhaseDiagram::Point& point : d.curve.points) {
      csv += d.name + QLatin1Char(',') + fullText(point.T) + QLatin1Char(',') + fullText(point.P) + QLatin1Char(',') +
             fullText(point.density) + QLatin1Char(',') + fullText(Globals::Constants::MolarFactor / point.density) +
             QLatin1Char(',') + stateText(point.kind) + QLatin1Char('\n');
    }
  }
  return csv;
}

// The box opens without blocking and deletes itself when closed, so an export returns at once
// after a failure.
void DiagramWindow::warnExportFailed(const QString& path, const QString& reason) {
  auto* box = new QMessageBox(
      QMessageBox::Warning, windowTitle(),
      QStringLiteral("The diagram could not be written to %1:\n%2").arg(QDir::toNativeSeparators(path), reason),
      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("ExportFailure"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

namespace {

// Writes bytes to path as the isochore export is written: whole or not at
// all, the earlier file untouched on failure. Returns the system's reason of a
// failure, or nothing.
std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) {
  // Stops at the first failing step (open, write, commit) and returns the reason that AtomicFile
  // gives. QFile::encodeName turns the path into the platform's file-name bytes.
  AtomicFile file;
  if (!file.open(QFile::encodeName(path).toStdString()) ||
      !file.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) || !file.commit())
    return QString::fromLocal8Bit(file.error().c_str());
  return std::nullopt;
}

}  // namespace

// Renders the view into an image scale times its size with device pixel ratio scale. The chart
// keeps its on-screen layout but is drawn with that much more detail. Example: a 960×600 view at
// scale 2 gives 1920×1200 pixels.
bool DiagramWindow::savePng(const QString& path, int scale) {
  QImage image(DiagramView->size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  // The image format has alpha, so it is filled white first, or the parts the view leaves
  // unpainted would be transparent.
  image.fill(Qt::white);
  {
    // The painter must finish before the image is encoded; its scope ends at the closing brace.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DiagramView->render(&painter);
  }
  // The picture is encoded in memory first, so a failure to encode leaves the file untouched, and
  // a success is written in one atomic step.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    warnExportFailed(path, QStringLiteral("the picture could not be made"));
    return false;
  }
  const auto failed = writeAtomically(path, bytes);
  if (failed) warnExportFailed(path, *failed);
  return !failed;
}

bool DiagramWindow::saveSvg(const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(DiagramView->size());
  // The view box equals the size, so one SVG unit is one pixel of the view.
  svg.setViewBox(QRect(QPoint(0, 0), DiagramView->size()));
  svg.setTitle(windowTitle());
  QPainter painter;
  if (!painter.begin(&svg)) {
    warnExportFailed(path, QStringLiteral("the picture could not be made"));
    return false;
  }
  DiagramView->render(&painter);
  // Ending the painter completes the SVG in the buffer; only then are the bytes written.
  painter.end();
  const auto failed = writeAtomically(path, bytes);
  if (failed) warnExportFailed(path, *failed);
  return !failed;
}

bool DiagramWindow::saveCsv(const QString& path) {
  const auto failed = writeAtomically(path, pointsCsv().toUtf8());
  if (failed) warnExportFailed(path, *failed);
  return !failed;
}

namespace {
// Suggests the given name in the current directory. An empty result means the dialog was
// cancelled.
QString askPath(QWidget* parent, const QString& title, const QString& name, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, QDir::current().filePath(name), filter);
}
}  // namespace

void DiagramWindow::ExportPng_Action() {
  const QString path = askPath(this, QStringLiteral("Save the diagram as PNG"), QStringLiteral("phase-diagram.png"),
                               QStringLiteral("PNG pictures (*.png)"));
  // A cancelled dialog writes nothing. The return value is not needed because savePng already
  // warns on failure.
  if (!path.isEmpty()) savePng(path, 1);
}

void DiagramWindow::ExportPng2x_Action() {
  const QString path = askPath(this, QStringLiteral("Save the diagram as PNG, twice the size"),
                               QStringLiteral("phase-diagram@2x.png"), QStringLiteral("PNG pictures (*.png)"));
  if (!path.isEmpty()) savePng(path, 2);
}

void DiagramWindow::ExportSvg_Action() {
  const QString path = askPath(this, QStringLiteral("Save the diagram as SVG"), QStringLiteral("phase-diagram.svg"),
                               QStringLiteral("SVG pictures (*.svg)"));
  if (!path.isEmpty()) saveSvg(path);
}

void DiagramWindow::ExportCsv_Action() {
  const QString path = askPath(this, QStringLiteral("Save the plotted points as CSV"),
                               QStringLiteral("phase-diagram.csv"), QStringLiteral("CSV files (*.csv)"));
  if (!path.isEmpty()) saveCsv(path);
}
