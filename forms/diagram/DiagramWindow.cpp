/*
 * A window that draws the diagram in one of eight planes picked in the Plane box: the six planes
 * of the phase diagram, properties along isobars, and a free plot of table columns. Draw_Action
 * reads the controls, has the core build the curves, and hands them to DiagramChart; the drawn_
 * list it gets back is what the labels, the read-out, the pick and the exports all work from. The
 * View reports mouse moves to hover and clicks to pickAt. The marker, the pin and the labels are
 * placed again whenever the plot area or an axis range changes, and each set of planes keeps its
 * own isoline lists, swapped into the fields as the plane changes.
 */
#include "forms/diagram/DiagramWindow.h"

#include <optional>

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QValueAxis>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QXYSeries>
#include <QStyle>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/eos/Constants.h"
#include "core/text/InputPairText.h"
#include "core/text/NumberText.h"
#include "forms/diagram/DiagramExport.h"
#include "forms/diagram/DiagramReadOut.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"
#include "forms/kit/Results.h"
#include "forms/kit/VectorState.h"

using namespace Form;

namespace {

// The texts the fields start with; each plane's list set begins from one of these.
const QString DefaultLowerTemperature = QStringLiteral("630");
const QString DefaultIsochores = QStringLiteral("45 60 75");
const QString DefaultIsotherms = QStringLiteral("640 647.067 660");
const QString DefaultEnthalpyIsotherms = QStringLiteral("640 647.067 650 660 680");
const QString DefaultIsobars = QStringLiteral("20 22.046 25 30");
const QString DefaultPropertyIsobars = QStringLiteral("20 22.5 25 30");

// The set of lists a plane edits: the two density planes share one.
int listSet(int plane) { return plane == 2 ? 1 : plane; }
// More curves than this would take long to compute and could not be told apart.
constexpr int MostCurves = 40;

// The chart view: the mouse reads out the nearest point, the wheel zooms
// about the mouse, a dragged rectangle zooms into it (right button: out).
class View : public QChartView {
 public:
  // Mouse tracking sends moves with no button pressed, so the read-out follows the mouse; strong
  // focus lets the view take the Return key.
  View(QChart* chart, QWidget* parent, std::function<void(QPointF)> hover, std::function<void(QPointF)> pick)
      : QChartView(chart, parent), hover_(std::move(hover)), pick_(std::move(pick)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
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
      pressed_.reset();  // the release that follows is no click on the chart
      e->ignore();
      return;
    }
    // The press position is kept to tell a click from a drag on release.
    pressed_ = e->position();
    QChartView::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The last position is kept so that Return can pick the point under the mouse.
    hovered_ = e->position();
    hover_(e->position());
    QChartView::mouseMoveEvent(e);
  }
  // A click that is no drag gives the state there; a drag zooms.
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A left release within 4 pixels of its press is a click; a press ignored above left pressed_
    // empty, so its release is never a click.
    const bool click = e->button() == Qt::LeftButton && pressed_ && QLineF(*pressed_, e->position()).length() < 4.0;
    QChartView::mouseReleaseEvent(e);
    // The base handler runs first, so the chart's own release handling is finished before the
    // state is read.
    if (click) pick_(e->position());
  }
  // Return on the point under the mouse gives its state, as a click does.
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && hovered_) {
      pick_(*hovered_);
      e->accept();
      return;
    }
    QChartView::keyPressEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override {
    // 0.8 is 1 / 1.25, so a notch out undoes a notch in.
    const double factor = e->angleDelta().y() > 0 ? 1.25 : 0.8;
    const QRectF area = chart()->plotArea();
    const QPointF c = chart()->mapFromScene(mapToScene(e->position().toPoint()));
    // A plot area squeezed to nothing, or a zoom so deep that the axes'
    // ends would meet in floating point, would give the axes NaN ranges.
    if (area.width() < 2.0 || area.height() < 2.0 || !area.contains(c)) return;
    // Zooming out is always allowed; only zooming in needs room left on the axes.
    if (factor > 1.0 && !roomToZoomIn()) return;
    // The new rectangle keeps the mouse at the same fraction of the area. Example: left 0, width
    // 100, mouse at 40, factor 1.25 gives left 40 - 32 = 8 and width 80, and 32 / 80 is again 0.4.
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
      // The negated comparison also refuses a NaN range. Example: min 1 and max 1 + 1e-10 span
      // less than 1e-9 times 1, so zooming in stops.
      if (!(value->max() - value->min() > 1e-9 * size)) return false;
    }
    return true;
  }

  std::function<void(QPointF)> hover_;
  std::function<void(QPointF)> pick_;
  std::optional<QPointF> pressed_;
  std::optional<QPointF> hovered_;
};

