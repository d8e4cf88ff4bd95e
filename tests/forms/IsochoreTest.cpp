// The isochore table and its export driven through the window: range checks,
// the rows along the isochore, what empties the table, the export file byte
// for byte, its atomic replacement, failures and Cancel.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>

#include "FormsTestSupport.h"
#include "core/eos/Globals.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"

using namespace FormsTest;

namespace {
const QString PutNumber = QStringLiteral("put number");
const QByteArray Header =
    "Properties of steam in the critical region\n"
    "reference: Levelt-Sengers et al. (1983)\n"
    "\n"
    "Temperature, Pressure, r, theta\n"
    "(Celsius), (MPa), (distance), (angle)\n";
}  // namespace

class IsochoreTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Isochore> w;
  std::unique_ptr<QTemporaryDir> folder;
  QString startFolder;

  IsochoreModel* model() const { return w->model(); }
  QStringList row(int i) const {
    QStringList cells;
    // Every digit, as the tool tips and the copy carry them.
    for (int c = 0; c < 4; ++c) cells << model()->index(i, c).data(Qt::ToolTipRole).toString();
    return cells;
  }
  void range(const QString& tmin, const QString& tmax, const QString& step) {
    type(w.get(), "minimum", tmin);
    type(w.get(), "maximum", tmax);
    type(w.get(), "interval", step);
  }
  QStringList filesHere() const {
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  static QByteArray read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static void write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Presses Cancel of the progress dialog as soon as it shows, after asking
  // for the window again as the pressure form's button would.
  QTimer* cancelWhenProgressShows() {
    auto* timer = new QTimer(w.get());
    connect(timer, &QTimer::timeout, w.get(), [this, timer] {
      for (QProgressDialog* d : w->findChildren<QProgressDialog*>())
        if (d->isVisible()) {
          timer->stop();
          w->Event_Activate();
          QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    timer->start(20);
    return timer;
  }

 private slots:
  void initTestCase() {
    startSuite();
    startFolder = QDir::currentPath();
    // The save dialog answered with the file it suggests (see exportAsksWhereToSave).
    Form::setSavePathChooser([](const QString& suggested) { return suggested; });
  }
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));
    Globals::MolarVolumes[0] = 100.0;
    w = std::make_unique<Isochore>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void cleanup() {
    w.reset();
    QDir::setCurrent(startFolder);
    folder.reset();
  }

  void activationTexts() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Isochore"));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->content()->size(), QSize(460, 435));
    QCOMPARE(labelText(w.get(), "ResultV"), QStringLiteral("100"));
    QVERIFY(near(labelText(w.get(), "ResultV1"), 0.1801528, 1e-15));
    QCOMPARE(labelText(w.get(), "StaticText7"), QStringLiteral("cm\u00B3/mol"));
    QCOMPARE(labelText(w.get(), "StaticText9"), QStringLiteral("g/cm\u00B3"));
    const QStringList headings = {"Temperature (\u02DAC)", "Pressure (MPa)", "r (distance)", "theta (angle)"};
    for (int c = 0; c < 4; ++c) QCOMPARE(model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
    QCOMPARE(model()->rowCount(), 0);
  }

  void rangeChecks_data() {
    QTest::addColumn<QString>("tmin");
    QTest::addColumn<QString>("tmax");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("refused");  // fields that get "put number": n(inimum) m(aximum) i(nterval)
    QTest::addColumn<int>("rows");

    QTest::newRow("643 to 695 by 1") << "643"
                                     << "695"
                                     << "1"
                                     << "" << 53;
    QTest::newRow("0 K is a valid minimum") << "0"
                                            << "10"
                                            << "1"
                                            << "" << 11;
    QTest::newRow("fractional step") << "643"
                                     << "644"
                                     << "0.25"
                                     << "" << 5;
    QTest::newRow("negative minimum") << "-1"
                                      << "10"
                                      << "1"
                                      << "n" << 0;
    QTest::newRow("minimum equal to maximum") << "643"
                                              << "643"
                                              << "1"
                                              << "m" << 0;
    QTest::newRow("minimum above maximum") << "695"
                                           << "643"
                                           << "1"
                                           << "m" << 0;
    QTest::newRow("zero step") << "643"
                               << "695"
                               << "0"
                               << "i" << 0;
    QTest::newRow("negative step") << "643"
                                   << "695"
                                   << "-1"
                                   << "i" << 0;
    QTest::newRow("step too small to move T") << "643"
                                              << "695"
                                              << "1e-14"
                                              << "i" << 0;
    QTest::newRow("everything wrong") << "-5"
                                      << "-6"
                                      << "-1"
                                      << "nmi" << 0;
    // An empty field is no number, the minimum too.
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "nmi" << 0;
    QTest::newRow("decimal comma is no number") << "643"
                                                << "695"
                                                << "0,5"
                                                << "i" << 0;
  }
  void rangeChecks() {
    QFETCH(QString, tmin);
    QFETCH(QString, tmax);
    QFETCH(QString, step);
    QFETCH(QString, refused);
    QFETCH(int, rows);
    range(tmin, tmax, step);
    click(w.get(), "calculate");
    QCOMPARE(model()->rowCount(), rows);
    const auto expected = [&](char code, const QString& typed) {
      return refused.contains(QLatin1Char(code)) ? PutNumber : typed;
    };
    QCOMPARE(control<QLineEdit>(w.get(), "minimum")->text(), expected('n', tmin));
    QCOMPARE(control<QLineEdit>(w.get(), "maximum")->text(), expected('m', tmax));
    QCOMPARE(control<QLineEdit>(w.get(), "interval")->text(), expected('i', step));
  }

  // Row i lies at tmin + i * step, up to tmax inclusive.
  void rowsAlongTheIsochore() {
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Globals::MolarVolumes[0] = 55.0;
    w->Event_Activate();
    range(QStringLiteral("643"), QStringLiteral("695"), QStringLiteral("1"));
    click(w.get(), "calculate");
    QCOMPARE(model()->rowCount(), 53);
    QVERIFY(near(row(0)[0], 369.85, 1e-12));
    QVERIFY(near(row(52)[0], 421.85, 1e-12));
    // 650 K on the 55 cm3/mol isochore, a published reference state.
    const QStringList at650 = row(7);
    QVERIFY(near(at650[0], 376.85, 1e-12));
    QVERIFY2(near(at650[1], 22.8426236, 5e-8), qPrintable(at650[1]));
    QVERIFY2(near(at650[2], 0.00453760855, 5e-7), qPrintable(at650[2]));
    QVERIFY2(near(at650[3], 0.0712167803, 5e-7), qPrintable(at650[3]));
    // Below Tc the 55 cm3/mol isochore is in the two-phase region: theta 1.
    QCOMPARE(row(0)[3], QStringLiteral("1"));
    // On the vapour side of the critical isochore a two-phase row is on the
    // vapour branch: theta -1, as the pressure window shows it.
    Globals::MolarVolumes[0] = 70.0;
    w->Event_Activate();
    range(QStringLiteral("645"), QStringLiteral("647"), QStringLiteral("2"));
    click(w.get(), "calculate");
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(row(0)[3], QStringLiteral("-1"));
    QVERIFY2(row(1)[3].toDouble() < 0.0 && row(1)[3].toDouble() > -1.0, qPrintable(row(1)[3]));
    Globals::MolarVolumes[0] = 55.0;
    w->Event_Activate();
    range(QStringLiteral("643"), QStringLiteral("695"), QStringLiteral("1"));
    // Every row holds numbers, also in a German desktop locale.
    for (int i = 0; i < model()->rowCount(); ++i)
      for (const QString& cell : row(i)) QVERIFY2(!cell.contains(QLatin1Char(',')), qPrintable(cell));
    click(w.get(), "calculate");  // a second calculate starts the table afresh
    QCOMPARE(model()->rowCount(), 53);
  }

  void editsEmptyTheTable() {
    for (const char* entry : {"minimum", "maximum", "interval"}) {
      range(QStringLiteral("643"), QStringLiteral("650"), QStringLiteral("1"));
      click(w.get(), "calculate");
      QCOMPARE(model()->rowCount(), 8);
      QTest::keyClicks(control<QLineEdit>(w.get(), entry), QStringLiteral("0"));
      QVERIFY2(model()->rowCount() == 0, entry);
    }
  }

  void activationEmptiesTheTableAndRereadsTheMolarVolume() {
    range(QStringLiteral("643"), QStringLiteral("650"), QStringLiteral("1"));
    click(w.get(), "calculate");
    QCOMPARE(model()->rowCount(), 8);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    Globals::MolarVolumes[0] = 80.0;  // the pressure form calculated meanwhile
    QCOMPARE(model()->rowCount(), 8);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(labelText(w.get(), "ResultV"), QStringLiteral("80"));
    QVERIFY(near(labelText(w.get(), "ResultV1"), 18.01528 / 80, 1e-15));
    QCOMPARE(control<QLineEdit>(w.get(), "minimum")->text(), QStringLiteral("643"));
  }

  void returnPressesCalculate() {
    range(QStringLiteral("643"), QStringLiteral("650"), QStringLiteral("1"));
    QTest::keyClick(control<QLineEdit>(w.get(), "interval"), Qt::Key_Return);
    QCOMPARE(model()->rowCount(), 8);
  }

  // The export asks where to save, in the current folder under the molar
  // volume's name; the platform dialog asks before it replaces a file;
  // cancelling it writes nothing.
  void exportAsksWhereToSave() {
    range(QStringLiteral("643"), QStringLiteral("644"), QStringLiteral("1"));
    QString asked;
    Form::setSavePathChooser([&](const QString& suggested) {
      asked = suggested;
      return QString();
    });
    click(w.get(), "Export");
    QCOMPARE(asked, QDir::current().absoluteFilePath(QStringLiteral("100.txt")));
    QCOMPARE(filesHere(), QStringList());
    const QString elsewhere = folder->filePath(QStringLiteral("chosen.txt"));
    Form::setSavePathChooser([&](const QString&) { return elsewhere; });
    click(w.get(), "Export");
    QCOMPARE(filesHere(), QStringList{"chosen.txt"});
    QCOMPARE(control<QLabel>(w.get(), "ExportedFile")->toolTip(), elsewhere);

    Form::setSavePathChooser({});  // the platform's dialog
    bool confirms = false;
    QString selected;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
      selected = dialog->selectedFiles().value(0);
      dialog->reject();
    });
    click(w.get(), "Export");
    QVERIFY(confirms);
    QCOMPARE(QFileInfo(selected).fileName(), QStringLiteral("100.txt"));
    QCOMPARE(filesHere(), QStringList{"chosen.txt"});
    Form::setSavePathChooser([](const QString& suggested) { return suggested; });
  }

  // The export holds the same texts as the table, computed afresh.
  void exportFileByteForByte() {
    range(QStringLiteral("643"), QStringLiteral("695"), QStringLiteral("1"));
    click(w.get(), "Export");
    QCOMPARE(filesHere(), QStringList{"100.txt"});
    const QByteArray written = read(QStringLiteral("100.txt"));
    QCOMPARE(model()->rowCount(), 0);  // the export does not need the table
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("100.txt"));
    QCOMPARE(control<QLabel>(w.get(), "ExportedFile")->toolTip(), path);
    QVERIFY(!labelText(w.get(), "ExportedFile").isEmpty());

    // Filling the table empties the table first, and with it where the last export went.
    click(w.get(), "calculate");
    QCOMPARE(labelText(w.get(), "ExportedFile"), QString());
    QCOMPARE(model()->rowCount(), 53);
    QByteArray expected = Header;
    for (int i = 0; i < model()->rowCount(); ++i) expected += row(i).join(QStringLiteral(", ")).toLatin1() + '\n';
    QCOMPARE(written, expected);
    QVERIFY(written.startsWith(Header + "369.85"));
    QVERIFY(w->findChildren<QMessageBox*>().isEmpty());
  }

  // The export refuses what "calculate" refuses, with "put number" in the
  // same fields, and leaves an earlier file as it was: a range of no rows
  // once replaced a whole table by the five header lines.
  void exportRefusesWhatCalculateRefuses_data() {
    QTest::addColumn<QString>("tmin");
    QTest::addColumn<QString>("tmax");
    QTest::addColumn<QString>("refused");  // n(inimum) m(aximum)
    QTest::newRow("minimum above maximum") << "695"
                                           << "643"
                                           << "m";
    QTest::newRow("minimum equal to maximum") << "643"
                                              << "643"
                                              << "m";
    QTest::newRow("negative range") << "-2"
                                    << "-1"
                                    << "n";
  }
  void exportRefusesWhatCalculateRefuses() {
    QFETCH(QString, tmin);
    QFETCH(QString, tmax);
    QFETCH(QString, refused);
    write(QStringLiteral("100.txt"), "earlier\n");
    range(tmin, tmax, QStringLiteral("1"));
    click(w.get(), "Export");
    QCOMPARE(read(QStringLiteral("100.txt")), QByteArray("earlier\n"));
    QCOMPARE(filesHere(), QStringList{"100.txt"});
    QCOMPARE(control<QLineEdit>(w.get(), "minimum")->text(), refused.contains('n') ? PutNumber : tmin);
    QCOMPARE(control<QLineEdit>(w.get(), "maximum")->text(), refused.contains('m') ? PutNumber : tmax);
    QCOMPARE(control<QLineEdit>(w.get(), "interval")->text(), QStringLiteral("1"));
  }

  // More than ten million rows: a warning that names the number, no rows
  // computed, no file written.
  void tooManyRowsAreRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("calculate") << "calculate";
    QTest::newRow("export") << "Export";
  }
  void tooManyRowsAreRefused() {
    QFETCH(QString, button);
    range(QStringLiteral("643"), QStringLiteral("695"), QStringLiteral("1e-9"));
    click(w.get(), qPrintable(button));
    auto* box = w->findChild<QMessageBox*>(QStringLiteral("TooManyRows"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY2(box->text().contains(QStringLiteral("52000000001 rows")), qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("10000000")), qPrintable(box->text()));
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(filesHere(), QStringList());
    QCOMPARE(control<QLineEdit>(w.get(), "interval")->text(), QStringLiteral("1e-9"));
    box->accept();
  }

  void exportRefusesAStepThatNeverEnds_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-1";
    QTest::newRow("too small to move T") << "1e-14";
    QTest::newRow("empty") << "";
  }
  void exportRefusesAStepThatNeverEnds() {
    QFETCH(QString, step);
    range(QStringLiteral("643"), QStringLiteral("695"), step);
    click(w.get(), "Export");
    QCOMPARE(control<QLineEdit>(w.get(), "interval")->text(), PutNumber);
    QCOMPARE(control<QLineEdit>(w.get(), "minimum")->text(), QStringLiteral("643"));
    QCOMPARE(filesHere(), QStringList());
  }

  void exportReplacesAnEarlierFileWhole() {
    write(QStringLiteral("100.txt"), QByteArray(100000, 'x'));
    range(QStringLiteral("643"), QStringLiteral("644"), QStringLiteral("1"));
    click(w.get(), "Export");
    const QByteArray written = read(QStringLiteral("100.txt"));
    QVERIFY(written.startsWith(Header));
    QCOMPARE(written.count('\n'), 7);
    QVERIFY(!written.contains('x'));
    QCOMPARE(filesHere(), QStringList{"100.txt"});
  }

  // Running as root, permissions do not stop a write: these folders fail for everyone.
  // A FIFO (or a device) at the file's name is refused, never replaced.
  void exportFailureIsReported_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder holds the file's name") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("a FIFO holds the file's name") << "fifo"
                                                  << "not a regular file";
    QTest::newRow("the current folder was removed") << "removed" << QString::fromLocal8Bit(std::strerror(ENOENT));
  }
  void exportFailureIsReported() {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    QString path = QDir::current().absoluteFilePath(QStringLiteral("100.txt"));
    if (how == QLatin1String("folder")) {
      QVERIFY(QDir::current().mkdir(QStringLiteral("100.txt")));
    } else if (how == QLatin1String("fifo")) {
      QCOMPARE(::mkfifo("100.txt", 0644), 0);
    } else {
      QVERIFY(QDir::current().mkdir(QStringLiteral("gone")));
      QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
      QVERIFY(QDir(folder->path()).rmdir(QStringLiteral("gone")));
      path = QStringLiteral("100.txt");  // the folder has no path any more
      QVERIFY(!QFile::exists(QStringLiteral("/100.txt")));
    }
    range(QStringLiteral("643"), QStringLiteral("644"), QStringLiteral("1"));
    click(w.get(), "Export");

    auto* box = w->findChild<QMessageBox*>(QStringLiteral("ExportFailure"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
    QCOMPARE(labelText(w.get(), "ExportedFile"), QString());
    QVERIFY(!QFile::exists(QStringLiteral("/100.txt")));  // nothing went anywhere else
    QDir::setCurrent(folder->path());
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             how == QLatin1String("removed") ? QStringList() : QStringList{"100.txt"});
    if (how == QLatin1String("fifo")) QVERIFY(QFileInfo(QStringLiteral("100.txt")).isFile() == false);
    box->accept();
  }

  // A long table shows a progress dialog; Cancel keeps the rows computed so far.
  void cancelKeepsTheRowsSoFar() {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    range(QStringLiteral("643"), QStringLiteral("695"), QStringLiteral("1e-5"));  // 5.2 million rows
    QTimer* canceller = cancelWhenProgressShows();
    click(w.get(), "calculate");
    QVERIFY(!canceller->isActive());  // the dialog showed and was cancelled
    const int rows = model()->rowCount();
    QVERIFY(rows > 0);
    QVERIFY(rows < 5200001);
    QVERIFY(near(row(0)[0], 369.85, 1e-12));  // not emptied while it was computed
    // Coming back from its own dialog is no new activation: the rows stay.
    // (A window manager activates the window again; offscreen, the test does.)
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(model()->rowCount(), rows);
    QCOMPARE(control<QLineEdit>(w.get(), "interval")->text(), QStringLiteral("1e-5"));
  }

  void cancelledExportLeavesTheEarlierFile() {
    write(QStringLiteral("100.txt"), "earlier\n");
    range(QStringLiteral("643"), QStringLiteral("695"), QStringLiteral("1e-5"));
    QTimer* canceller = cancelWhenProgressShows();
    click(w.get(), "Export");
    QVERIFY(!canceller->isActive());
    QCOMPARE(read(QStringLiteral("100.txt")), QByteArray("earlier\n"));
    QCOMPARE(filesHere(), QStringList{"100.txt"});
    QCOMPARE(labelText(w.get(), "ExportedFile"), QString());
    QVERIFY(w->findChildren<QMessageBox*>().isEmpty());
  }
};

QTEST_MAIN(IsochoreTest)
#include "IsochoreTest.moc"
