/*
 * Keeps one ordered list of name-and-opener pairs for the calculation windows, and from it gives
 * the names, opening by name and the open windows in list order. It also makes each window's menu
 * bar and, per window type, connects the signals by which one window asks for another, so no
 * window has to include the others. A static initializer hands the menu-bar maker and the request
 * wiring to the kit, and routes the kit's print and PDF requests to Report, before main runs.
 * Reopening a history entry goes through open, then replays the saved controls under a history
 * pause.
 */
#include "forms/WindowRegistry.h"

#include <QApplication>

#include <functional>
#include <utility>

#include "forms/Definitions.h"
#include "forms/HomogenizationWindow.h"
#include "forms/Isochore.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"
#include "forms/TemperatureWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/VolumeWindow.h"
#include "forms/history/HistoryWindow.h"
#include "forms/kit/Report.h"
#include "forms/kit/Requests.h"
#include "forms/diagram/DiagramWindow.h"
#include "forms/kit/FormWindow.h"
#include "forms/tables/TablesWindow.h"

using Form::showShared;

namespace WindowRegistry {

namespace {

using Opener = std::pair<QString, std::function<Form::FormWindow*()>>;

template <class W>
Opener opener(const char* name) {
  // The opener calls showShared for the concrete type and hands back only the base pointer.
  return {QString::fromLatin1(name), [] { return static_cast<Form::FormWindow*>(showShared<W>()); }};
}

const QList<Opener>& openers() {
  // Built on the first call; its order sets the order of windowNames and of openWindows.
  static const QList<Opener> list = {
      opener<PressureWindow>("PressureWindow"),
      opener<VolumeWindow>("VolumeWindow"),
      opener<TemperatureWindow>("TemperatureWindow"),
      opener<HomogenizationWindow>("HomogenizationWindow"),
      opener<ThermodynamicsWindow>("ThermodynamicsWindow"),
      opener<Isochore>("Isochore"),
      opener<Definitions>("Definitions"),
      opener<StateWindow>("StateWindow"),
      opener<TablesWindow>("TablesWindow"),
      opener<DiagramWindow>("DiagramWindow"),
      opener<HistoryWindow>("HistoryWindow"),
  };
  return list;
}

// The entry's calculation made again: its window with the controls as they
// were, calculated; the history has it already.
void reopen(const Form::HistoryEntry& entry) {
  Form::FormWindow* w = open(entry.window);
  // A name that matches no opener leaves nothing to replay.
  if (!w) return;
  // The pause is held until the function returns, covering both the control replay and the
  // recalculation.
  const Form::History::Pause pause;
  w->applyControlValues(entry.controls);
  w->calculateAgain();
}

}  // namespace

const QList<QString>& windowNames() {
  static const QList<QString> names = [] {
    QList<QString> list;
    for (const Opener& o : openers()) list << o.first;
    return list;
  }();
  return names;
}

Form::FormWindow* open(const QString& name) {
  // Linear search; the first pair whose name matches is the one opened.
  for (const Opener& o : openers())
    if (o.first == name) return o.second();
  return nullptr;
}

QList<Form::FormWindow*> openWindows() {
  QList<Form::FormWindow*> list;
  const QList<QWidget*> all = QApplication::topLevelWidgets();
  // Names form the outer loop so the result follows the list order; a window counts only if its
  // class name equals a listed name, it is visible and it is not closing.
  for (const QString& name : windowNames())
    for (QWidget* w : all)
      if (auto* f = qobject_cast<Form::FormWindow*>(w);
          f && QLatin1String(f->metaObject()->className()) == name && f->isVisible() && !f->isClosing())
        list << f;
  return list;
}

MenuBar1* menuBar(QWidget* parent) {
  auto* bar = new MenuBar1(parent);
  // The bar is the context object, so these connections end when the bar is destroyed.
  QObject::connect(bar, &MenuBar1::diagramRequested, bar, [] { showShared<DiagramWindow>(); });
  QObject::connect(bar, &MenuBar1::tablesRequested, bar, [] { showShared<TablesWindow>(); });
  QObject::connect(bar, &MenuBar1::stateRequested, bar, [] { showShared<StateWindow>(); });
  QObject::connect(bar, &MenuBar1::historyRequested, bar, [] { showShared<HistoryWindow>(); });
  return bar;
}

namespace {

void connectRequests(Form::FormWindow* window) {
  // qobject_cast returns null for the other types, so only the branch for the window's own class
  // connects; each connection's context is the window itself.
  if (auto* w = qobject_cast<PressureWindow*>(window))
    QObject::connect(w, &PressureWindow::isochoreRequested, w, [] { showShared<Isochore>(); });
  if (auto* w = qobject_cast<ThermodynamicsWindow*>(window))
    QObject::connect(w, &ThermodynamicsWindow::definitionsRequested, w, [] { showShared<Definitions>(); });
  if (auto* w = qobject_cast<Isochore*>(window))
    QObject::connect(w, &Isochore::plotRequested, w,
                     [](const PhaseDiagram::Table& table) { showShared<DiagramWindow>()->showTable(table); });
  if (auto* w = qobject_cast<DiagramWindow*>(window))
    QObject::connect(w, &DiagramWindow::stateRequested, w,
                     [](InputPair::Input a, InputPair::Input b) { showShared<StateWindow>()->showState(a, b); });
  if (auto* w = qobject_cast<TablesWindow*>(window))
    QObject::connect(w, &TablesWindow::plotRequested, w,
                     [](const Diagram::FreePlot& plot) { showShared<DiagramWindow>()->showFreePlot(plot); });
  if (auto* w = qobject_cast<HistoryWindow*>(window)) QObject::connect(w, &HistoryWindow::reopenRequested, w, &reopen);
}

// Before main: the kit's windows are made later, by main or by a test.
const bool installed = [] {
  // The kit calls the first function to give each window its menu bar and the second to wire its
  // requests.
  Form::setWiring({[](Form::FormWindow* window) -> QMenuBar* { return menuBar(window); }, &connectRequests});
  QObject::connect(&Form::Requests::instance(), &Form::Requests::print, &Form::Report::printWindow);
  QObject::connect(&Form::Requests::instance(), &Form::Requests::exportPdf, &Form::Report::exportPdf);
  return true;
}();

}  // namespace

}  // namespace WindowRegistry