// The numbers of a list typed by the user, separated by blanks or ";".
// Words that are not numbers are left out and named.
std::vector<double> readList(const QString& text, QStringList& notNumbers) {
  std::vector<double> values;
  // Example: "20 22.046; x -3" gives 20 and 22.046 and names "x" and "-3"; zero and negative
  // numbers are named too, as the parse only keeps values above zero.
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
    : FormWindow(QStringLiteral("Phase Diagram"), QSize(1180, 720), Sizing::Resizable, parent) {
  setObjectName(QStringLiteral("DiagramWindow"));
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(12, 10, 12, 10);
  buildControls(layout);
  buildChart(layout);
  buildButtons(layout);

  setDefaultButton(Draw);
  connect(Draw, &QPushButton::clicked, this, &DiagramWindow::Draw_Action);
  // Each entry holds the isochore, isotherm, isobar and isentrope texts of one set, in that order;
  // the other sets start empty.
  lists_[0] = {DefaultIsochores, {}, {}, {}};
  lists_[1] = {{}, DefaultIsotherms, {}, {}};
  lists_[3] = {{}, DefaultEnthalpyIsotherms, {}, {}};
  // Sets 4 and 5 start from the same isobars but are kept apart afterwards.
  lists_[4] = lists_[5] = {{}, {}, DefaultIsobars, {}};
  lists_[IsobarPlane] = {{}, {}, DefaultPropertyIsobars, {}};
  // Filling the fields here gives the plane first shown its own lists before the first draw.
  swapLists();
  // The three handlers run in this order on a change of plane: the lists are swapped, the controls
  // shown, and only then is the plane drawn, so the draw reads the new plane's lists.
  connect(Plane, &QComboBox::currentIndexChanged, this, &DiagramWindow::swapLists);
  connect(Plane, &QComboBox::currentIndexChanged, this, &DiagramWindow::showControlsOfPlane);
  connect(Plane, &QComboBox::currentIndexChanged, this, &DiagramWindow::Draw_Action);
  // The marker stays on its point when the chart is zoomed or resized.
  connect(chart(), &QChart::plotAreaChanged, this, &DiagramWindow::placeMarker);
  connect(chart(), &QChart::plotAreaChanged, this, &DiagramWindow::placeLabels);
  connect(OpenState, &QPushButton::clicked, this, &DiagramWindow::OpenState_Action);
  connect(LoadPath, &QPushButton::clicked, this, &DiagramWindow::LoadPath_Action);
  connect(Property, &QComboBox::currentIndexChanged, this, &DiagramWindow::Draw_Action);
  connect(LogScale, &QCheckBox::toggled, this, &DiagramWindow::Draw_Action);
  showControlsOfPlane();
  Draw_Action();
  // Below this size the controls, the legend and the buttons would overlap.
  content()->setMinimumSize(content()->layout()->minimumSize().expandedTo(QSize(900, 520)));
}

// The rows above the chart: the plane, the lower temperature and "draw";
// then the lists of isolines the plane draws.
void DiagramWindow::buildControls(QBoxLayout* layout) {
  QWidget* w = content();
  auto* first = new QHBoxLayout;
  auto* second = new QHBoxLayout;
  QHBoxLayout* controls = first;
  // Both helpers capture controls by reference, so once it is set to the second row every later
  // widget goes there.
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
    e->setMaximumWidth(2 * width + 40);
    // The stretch factor equals the minimum width, so wider fields take more of the spare room.
    controls->addWidget(e, width);
    return e;
  };
  caption(QStringLiteral("plane"));
  Plane = new QComboBox(w);
  Plane->setObjectName(QStringLiteral("Plane"));
  Plane->setFont(Form::font(14));
  Plane->addItems({QStringLiteral("pressure - temperature"), QStringLiteral("temperature - density"),
                   QStringLiteral("pressure - density"), QStringLiteral("pressure - enthalpy"),
                   QStringLiteral("temperature - entropy"), QStringLiteral("enthalpy - entropy"),
                   QStringLiteral("properties along isobars"), QStringLiteral("table columns")});
  // The box is at least as wide as that text plus 40 pixels.
  Plane->setMinimumWidth(Plane->fontMetrics().horizontalAdvance(QStringLiteral("temperature - density")) + 40);
  controls->addWidget(Plane);
  controls->addSpacing(10);
  // The "from" caption, field and unit are gathered so that showControlsOfPlane can hide them
  // together.
  fromControls_ << caption(QStringLiteral("from"));
  LowerTemperature = field("LowerTemperature", DefaultLowerTemperature, 60);
  LowerTemperature->setMaximumWidth(90);
  fromControls_ << LowerTemperature << caption(QStringLiteral("K"));
  controls->addStretch(1);
  LoadPath = new QPushButton(QStringLiteral("load path\u2026"), w);
  LoadPath->setObjectName(QStringLiteral("LoadPath"));
  LoadPath->setFont(Form::font(14));
  LoadPath->setAutoDefault(false);
  controls->addWidget(LoadPath);
  controls->addSpacing(10);
  Draw = new QPushButton(QStringLiteral("draw"), w);
  Draw->setObjectName(QStringLiteral("Draw"));
  Draw->setFont(Form::font(14));
  Draw->setAutoDefault(false);
  controls->addWidget(Draw);
  controls = second;
  isothermControls_ << caption(QStringLiteral("isotherms"));
  Isotherms = field("Isotherms", DefaultIsotherms, 120);
  isothermControls_ << Isotherms << caption(QStringLiteral("K"));
  controls->addSpacing(10);
  isobarControls_ << caption(QStringLiteral("isobars"));
  // The isobar field starts empty; its text comes from the list sets when swapLists runs.
  Isobars = field("Isobars", QString(), 100);
  isobarControls_ << Isobars << caption(QStringLiteral("MPa"));
  controls->addSpacing(10);
  isochoreControls_ << caption(QStringLiteral("isochores"));
  Isochores = field("Isochores", DefaultIsochores, 80);
  isochoreControls_ << Isochores << caption(MolarVolumeUnit);
  controls->addSpacing(10);
  isentropeControls_ << caption(QStringLiteral("isentropes"));
  Isentropes = field("Isentropes", QString(), 70);
  isentropeControls_ << Isentropes << caption(QStringLiteral("kJ/(kg K)"));
  controls->addSpacing(10);
  Property = new QComboBox(w);
  Property->setObjectName(QStringLiteral("Property"));
  Property->setFont(Form::font(14));
  // drawIsobarPlane and isobarPlot cast the current index back to a Property, so the items must
  // follow the order of IsobarProperties::Properties.
  for (IsobarProperties::Property p : IsobarProperties::Properties) Property->addItem(Diagram::propertyTitle(p));
  controls->addWidget(Property);
  LogScale = new QCheckBox(QStringLiteral("logarithmic y axis"), w);
  LogScale->setObjectName(QStringLiteral("LogScale"));
  LogScale->setFont(Form::font(14));
  controls->addWidget(LogScale);
  propertyControls_ << Property << LogScale;
  controls->addStretch(1);
  layout->addLayout(first);
  layout->addLayout(second);
}

