#include "forms/diagram/DiagramWindow.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QStatusBar>
#include <QValueAxis>
#include <QGraphicsEllipseItem>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/eos/Constants.h"
#include "core/text/NumberText.h"
#include "forms/diagram/DiagramExport.h"
#include "forms/diagram/DiagramReadOut.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"
#include "forms/kit/Results.h"

using namespace Form;

namespace {

const QString DefaultLowerTemperature = QStringLiteral("630");
const QString DefaultIsochores = QStringLiteral("45 60 75");
const QString DefaultIsotherms = QStringLiteral("640 647.067 660");
// More curves than this would take long to compute and could not be told apart.
constexpr int MostCurves = 40;

// The chart view: the mouse reads out the nearest point, the wheel zooms
// about the mouse, a dragged rectangle zooms into it (right button: out).
class View : public QChartView {
 public:
  View(QChart* chart, QWidget* parent, std::function<void(QPointF)> hover)
      : QChartView(chart, parent), hover_(std::move(hover)) {
    setMouseTracking(true);
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
  }

 protected:
  // The chart view's own press handler asks the item under the press, rounded
  // to whole pixels, whether it takes the button, and fails where there is
  // none: on a screen scaled above 200% the last row and column of pixels
  // round to just outside the chart. There is nothing there to press.
  void mousePressEvent(QMouseEvent* e) override {
    if (!itemAt(e->position().toPoint())) {
      e->ignore();
      return;
    }
    QChartView::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    hover_(e->position());
    QChartView::mouseMoveEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override {
    const double factor = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    const QRectF area = chart()->plotArea();
    const QPointF c = chart()->mapFromScene(mapToScene(e->position().toPoint()));
    // A plot area squeezed to nothing, or a zoom so deep that the axes'
    // ends would meet in floating point, would give the axes NaN ranges.
    if (area.width() < 2.0 || area.height() < 2.0 || !area.contains(c)) return;
    if (factor > 1.0 && !roomToZoomIn()) return;
    chart()->zoomIn(QRectF(c.x() - (c.x() - area.left()) / factor, c.y() - (c.y() - area.top()) / factor,
                           area.width() / factor, area.height() / factor));
    e->accept();
  }

 private:
  // Whether each value axis still spans many units in the last place of its ends.
  bool roomToZoomIn() const {
    for (QAbstractAxis* axis : chart()->axes()) {
      const auto* value = qobject_cast<QValueAxis*>(axis);
      if (!value) continue;
      const double size = std::max(std::fabs(value->min()), std::fabs(value->max()));
      if (!(value->max() - value->min() > 1e-9 * size)) return false;
    }
    return true;
  }

  std::function<void(QPointF)> hover_;
};

// The numbers of a list typed by the user, separated by blanks or ";".
// Words that are not numbers are left out and named.
std::vector<double> readList(const QString& text, QStringList& notNumbers) {
  std::vector<double> values;
  const QStringList words = text.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
  for (const QString& w : words) {
    if (const auto v = NumberText::parse(w.toStdString()); v && *v > 0.0)
      values.push_back(*v);
    else
      notNumbers << w;
  }
  return values;
}

}  // namespace

DiagramWindow::DiagramWindow(QWidget* parent)
    : FormWindow(QStringLiteral("Phase Diagram"), QSize(960, 660), Sizing::Resizable, parent) {
  setObjectName(QStringLiteral("DiagramWindow"));
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(12, 10, 12, 10);
  buildControls(layout);
  buildChart(layout);
  buildButtons(layout);

  setDefaultButton(Draw);
  connect(Draw, &QPushButton::clicked, this, &DiagramWindow::Draw_Action);
  connect(Plane, &QComboBox::currentIndexChanged, this, &DiagramWindow::showControlsOfPlane);
  connect(Plane, &QComboBox::currentIndexChanged, this, &DiagramWindow::Draw_Action);
  // The marker stays on its point when the chart is zoomed or resized.
  connect(chart(), &QChart::plotAreaChanged, this, &DiagramWindow::placeMarker);
  showControlsOfPlane();
  Draw_Action();
  // Below this size the controls, the legend and the buttons would overlap.
  content()->setMinimumSize(content()->layout()->minimumSize().expandedTo(QSize(760, 480)));
}

// The row above the chart: the plane, the lower temperature, the lists of
// isochores and isotherms, and "draw".
void DiagramWindow::buildControls(QBoxLayout* layout) {
  QWidget* w = content();
  auto* controls = new QHBoxLayout;
  const auto caption = [&](const QString& t) {
    auto* l = new QLabel(t, w);
    l->setFont(Form::font(14));
    controls->addWidget(l);
    return l;
  };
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
  Plane->addItems({QStringLiteral("pressure - temperature"), QStringLiteral("temperature - density"),
                   QStringLiteral("pressure - density"), QStringLiteral("table columns")});
  Plane->setMinimumWidth(Plane->fontMetrics().horizontalAdvance(QStringLiteral("temperature - density")) + 40);
  controls->addWidget(Plane);
  controls->addSpacing(10);
  fromControls_ << caption(QStringLiteral("from"));
  LowerTemperature = field("LowerTemperature", DefaultLowerTemperature, 60);
  fromControls_ << LowerTemperature << caption(QStringLiteral("K"));
  controls->addSpacing(10);
  isochoreControls_ << caption(QStringLiteral("isochores"));
  Isochores = field("Isochores", DefaultIsochores, 100);
  isochoreControls_ << Isochores << caption(MolarVolumeUnit);
  controls->addSpacing(10);
  isothermControls_ << caption(QStringLiteral("isotherms"));
  Isotherms = field("Isotherms", DefaultIsotherms, 120);
  isothermControls_ << Isotherms << caption(QStringLiteral("K"));
  controls->addSpacing(10);
  Draw = new QPushButton(QStringLiteral("draw"), w);
  Draw->setObjectName(QStringLiteral("Draw"));
  Draw->setFont(Form::font(14));
  Draw->setAutoDefault(false);
  controls->addWidget(Draw);
  layout->addLayout(controls);
}

// The chart, with the marker of the point read out, and the read-out on a
// line of its own, as wide as the window.
void DiagramWindow::buildChart(QBoxLayout* layout) {
  QWidget* w = content();
  auto* chart = new QChart;
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setFont(Form::font(12));
  DiagramView = new View(chart, w, [this](QPointF pos) { hover(pos); });
  DiagramView->setObjectName(QStringLiteral("DiagramView"));
  layout->addWidget(DiagramView, 1);
  marker_ = new QGraphicsEllipseItem(-4, -4, 8, 8);
  marker_->setPen(QPen(Qt::black, 1.5));
  marker_->setZValue(100);
  marker_->hide();
  chart->scene()->addItem(marker_);

  ReadOut = label(w, "ReadOut", QString(), QRect(), 14);
  ReadOut->setMinimumHeight(40);
  ReadOut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(ReadOut);
}

// The bottom row: the note on what is not drawn, "reset zoom" and the exports.
void DiagramWindow::buildButtons(QBoxLayout* layout) {
  QWidget* w = content();
  auto* bottom = new QHBoxLayout;
  DiagramNote = RangeNote(w, QRect()).label();
  DiagramNote->setObjectName(QStringLiteral("DiagramNote"));
  bottom->addWidget(DiagramNote, 1);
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
}

QChart* DiagramWindow::chart() const { return DiagramView->chart(); }

PhaseDiagram::Plane DiagramWindow::plane() const { return static_cast<PhaseDiagram::Plane>(Plane->currentIndex()); }

void DiagramWindow::showTable(const PhaseDiagram::Table& table) {
  table_ = table;
  // The isochore table is drawn in the planes of the phase diagram, not in the free plane.
  if (showsFreePlane())
    Plane->setCurrentIndex(0);  // draws
  else
    Draw_Action();
}

void DiagramWindow::digitsChanged() { Draw_Action(); }

bool DiagramWindow::showsFreePlane() const { return Plane->currentIndex() == FreePlane; }

void DiagramWindow::showFreePlot(const FreePlot& plot) {
  free_ = plot;
  if (showsFreePlane())
    Draw_Action();
  else
    Plane->setCurrentIndex(FreePlane);  // draws
}

void DiagramWindow::showNote(const QString& note) {
  DiagramNote->setText(note);
  DiagramNote->setProperty("empty", note.isEmpty());
  DiagramNote->style()->polish(DiagramNote);
}

void DiagramWindow::clearChart() {
  Diagram::clear(chart());
  drawn_.clear();
  markedSeries_ = nullptr;
  marker_->hide();
  ReadOut->clear();
}

void DiagramWindow::drawFreePlane() {
  clearChart();
  showNote(free_ ? QString() : QStringLiteral("nothing to show: plot two columns of a property table here"));
  drawn_ = Diagram::drawFreePlot(chart(), free_ ? &*free_ : nullptr);
  followZoom();
}

PhaseDiagram::Request DiagramWindow::requestedCurves(QString& note) const {
  using Globals::Constants::CriticalTemperature;
  PhaseDiagram::Request request;
  request.plane = plane();
  QStringList skipped;
  const std::optional<double> lower = NumberText::parse(LowerTemperature->text().toStdString());
  if (lower && *lower > 0.0 && *lower < CriticalTemperature)
    request.lowerTemperature = *lower;
  else
    skipped << LowerTemperature->text();
  request.isochores = readList(Isochores->text(), skipped);
  request.isotherms = readList(Isotherms->text(), skipped);
  bool tooMany = false;
  for (auto* list : {&request.isochores, &request.isotherms}) {
    if (list->size() > MostCurves) {
      list->resize(MostCurves);
      tooMany = true;
    }
  }
  request.table = table_;
  note.clear();
  if (!skipped.isEmpty())
    note = QStringLiteral("not drawn: ") + skipped.join(QStringLiteral(", ")) +
           QStringLiteral(" (the lower temperature lies between 0 and 647.067 K; the lists hold positive numbers)");
  if (tooMany)
    note +=
        (note.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("only the first 40 of a list are drawn");
  return request;
}

void DiagramWindow::Draw_Action() {
  if (showsFreePlane()) {
    drawFreePlane();
    return;
  }
  QString note;
  const PhaseDiagram::Request request = requestedCurves(note);
  showNote(note);
  std::vector<PhaseDiagram::Curve> curves = PhaseDiagram::build(request);
  clearChart();
  drawn_ = Diagram::drawPlane(chart(), request.plane, std::move(curves));
  followZoom();
}

void DiagramWindow::followZoom() {
  // A zoom changes the axes' ranges: the marker moves with its point.
  for (QAbstractAxis* axis : chart()->axes())
    if (auto* values = qobject_cast<QValueAxis*>(axis))
      connect(values, &QValueAxis::rangeChanged, this, &DiagramWindow::placeMarker, Qt::UniqueConnection);
}

void DiagramWindow::ResetZoom_Action() { chart()->zoomReset(); }

QString DiagramWindow::readOutAt(QPointF pos) {
  QChart* c = chart();
  const QPointF inChart = c->mapFromScene(DiagramView->mapToScene(pos.toPoint()));
  const bool freePlane = showsFreePlane();
  const std::optional<Diagram::Hit> hit = freePlane ? Diagram::nearestFreePoint(c, drawn_, inChart)
                                                    : Diagram::nearestCurvePoint(c, drawn_, plane(), inChart);
  if (!hit) {
    marker_->hide();
    return QString();
  }
  const QPointF at = c->mapToScene(c->mapToPosition(hit->value, hit->on->series));
  if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
    marker_->hide();
    return QString();
  }
  markedValue_ = hit->value;
  markedSeries_ = hit->on->series;
  marker_->show();
  placeMarker();
  return freePlane ? Diagram::freeReadOut(*hit, *free_) : Diagram::curveReadOut(*hit);
}

void DiagramWindow::hover(QPointF pos) { ReadOut->setText(readOutAt(pos)); }

void DiagramWindow::placeMarker() {
  if (!markedSeries_) return;
  const QPointF at = chart()->mapToScene(chart()->mapToPosition(markedValue_, markedSeries_));
  // No NaN reaches the painter: a point without a place is not marked.
  if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
    marker_->hide();
    return;
  }
  marker_->setPos(at);
  // A point zoomed out of the plot area is not marked.
  marker_->setVisible(marker_->isVisible() &&
                      chart()->plotArea().contains(chart()->mapToPosition(markedValue_, markedSeries_)));
}

