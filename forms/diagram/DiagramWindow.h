// The phase diagram: the coexistence curve, the critical point, the stated
// range, isochores or isotherms, and the isochore table with its crossing, in
// one of three planes; or two columns of a property table in a free plane.
// The curves come from the core (PhaseDiagram); this window reads what to
// draw, reads out the point under the mouse, zooms, and writes the picture or
// the points to files.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "core/properties/PhaseDiagram.h"
#include "forms/diagram/DiagramChart.h"
#include "forms/diagram/FreePlot.h"
#include "forms/kit/FormWindow.h"

class QBoxLayout;
class QChart;
class QChartView;
class QComboBox;
class QGraphicsEllipseItem;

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
  static constexpr int FreePlane = 3;
  bool showsFreePlane() const;

  // The read-out of the plotted point nearest to pos (chart view coordinates),
  // within a few pixels: T, P, density, V and phase, and on a second line the
  // state's heat capacities, speed of sound, compressibility and pressure
  // slope where the model gives them; empty when there is no point near.
  QString readOutAt(QPointF pos);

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

  bool save(const QString& path, const std::optional<QByteArray>& bytes);
  void warnExportFailed(const QString& path, const QString& reason);
  void hover(QPointF pos);

  QComboBox* Plane = nullptr;
  QLineEdit* LowerTemperature = nullptr;
  QLineEdit* Isochores = nullptr;
  QLineEdit* Isotherms = nullptr;
  QPushButton* Draw = nullptr;
  QChartView* DiagramView = nullptr;
  QLabel* ReadOut = nullptr;
  QLabel* DiagramNote = nullptr;
  QGraphicsEllipseItem* marker_ = nullptr;
  // The point the marker shows, so that it follows the zoom.
  QPointF markedValue_;
  QAbstractSeries* markedSeries_ = nullptr;
  QList<QWidget*> fromControls_, isochoreControls_, isothermControls_;
  void placeMarker();
  void followZoom();
  void showControlsOfPlane();

  std::vector<Drawn> drawn_;
  std::optional<PhaseDiagram::Table> table_;
  std::optional<FreePlot> free_;
};