// The chart, with the marker of the point read out, and the read-out on a
// line of its own, as wide as the window.
void DiagramWindow::buildChart(QBoxLayout* layout) {
  QWidget* w = content();
  auto* chart = new QChart;
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setFont(Form::font(12));
  // Moves go to hover for the read-out; clicks and Return go to pickAt for the state.
  DiagramView = new View(
      chart, w, [this](QPointF pos) { hover(pos); }, [this](QPointF pos) { pickAt(pos); });
  DiagramView->setObjectName(QStringLiteral("DiagramView"));
  auto* row = new QHBoxLayout;
  row->addWidget(DiagramView, 1);
  // The state at the place clicked: every property, and the way to the State window.
  auto* panel = new QVBoxLayout;
  StateReadOut = label(w, "StateReadOut", QStringLiteral("click the diagram for the state there"), QRect(), 11);
  StateReadOut->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StateReadOut->setWordWrap(true);
  StateReadOut->setTextInteractionFlags(Qt::TextSelectableByMouse);
  StateReadOut->setFixedWidth(270);
  panel->addWidget(StateReadOut, 1);
  OpenState = new QPushButton(QStringLiteral("open in State window"), w);
  OpenState->setObjectName(QStringLiteral("OpenState"));
  OpenState->setFont(Form::font(12));
  OpenState->setAutoDefault(false);
  OpenState->setEnabled(false);
  panel->addWidget(OpenState);
  PathList = new QPlainTextEdit(w);
  PathList->setObjectName(QStringLiteral("PathList"));
  PathList->setReadOnly(true);
  PathList->setFont(Form::font(11));
  PathList->setFixedWidth(270);
  PathList->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The path list stays hidden until a path is loaded.
  PathList->hide();
  panel->addWidget(PathList, 1);
  row->addLayout(panel);
  layout->addLayout(row, 1);
  // The pin is a 10 pixel square turned 45 degrees, drawn above the hover marker (100) and the
  // labels (90).
  pin_ = new QGraphicsRectItem(-5, -5, 10, 10);
  static_cast<QGraphicsRectItem*>(pin_)->setPen(QPen(QColor(200, 0, 0), 2.0));
  static_cast<QGraphicsRectItem*>(pin_)->setBrush(QColor(255, 255, 255, 160));
  pin_->setRotation(45.0);
  pin_->setZValue(101);
  pin_->hide();
  // The pin and the marker are scene items, not series, so they are reused across draws;
  // clearChart only hides them.
  chart->scene()->addItem(pin_);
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
  // The note names what the current draw left out, and showNote restyles it by whether it is
  // empty.
  DiagramNote = RangeNote(w, QRect()).label();
  DiagramNote->setObjectName(QStringLiteral("DiagramNote"));
  bottom->addWidget(DiagramNote, 1);
  // Each button is wired to its handler here, in the bottom row's order.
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

// An index outside the core's planes, such as no selection or the two extra planes, gives the
// pressure-temperature plane.
PhaseDiagram::Plane DiagramWindow::plane() const {
  const int i = Plane->currentIndex();
  return i >= 0 && i < PhaseDiagram::PlaneCount ? static_cast<PhaseDiagram::Plane>(i)
                                                : PhaseDiagram::Plane::PressureTemperature;
}

bool DiagramWindow::showsIsobarPlane() const { return Plane->currentIndex() == IsobarPlane; }

// Changing the index from the free or isobar plane to 0 emits currentIndexChanged, which draws; in
// the phase planes the index stays, so the draw is asked for here.
void DiagramWindow::showTable(const PhaseDiagram::Table& table) {
  table_ = table;
  // The isochore table is drawn in the planes of the phase diagram, not in the free plane.
  if (showsFreePlane() || showsIsobarPlane())
    Plane->setCurrentIndex(0);  // draws
  else
    Draw_Action();
}

void DiagramWindow::digitsChanged() { Draw_Action(); }

bool DiagramWindow::showsFreePlane() const { return Plane->currentIndex() == FreePlane; }

void DiagramWindow::showFreePlot(const FreePlot& plot) {
  // The plot is stored before the switch, so the draw set off by the index change already sees it.
  free_ = plot;
  if (showsFreePlane())
    Draw_Action();
  else
    Plane->setCurrentIndex(FreePlane);  // draws
}

Diagram::FreePlot DiagramWindow::isobarPlot() const {
  Diagram::FreePlot plot;
  plot.name = QStringLiteral("properties along isobars");
  plot.xTitle = QStringLiteral("temperature T (K)");
  // max(0, ...) turns the -1 of an empty box into the first property.
  plot.yTitle = Diagram::propertyTitle(static_cast<IsobarProperties::Property>(std::max(0, Property->currentIndex())));
  return plot;
}

void DiagramWindow::showNote(const QString& note) {
  DiagramNote->setText(note);
  // The dynamic property only reaches the style sheet after the widget is polished again.
  DiagramNote->setProperty("empty", note.isEmpty());
  DiagramNote->style()->polish(DiagramNote);
}

void DiagramWindow::clearChart() {
  // The label items and their records are cleared together, as placeLabels pairs them by index.
  for (QGraphicsItem* item : labelItems_) delete item;
  labelItems_.clear();
  labels_.clear();
  Diagram::clear(chart());
  drawn_.clear();
  // Forgetting the marked series keeps placeMarker from mapping through a series that has just
  // been removed.
  markedSeries_ = nullptr;
  marker_->hide();
  ReadOut->clear();
  clearPick();
}

void DiagramWindow::clearPick() {
  pinned_ = false;
  pin_->hide();
  pickedInputs_.reset();
  picked_.reset();
  StateReadOut->setText(
      showsFreePlane() || showsIsobarPlane() ? QString() : QStringLiteral("click the diagram for the state there"));
  OpenState->setEnabled(false);
}

void DiagramWindow::drawFreePlane() {
  clearChart();
  // Without a plot, the free plane shows empty axes and this note.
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
  // The lower temperature must lie strictly between 0 and the critical temperature; any other text
  // is named in the note.
  if (lower && *lower > 0.0 && *lower < CriticalTemperature)
    request.lowerTemperature = *lower;
  else
    skipped << LowerTemperature->text();
  request.isochores = readList(Isochores->text(), skipped);
  request.isotherms = readList(Isotherms->text(), skipped);
  request.isobars = readList(Isobars->text(), skipped);
  request.isentropes = readList(Isentropes->text(), skipped);
  bool tooMany = false;
  // Example: a list of 45 numbers keeps its first 40, and the note says so.
  for (auto* list : {&request.isochores, &request.isotherms, &request.isobars, &request.isentropes}) {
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

void DiagramWindow::drawIsobarPlane() {
  QStringList skipped;
  std::vector<double> pressures = readList(Isobars->text(), skipped);
  QString note;
  if (!skipped.isEmpty())
    note = QStringLiteral("not drawn: ") + skipped.join(QStringLiteral(", ")) +
           QStringLiteral(" (the lists hold positive numbers)");
  if (pressures.size() > MostCurves) {
    pressures.resize(MostCurves);
    note +=
        (note.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("only the first 40 of a list are drawn");
  }
  // The isobar plane has no upper bound on its lower temperature; an unreadable or nonpositive
  // entry falls back to InputPair::MinTemperature without a note.
  double lower = InputPair::MinTemperature;
  if (const auto t = NumberText::parse(LowerTemperature->text().toStdString()); t && *t > 0.0) lower = *t;
  const auto property = static_cast<IsobarProperties::Property>(std::max(0, Property->currentIndex()));
  std::vector<IsobarProperties::Isobar> isobars;
  Form::releaseVectorRegisters();
  // The isobars are computed before the chart is cleared, so the old chart stays up until the new
  // data is ready.
  for (double P : pressures) isobars.push_back(IsobarProperties::along(P, property, lower));
  clearChart();
  showNote(note);
  drawn_ = Diagram::drawIsobarProperties(chart(), isobars, property, LogScale->isChecked());
  followZoom();
}

void DiagramWindow::Draw_Action() {
  if (showsFreePlane()) {
    drawFreePlane();
    return;
  }
  if (showsIsobarPlane()) {
    drawIsobarPlane();
    return;
  }
  QString note;
  const PhaseDiagram::Request request = requestedCurves(note);
  showNote(note);
  Form::releaseVectorRegisters();
  std::vector<PhaseDiagram::Curve> curves = PhaseDiagram::build(request);
  // A loaded path becomes one more curve, built from each step's temperature and molar volume.
  if (path_ && !path_->steps.empty()) {
    PhaseDiagram::Curve steps{PhaseDiagram::Kind::Path, 0.0, {}};
    for (const ProcessPath::Step& step : path_->steps)
      steps.points.push_back(PhaseDiagram::pointOf(step.state.T, step.state.V));
    curves.push_back(std::move(steps));
  }
  clearChart();
  drawn_ = Diagram::drawPlane(chart(), request.plane, std::move(curves));
  // A label for each isoline, then for each quality line: the isolines' are
  // placed first, where there is most room.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Drawn& d : drawn_) {
      // Pass 0 takes every curve except quality lines, and pass 1 only the quality lines.
      if ((d.curve.kind == PhaseDiagram::Kind::Quality) != (pass == 1)) continue;
      const QString text = Diagram::labelText(d.curve);
      if (text.isEmpty() || d.curve.points.empty()) continue;
      auto* box = new QGraphicsRectItem;
      box->setPen(Qt::NoPen);
      box->setBrush(QColor(255, 255, 255, 200));
      auto* words = new QGraphicsSimpleTextItem(text, box);
      words->setFont(Form::font(11));
      // The text takes its line's colour, darkened, so the label can be matched to its curve.
      if (const auto* line = qobject_cast<QXYSeries*>(d.series)) words->setBrush(line->pen().color().darker(130));
      // The white box reaches 2 pixels past the text on each side.
      box->setRect(words->boundingRect().adjusted(-2, 0, 2, 0));
      box->setZValue(90);
      // Each label stays hidden until placeLabels finds it a place.
      box->hide();
      chart()->scene()->addItem(box);
      labelItems_.push_back(box);
      // labels_ and labelItems_ grow together, so the same index names a label and its item.
      labels_.push_back({text, d.series, QRectF(), false});
      // A curve hidden from the legend takes its label with it.
      connect(d.series, &QAbstractSeries::visibleChanged, this, &DiagramWindow::placeLabels);
    }
  }
  // Connecting the axes first lets a later zoom move the labels as well.
  followZoom();
  placeLabels();
}

void DiagramWindow::placeLabels() {
  QChart* c = chart();
  // Points, labels and the area are all compared in scene coordinates.
  const QRectF area = c->mapToScene(c->plotArea()).boundingRect();
  std::vector<std::vector<QPointF>> paths;
  std::vector<QSizeF> sizes;
  std::vector<QRectF> obstacles;
  const PhaseDiagram::Plane p = plane();
  for (const Diagram::Label& label : labels_) {
    std::vector<QPointF> path;
    for (const Drawn& d : drawn_) {
      // A series hidden from the legend gives an empty path, which finds no place, so its label is
      // hidden.
      if (d.series != label.series || !d.series->isVisible()) continue;
      for (const PhaseDiagram::Point& point : d.curve.points)
        path.push_back(
            c->mapToScene(c->mapToPosition(QPointF(PhaseDiagram::x(p, point), PhaseDiagram::y(p, point)), d.series)));
    }
    paths.push_back(std::move(path));
    // The item at the same index as the label gives the size to fit.
    sizes.push_back(labelItems_[paths.size() - 1]->boundingRect().size());
  }
  // No label covers the critical point.
  for (const Drawn& d : drawn_)
    if (d.curve.kind == PhaseDiagram::Kind::CriticalPoint && !d.curve.points.empty()) {
      const PhaseDiagram::Point& cp = d.curve.points.front();
      const QPointF at =
          c->mapToScene(c->mapToPosition(QPointF(PhaseDiagram::x(p, cp), PhaseDiagram::y(p, cp)), d.series));
      // The square is 14 pixels wide, centred on the critical point.
      obstacles.push_back(QRectF(at - QPointF(7, 7), QSizeF(14, 14)));
    }
  const std::vector<std::optional<QRectF>> placed = Diagram::placeLabels(paths, sizes, area, obstacles);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i].shown = placed[i].has_value();
    labels_[i].rect = placed[i].value_or(QRectF());
    QGraphicsItem* item = labelItems_[i];
    item->setVisible(labels_[i].shown);
    // The offset by the item's own top-left puts its box exactly on the rectangle found.
    if (labels_[i].shown) item->setPos(labels_[i].rect.topLeft() - item->boundingRect().topLeft());
  }
}

