// The phase diagram: the time from the View menu's "Phase Diagram" to the
// diagram with its default curves painted on screen (target: 150 ms), and the
// core's share of it, computing the curves; the time from choosing each of
// the pressure-enthalpy, temperature-entropy and enthalpy-entropy planes to
// its default curves painted (target: 300 ms), and the core's share. Runs on
// the Qt platform the environment gives (under Xvfb for a real screen, or
// offscreen).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QEvent>

#include <chrono>

#include "core/properties/PhaseDiagram.h"
#include "forms/DiagramWindow.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/kit/VectorState.h"

namespace {

// Notes when the watched widget has been painted.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void BM_DiagramOnScreen(benchmark::State& state) {
  PressureWindow* form = Form::showShared<PressureWindow>();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  QAction* item = qobject_cast<MenuBar1*>(form->menuBar())->ViewDiagram;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    item->trigger();
    DiagramWindow* d = Form::sharedInstance<DiagramWindow>();
    PaintWatch watch;
    d->findChild<QChartView*>(QStringLiteral("DiagramView"))->viewport()->installEventFilter(&watch);
    // The paint event is counted once it has been handled: the events of the
    // step that delivered it are done when processEvents returns.
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_DiagramOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_DefaultCurves(benchmark::State& state) {
  PhaseDiagram::Request request;
  request.isochores = {45.0, 60.0, 75.0};
  Form::releaseVectorRegisters();
  for (auto _ : state) benchmark::DoNotOptimize(PhaseDiagram::build(request));
}
BENCHMARK(BM_DefaultCurves)->Unit(benchmark::kMillisecond);

// Args: the plane's place in the plane choice (3, 4, 5).
void BM_PlaneOnScreen(benchmark::State& state) {
  PressureWindow* form = Form::showShared<PressureWindow>();
  qobject_cast<MenuBar1*>(form->menuBar())->ViewDiagram->trigger();
  DiagramWindow* d = Form::sharedInstance<DiagramWindow>();
  auto* plane = d->findChild<QComboBox*>(QStringLiteral("Plane"));
  auto* view = d->findChild<QChartView*>(QStringLiteral("DiagramView"));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  for (auto _ : state) {
    plane->setCurrentIndex(0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    PaintWatch watch;
    view->viewport()->installEventFilter(&watch);
    const auto start = std::chrono::steady_clock::now();
    plane->setCurrentIndex(static_cast<int>(state.range(0)));  // draws
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto end = std::chrono::steady_clock::now();
    view->viewport()->removeEventFilter(&watch);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  d->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PlaneOnScreen)->Arg(3)->Arg(4)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The core's share: the plane's default curves, as the window asks for them.
void BM_PlaneCurves(benchmark::State& state) {
  PhaseDiagram::Request request;
  request.plane = static_cast<PhaseDiagram::Plane>(state.range(0));
  if (request.plane == PhaseDiagram::Plane::PressureEnthalpy)
    request.isotherms = {640.0, 647.067, 650.0, 660.0, 680.0};
  else
    request.isobars = {20.0, 22.046, 25.0, 30.0};
  // As the window does before it computes: the windows run before this one
  // leave the vector registers in use.
  Form::releaseVectorRegisters();
  for (auto _ : state) benchmark::DoNotOptimize(PhaseDiagram::build(request));
}
BENCHMARK(BM_PlaneCurves)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // As the program's App does.
  Form::releaseVectorRegisters();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
