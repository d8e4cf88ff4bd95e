// The one place that knows the program's windows together: it makes each
// window's menu bar and answers the windows' requests for one another. The
// pressure form asks for the isochore window, the thermodynamics form for the
// definitions, the isochore and tables windows for the phase diagram, the
// menu bar for the diagram, the tables and the state window. It is installed in the window kit
// as the program starts, so any program that links the windows has them
// wired.
#pragma once

#include <QList>
#include <QString>

class MenuBar1;
class QWidget;

namespace Form {
class FormWindow;
}

namespace WindowRegistry {

// The calculation windows by objectName ("PressureWindow"), in the order a
// session lists them.
const QList<QString>& windowNames();
// Asks for the window named name (see windowNames) as the menus do: brings
// the open one to the front or creates it; nullptr for a name of no window.
Form::FormWindow* open(const QString& name);
// The open windows that windowNames() names, in that order.
QList<Form::FormWindow*> openWindows();

// A menu bar whose View items open the phase diagram, the property tables and
// the state from any two properties.
MenuBar1* menuBar(QWidget* parent);

}  // namespace WindowRegistry
