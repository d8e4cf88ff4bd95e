// The diagram's files: the chart as a PNG or SVG picture and the plotted
// points as CSV, each written whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "forms/diagram/DiagramChart.h"
#include "forms/diagram/FreePlot.h"

class QWidget;

namespace Diagram {

// The points of the visible series, every digit, one line per point under
// "series,T (K),P (MPa),density (kg/m³),V (cm³/mol),state"; with energies
// (the planes of enthalpy and entropy) also "h (kJ/kg),s (kJ/(kg K))" before
// the state.
QString curvePointsCsv(const std::vector<Drawn>& drawn, bool energies = false);
// The free plot's visible points under "series," and the plot's column
// titles ("series,x,y" without a plot).
QString freePointsCsv(const std::vector<Drawn>& drawn, const std::optional<FreePlot>& plot);

// The view drawn as a PNG picture, scale times its size in pixels, or as an
// SVG picture with this title; nothing when the picture could not be made.
std::optional<QByteArray> png(QWidget* view, int scale);
std::optional<QByteArray> svg(QWidget* view, const QString& title);

// Writes bytes to path whole or not at all, the earlier file untouched on
// failure. Returns the system's reason of a failure, or nothing.
std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes);

}  // namespace Diagram
