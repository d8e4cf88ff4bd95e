// The phase diagram: opened from the View menu of any window as one shared
// window, its series equal to the core's values (the coexistence curve to
// Saturation bit for bit, the isochore to the table's rows, the crossing on
// both curves), the planes and the user's lists, the read-out, zoom, the
// legend, and the exports with their failures.
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QLineF>
#include <QLineSeries>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QCheckBox>
#include <QLogValueAxis>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "FormsTestSupport.h"
#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/text/NumberText.h"
#include "core/eos/Coexistence.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/Transport.h"
#include "forms/DiagramWindow.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"
#include "forms/kit/Display.h"

using namespace FormsTest;

namespace {

QStringList seriesNames(const DiagramWindow* d) {
  QStringList names;
  for (const auto& drawn : d->drawn()) names << drawn.name;
  return names;
}

const DiagramWindow::Drawn* find(const DiagramWindow* d, const QString& name) {
  for (const auto& drawn : d->drawn())
    if (drawn.name == name) return &drawn;
  return nullptr;
}

QList<QPointF> pointsOf(const DiagramWindow::Drawn* d) { return static_cast<QXYSeries*>(d->series)->points(); }

bool isIsoline(PhaseDiagram::Kind k) {
  using PhaseDiagram::Kind;
  return k == Kind::Isotherm || k == Kind::Isobar || k == Kind::Isochore || k == Kind::Isentrope;
}

// Where a value of the plane lies in the chart view.
QPoint placeOf(DiagramWindow* d, QPointF value) {
  QChart* chart = d->chart();
  const QPointF at = chart->mapToPosition(value, d->drawn().front().series);
  return control<QChartView>(d, "DiagramView")->mapFromScene(chart->mapToScene(at));
}

}  // namespace

class DiagramWindowTest : public QObject {
  Q_OBJECT

  DiagramWindow* open() {
    PressureWindow* p = Form::showShared<PressureWindow>();
    qobject_cast<MenuBar1*>(p->menuBar())->ViewDiagram->trigger();
    DiagramWindow* d = Form::sharedInstance<DiagramWindow>();
    if (!d) qFatal("no diagram");
    return d;
  }

