/*
 * Draws a form window as a paper report and sends it to a printer or to a PDF file. draw() walks
 * the window's content in a fixed order: the head lines, the tab-separated results text as a
 * table, each visible chart as vector graphics, each visible table view's rows, then an optional
 * note. Pages carries the vertical cursor down the page and starts a new page whenever the next
 * piece will not fit. writePdf draws into memory first and hands the bytes to AtomicFile, so a
 * file that fails to write is not left half written. printWindow and exportPdf are the menu entry
 * points; they take the paper from defaultPaper and ask the user first.
 */
#include "forms/kit/Report.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

#include <algorithm>

#include "core/io/AtomicFile.h"
#include "core/text/UnitText.h"
#include "core/text/Version.h"
#include "forms/kit/Controls.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"

namespace Form::Report {

namespace {

// The equation's source, quoted whole in the report's head.
const QString EquationReference = QStringLiteral(
    "J. M. H. Levelt-Sengers, R. Kamgar-Parsi, F. W. Balfour, J. V. Sengers (1983) Thermodynamic Properties of "
    "Steam in the Critical Region. J. Phys. Chem. Ref. Data, vol. 12, 1-28 (Schofield's linear model in r and "
    "\u03B8).");

// The texts of the window that name units: its choosers and labels.
QString shownTexts(const FormWindow* window) {
  // The joined text is only searched for a marker, so the order of the pieces does not matter.
  QStringList texts;
  for (const QComboBox* c : window->content()->findChildren<const QComboBox*>())
    if (c->isVisible()) texts << c->currentText();
  for (const QLabel* l : window->content()->findChildren<const QLabel*>())
    if (l->isVisible()) texts << l->text();
  // Only the first item view found is read; its column heads can name a unit that no label shows.
  if (const auto* view = window->content()->findChild<const QAbstractItemView*>(); view && view->model())
    for (int c = 0; c < view->model()->columnCount(); ++c)
      texts << view->model()->headerData(c, Qt::Horizontal).toString();
  return texts.join(QLatin1Char('\n'));
}

QStringList headLines(const FormWindow* window) {
  // Any visible chooser, label or column head containing "ITS-90" selects the longer scale line,
  // for example when a temperature chooser shows ITS-90.
  const bool its90 = shownTexts(window).contains(QLatin1String("ITS-90"));
  const std::string_view zero = Units::label(Display::instance().reference());
  // draw() sets the first line in the title font and the rest in the body font, so the title has
  // to stay first.
  return {
      QStringLiteral("Kestrin ZIZO %1 \u2014 %2").arg(QString::fromLatin1(Zizo::Version), window->windowTitle()),
      QStringLiteral("Equation of state: ") + EquationReference,
      its90
          ? QStringLiteral("Temperature scale: IPTS-68, the equation's own; values marked ITS-90 converted to ITS-90.")
          : QStringLiteral("Temperature scale: IPTS-68, the equation's own."),
      QStringLiteral("Units: as given beside each value. Zero of U, H, S, A and \u03BC: ") + qString(zero) +
          QLatin1Char('.'),
      QStringLiteral("Date: ") +
          QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm")),
  };
}

// Lays out text rows in columns, page after page, the column heads repeated on
// each page.
class Pages {
 public:
  // The page is the device's paintable size in its own pixels, and y_ is the cursor measured from
  // its top.
  Pages(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter) {
    page_ = QRectF(QPointF(0, 0), QSizeF(device.width(), device.height()));
    y_ = page_.top();
  }

  double width() const { return page_.width(); }
  double remaining() const { return page_.bottom() - y_; }

  void paragraph(const QString& text, const QFont& font) {
    painter_.setFont(font);
    // The wrapped height is measured in a very tall rectangle so it is not clipped; a paragraph
    // that does not fit in the rest of the page starts a new one.
    const QRectF bound = painter_.boundingRect(QRectF(page_.left(), 0, page_.width(), 1e6), Qt::TextWordWrap, text);
    if (y_ + bound.height() > page_.bottom()) newPage();
    painter_.drawText(QRectF(page_.left(), y_, page_.width(), bound.height()), Qt::TextWordWrap, text);
    y_ += bound.height();
  }

  // Converts points to device pixels: 12 pt at 300 dpi is 50 px.
  void space(double points) { y_ += points * device_.logicalDpiY() / 72.0; }

