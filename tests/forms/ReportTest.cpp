// Print and PDF: the PDF of a form, of a table and of a chart, read back as
// text (poppler's pdftotext): the head names the program, its version, the
// equation, the temperature scale, the units and the date; the form's inputs
// and results, every row of the table, the chart's axes follow. A4 and Letter.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "FormsTestSupport.h"
#include "core/text/Version.h"
#include "forms/PressureWindow.h"
#include "forms/diagram/DiagramWindow.h"
#include "forms/kit/Report.h"
#include "forms/tables/TablesWindow.h"

using namespace FormsTest;

namespace {

// The PDF's text, page breaks as form feeds; its page size from pdfinfo.
QString pdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) qFatal("pdftotext failed on %s", qPrintable(path));
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) qFatal("pdfinfo failed on %s", qPrintable(path));
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class ReportTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // Writes the window's PDF (also to $ZIZO_REPORT_DIR, to be looked at) and returns its path.
  QString pdf(Form::FormWindow* w, const QString& name, QPageSize::PageSizeId paper) {
    const QString path = dir.filePath(name);
    QString error;
    if (!Form::Report::writePdf(w, path, paper, &error)) qFatal("%s", qPrintable(error));
    if (const QString keep = qEnvironmentVariable("ZIZO_REPORT_DIR"); !keep.isEmpty()) {
      QFile::remove(keep + QLatin1Char('/') + name);
      QFile::copy(path, keep + QLatin1Char('/') + name);
    }
    return path;
  }

  static void checkHead(const QString& text) {
    QVERIFY2(text.contains(QStringLiteral("Kestrin ZIZO %1").arg(QString::fromLatin1(Zizo::Version))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Levelt-Sengers")));
    QVERIFY(text.contains(QStringLiteral("J. Phys. Chem. Ref. Data, vol. 12, 1-28")));
    QVERIFY(text.contains(QStringLiteral("Temperature scale: IPTS-68")));
    QVERIFY(text.contains(QStringLiteral("Zero of U, H, S, A and")));
    QVERIFY(text.contains(QDate::currentDate().toString(Qt::ISODate)));
  }

 private slots:
  void initTestCase() {
    startSuite();
    QVERIFY(dir.isValid());
  }
  void cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Form::FormWindow*>(top)) top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void formOnA4() {
    PressureWindow* p = Form::showShared<PressureWindow>();
    type(p, "dataEntry", QStringLiteral("55"));
    type(p, "dataEntry1", QStringLiteral("650"));
    click(p, "calculate");
    const QString path = pdf(p, QStringLiteral("pressure.pdf"), QPageSize::A4);
    const QString text = pdfText(path);
    checkHead(text);
    QVERIFY(text.contains(QStringLiteral("Molar Volume")));
    QVERIFY2(text.contains(fullText(p, "Result").section(QLatin1Char(' '), 0, 0)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("1 phase field")));
    QVERIFY2(pdfInfo(path).contains(QStringLiteral("(A4)")), qPrintable(pdfInfo(path)));
  }

  // Every row of the table, over as many pages as it takes, on Letter.
  void tableOnLetter() {
    TablesWindow* t = Form::showShared<TablesWindow>();
    control<QRadioButton>(t, "ByStep")->setChecked(true);
    type(t, "Step", QStringLiteral("0.1"));
    click(t, "calculate");
    const int rows = t->model()->rowCount();
    QVERIFY(rows > 100);
    const QString path = pdf(t, QStringLiteral("table.pdf"), QPageSize::Letter);
    const QString text = pdfText(path);
    checkHead(text);
    QVERIFY2(pdfInfo(path).contains(QStringLiteral("(letter)")), qPrintable(pdfInfo(path)));
    QVERIFY(text.count(QLatin1Char('\f')) >= 2);
    // The first and the last row's first cell.
    const QString first = t->model()->index(0, 0).data().toString();
    const QString last = t->model()->index(rows - 1, 0).data().toString();
    QVERIFY2(text.contains(first) && text.contains(last), qPrintable(first + QLatin1Char(' ') + last));
  }

  void chart() {
    DiagramWindow* d = Form::showShared<DiagramWindow>();
    click(d, "Draw");
    const QString text = pdfText(pdf(d, QStringLiteral("diagram.pdf"), QPageSize::A4));
    checkHead(text);
    // The chart is drawn in vectors: its axis titles are text in the PDF.
    QVERIFY2(text.contains(QStringLiteral("MPa")), qPrintable(text));
  }
};

QTEST_MAIN(ReportTest)
#include "ReportTest.moc"
