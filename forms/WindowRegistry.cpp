#include "forms/WindowRegistry.h"

#include "forms/Definitions.h"
#include "forms/Isochore.h"
#include "forms/MenuBar1.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/diagram/DiagramWindow.h"
#include "forms/kit/FormWindow.h"
#include "forms/tables/TablesWindow.h"

using Form::showShared;

namespace WindowRegistry {

MenuBar1* menuBar(QWidget* parent) {
  auto* bar = new MenuBar1(parent);
  QObject::connect(bar, &MenuBar1::diagramRequested, bar, [] { showShared<DiagramWindow>(); });
  QObject::connect(bar, &MenuBar1::tablesRequested, bar, [] { showShared<TablesWindow>(); });
  QObject::connect(bar, &MenuBar1::stateRequested, bar, [] { showShared<StateWindow>(); });
  return bar;
}

namespace {

void connectRequests(Form::FormWindow* window) {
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
}

// Before main: the kit's windows are made later, by main or by a test.
const bool installed = [] {
  Form::setWiring({[](Form::FormWindow* window) -> QMenuBar* { return menuBar(window); }, &connectRequests});
  return true;
}();

}  // namespace

}  // namespace WindowRegistry