bool DiagramWindow::pickAt(QPointF pos) {
  // Only the phase planes have a state under the mouse.
  if (showsFreePlane() || showsIsobarPlane() || drawn_.empty()) return false;
  QChart* c = chart();
  // The position arrives in view coordinates and is taken through the scene into the chart's
  // coordinates.
  const QPointF inChart = c->mapFromScene(DiagramView->mapToScene(pos.toPoint()));
  if (!c->plotArea().contains(inChart)) return false;
  // The values are read through the axes of the first series drawn.
  const QPointF value = c->mapToValue(inChart, drawn_.front().series);
  if (!std::isfinite(value.x()) || !std::isfinite(value.y())) return false;
  const PhaseDiagram::Plane p = plane();
  // The plane's two coordinates become the input pair the solver takes.
  const std::array<InputPair::Input, 2> inputs = PhaseDiagram::inputsAt(p, value.x(), value.y());
  Form::releaseVectorRegisters();
  const InputPair::Result r = InputPair::solve(inputs[0], inputs[1]);
  // The pin is set even when no state is found, so the place clicked stays marked beside the
  // reason.
  pickedInputs_ = inputs;
  pinnedValue_ = value;
  pinned_ = true;
  pin_->show();
  placeMarker();
  if (r.status != InputPair::Status::Ok) {
    picked_.reset();
    Units::Choice units;
    // In the energy planes the reason gives energies in kJ/kg, as the axes do.
    if (PhaseDiagram::energyPlane(p)) units.energy = Units::Energy::kJ_kg;
    const std::string why = InputPair::reasonText(r.status, inputs[0], inputs[1], units);
    StateReadOut->setText(QStringLiteral("no state here: ") + QString::fromStdString(why));
    OpenState->setEnabled(false);
    return false;
  }
  picked_ = r.state;
  StateReadOut->setText(Diagram::stateReadOut(r.state));
  OpenState->setEnabled(true);
  return true;
}

