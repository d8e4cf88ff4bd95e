// The phase diagram: the time from the View menu's "Phase Diagram" to the
// diagram with its default curves painted on screen (target: 150 ms), and the
// core's share of it, computing the curves. Runs on the Qt platform the
// environment gives (under Xvfb for a real screen, or offscreen).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QEvent>

#include <chrono>

#include "core/properties/PhaseDiagram.h"
#include "forms/DiagramWindow.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"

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
  for (auto _ : state) benchmark::DoNotOptimize(PhaseDiagram::build(request));
}
BENCHMARK(BM_DefaultCurves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