 private slots:
  void initTestCase() { startSuite(); }
  void cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Form::FormWindow*>(top)) top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void opensOnceWithItsDefaultCurves() {
    DiagramWindow* d = open();
    QCOMPARE(d->objectName(), QStringLiteral("DiagramWindow"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Phase Diagram"));
    QVERIFY(d->findChild<QChartView*>(QStringLiteral("DiagramView")));
    QVERIFY(d->maximumWidth() > 2000);  // resizable
    QCOMPARE(seriesNames(d), (QStringList{"range", "isochore 45", "isochore 60", "isochore 75", "coexistence",
                                          "Cp maximum", "Cp maximum (extrapolated)", "critical point"}));
    // The diagram's own menu opens the same window.
    qobject_cast<MenuBar1*>(d->menuBar())->ViewDiagram->trigger();
    QCOMPARE(Form::sharedInstance<DiagramWindow>(), d);
    const auto* x = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    const auto* y = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).first());
    QCOMPARE(x->titleText(), QStringLiteral("temperature T (K)"));
    QCOMPARE(y->titleText(), QStringLiteral("pressure P (MPa)"));
  }

  // In every plane each coexistence point is Saturation's own cells, the
  // isochores and isotherms the equation's pressure at their points.
  void seriesAreTheCoresValues() {
    DiagramWindow* d = open();
    using Globals::Constants::MolarFactor;
    for (int plane = 0; plane < 3; ++plane) {
      control<QComboBox>(d, "Plane")->setCurrentIndex(plane);
      const auto* coexistence = find(d, QStringLiteral("coexistence"));
      QVERIFY(coexistence);
      const QList<QPointF> points = pointsOf(coexistence);
      QCOMPARE(static_cast<std::size_t>(points.size()), coexistence->curve.points.size());
      for (qsizetype i = 0; i < points.size(); ++i) {
        const PhaseDiagram::Point& p = coexistence->curve.points[static_cast<std::size_t>(i)];
        const Globals::CoexistenceTable s = Globals::Saturation(p.T);
        const double density = p.kind == PhaseDiagram::PointKind::SaturatedVapour ? s[1][1] : s[1][0];
        const QPointF expected = plane == 0   ? QPointF(p.T, s[0][0])
                                 : plane == 1 ? QPointF(density, p.T)
                                              : QPointF(density, s[0][0]);
        QCOMPARE(points[i].x(), expected.x());
        QCOMPARE(points[i].y(), expected.y());
      }
      const QString family = plane == 0 ? QStringLiteral("isochore 60") : QStringLiteral("isotherm 640");
      const auto* curve = find(d, family);
      QVERIFY2(curve, qPrintable(seriesNames(d).join(',')));
      for (const QPointF& p : pointsOf(curve)) {
        const double T = plane == 0 ? p.x() : 640.0;
        const double V = plane == 0 ? 60.0 : MolarFactor / p.x();
        if (plane == 1) QCOMPARE(p.y(), 640.0);
        if (plane != 1) QCOMPARE(p.y(), Globals::Levelt_Sengers(0, T, V)[0]);
      }
    }
    const auto* x = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    QCOMPARE(x->titleText(), QStringLiteral("density \u03C1 (kg/m\u00B3)"));
  }

  // The lists and the lower temperature are the user's; what is no number is
  // left out and named in the note.
  void userLists() {
    DiagramWindow* d = open();
    control<QComboBox>(d, "Plane")->setCurrentIndex(1);
    type(d, "Isotherms", QStringLiteral("650 655,5 660.25"));
    type(d, "LowerTemperature", QStringLiteral("640"));
    click(d, "Draw");
    QCOMPARE(seriesNames(d),
             (QStringList{"range", "isotherm 650", "isotherm 660.25", "coexistence", "critical point"}));
    QVERIFY2(labelText(d, "DiagramNote").contains(QStringLiteral("655,5")), qPrintable(labelText(d, "DiagramNote")));
    QCOMPARE(find(d, QStringLiteral("coexistence"))->curve.points.front().T, 640.0);
  }

  // The isochore window's "plot": its rows as a series, and the crossing with
  // the coexistence curve on both curves to the equation's precision.
  void tableIsochoreAndItsCrossing() {
    Globals::MolarVolumes[0] = 45.0;
    Isochore* w = Form::showShared<Isochore>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    type(w, "minimum", QStringLiteral("635"));
    type(w, "maximum", QStringLiteral("660"));
    type(w, "interval", QStringLiteral("0.5"));
    click(w, "calculate");
    QCOMPARE(w->model()->rowCount(), 51);
    click(w, "Plot");
    DiagramWindow* d = Form::sharedInstance<DiagramWindow>();
    QVERIFY(d);
    for (int plane = 0; plane < 3; ++plane) {
      control<QComboBox>(d, "Plane")->setCurrentIndex(plane);
      const auto* rows = find(d, QStringLiteral("isochore 45 (table)"));
      QVERIFY2(rows, qPrintable(seriesNames(d).join(',')));
      const QList<QPointF> points = pointsOf(rows);
      QCOMPARE(points.size(), 51);
      for (int i = 0; i < 51; ++i) {
        const auto& row = w->model()->rows()[static_cast<std::size_t>(i)];
        if (plane == 0) QCOMPARE(points[i], QPointF(row[0], row[1]));
        if (plane == 1) QCOMPARE(points[i], QPointF(18015.28 / 45.0, row[0]));
        if (plane == 2) QCOMPARE(points[i], QPointF(18015.28 / 45.0, row[1]));
      }
      const auto* crossing = find(d, QStringLiteral("crossing"));
      QVERIFY(crossing);
      QCOMPARE(crossing->curve.points.size(), std::size_t{1});
      const PhaseDiagram::Point c = crossing->curve.points.front();
      QVERIFY(c.T > 635.0 && c.T < 647.067);
      const Globals::CoexistenceTable s = Globals::Saturation(c.T);
      QVERIFY(std::fabs(s[1][0] - 18015.28 / 45.0) <= 1e-9 * s[1][0]);
      QCOMPARE(c.P, s[0][0]);
      const double onIsochore = Globals::Levelt_Sengers(0, c.T, 45.0)[0];
      QVERIFY2(std::fabs(onIsochore - c.P) <= 1e-9 * c.P, qPrintable(QString::number(onIsochore - c.P)));
    }
  }

  // The pseudocritical line from the critical point to 40 MPa: solid inside
  // the stated range, dashed beyond 695 K, one legend entry for both.
  void pressureTemperaturePlaneDrawsTheCpMaximum() {
    DiagramWindow* d = open();
    const auto* inside = find(d, QStringLiteral("Cp maximum"));
    const auto* beyond = find(d, QStringLiteral("Cp maximum (extrapolated)"));
    QVERIFY(inside && beyond);
    const QList<QPointF> a = pointsOf(inside);
    const QList<QPointF> b = pointsOf(beyond);
    QCOMPARE(a.first(), QPointF(647.067, 22.046));
    for (const QPointF& p : a) QVERIFY(p.x() <= 695.0);
    QCOMPARE(b.first(), a.last());  // the dashed part continues the line
    for (qsizetype i = 1; i < b.size(); ++i) QVERIFY(b[i].x() > 695.0);
    QCOMPARE(b.last().y(), 40.0);
    auto* dashed = qobject_cast<QLineSeries*>(beyond->series);
    QCOMPARE(dashed->pen().style(), Qt::DashLine);
    QCOMPARE(qobject_cast<QLineSeries*>(inside->series)->pen().style(), Qt::SolidLine);
    QVERIFY(!d->chart()->legend()->markers(beyond->series).first()->isVisible());
    inside->series->setVisible(false);
    QVERIFY(!beyond->series->isVisible());
    inside->series->setVisible(true);
    QVERIFY(beyond->series->isVisible());
    control<QComboBox>(d, "Plane")->setCurrentIndex(1);
    QVERIFY(!find(d, QStringLiteral("Cp maximum")));
  }

  void readOutZoomAndLegend() {
    DiagramWindow* d = open();
    d->resize(960, 660);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto* view = control<QChartView>(d, "DiagramView");
    QChart* chart = d->chart();
    const auto* critical = find(d, QStringLiteral("critical point"));
    const QPointF at = chart->mapToPosition(pointsOf(critical).first(), critical->series);
    const QPoint inView = view->mapFromScene(chart->mapToScene(at));
    const QString readOut = d->readOutAt(inView);
    QVERIFY2(readOut.startsWith(QStringLiteral("critical point:  T = 647.067 K")), qPrintable(readOut));
    QVERIFY2(readOut.contains(QStringLiteral("P = 22.046 MPa")), qPrintable(readOut));
    QVERIFY2(readOut.contains(QStringLiteral("V = 55.81322147 cm\u00B3/mol")), qPrintable(readOut));
    QVERIFY(!readOut.contains(QStringLiteral("Cv =")));  // no exact derivatives at the critical point itself
    // The conductivity and the viscosity at their limits there.
    QVERIFY2(readOut.contains(QStringLiteral("\n\u03BB = inf mW/(m K),  \u03B7 = inf \u00B5Pa s")),
             qPrintable(readOut));
    QVERIFY(d->readOutAt(QPointF(2, 2)).isEmpty());

    // A point of an isochore in one phase: its state's derived properties on a second line.
    const auto* isochore60 = find(d, QStringLiteral("isochore 60"));
    const PhaseDiagram::Point last = isochore60->curve.points.back();
    const QPoint lastInView =
        view->mapFromScene(chart->mapToScene(chart->mapToPosition(pointsOf(isochore60).last(), isochore60->series)));
    const QString state = d->readOutAt(lastInView);
    const Globals::ThermodynamicState s = Globals::state(last.T, 60.0);
    QVERIFY2(state.startsWith(QStringLiteral("isochore 60:  T = 700 K")), qPrintable(state));
    QVERIFY2(
        state.contains(QStringLiteral("\nCv = ") + QString::fromStdString(NumberText::readable(s.Cv, 10)) +
                       QStringLiteral(" J/(mol K),  Cp = ") + QString::fromStdString(NumberText::readable(s.Cp, 10))),
        qPrintable(state));
    const Transport::Properties t = Transport::of(s);
    QVERIFY2(
        state.contains(QStringLiteral("MPa/K,  \u03BB = ") +
                       QString::fromStdString(NumberText::readable(t.thermalConductivity, 10)) +
                       QStringLiteral(" mW/(m K),  \u03B7 = ") +
                       QString::fromStdString(NumberText::readable(t.viscosity, 10)) + QStringLiteral(" \u00B5Pa s")),
        qPrintable(state));

    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).first());
    const double span = x->max() - x->min();
    QWheelEvent wheel(QPointF(inView), view->mapToGlobal(QPointF(inView)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QVERIFY2(x->max() - x->min() < 0.9 * span, qPrintable(QString::number(x->max() - x->min())));
    // After the zoom the ticks stand at round values: 1, 2 or 5 times a power of ten apart.
    const double interval = x->tickInterval();
    const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval)));
    QVERIFY2(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9,
             qPrintable(QString::number(interval)));
    QVERIFY(std::fabs(std::remainder(x->tickAnchor(), interval)) < 1e-9 * interval);
    QCOMPARE(x->tickType(), QValueAxis::TicksDynamic);
    // The marker of the point read out follows the zoom.
    QGraphicsItem* markerItem = nullptr;
    for (QGraphicsItem* item : chart->scene()->items())
      if (item->type() == QGraphicsEllipseItem::Type && item->zValue() == 100) markerItem = item;  // above the curves
    QVERIFY(markerItem);
    QVERIFY(!d->readOutAt(inView).isEmpty());  // the critical point again
    // Zoomed about another point, so that the critical point moves on the screen.
    const QPoint aside = inView + QPoint(60, -40);
    QWheelEvent elsewhere(QPointF(aside), view->mapToGlobal(QPointF(aside)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    const QPointF before = markerItem->pos();
    QApplication::sendEvent(view->viewport(), &elsewhere);
    const QPointF nowAt = chart->mapToScene(chart->mapToPosition(pointsOf(critical).first(), critical->series));
    QVERIFY(QLineF(before, nowAt).length() > 5.0);
    QVERIFY2(QLineF(markerItem->pos(), nowAt).length() < 0.5,
             qPrintable(QString::number(QLineF(markerItem->pos(), nowAt).length())));
    click(d, "ResetZoom");
    QVERIFY(std::fabs((x->max() - x->min()) - span) < 1e-9 * span);

    const auto* isochore = find(d, QStringLiteral("isochore 45"));
    QLegendMarker* marker = chart->legend()->markers(isochore->series).first();
    emit marker->clicked();
    QVERIFY(!isochore->series->isVisible());
    QVERIFY(marker->isVisible());
    QVERIFY(!d->pointsCsv().contains(QStringLiteral("isochore 45,")));
    emit marker->clicked();
    QVERIFY(isochore->series->isVisible());
  }

  // The engineers' planes: their default curves, the coexistence curve as
  // Saturation's cells per kilogram, and every plotted point of an isoline
  // the state the any-two solver finds from the plane's two coordinates,
  // with the isoline's value.
  void energyPlanes_data() {
    QTest::addColumn<int>("plane");
    QTest::addColumn<QStringList>("isolines");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("xTitle");
    QTest::addColumn<QString>("yTitle");
    QTest::newRow("pressure - enthalpy") << 3
                                         << QStringList{"isotherm 640", "isotherm 647.067", "isotherm 650",
                                                        "isotherm 660", "isotherm 680"}
                                         << "isotherm 650" << 1e-9 << "enthalpy h (kJ/kg)"
                                         << "pressure P (MPa)";
    QTest::newRow("temperature - entropy") << 4 << QStringList{"isobar 20", "isobar 22.046", "isobar 25", "isobar 30"}
                                           << "isobar 25" << 1e-9 << "entropy s (kJ/(kg K))"
                                           << "temperature T (K)";
    // From (h, s) the pressure of the stiff liquid follows to a few 1e-9 only.
    QTest::newRow("enthalpy - entropy") << 5 << QStringList{"isobar 20", "isobar 22.046", "isobar 25", "isobar 30"}
                                        << "isobar 20" << 3e-8 << "entropy s (kJ/(kg K))"
                                        << "enthalpy h (kJ/kg)";
  }
  void energyPlanes() {
    QFETCH(int, plane);
    QFETCH(QStringList, isolines);
    QFETCH(QString, checked);
    QFETCH(double, tolerance);
    QFETCH(QString, xTitle);
    QFETCH(QString, yTitle);
    DiagramWindow* d = open();
    control<QComboBox>(d, "Plane")->setCurrentIndex(plane);
    const auto p = static_cast<PhaseDiagram::Plane>(plane);
    QStringList expected{"range"};
    for (const char* x : {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"})
      expected << QStringLiteral("quality ") + QLatin1String(x);
    expected << isolines << "coexistence"
             << "Cp maximum"
             << "Cp maximum (extrapolated)"
             << "critical point";
    QVERIFY2(seriesNames(d) == expected, qPrintable(seriesNames(d).join(',')));
    QCOMPARE(qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first())->titleText(), xTitle);
    QCOMPARE(qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).first())->titleText(), yTitle);

    using Globals::Constants::MolarMass;
    const auto* coexistence = find(d, QStringLiteral("coexistence"));
    const QList<QPointF> points = pointsOf(coexistence);
    QCOMPARE(static_cast<std::size_t>(points.size()), coexistence->curve.points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
      const PhaseDiagram::Point& point = coexistence->curve.points[static_cast<std::size_t>(i)];
      const Globals::Coexistence c = Globals::coexistence(point.T);
      const Globals::SaturatedPhase& phase =
          point.kind == PhaseDiagram::PointKind::SaturatedVapour ? c.vapour : c.liquid;
      const double h = phase.H / MolarMass, s = phase.S / MolarMass;
      const QPointF at = p == PhaseDiagram::Plane::PressureEnthalpy     ? QPointF(h, c.P)
                         : p == PhaseDiagram::Plane::TemperatureEntropy ? QPointF(s, point.T)
                                                                        : QPointF(s, h);
      QCOMPARE(points[i].x(), at.x());
      QCOMPARE(points[i].y(), at.y());
    }

    const auto* curve = find(d, checked);
    QVERIFY(curve);
    const bool isotherm = curve->curve.kind == PhaseDiagram::Kind::Isotherm;
    int twoPhase = 0;
    for (const QPointF& at : pointsOf(curve)) {
      const auto inputs = PhaseDiagram::inputsAt(p, at.x(), at.y());
      const InputPair::Result r = InputPair::solve(inputs[0], inputs[1]);
      QCOMPARE(r.status, InputPair::Status::Ok);
      const double held = isotherm ? r.state.T : r.state.P;
      QVERIFY2(std::fabs(held - curve->curve.parameter) <= tolerance * curve->curve.parameter,
               qPrintable(QString::number(held, 'g', 17)));
      twoPhase += r.state.phase == Globals::Phase::TwoPhase;
    }
    if (!isotherm && curve->curve.parameter < 22.046) QVERIFY(twoPhase > 2);  // straight across the dome
    // The CSV names h and s with their units, every digit.
    const QString csv = d->pointsCsv();
    QVERIFY(csv.startsWith(
        QStringLiteral("series,T (K),P (MPa),density (kg/m\u00B3),V (cm\u00B3/mol),h (kJ/kg),s (kJ/(kg K)),state\n")));
    const PhaseDiagram::Point& top = coexistence->curve.points.front();
    QVERIFY(csv.contains(QString::fromStdString(NumberText::format(top.h)) + QLatin1Char(',') +
                         QString::fromStdString(NumberText::format(top.s)) + QStringLiteral(",saturated liquid\n")));
  }

  // Each isoline carries its value and unit where no other label lies, at
  // the default size and maximised.
  void labelsOfTheIsolines_data() {
    QTest::addColumn<int>("plane");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("oneLabel");
    for (const QSize size : {QSize(1180, 720), QSize(1280, 800)}) {
      const QByteArray at = QByteArray::number(size.width());
      QTest::newRow("pressure - enthalpy " + at) << 3 << size << QStringLiteral("647.067 K");
      QTest::newRow("temperature - entropy " + at) << 4 << size << QStringLiteral("22.046 MPa");
      QTest::newRow("enthalpy - entropy " + at) << 5 << size << QStringLiteral("30 MPa");
      QTest::newRow("pressure - temperature " + at) << 0 << size << QStringLiteral("60 cm\u00B3/mol");
    }
  }
  void labelsOfTheIsolines() {
    QFETCH(int, plane);
    QFETCH(QSize, size);
    QFETCH(QString, oneLabel);
    DiagramWindow* d = open();
    d->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    control<QComboBox>(d, "Plane")->setCurrentIndex(plane);
    QCoreApplication::processEvents();
    const QRectF area = d->chart()->mapToScene(d->chart()->plotArea()).boundingRect();
    std::vector<QRectF> shown;
    bool sawOne = false;
    for (const auto& drawn : d->drawn()) {
      if (!isIsoline(drawn.curve.kind)) continue;
      const auto label = std::find_if(d->labels().begin(), d->labels().end(),
                                      [&](const Diagram::Label& l) { return l.series == drawn.series; });
      QVERIFY2(label != d->labels().end(), qPrintable(drawn.name));
      QVERIFY2(label->shown, qPrintable(drawn.name));
      sawOne = sawOne || label->text == oneLabel;
    }
    QVERIFY(sawOne);
    for (const Diagram::Label& l : d->labels()) {
      if (!l.shown) continue;
      QVERIFY2(area.contains(l.rect), qPrintable(l.text));
      for (const QRectF& other : shown) QVERIFY2(!other.intersects(l.rect), qPrintable(l.text));
      shown.push_back(l.rect);
    }
  }

  // Placing: along the path from its middle outward; a label that fits
  // nowhere free is left out.
  void labelPlacement() {
    const QRectF area(0, 0, 400, 100);
    const std::vector<QPointF> line{{0, 50}, {400, 50}};
    const auto placed =
        Diagram::placeLabels({line, line, line, {{-50, -50}, {-10, -10}}}, {{60, 16}, {60, 16}, {500, 16}, {10, 10}},
                             area, {QRectF(180, 40, 10, 10)});
    QCOMPARE(placed.size(), std::size_t{4});
    QVERIFY(placed[0] && placed[1]);
    QVERIFY(!placed[0]->intersects(*placed[1]));
    QVERIFY(!placed[0]->intersects(QRectF(180, 40, 10, 10)));  // the obstacle in the middle is kept clear
    QCOMPARE(placed[0]->center().y(), 50.0);
    QVERIFY(!placed[2]);  // wider than the plot
    QVERIFY(!placed[3]);  // its curve lies outside
  }

  // A click gives the state of the plane's two coordinates there: the same
  // numbers as zizo state with those inputs, every property in the read-out,
  // a marker on the place, and "open in State window" shows it there too.
  void clickForTheState() {
    DiagramWindow* d = open();
    d->resize(1180, 720);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    control<QComboBox>(d, "Plane")->setCurrentIndex(3);
    QCoreApplication::processEvents();
    auto* view = control<QChartView>(d, "DiagramView");
    auto* x = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    const double xmin = x->min(), xmax = x->max();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, placeOf(d, QPointF(2200.0, 30.0)));
    QCOMPARE(x->min(), xmin);  // a click is no zoom
    QCOMPARE(x->max(), xmax);
    QVERIFY(d->pickedState().has_value());
    const auto inputs = *d->pickedInputs();
    QCOMPARE(inputs[0].quantity, InputPair::Quantity::Pressure);
    QCOMPARE(inputs[1].quantity, InputPair::Quantity::Enthalpy);
    QVERIFY(std::fabs(inputs[0].value - 30.0) < 0.5 && std::fabs(inputs[1].value / 18.01528 - 2200.0) < 10.0);
    const Globals::ThermodynamicState& s = *d->pickedState();

    QProcess zizo;
    zizo.start(QStringLiteral(ZIZO_EXECUTABLE),
               {"state", "--pressure", QString::fromStdString(NumberText::format(inputs[0].value)), "--enthalpy",
                QString::fromStdString(NumberText::format(inputs[1].value)), "--format", "csv"});
    QVERIFY(zizo.waitForFinished(20000));
    QCOMPARE(zizo.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(zizo.readAllStandardOutput()).split('\n');
    const QStringList keys = lines.at(0).split(',');
    const QStringList values = lines.at(1).split(',');
    const auto cli = [&](const char* key) { return values.at(keys.indexOf(QLatin1String(key))).toDouble(); };
    QCOMPARE(cli("temperature_K"), s.T);
    QCOMPARE(cli("pressure_MPa"), s.P);
    QCOMPARE(cli("density_kg_m3"), s.density);
    QCOMPARE(cli("enthalpy_J_mol"), s.H);
    QCOMPARE(cli("entropy_J_mol_K"), s.S);
    QCOMPARE(cli("cp_J_mol_K"), s.Cp);
    QCOMPARE(cli("speed_of_sound_m_s"), s.w);
    const QString readOut = labelText(d, "StateReadOut");
    for (const QString& line :
         {QStringLiteral("temperature: ") + Form::text(s.T) + QStringLiteral(" K"),
          QStringLiteral("pressure: ") + Form::text(s.P) + QStringLiteral(" MPa"),
          QStringLiteral("heat capacity (Cp): ") + Form::text(s.Cp) + QStringLiteral(" J/(mol K)"),
          QStringLiteral("speed of sound: ") + Form::text(s.w) + QStringLiteral(" m/s"),
          QStringLiteral("enthalpy: ") + Form::text(s.H / 18.01528) + QStringLiteral(" kJ/kg")})
      QVERIFY2(readOut.split('\n').contains(line), qPrintable(line + QStringLiteral(" in\n") + readOut));
    QGraphicsItem* pin = nullptr;
    for (QGraphicsItem* item : d->chart()->scene()->items())
      if (item->zValue() == 101) pin = item;
    QVERIFY(pin && pin->isVisible());
    QVERIFY(QLineF(pin->pos(), view->mapToScene(placeOf(d, QPointF(2200.0, 30.0)))).length() < 2.0);

    auto* open = control<QPushButton>(d, "OpenState");
    QVERIFY(open->isEnabled());
    open->click();
    StateWindow* w = Form::sharedInstance<StateWindow>();
    QVERIFY(w);
    const double shownT = control<QLabel>(w, "Result_temperature_K")->toolTip().toDouble();
    QVERIFY2(std::fabs(shownT - s.T) <= 1e-9 * s.T, qPrintable(QString::number(shownT, 'g', 17)));

    // Return on the place under the mouse picks it, as a click does.
    d->activateWindow();
    view->setFocus();
    const QPointF hover = placeOf(d, QPointF(2400.0, 25.0));
    QMouseEvent move(QEvent::MouseMove, hover, view->viewport()->mapToGlobal(hover), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(d->pickedInputs().has_value());
    QVERIFY(std::fabs(d->pickedInputs()->at(0).value - 25.0) < 0.5);
    QVERIFY(d->pickedState().has_value());

    // A place with no state says why.
    // The top right corner: far hotter than 700 K.
    auto* y = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).first());
    const QPointF corner(x->max() - 0.02 * (x->max() - x->min()), y->max() - 0.02 * (y->max() - y->min()));
    QVERIFY(!d->pickAt(placeOf(d, corner)));
    QVERIFY(!d->pickedState().has_value());
    QVERIFY2(labelText(d, "StateReadOut").startsWith(QStringLiteral("no state here: ")),
             qPrintable(labelText(d, "StateReadOut")));
    QVERIFY(!open->isEnabled());
  }

  // "load path…": the states of a CSV file as a polyline with markers in
  // every plane, listed with the lines that have no state; a file whose
  // header names no two inputs is refused and the path before kept.
  void processPath() {
    DiagramWindow* d = open();
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("throttle.csv"));
    {
      QFile f(good);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("pressure,enthalpy\n30,39000\n27,39000\nx,39000\n24,39000\n21,1e6\n22.5,39000\n");
    }
    QVERIFY(d->loadPath(good));
    QCOMPARE(d->path()->steps.size(), std::size_t{4});
    for (int plane = 0; plane < 6; ++plane) {
      control<QComboBox>(d, "Plane")->setCurrentIndex(plane);
      const auto* path = find(d, QStringLiteral("path"));
      QVERIFY2(path, qPrintable(seriesNames(d).join(',')));
      const QList<QPointF> points = pointsOf(path);
      QCOMPARE(points.size(), 4);
      const auto p = static_cast<PhaseDiagram::Plane>(plane);
      for (int i = 0; i < 4; ++i) {
        const Globals::ThermodynamicState& s = d->path()->steps[static_cast<std::size_t>(i)].state;
        const PhaseDiagram::Point expected = PhaseDiagram::pointOf(s.T, s.V);
        QCOMPARE(points[i], QPointF(PhaseDiagram::x(p, expected), PhaseDiagram::y(p, expected)));
      }
    }
    // In the pressure-enthalpy plane the throttle is a vertical line: h = 39000 J/mol throughout.
    control<QComboBox>(d, "Plane")->setCurrentIndex(3);
    for (const QPointF& at : pointsOf(find(d, QStringLiteral("path"))))
      QVERIFY(std::fabs(at.x() * 18.01528 - 39000.0) < 39000.0 * 1e-9);
    const QString list = control<QPlainTextEdit>(d, "PathList")->toPlainText();
    QVERIFY2(list.startsWith(QStringLiteral("throttle.csv: 4 states, 2 lines without a state")), qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("line 4: 'x' is no number")), qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("line 6: no state")), qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("line 2: T = ")), qPrintable(list));

    const QString bad = folder.filePath(QStringLiteral("bad.csv"));
    {
      QFile f(bad);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("pressure,heat\n30,1\n");
    }
    QVERIFY(!d->loadPath(bad));
    auto* box = d->findChild<QMessageBox*>(QStringLiteral("PathFailure"));
    QVERIFY(box);
    QVERIFY2(box->text().contains(QStringLiteral("'heat' names no input")), qPrintable(box->text()));
    box->close();
    QVERIFY(!d->loadPath(folder.filePath(QStringLiteral("missing.csv"))));
    QCOMPARE(d->path()->steps.size(), std::size_t{4});
    QVERIFY(find(d, QStringLiteral("path")));
  }

  // Properties along isobars: Cp, w or the compressibility against T, the
  // Cp maximum marked above the critical pressure, the branches' ends at the
  // saturation temperature below it; a logarithmic y axis on request.
  void propertiesAlongIsobars() {
    DiagramWindow* d = open();
    control<QComboBox>(d, "Plane")->setCurrentIndex(DiagramWindow::IsobarPlane);
    QCOMPARE(seriesNames(d), (QStringList{"isobar 20", "isobar 20", "isobar 22.5", "isobar 25", "isobar 30",
                                          "Cp maximum", "saturation temperature"}));
    QVERIFY(control<QWidget>(d, "Isobars")->isVisibleTo(d) && control<QWidget>(d, "Property")->isVisibleTo(d));
    QVERIFY(!control<QWidget>(d, "Isochores")->isVisibleTo(d) && !control<QWidget>(d, "OpenState")->isVisibleTo(d));
    const QList<QPointF> maxima = pointsOf(find(d, QStringLiteral("Cp maximum")));
    QCOMPARE(maxima.size(), 3);
    const double pressures[] = {22.5, 25.0, 30.0};
    for (int i = 0; i < 3; ++i) QCOMPARE(maxima[i].x(), *Pseudocritical::temperature(pressures[i]));
    // On each isobar above the critical pressure nothing lies above its maximum.
    for (int i = 0; i < 3; ++i)
      for (const QPointF& at : pointsOf(&d->drawn()[static_cast<std::size_t>(i + 2)]))
        QVERIFY(at.y() <= maxima[i].y() * (1 + 1e-12));
    const QList<QPointF> saturated = pointsOf(find(d, QStringLiteral("saturation temperature")));
    QCOMPARE(saturated.size(), 2);
    const double Ts = *SaturationTemperature::at(20.0);
    QVERIFY(saturated[0].x() < Ts && saturated[0].x() > Ts - 1e-5);
    QVERIFY(saturated[1].x() > Ts && saturated[1].x() < Ts + 1e-5);
    QVERIFY(
        d->pointsCsv().startsWith(QStringLiteral("series,temperature T (K),heat capacity Cp (kJ/(kg K))\nisobar 20,")));

    control<QComboBox>(d, "Property")->setCurrentIndex(2);
    control<QCheckBox>(d, "LogScale")->setChecked(true);
    auto* y = qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).first());
    QVERIFY(y);
    QCOMPARE(y->titleText(), QStringLiteral("compressibility \u03BAT (1/MPa)"));
    QVERIFY(y->min() > 0.0);
    for (const auto& drawn : d->drawn())
      for (const QPointF& at : pointsOf(&drawn)) QVERIFY(at.y() > 0.0 && at.y() >= y->min() && at.y() <= y->max());
    // The transport properties: the viscosity on the same isobars.
    auto* property = control<QComboBox>(d, "Property");
    QCOMPARE(property->count(), 6);
    property->setCurrentIndex(4);
    QCOMPARE(qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).first())->titleText(),
             QStringLiteral("viscosity \u03B7 (\u00B5Pa s)"));
    const auto* viscous = find(d, QStringLiteral("isobar 25"));
    QVERIFY(viscous && pointsOf(viscous).size() > 200);
    const QPointF some = pointsOf(viscous).at(100);
    const InputPair::Result r =
        InputPair::solve({InputPair::Quantity::Pressure, 25.0}, {InputPair::Quantity::Temperature, some.x()});
    QCOMPARE(some.y(), Transport::of(r.state).viscosity);
    QVERIFY(!d->pickAt(QPoint(300, 300)));  // no state from a property and a temperature
  }

  // The legend's one entry of the quality lines hides them all, and a hidden
  // isoline's label goes with it.
  void legendHidesGroupsAndLabels() {
    DiagramWindow* d = open();
    d->resize(1180, 720);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    control<QComboBox>(d, "Plane")->setCurrentIndex(3);
    QCoreApplication::processEvents();
    QLegend* legend = d->chart()->legend();
    int qualityEntries = 0;
    for (const auto& drawn : d->drawn())
      if (drawn.curve.kind == PhaseDiagram::Kind::Quality)
        for (QLegendMarker* m : legend->markers(drawn.series)) qualityEntries += m->isVisible();
    QCOMPARE(qualityEntries, 1);
    emit legend->markers(find(d, QStringLiteral("quality 0.1"))->series).first()->clicked();
    for (const auto& drawn : d->drawn())
      if (drawn.curve.kind == PhaseDiagram::Kind::Quality) QVERIFY(!drawn.series->isVisible());
    emit legend->markers(find(d, QStringLiteral("quality 0.1"))->series).first()->clicked();
    qualityEntries = 0;
    for (const auto& drawn : d->drawn())
      if (drawn.curve.kind == PhaseDiagram::Kind::Quality) {
        QVERIFY(drawn.series->isVisible());
        for (QLegendMarker* m : legend->markers(drawn.series)) qualityEntries += m->isVisible();
      }
    QCOMPARE(qualityEntries, 1);

    const auto* isotherm = find(d, QStringLiteral("isotherm 650"));
    const auto labelOf = [&] {
      return *std::find_if(d->labels().begin(), d->labels().end(),
                           [&](const Diagram::Label& l) { return l.series == isotherm->series; });
    };
    QVERIFY(labelOf().shown);
    emit legend->markers(isotherm->series).first()->clicked();
    QVERIFY(!labelOf().shown);
    emit legend->markers(isotherm->series).first()->clicked();
    QVERIFY(labelOf().shown);
  }

  // Each control where it acts; below the minimum size nothing would fit.
  void controlsOfThePlane() {
    DiagramWindow* d = open();
    const auto shown = [d](const char* name) { return control<QWidget>(d, name)->isVisibleTo(d); };
    control<QComboBox>(d, "Plane")->setCurrentIndex(0);
    QVERIFY(shown("Isochores") && !shown("Isotherms") && shown("LowerTemperature"));
    QVERIFY(!shown("Isobars") && !shown("Isentropes"));
    control<QComboBox>(d, "Plane")->setCurrentIndex(1);
    QVERIFY(!shown("Isochores") && shown("Isotherms") && shown("LowerTemperature"));
    // The energy planes draw every family; the isentropes in the pressure-enthalpy plane only.
    control<QComboBox>(d, "Plane")->setCurrentIndex(3);
    QVERIFY(shown("Isochores") && shown("Isotherms") && shown("Isobars") && shown("Isentropes"));
    control<QComboBox>(d, "Plane")->setCurrentIndex(4);
    QVERIFY(shown("Isochores") && shown("Isotherms") && shown("Isobars") && !shown("Isentropes"));
    control<QComboBox>(d, "Plane")->setCurrentIndex(DiagramWindow::FreePlane);
    QVERIFY(!shown("Isochores") && !shown("Isotherms") && !shown("LowerTemperature") && !shown("Isobars"));
    d->resize(200, 100);
    QVERIFY(d->content()->width() >= 900 && d->content()->height() >= 520);
  }

  // No NaN reaches the painter or an axis: points without numbers in a
  // table's isochore or a free plot are left out, a free plot of one point or
  // of none still has finite axes, and zooming in without end stops where the
  // axes' ends would meet. Qt warns of each NaN it is handed; none may come.
  void noNaNReachesGeometryOrAxes() {
    static int nanWarnings = 0;
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
      if (type == QtWarningMsg &&
          (message.contains(QLatin1String("nan"), Qt::CaseInsensitive) || message.contains(QLatin1String("invalid"))))
        ++nanWarnings;
      previous(type, context, message);
    });
    DiagramWindow* d = open();
    d->resize(960, 660);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const auto everyPointFinite = [&] {
      for (const auto& drawn : d->drawn())
        if (auto* xy = qobject_cast<QXYSeries*>(drawn.series))
          for (const QPointF& p : xy->points())
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
      for (QAbstractAxis* axis : d->chart()->axes()) {
        auto* value = qobject_cast<QValueAxis*>(axis);
        if (value && !(std::isfinite(value->min()) && std::isfinite(value->max()) && value->min() < value->max()))
          return false;
      }
      return true;
    };
    auto* view = control<QChartView>(d, "DiagramView");
    const auto hoverAndZoom = [&] {
      for (int i = 0; i < 300; ++i) {
        const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        d->readOutAt(at);
      }
      d->grab();  // paints everything
    };

    PhaseDiagram::Table table;
    table.V = 55.0;
    table.rows = {{643.0, 21.0, 0.01, 1.0}, {644.0, nan, nan, nan}, {645.0, 21.5, 0.005, 1.0}, {inf, 22.0, 0.0, 0.0}};
    d->showTable(table);
    QVERIFY(everyPointFinite());
    hoverAndZoom();
    QVERIFY(everyPointFinite());

    for (const std::vector<QPointF>& points :
         {std::vector<QPointF>{{1.0, nan}, {2.0, 3.0}, {inf, 4.0}, {3.0, 5.0}}, std::vector<QPointF>{{2.0, 3.0}},
          std::vector<QPointF>{{nan, nan}}, std::vector<QPointF>{{1e308, -1e308}, {-1e308, 1e308}}}) {
      DiagramWindow::FreePlot plot;
      plot.name = QStringLiteral("hostile");
      plot.points = points;
      plot.crossings = points;
      d->showFreePlot(plot);
      QVERIFY(everyPointFinite());
      hoverAndZoom();
      QVERIFY(everyPointFinite());
    }
    d->resize(60, 40);  // a plot area squeezed to nothing
    hoverAndZoom();
    qInstallMessageHandler(previous);
    QCOMPARE(nanWarnings, 0);
  }

  // A press where the pixel rounds to just outside the chart (the last row
  // and column on a screen scaled above 200%) does nothing; a rectangle
  // dragged inside still zooms.
  void pressesAtTheEdgeOfTheView() {
    DiagramWindow* d = open();
    d->resize(960, 660);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QWidget* viewport = control<QChartView>(d, "DiagramView")->viewport();
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button) {
      QMouseEvent e(type, at, viewport->mapToGlobal(at), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    };
    auto* x = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    const double span = x->max() - x->min();
    const double w = viewport->width(), h = viewport->height();
    // The right button's release zooms out wherever it is: the left one's
    // press and release leave the axes as they were.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
      for (const QPointF at : {QPointF(w - 0.4, h - 0.4), QPointF(w, h / 2), QPointF(w / 2, h)}) {
        send(QEvent::MouseButtonPress, at, button);
        send(QEvent::MouseButtonRelease, at, button);
        if (button == Qt::LeftButton) QCOMPARE(x->max() - x->min(), span);
      }
    click(d, "ResetZoom");
    const QRectF area = d->chart()->plotArea();
    send(QEvent::MouseButtonPress, area.center(), Qt::LeftButton);
    send(QEvent::MouseMove, area.center() + QPointF(area.width() / 4, area.height() / 4), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, area.center() + QPointF(area.width() / 4, area.height() / 4), Qt::LeftButton);
    QVERIFY2(x->max() - x->min() < 0.5 * span, qPrintable(QString::number(x->max() - x->min())));
  }

  void exports() {
    DiagramWindow* d = open();
    d->resize(960, 660);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTemporaryDir folder;
    const QSize view = control<QChartView>(d, "DiagramView")->size();

    const QString png = folder.filePath(QStringLiteral("d.png"));
    QVERIFY(d->savePng(png, 1));
    // Each export names its file in the status bar.
    QCOMPARE(d->statusBar()->currentMessage(), QStringLiteral("saved to ") + QDir::toNativeSeparators(png));
    QCOMPARE(QImage(png).size(), view);
    const QImage once = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY(d->savePng(png, 2));  // replaces the file
    QCOMPARE(QImage(png).size(), view * 2);
    // The whole chart at twice the pixels: scaled down, it is the 1x picture.
    // Most of a chart is white, so the pixels are compared where either
    // picture has ink: the top-left quarter enlarged (the fault this guards
    // against) differs by about 4.8 on average and shares almost none of its
    // ink (0.4 %) with the 1x picture; the whole chart, by 0.4 and 96 %.
    const QImage twice =
        QImage(png).scaled(view, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    qint64 difference = 0;
    for (int y = 0; y < once.height(); ++y)
      for (int x = 0; x < once.width(); ++x) {
        const QRgb a = once.pixel(x, y);
        const QRgb b = twice.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      }
    const double meanDifference = static_cast<double>(difference) / (3.0 * once.width() * once.height());
    QVERIFY2(meanDifference < 2.0, qPrintable(QString::number(meanDifference)));
    // Ink on a grid of 4 x 4 pixel cells, where the two drawings' antialiasing no longer shows.
    const QSize cells = view / 4;
    const QImage onceCells = once.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage twiceCells = twice.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 inkEither = 0;
    qint64 inkBoth = 0;
    for (int y = 0; y < cells.height(); ++y)
      for (int x = 0; x < cells.width(); ++x) {
        const bool a = qGray(onceCells.pixel(x, y)) < 235;
        const bool b = qGray(twiceCells.pixel(x, y)) < 235;
        inkEither += a || b;
        inkBoth += a && b;
      }
    QVERIFY(inkEither > 0);
    const double shared = static_cast<double>(inkBoth) / static_cast<double>(inkEither);
    QVERIFY2(shared > 0.8, qPrintable(QString::number(shared)));

    const QString svg = folder.filePath(QStringLiteral("d.svg"));
    QVERIFY(d->saveSvg(svg));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgBytes = svgFile.readAll();
    QVERIFY(svgBytes.contains("<svg"));
    QVERIFY(svgBytes.contains("</svg>"));

    const QString csv = folder.filePath(QStringLiteral("d.csv"));
    QVERIFY(d->saveCsv(csv));
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csvFile.readAll().split('\n');
    QCOMPARE(lines.first(), QByteArray("series,T (K),P (MPa),density (kg/m\xC2\xB3),V (cm\xC2\xB3/mol),state"));
    std::size_t points = 0;
    for (const auto& drawn : d->drawn()) points += drawn.curve.points.size();
    QCOMPARE(static_cast<std::size_t>(lines.size()), points + 2);  // header and the final empty piece
    const PhaseDiagram::Point first = find(d, QStringLiteral("isochore 45"))->curve.points.front();
    const QByteArray line = "isochore 45," + QByteArray::fromStdString(NumberText::format(first.T)) + "," +
                            QByteArray::fromStdString(NumberText::format(first.P)) + ",";
    QVERIFY2(lines.at(1).startsWith(line), lines.at(1).constData());

    // A folder that is not there: a warning, no file, false.
    QVERIFY(d->findChildren<QMessageBox*>().isEmpty());
    const QString nowhere = folder.filePath(QStringLiteral("missing/d.png"));
    QVERIFY(!d->savePng(nowhere, 1));
    QVERIFY(!QFile::exists(nowhere));
    auto* box = d->findChild<QMessageBox*>(QStringLiteral("ExportFailure"));
    QVERIFY(box);
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(nowhere)), qPrintable(box->text()));
    box->close();
    // A folder where the file should be: refused, the folder untouched.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.csv")));
    QVERIFY(!d->saveCsv(folder.filePath(QStringLiteral("taken.csv"))));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken.csv"))).isDir());
  }
};

QTEST_MAIN(DiagramWindowTest)
#include "DiagramWindowTest.moc"