void DiagramWindow::LoadPath_Action() {
  const QString file = Form::askOpenPath(this, QStringLiteral("Load a process path"), QString(),
                                         QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (!file.isEmpty()) loadPath(file);
}

bool DiagramWindow::loadPath(const QString& file) {
  // A path of MostRows states is far below this; a larger file is no path.
  constexpr qint64 MostBytes = 4 << 20;
  QFile in(file);
  QString failure;
  QByteArray bytes;
  if (!in.open(QIODevice::ReadOnly))
    failure = in.errorString();
  else if (in.size() > MostBytes)
    failure = QStringLiteral("the file is larger than 4 MB");
  else
    bytes = in.read(MostBytes + 1);
  ProcessPath::Path read;
  if (failure.isEmpty()) {
    Form::releaseVectorRegisters();
    read = ProcessPath::read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // An empty error text means the file was read.
    failure = QString::fromStdString(read.error);
  }
  if (!failure.isEmpty()) {
    auto* box = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        QStringLiteral("The path could not be read from %1:\n%2").arg(QDir::toNativeSeparators(file), failure),
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("PathFailure"));
    // The box deletes itself when closed, and open shows it without blocking this call.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
  }
  // The first line sums up the file: its name, the states read and the lines refused.
  QStringList lines{QFileInfo(file).fileName() + QStringLiteral(": ") + QString::number(read.steps.size()) +
                    QStringLiteral(" states, ") + QString::number(read.rejected.size()) +
                    QStringLiteral(" lines without a state")};
  // The states and the refused lines in the file's order.
  std::size_t k = 0;
  for (const ProcessPath::Step& step : read.steps) {
    for (; k < read.rejected.size() && read.rejected[k].line < step.line; ++k)
      lines << QStringLiteral("line ") + QString::number(read.rejected[k].line) + QStringLiteral(": ") +
                   QString::fromStdString(read.rejected[k].reason);
    const Globals::ThermodynamicState& s = step.state;
    using Globals::Constants::MolarMass;
    // Enthalpy and entropy are divided by MolarMass to give them per kilogram.
    lines << QStringLiteral("line ") + QString::number(step.line) + QStringLiteral(": T = ") + Form::text(s.T) +
                 QStringLiteral(" K, P = ") + Form::text(s.P) + QStringLiteral(" MPa, \u03C1 = ") +
                 Form::text(s.density) + QStringLiteral(" kg/m\u00B3, h = ") + Form::text(s.H / MolarMass) +
                 QStringLiteral(" kJ/kg, s = ") + Form::text(s.S / MolarMass) + QStringLiteral(" kJ/(kg K)");
  }
  for (; k < read.rejected.size(); ++k)
    lines << QStringLiteral("line ") + QString::number(read.rejected[k].line) + QStringLiteral(": ") +
                 QString::fromStdString(read.rejected[k].reason);
  PathList->setPlainText(lines.join(QLatin1Char('\n')));
  // The list only shows in the phase planes, where the path is drawn.
  PathList->setVisible(!showsFreePlane() && !showsIsobarPlane());
  path_ = std::move(read);
  Draw_Action();
  return true;
}

