// The phase diagram: the coexistence curve, the critical point, the stated
// range, isochores or isotherms, and the isochore table with its crossing, in
// one of three planes; the engineers' planes of enthalpy and entropy with
// quality lines, isotherms, isobars, isochores, isentropes and the Cp maximum,
// labelled; or two columns of a property table in a free plane. The curves
// come from the core (PhaseDiagram); this window reads what to draw, reads out
// the point under the mouse, gives the state at a clicked place, zooms, and
// writes the picture or the points to files.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/properties/PhaseDiagram.h"
#include "core/text/ProcessPath.h"
#include "forms/diagram/DiagramChart.h"
#include "forms/diagram/DiagramLabels.h"
#include "forms/diagram/FreePlot.h"
#include "forms/kit/FormWindow.h"

class QBoxLayout;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QGraphicsEllipseItem;
class QGraphicsItem;
class QPlainTextEdit;

class DiagramWindow : public Form::FormWindow {
  Q_OBJECT

 public:
  explicit DiagramWindow(QWidget* parent = nullptr);

  // What is drawn: one entry per series, in the chart's order.
  using Drawn = Diagram::Drawn;
  const std::vector<Drawn>& drawn() const { return drawn_; }
  QChart* chart() const;
  PhaseDiagram::Plane plane() const;

  // Draws this isochore table and its crossing with the coexistence curve,
  // replacing the one drawn before.
  void showTable(const PhaseDiagram::Table& table);

  // Shows this plot in the free plane, the fourth of the plane choice.
  using FreePlot = Diagram::FreePlot;
  void showFreePlot(const FreePlot& plot);
  // After the planes of the phase diagram: the properties along isobars, then the free plane.
  static constexpr int IsobarPlane = PhaseDiagram::PlaneCount;
  static constexpr int FreePlane = IsobarPlane + 1;
  bool showsIsobarPlane() const;
  bool showsFreePlane() const;

  // The read-out of the plotted point nearest to pos (chart view coordinates),
  // within a few pixels: T, P, density, V and phase, and on a second line the
  // state's heat capacities, speed of sound, compressibility and pressure
  // slope where the model gives them; empty when there is no point near.
  QString readOutAt(QPointF pos);

  // The state at a place of the chart (chart view coordinates): the plane's
  // two coordinates there given to the any-two solver. The state is pinned
  // with a marker and every property shown in the state read-out; a place
  // with no state says why there. Returns whether there is a state.
  bool pickAt(QPointF pos);
  // The inputs and the state of the last place picked.
  const std::optional<std::array<InputPair::Input, 2>>& pickedInputs() const { return pickedInputs_; }
  const std::optional<Globals::ThermodynamicState>& pickedState() const { return picked_; }

  // Reads a process path from this CSV file (as zizo state --input reads
  // it), draws its states in every plane and lists them with the lines
  // that have no state. A file that cannot be read or whose header names
  // no two inputs is refused in a warning: false, the path before kept.
  bool loadPath(const QString& file);
  const std::optional<ProcessPath::Path>& path() const { return path_; }

  // The isolines' labels as placed: text, place in the scene, shown or left out.
  const std::vector<Diagram::Label>& labels() const { return labels_; }

  // Write the chart as PNG (scale 1 or 2) or SVG, or the plotted points as
  // CSV. The file appears complete or not at all; a failure is reported in a
  // warning and returns false.
  bool savePng(const QString& path, int scale);
  bool saveSvg(const QString& path);
  bool saveCsv(const QString& path);
  // The CSV text of the visible series, every digit.
  QString pointsCsv() const;

 public slots:
  void Draw_Action();
  void ResetZoom_Action();
  void ExportPng_Action();
  void ExportPng2x_Action();
  void ExportSvg_Action();
  void ExportCsv_Action();
  void LoadPath_Action();
  // Hands the state picked to the State window.
  void OpenState_Action();

 signals:
  // The State window should show the state of these two inputs.
  void stateRequested(InputPair::Input a, InputPair::Input b);

 protected:
  void digitsChanged() override;

 private:
  void buildControls(QBoxLayout* layout);
  void buildChart(QBoxLayout* layout);
  void buildButtons(QBoxLayout* layout);

  // The curves the fields ask for, at most MostCurves of each list; what is
  // left out, and why, goes into note.
  PhaseDiagram::Request requestedCurves(QString& note) const;
  void showNote(const QString& note);
  // Removes every curve, axis, mark and read-out from the chart.
  void clearChart();
  void drawFreePlane();
  void drawIsobarPlane();
  // The titles of the isobar plane's read-out and CSV columns.
  FreePlot isobarPlot() const;

  bool save(const QString& path, const std::optional<QByteArray>& bytes);
  void warnExportFailed(const QString& path, const QString& reason);
  void hover(QPointF pos);

  QComboBox* Plane = nullptr;
  QLineEdit* LowerTemperature = nullptr;
  QLineEdit* Isochores = nullptr;
  QLineEdit* Isotherms = nullptr;
  QLineEdit* Isobars = nullptr;
  QLineEdit* Isentropes = nullptr;
  QLabel* StateReadOut = nullptr;
  QPushButton* OpenState = nullptr;
  QPushButton* LoadPath = nullptr;
  QComboBox* Property = nullptr;
  QCheckBox* LogScale = nullptr;
  QList<QWidget*> propertyControls_;
  QPlainTextEdit* PathList = nullptr;
  std::optional<ProcessPath::Path> path_;
  QPushButton* Draw = nullptr;
  QChartView* DiagramView = nullptr;
  QLabel* ReadOut = nullptr;
  QLabel* DiagramNote = nullptr;
  QGraphicsEllipseItem* marker_ = nullptr;
  // The point the marker shows, so that it follows the zoom.
  QPointF markedValue_;
  QAbstractSeries* markedSeries_ = nullptr;
  QList<QWidget*> fromControls_, isochoreControls_, isothermControls_, isobarControls_, isentropeControls_;
  // The lists typed for each set of planes (the two density planes share
  // theirs), kept while another plane is shown.
  struct Lists {
    QString isochores, isotherms, isobars, isentropes;
  };
  std::array<Lists, IsobarPlane + 1> lists_;
  int listsShown_ = -1;
  void swapLists();
  QGraphicsItem* pin_ = nullptr;
  QPointF pinnedValue_;
  bool pinned_ = false;
  std::optional<std::array<InputPair::Input, 2>> pickedInputs_;
  std::optional<Globals::ThermodynamicState> picked_;
  void clearPick();
  std::vector<Diagram::Label> labels_;
  std::vector<QGraphicsItem*> labelItems_;
  void placeLabels();
  void placeMarker();
  void followZoom();
  void showControlsOfPlane();

  std::vector<Drawn> drawn_;
  std::optional<PhaseDiagram::Table> table_;
  std::optional<FreePlot> free_;
};