  // A table too wide for the page goes in parts of columns, one after the
  // other, each with every row and the first column again.
  void table(const QStringList& head, const QList<QStringList>& rows, const QFont& font) {
    // With no heads nothing is drawn, and the rows are ignored.
    if (head.isEmpty()) return;
    const qsizetype n = head.size();
    // The metrics are taken on the device, so widths are in the same pixels as the page.
    const QFontMetricsF m(font, &device_);
    QList<double> widths(n, 0.0);
    // A column is as wide as its widest cell plus two average characters; cells beyond the count
    // of heads are not measured.
    const auto measure = [&](const QStringList& r) {
      for (qsizetype c = 0; c < std::min(n, r.size()); ++c)
        widths[c] = std::max(widths[c], m.horizontalAdvance(r[c]) + m.averageCharWidth() * 2);
    };
    measure(head);
    for (const QStringList& r : rows) measure(r);
    // Capping every column at half the page lets the repeated first column and any other column
    // share a part.
    for (double& w : widths) w = std::min(w, page_.width() / 2);
    QList<qsizetype> part;
    double used = 0;
    // Packs columns greedily. With a page of 2000 and widths 600, 800 and 900, parts {0,1} and
    // then {0,2} are drawn.
    for (qsizetype c = 0; c < n; ++c) {
      if (!part.isEmpty() && used + widths[c] > page_.width()) {
        tablePart(head, rows, font, widths, part);
        part = {0};
        used = widths[0];
      }
      part << c;
      used += widths[c];
    }
    // The last part is always drawn, even when everything fitted in one.
    tablePart(head, rows, font, widths, part);
  }

  void tablePart(const QStringList& head, const QList<QStringList>& rows, const QFont& font,
                 const QList<double>& widths, const QList<qsizetype>& columns) {
    QFont bold = font;
    bold.setBold(true);
    // A row is a quarter taller than a line of the font.
    const double rowHeight = QFontMetricsF(font, &device_).height() * 1.25;
    const auto drawRow = [&](const QStringList& r, const QFont& f) {
      painter_.setFont(f);
      double x = page_.left();
      for (qsizetype c : columns) {
        // A row shorter than the heads gets empty cells.
        const QString cell = c < r.size() ? r[c] : QString();
        painter_.drawText(QRectF(x, y_, widths[c], rowHeight), Qt::AlignLeft | Qt::AlignVCenter, cell);
        x += widths[c];
      }
      y_ += rowHeight;
    };
    const auto drawHead = [&] {
      drawRow(head, bold);
      // The rule runs the full page width, even under a narrower part.
      painter_.drawLine(QPointF(page_.left(), y_), QPointF(page_.right(), y_));
    };
    // With fewer than three rows of room left, the part starts on a new page so its head is not
    // stranded at the bottom.
    if (remaining() < 3 * rowHeight) newPage();
    drawHead();
    for (const QStringList& r : rows) {
      // Each new page repeats the head in bold.
      if (y_ + rowHeight > page_.bottom()) {
        newPage();
        drawHead();
      }
      drawRow(r, font);
    }
    space(12);
  }

  void picture(QGraphicsView* view) {
    const QSizeF source = view->viewport()->size();
    if (source.isEmpty()) return;
    // Fits the page width and either the remaining height or half a page, whichever is larger. For
    // a 800×600 viewport on a 2000×2800 page with 500 left, the scale is min(2.5, 1400/600) ≈
    // 2.33, giving 1866×1400, so the chart goes on a new page.
    const double scale =
        std::min(page_.width() / source.width(), std::max(remaining(), page_.height() / 2) / source.height());
    QSizeF size = source * scale;
    if (y_ + size.height() > page_.bottom()) newPage();
    // render() paints the scene as seen through the viewport onto the painter, so the chart stays
    // vectors.
    view->render(&painter_, QRectF(QPointF(page_.left(), y_), size), view->viewport()->rect());
    y_ += size.height();
  }

 private:
  // Every page has the same size, so only the cursor moves back to the top.
  void newPage() {
    device_.newPage();
    y_ = page_.top();
  }

  QPagedPaintDevice& device_;
  QPainter& painter_;
  QRectF page_;
  double y_ = 0;
};

}  // namespace

// Letter for the US measurement system, A4 for all others.
QPageSize::PageSizeId defaultPaper() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

void draw(FormWindow* window, QPagedPaintDevice& device) {
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing);
  Pages pages(device, painter);
  // The font keeps Form::font's family, set to 9 pt.
  QFont font = Form::font(10);
  font.setPointSizeF(9);
  QFont title = font;
  title.setPointSizeF(14);
  title.setBold(true);