void DiagramWindow::OpenState_Action() {
  // Both the inputs and a solved state are needed; a click with no state leaves nothing to open.
  if (pickedInputs_ && picked_) request(&DiagramWindow::stateRequested, (*pickedInputs_)[0], (*pickedInputs_)[1]);
}

void DiagramWindow::followZoom() {
  // A zoom changes the axes' ranges: the marker moves with its point.
  for (QAbstractAxis* axis : chart()->axes())
    if (auto* values = qobject_cast<QValueAxis*>(axis)) {
      // UniqueConnection stops a second connection when an axis is one that was already connected.
      connect(values, &QValueAxis::rangeChanged, this, &DiagramWindow::placeMarker, Qt::UniqueConnection);
      connect(values, &QValueAxis::rangeChanged, this, &DiagramWindow::placeLabels, Qt::UniqueConnection);
    }
}

// Resetting the zoom changes the axis ranges, so the marker and labels follow through the
// connections made in followZoom.
void DiagramWindow::ResetZoom_Action() { chart()->zoomReset(); }

QString DiagramWindow::readOutAt(QPointF pos) {
  QChart* c = chart();
  const QPointF inChart = c->mapFromScene(DiagramView->mapToScene(pos.toPoint()));
  const bool freePlane = showsFreePlane();
  const bool isobarPlane = showsIsobarPlane();
  // The free and isobar planes search the series' plotted points; the phase planes search the
  // core's points, which also carry the state to read out.
  const std::optional<Diagram::Hit> hit = freePlane || isobarPlane
                                              ? Diagram::nearestFreePoint(c, drawn_, inChart)
                                              : Diagram::nearestCurvePoint(c, drawn_, plane(), inChart);
  if (!hit) {
    marker_->hide();
    return QString();
  }
  const QPointF at = c->mapToScene(c->mapToPosition(hit->value, hit->on->series));
  // A point that maps to no finite place is not marked, and the read-out is left empty.
  if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
    marker_->hide();
    return QString();
  }
  markedValue_ = hit->value;
  markedSeries_ = hit->on->series;
  marker_->show();
  placeMarker();
  // The isobar plane has no stored plot, so its titles are built from the current property.
  if (isobarPlane) return Diagram::freeReadOut(*hit, isobarPlot());
  return freePlane ? Diagram::freeReadOut(*hit, *free_) : Diagram::curveReadOut(*hit);
}

