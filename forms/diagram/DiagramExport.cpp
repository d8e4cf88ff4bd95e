/*
 * Turns the drawn chart into file contents and writes them. The CSV makers read the Drawn list
 * that DiagramChart returns and skip every series hidden from the legend, so the file matches the
 * picture; the picture makers render the view into PNG or SVG bytes held in memory. Each maker
 * returns bytes instead of writing, so writeAtomically is the only step that touches the disk, and
 * a picture that fails is never left half written.
 */
#include "forms/diagram/DiagramExport.h"

#include <QAbstractSeries>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <QXYSeries>

#include "core/eos/Constants.h"
#include "core/io/AtomicFile.h"
#include "forms/diagram/DiagramReadOut.h"
#include "forms/kit/Display.h"

namespace Diagram {

using Form::fullText;

QString curvePointsCsv(const std::vector<Drawn>& drawn, bool energies) {
  QString csv = QStringLiteral("series,T (K),P (MPa),density (kg/m\u00B3),V (cm\u00B3/mol),") +
                (energies ? QStringLiteral("h (kJ/kg),s (kJ/(kg K)),") : QString()) + QStringLiteral("state\n");
  for (const Drawn& d : drawn) {
    // A series hidden by a click on its legend entry is left out of the file, as it is out of the
    // picture.
    if (!d.series->isVisible()) continue;
    // Rows come from the core's curve points, not from the series, so a series with an empty
    // curve, such as the shaded stated range, adds no rows.
    for (const PhaseDiagram::Point& point : d.curve.points) {
      csv += d.name + QLatin1Char(',') + fullText(point.T) + QLatin1Char(',') + fullText(point.P) + QLatin1Char(',') +
             fullText(point.density) + QLatin1Char(',') + fullText(Globals::Constants::MolarFactor / point.density) +
             QLatin1Char(',') +
             (energies ? fullText(point.h) + QLatin1Char(',') + fullText(point.s) + QLatin1Char(',') : QString()) +
             stateText(point.kind) + QLatin1Char('\n');
    }
  }
  return csv;
}

QString freePointsCsv(const std::vector<Drawn>& drawn, const std::optional<FreePlot>& plot) {
  QString csv = QStringLiteral("series,") +
                (plot ? plot->xTitle + QLatin1Char(',') + plot->yTitle : QStringLiteral("x,y")) + QLatin1Char('\n');
  for (const Drawn& d : drawn) {
    if (!d.series->isVisible()) continue;
    // The free plot has no core points, so its rows are the series' own plotted x and y, under the
    // column titles of the header.
    for (const QPointF& point : static_cast<QXYSeries*>(d.series)->points())
      csv +=
          d.name + QLatin1Char(',') + fullText(point.x()) + QLatin1Char(',') + fullText(point.y()) + QLatin1Char('\n');
  }
  return csv;
}

std::optional<QByteArray> png(QWidget* view, int scale) {
  // The whole view at scale times the pixels: the painter scales the drawing.
  // (An image of a higher device pixel ratio would make the view draw only
  // its top-left part, enlarged.)
  QImage image(view->size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> svg(QWidget* view, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(view->size());
  // A view box equal to the size keeps one SVG unit for each pixel of the view.
  generator.setViewBox(QRect(QPoint(0, 0), view->size()));
  generator.setTitle(title);
  QPainter painter;
  if (!painter.begin(&generator)) return std::nullopt;
  view->render(&painter);
  // Ending the painter finishes the SVG document in the buffer; the bytes are only whole after
  // this call.
  painter.end();
  return bytes;
}

std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) {
  AtomicFile file;
  // The three steps short-circuit, so the first that fails stops the rest, and the file's error
  // text is the reason returned.
  if (!file.open(QFile::encodeName(path).toStdString()) ||
      !file.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) || !file.commit())
    return QString::fromLocal8Bit(file.error().c_str());
  return std::nullopt;
}

}  // namespace Diagram
