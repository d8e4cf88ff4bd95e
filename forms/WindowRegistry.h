// The one place that knows the program's windows together: it makes each
// window's menu bar and answers the windows' requests for one another. The
// pressure form asks for the isochore window, the thermodynamics form for the
// definitions, the isochore and tables windows for the phase diagram, the
// menu bar for the diagram, the tables and the state window. It is installed in the window kit
// as the program starts, so any program that links the windows has them
// wired.
#pragma once

class MenuBar1;
class QWidget;

namespace WindowRegistry {

// A menu bar whose View items open the phase diagram, the property tables and
// the state from any two properties.
MenuBar1* menuBar(QWidget* parent);

}  // namespace WindowRegistry
