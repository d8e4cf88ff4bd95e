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
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMessageBox>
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
#include "core/eos/State.h"
#include "forms/DiagramWindow.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"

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
    QCOMPARE(seriesNames(d),
             (QStringList{"range", "isochore 45", "isochore 60", "isochore 75", "coexistence", "critical point"}));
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

  // Each control where it acts; below the minimum size nothing would fit.
  void controlsOfThePlane() {
    DiagramWindow* d = open();
    const auto shown = [d](const char* name) { return control<QWidget>(d, name)->isVisibleTo(d); };
    control<QComboBox>(d, "Plane")->setCurrentIndex(0);
    QVERIFY(shown("Isochores") && !shown("Isotherms") && shown("LowerTemperature"));
    control<QComboBox>(d, "Plane")->setCurrentIndex(1);
    QVERIFY(!shown("Isochores") && shown("Isotherms") && shown("LowerTemperature"));
    control<QComboBox>(d, "Plane")->setCurrentIndex(3);
    QVERIFY(!shown("Isochores") && !shown("Isotherms") && !shown("LowerTemperature"));
    d->resize(200, 100);
    QVERIFY(d->content()->width() >= 760 && d->content()->height() >= 480);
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
    // The whole chart at twice the pixels: scaled down, it is the 1x picture
    // (a part of the chart, enlarged, would differ in most pixels).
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
    QVERIFY2(meanDifference < 12.0, qPrintable(QString::number(meanDifference)));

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