void DiagramWindow::hover(QPointF pos) { ReadOut->setText(readOutAt(pos)); }

void DiagramWindow::placeMarker() {
  // The pin is placed through the first series' axes, as pickAt read its value.
  if (pinned_ && !drawn_.empty()) {
    const QPointF inChart = chart()->mapToPosition(pinnedValue_, drawn_.front().series);
    const QPointF at = chart()->mapToScene(inChart);
    // The pin shows only while its point lies inside the plot area.
    const bool seen = std::isfinite(at.x()) && std::isfinite(at.y()) && chart()->plotArea().contains(inChart);
    if (seen) pin_->setPos(at);
    pin_->setVisible(seen);
  }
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
  // plane, the isotherms in the density planes, every family in the energy
  // planes (the isentropes in the pressure-enthalpy plane), none in the free
  // plane.
  const bool free = showsFreePlane();
  const bool isobars = showsIsobarPlane();
  const bool phases = !free && !isobars;
  const PhaseDiagram::Plane p = plane();
  const bool pt = phases && p == PhaseDiagram::Plane::PressureTemperature;
  const bool energy = phases && PhaseDiagram::energyPlane(p);
  // The lower temperature is used in every plane except the free one.
  for (QWidget* c : fromControls_) c->setVisible(!free);
  for (QWidget* c : isochoreControls_) c->setVisible(pt || energy);
  for (QWidget* c : isothermControls_) c->setVisible(phases && !pt);
  for (QWidget* c : isobarControls_) c->setVisible(energy || isobars);
  for (QWidget* c : isentropeControls_) c->setVisible(energy && p == PhaseDiagram::Plane::PressureEnthalpy);
  for (QWidget* c : propertyControls_) c->setVisible(isobars);
  StateReadOut->setVisible(phases);
  OpenState->setVisible(phases);
  PathList->setVisible(phases && path_.has_value());
}