  const QStringList head = headLines(window);
  // headLines returns five lines, so first() always exists.
  pages.paragraph(head.first(), title);
  pages.space(4);
  for (qsizetype i = 1; i < head.size(); ++i) pages.paragraph(head[i], font);
  pages.space(12);

  // The inputs and results the window copies.
  const QString results = window->resultsText();
  if (!results.isEmpty()) {
    QList<QStringList> rows;
    // The results text has one row per line and tab-separated cells; its first line holds the
    // column heads.
    for (const QString& line : results.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      rows << line.split(QLatin1Char('\t'));
    const QStringList columns = rows.takeFirst();
    QFont big = font;
    big.setPointSizeF(10);
    // The results are set a point larger than the other tables.
    pages.table(columns, rows, big);
    pages.space(12);
  }
  // A chart as drawn, in vectors.
  for (QGraphicsView* view : window->content()->findChildren<QGraphicsView*>())
    if (view->isVisible()) {
      pages.picture(view);
      pages.space(12);
    }
  // A table, every row as shown.
  for (const QTableView* view : window->content()->findChildren<const QTableView*>()) {
    const QAbstractItemModel* model = view->model();
    // Skips hidden tables, tables without a model and tables with no rows.
    if (!view->isVisible() || !model || model->rowCount() == 0) continue;
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c)
      if (!view->isColumnHidden(c)) columns << view->horizontalHeader()->logicalIndex(c);
    QStringList heads;
    // A model head can put its caption and its unit on two lines; they are joined with a space to
    // fit in one cell.
    for (int c : columns)
      heads << model->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
      QStringList row;
      // Reads every row of the model, not only the rows scrolled into view.
      for (int c : columns) row << model->index(r, c).data().toString();
      rows << row;
    }
    pages.table(heads, rows, font);
    pages.space(12);
  }
  // The note is the label named TableNote; it is drawn last, and only when it is visible and not
  // empty.
  const auto* note = window->content()->findChild<const QLabel*>(QStringLiteral("TableNote"));
  if (note && note->isVisible() && !note->text().isEmpty()) pages.paragraph(note->text(), font);
}

bool writePdf(FormWindow* window, const QString& path, QPageSize::PageSizeId paper, QString* error) {
  // The whole PDF is built in memory before any file is touched.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QStringLiteral("Kestrin ZIZO \u2014 ") + window->windowTitle());
    pdf.setCreator(QStringLiteral("Kestrin ZIZO %1").arg(QString::fromLatin1(Zizo::Version)));
    // At 300 dpi a device pixel is 1/300 inch, which sets the scale for every measure in Pages.
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(paper));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    draw(window, pdf);
  }
  AtomicFile file;
  const QByteArray& bytes = buffer.data();
  // Opening, writing and committing must each succeed; any failure takes the error from the file.
  if (file.open(QFile::encodeName(path).toStdString()) &&
      file.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) && file.commit())
    return true;
  if (error) *error = QString::fromStdString(file.error());
  return false;
}

void printWindow(FormWindow* window) {
  if (!window) return;
  // The paper chosen in the dialog replaces the default before drawing.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(defaultPaper()));
  printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
  printer.setDocName(QStringLiteral("Kestrin ZIZO \u2014 ") + window->windowTitle());
  QPrintDialog dialog(&printer, window);
  dialog.setWindowTitle(QStringLiteral("Print"));
  // A cancelled dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  draw(window, printer);
}

void exportPdf(FormWindow* window) {
  if (!window) return;
  // The title becomes the default file name; a slash would read as a directory, so "T/p table"
  // becomes "T-p table.pdf".
  QString name = window->windowTitle().simplified();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  const QString path =
      askSavePath(window, QStringLiteral("Export PDF"), name + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
  // An empty path means the user cancelled.
  if (path.isEmpty()) return;
  QString error;
  if (!writePdf(window, path, defaultPaper(), &error))
    QMessageBox::warning(
        window, QStringLiteral("Export PDF"),
        QStringLiteral("\u201C%1\u201D could not be written: %2").arg(QFileInfo(path).fileName(), error));
}

}  // namespace Form::Report