void DiagramWindow::showControlsOfPlane() {
  // Each control where it acts: the isochores in the pressure-temperature
  // plane, the isotherms in the density planes, none in the free plane.
  const bool free = showsFreePlane();
  const bool pt = !free && plane() == PhaseDiagram::Plane::PressureTemperature;
  for (QWidget* c : fromControls_) c->setVisible(!free);
  for (QWidget* c : isochoreControls_) c->setVisible(pt);
  for (QWidget* c : isothermControls_) c->setVisible(!free && !pt);
}

QString DiagramWindow::pointsCsv() const {
  return showsFreePlane() ? Diagram::freePointsCsv(drawn_, free_) : Diagram::curvePointsCsv(drawn_);
}

void DiagramWindow::warnExportFailed(const QString& path, const QString& reason) {
  auto* box = new QMessageBox(
      QMessageBox::Warning, windowTitle(),
      QStringLiteral("The diagram could not be written to %1:\n%2").arg(QDir::toNativeSeparators(path), reason),
      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("ExportFailure"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool DiagramWindow::save(const QString& path, const std::optional<QByteArray>& bytes) {
  if (!bytes) {
    warnExportFailed(path, QStringLiteral("the picture could not be made"));
    return false;
  }
  const std::optional<QString> failed = Diagram::writeAtomically(path, *bytes);
  if (failed) {
    warnExportFailed(path, *failed);
    return false;
  }
  statusBar()->showMessage(QStringLiteral("saved to ") + QDir::toNativeSeparators(path));
  return true;
}

bool DiagramWindow::savePng(const QString& path, int scale) { return save(path, Diagram::png(DiagramView, scale)); }

bool DiagramWindow::saveSvg(const QString& path) { return save(path, Diagram::svg(DiagramView, windowTitle())); }

bool DiagramWindow::saveCsv(const QString& path) { return save(path, pointsCsv().toUtf8()); }

namespace {
QString askPath(QWidget* parent, const QString& title, const QString& name, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, QDir::current().filePath(name), filter);
}
}  // namespace

void DiagramWindow::ExportPng_Action() {
  const QString path = askPath(this, QStringLiteral("Save the diagram as PNG"), QStringLiteral("phase-diagram.png"),
                               QStringLiteral("PNG pictures (*.png)"));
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