void DiagramWindow::swapLists() {
  const int now = Plane->currentIndex();
  // The lists of the plane being left are saved first; the free plane, past IsobarPlane, owns no
  // set and saves nothing.
  if (listsShown_ >= 0 && listsShown_ <= IsobarPlane)
    lists_[static_cast<std::size_t>(listSet(listsShown_))] = {Isochores->text(), Isotherms->text(), Isobars->text(),
                                                              Isentropes->text()};
  // listsShown_ is updated before the early return, so leaving the free plane later saves nothing
  // over a set.
  listsShown_ = now;
  if (now < 0 || now > IsobarPlane) return;
  const Lists& l = lists_[static_cast<std::size_t>(listSet(now))];
  for (auto [field, text] : {std::pair{Isochores, l.isochores}, std::pair{Isotherms, l.isotherms},
                             std::pair{Isobars, l.isobars}, std::pair{Isentropes, l.isentropes}}) {
    // Blocking the field's signals keeps setText from reporting an edit.
    const QSignalBlocker quiet(field);
    field->setText(text);
  }
}

QString DiagramWindow::pointsCsv() const {
  // The isobar and free planes export plotted x and y under their titles; the phase planes export
  // full states, with energies in the energy planes.
  if (showsIsobarPlane()) return Diagram::freePointsCsv(drawn_, isobarPlot());
  return showsFreePlane() ? Diagram::freePointsCsv(drawn_, free_)
                          : Diagram::curvePointsCsv(drawn_, PhaseDiagram::energyPlane(plane()));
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
  // A picture that could not be made is reported as a failure, and no file is written.
  if (!bytes) {
    warnExportFailed(path, QStringLiteral("the picture could not be made"));
    return false;
  }
  const std::optional<QString> failed = Diagram::writeAtomically(path, *bytes);
  if (failed) {
    warnExportFailed(path, *failed);
    return false;
  }
  // The status bar confirms only a file written whole.
  statusBar()->showMessage(QStringLiteral("saved to ") + QDir::toNativeSeparators(path));
  return true;
}

bool DiagramWindow::savePng(const QString& path, int scale) { return save(path, Diagram::png(DiagramView, scale)); }

bool DiagramWindow::saveSvg(const QString& path) { return save(path, Diagram::svg(DiagramView, windowTitle())); }

// The CSV text is written as UTF-8 and always gives bytes.
bool DiagramWindow::saveCsv(const QString& path) { return save(path, pointsCsv().toUtf8()); }

namespace {
QString askPath(QWidget* parent, const QString& title, const QString& name, const QString& filter) {
  // The dialog opens in the current directory with the suggested file name.
  return QFileDialog::getSaveFileName(parent, title, QDir::current().filePath(name), filter);
}
}  // namespace

void DiagramWindow::ExportPng_Action() {
  const QString path = askPath(this, QStringLiteral("Save the diagram as PNG"), QStringLiteral("phase-diagram.png"),
                               QStringLiteral("PNG pictures (*.png)"));
  // Scale 1 gives the view's own size in pixels.
  if (!path.isEmpty()) savePng(path, 1);
}

void DiagramWindow::ExportPng2x_Action() {
  const QString path = askPath(this, QStringLiteral("Save the diagram as PNG, twice the size"),
                               QStringLiteral("phase-diagram@2x.png"), QStringLiteral("PNG pictures (*.png)"));
  // Scale 2 doubles both sides of the picture.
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
