// A seeded monkey of the windows: random texts into every entry, clicks on
// every button and radio button, windows asked for and closed, as a user
// hammering the program would. After every action each window's own rules
// hold: an edit empties the results where the window empties them, a result
// label is empty, "no solution" or a number with its unit text, and no dialog
// is left open. The isochore's entries get ranges that keep its table small,
// the state window's choosers are changed too; exports go to a temporary
// folder. Its peak memory may not grow with use.
//
// A second run reaches every other window and control kind: the launcher,
// the menus and their actions, drop-down lists, the column check list, the
// property tables window (paths, units, columns, calculate, the progress
// dialog's Cancel, copy, plot, exports to hostile paths through its save
// function) and the phase diagram (planes, lists, draw, zoom, hover, legend,
// exports to hostile paths). No NaN may reach painting code or an axis (Qt
// says so in a warning), and the program's memory may not grow with use: what
// it holds with every window closed stays within a fixed bound of what it
// held so at the start, once every window had been open and every kind of
// table and diagram drawn (its peak is that of the longest table, cancelled).
//
// ZIZO_MONKEY_SEED and ZIZO_MONKEY_ACTIONS override the seed and the number of
// actions of each run (make fuzz runs many more than make test). Each run
// sets its own time limit from its number of actions; every run reports the
// peak memory and the number of Qt warnings; ZIZO_MONKEY_TRACE adds where the
// memory moved.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QPrintDialog>
#include <QMessageBox>
#include <QFileInfo>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "core/text/NumberText.h"
#include "app/Start1Window.h"
#include "forms/Definitions.h"
#include "forms/DiagramWindow.h"
#include "forms/HomogenizationWindow.h"
#include "forms/Isochore.h"
#include "forms/IsochoreModel.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"
#include "forms/TemperatureWindow.h"
#include "forms/MenuBar1.h"
#include "forms/TablesWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/VolumeWindow.h"
#include "forms/kit/FormWindow.h"

using namespace FormsTest;

namespace {

// A window kind the monkey can ask for, and whether an edit of one of its
// entries empties its results (the homogenization form keeps them by design;
// the isochore empties its table instead).
struct Kind {
  const char* name;
  std::function<Form::FormWindow*()> show;
  std::function<Form::FormWindow*()> open;  // the open window, or nullptr
  bool editEmptiesResults;
};

template <class W>
Kind kind(const char* name, bool editEmptiesResults) {
  return {name, [] { return static_cast<Form::FormWindow*>(Form::showShared<W>()); },
          [] { return static_cast<Form::FormWindow*>(Form::sharedInstance<W>()); }, editEmptiesResults};
}

const QStringList AnyTexts = {"",
                              "-",
                              "1e400",
                              "nan",
                              "inf",
                              "5,5",
                              "Dampf \u00FC\u20AC",
                              QString(10000, QLatin1Char('9')),
                              "650",
                              "640",
                              "55",
                              "90",
                              "25",
                              "21",
                              "0",
                              "-1",
                              "1e-300",
                              "1e308",
                              " 643 ",
                              "366.85",
                              "55.81322147110397",
                              "+",
                              "0x10",
                              "1e"};

// Valid ranges of at most 1,401 rows.
const QStringList ValidMinimum = {"643", "0", "650", "600"};
const QStringList ValidMaximum = {"695", "700", "660"};
const QStringList ValidStep = {"1", "0.5", "2", "10", "0.25"};
// Temperatures (K) and pressures (MPa) of states in the equation's range.
const QStringList ValidTemperature = {"643", "650", "660", "647.067"};
const QStringList ValidPressure = {"21", "22.046", "25", "30"};
// Ranges of at most about 14,000 rows, or refused ones.
const QStringList IsochoreMinimum = {"", "-", "nan", "5,5", "\u00FC", "643", "0", "-1", "650", "1e400"};
const QStringList IsochoreMaximum = {"", "695", "700", "643", "-5", "1e400", "nan", "650"};
const QStringList IsochoreStep = {"", "1", "0.5", "2", "-1", "0", "1e-14", "nan", "5,5", "1e400", "10"};

// A result label shows nothing, "no solution", a word of the state's
// (its phase, whether it is in the equation's range, a property that does not
// apply to it), or a number (nan and inf included) followed by nothing or by
// its unit text.
bool resultLooksRight(const QString& text) {
  static const QStringList Words = {"no solution", "one phase", "two phase", "yes", "no", "not applicable"};
  if (text.isEmpty() || Words.contains(text)) return true;
  const qsizetype space = text.indexOf(QLatin1Char(' '));
  const QString number = space < 0 ? text : text.left(space);
  const QString unit = space < 0 ? QString() : text.mid(space);
  const bool isNumber = number == QLatin1String("nan") || number == QLatin1String("inf") ||
                        number == QLatin1String("-inf") || NumberText::parse(number.toStdString()).has_value();
  if (!isNumber) return false;
  for (QChar c : unit)
    if (c.isDigit() && c.unicode() < 0x80) return false;
  return true;
}

QList<QLabel*> resultLabels(QWidget* window) {
  QList<QLabel*> results;
  for (QLabel* l : window->findChildren<QLabel*>())
    if ((l->objectName().startsWith(QLatin1String("Result")) && !l->objectName().endsWith(QLatin1String("_caption")) &&
         !l->objectName().endsWith(QLatin1String("_unit"))) ||
        l->objectName() == QLatin1String("DensityResult"))
      results << l;
  return results;
}

// --- what every run watches ------------------------------------------------

// Qt's warnings of this process, and those that say NaN reached geometry or an
// axis ("QPainterPath::arcTo: Adding point with invalid coordinates, ignoring
// call", "invalid range for value axis [nan - nan]", ...).
int qtWarnings = 0;
int nanWarnings = 0;
QString firstNanWarning;

bool saysNaN(const QString& message) {
  return message.contains(QLatin1String("NaN")) || message.contains(QLatin1String("nan")) ||
         message.contains(QLatin1String("invalid coordinates")) || message.contains(QLatin1String("invalid range"));
}

// A number of /proc/self/status in kB: VmRSS (now) or VmHWM (the peak).
long statusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::char_traits<char>::length(key)));
  return 0;
}

// kB as the reports show them; 0 is a point the run did not reach.
QString megabytes(long kilobytes) {
  return kilobytes == 0 ? QStringLiteral("(not reached)") : QString::number(kilobytes / 1024) + QStringLiteral(" MB");
}

// The actions of a run unless ZIZO_MONKEY_ACTIONS says otherwise: the
// calculation windows take a few milliseconds an action, so their run goes as
// far as 6,000 and bounds the peak there; the run through every window
// computes tables and draws, and stops at 1,500.
constexpr int CalculationWindowsActions = 6000;
constexpr int EveryWindowActions = 1500;
int monkeyActions(int usual) {
  return qEnvironmentVariableIsSet("ZIZO_MONKEY_ACTIONS") ? qEnvironmentVariableIntValue("ZIZO_MONKEY_ACTIONS") : usual;
}
unsigned monkeySeed() {
  return qEnvironmentVariableIsSet("ZIZO_MONKEY_SEED")
             ? static_cast<unsigned>(qEnvironmentVariableIntValue("ZIZO_MONKEY_SEED"))
             : 1983u;
}

// The time a run of this many actions may take: a generous average per
// action on a slow sanitizer build, plus the windows' start.
constexpr qint64 MillisecondsPerAction = 400;
qint64 timeLimitMs(int actions) { return 60'000 + MillisecondsPerAction * actions; }

// A run's own time limit: it fails naming the action it had reached instead
// of being ended by the test library's watchdog without a word.
class TimeLimit {
 public:
  explicit TimeLimit(int actions) : limit_(timeLimitMs(actions)) { clock_.start(); }
  bool exceeded() const { return clock_.elapsed() > limit_; }
  qint64 limit() const { return limit_; }

 private:
  qint64 limit_;
  QElapsedTimer clock_;
};

// The memory a run may add above what the program holds once each window
// has been open and every kind of table and diagram drawn: windows are
// opened and closed again and again, so what stays must be freed.
constexpr long MostGrowthKilobytes = 40 * 1024;

// Under AddressSanitizer freed memory waits in a quarantine of a few hundred
// MB before it is reused, so the process's size says nothing of what the
// program holds: there the figures are reported, and not bounded.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsTheProgramsOwn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryIsTheProgramsOwn = false;
#else
constexpr bool MemoryIsTheProgramsOwn = true;
#endif
#else
constexpr bool MemoryIsTheProgramsOwn = true;
#endif

// What the event loop does between two of a user's actions: posted events,
// and the deletion of what was closed or replaced (deleteLater: windows
// closed, the chart's axis items). The test runs no event loop, so without
// this everything deleted later would pile up and be measured as growth.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes and deletes every window, gives freed memory back to the system and
// says what the program then holds (VmRSS, kB).
long heldWithEveryWindowClosed() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<Form::FormWindow*>(top)) top->close();
  settle();
  ::malloc_trim(0);
  return statusKilobytes("VmRSS:");
}

// With ZIZO_MONKEY_TRACE set, the memory after each action that moved it by
// more than 2 MB, and every 500 actions: where a run's memory goes.
void traceMemory(const QString& where, int action) {
  if (!qEnvironmentVariableIsSet("ZIZO_MONKEY_TRACE")) return;
  static long lastRss = 0, lastPeak = 0;
  const long rss = statusKilobytes("VmRSS:"), peak = statusKilobytes("VmHWM:");
  if (std::abs(rss - lastRss) > 2048 || peak - lastPeak > 2048 || action % 500 == 0)
    qInfo("%s: rss %ld MB (%+ld kB), peak %ld MB", qPrintable(where), rss / 1024, rss - lastRss, peak / 1024);
  lastRss = rss;
  lastPeak = peak;
}

// --- the hostile paths of the exports ---------------------------------------

// Paths in folder that an export must refuse or write whole: the folder
// itself, a missing folder, a FIFO, a read-only file, a name too long, a
// dangling link in a sticky shared folder, a device, and plain files.
QStringList hostilePaths(const QString& folder, const QString& suffix) {
  const QString fifo = folder + QStringLiteral("/fifo") + suffix;
  ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
  const QString readOnly = folder + QStringLiteral("/read-only") + suffix;
  if (!QFile::exists(readOnly)) {
    QFile f(readOnly);
    if (f.open(QIODevice::WriteOnly)) f.write("earlier\n");
    f.close();
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
  }
  const QString shared = folder + QStringLiteral("/shared");
  QDir().mkpath(shared);
  ::chmod(QFile::encodeName(shared).constData(), 01777);
  QFile::link(folder + QStringLiteral("/nowhere") + suffix, shared + QStringLiteral("/dangling") + suffix);
  return {folder,
          folder + QStringLiteral("/missing/out") + suffix,
          fifo,
          readOnly,
          folder + QLatin1Char('/') + QString(300, QLatin1Char('x')) + suffix,
          shared + QStringLiteral("/dangling") + suffix,
          QStringLiteral("/dev/full"),
          QString(),
          folder + QStringLiteral("/out") + suffix,
          folder + QStringLiteral("/\u00FC \u20AC") + suffix};
}

// Closes the warnings an export or a path file opens and the About box and user guide of the
// Help menu (they are expected); a progress dialog left open is not.
void closeMessageBoxes() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QDialog*>(top);
        box && box->isVisible() &&
        (box->objectName() == QLatin1String("ExportFailure") || box->objectName() == QLatin1String("AboutBox") ||
         box->objectName() == QLatin1String("UserGuide") || box->objectName() == QLatin1String("PathFailure")))
      box->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Texts for the tables window's and the diagram's entries: good numbers of
// each kind, and every kind of bad one (a pasted page among them).
const QString PastedPage(10000, QLatin1Char('9'));
const QStringList TableTexts =
    QStringList{"640",    "650", "700", "21", "25", "0",   "-1", "1e400", "nan",   "",    "5,5",
                "1e-300", "55",  "322", "2",  "41", "400", "1",  "0.5",   "1e308", "abc", "\u00FC"}
    << PastedPage;
const QStringList DiagramLists =
    QStringList{"",         "55", "40 55 90",          "1e-300", "1e300", "-1", "nan", "abc 55", "640 650",
                "660; 700", "0",  "55.81322147110397", "1e-10",  "1e4",   "15"}
    << PastedPage << QString(5000, QLatin1Char('x')) + QStringLiteral(" 55");
const QStringList LowerTemperatures =
    QStringList{"630", "600", "1", "100", "0", "-5", "nan", "647", "646.9", "1e400", ""} << PastedPage;

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    startSuite();
    // The offscreen platform says for every window that it cannot raise it
    // or pass on its size hints: thousands of lines that hide the findings.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
      if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
      if (type == QtWarningMsg || type == QtCriticalMsg) {
        ++qtWarnings;
        if (saysNaN(message)) {
          if (nanWarnings++ == 0) firstNanWarning = message;
        }
      }
      previous(type, context, message);
    });
    // The count sees Qt's warnings.
    QTest::ignoreMessage(QtWarningMsg, "monkey: a NaN warning is counted");
    qWarning("monkey: a NaN warning is counted");
    QCOMPARE(nanWarnings, 1);
    qtWarnings = nanWarnings = 0;
    firstNanWarning.clear();
  }

  void cleanupTestCase() {
    qInfo("peak memory %ld MB; %d Qt warnings, %d of them of NaN in geometry or axes", statusKilobytes("VmHWM:") / 1024,
          qtWarnings, nanWarnings);
    QVERIFY2(nanWarnings == 0, qPrintable(QStringLiteral("NaN reached painting code: ") + firstNanWarning));
  }

  void randomActionsKeepEveryWindowsRules() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The export's save dialog takes the file it suggests, in the test's folder.
    Form::setSavePathChooser([](const QString& suggested) { return suggested; });

    const unsigned seed = monkeySeed();
    const int actions = monkeyActions(CalculationWindowsActions);
    std::mt19937 random(seed);
    const auto pick = [&](auto size) { return static_cast<int>(random() % static_cast<unsigned>(size)); };

    const std::vector<Kind> kinds = {kind<PressureWindow>("pressure", true),
                                     kind<TemperatureWindow>("temperature", true),
                                     kind<VolumeWindow>("volume", true),
                                     kind<HomogenizationWindow>("homogenization", false),
                                     kind<ThermodynamicsWindow>("thermodynamics", true),
                                     kind<Isochore>("isochore", true),
                                     kind<Definitions>("definitions", false),
                                     kind<StateWindow>("state", true)};
    for (const Kind& k : kinds) k.show();
    // The largest isochore table the monkey types, drawn in the phase
    // diagram: then the memory the program holds is taken as its start.
    {
      auto* isochore = Form::showShared<Isochore>();
      type(isochore, "minimum", QStringLiteral("0"));
      type(isochore, "maximum", QStringLiteral("700"));
      type(isochore, "interval", QStringLiteral("0.05"));
      click(isochore, "calculate");
      click(isochore, "Plot");
      settle();
    }
    const long startKilobytes = statusKilobytes("VmHWM:");
    long peakAt1500 = 0, peakAt6000 = 0;
    // The monkey must reach the calculations, or its rules prove nothing.
    int resultsShown = 0, tablesFilled = 0;

    const TimeLimit limit(actions);
    for (int action = 0; action < actions; ++action) {
      QVERIFY2(!limit.exceeded(), qPrintable(QStringLiteral("over the time limit of %1 s at action %2 (seed %3)")
                                                 .arg(limit.limit() / 1000)
                                                 .arg(action)
                                                 .arg(seed)));
      if (action == 1500) peakAt1500 = statusKilobytes("VmHWM:");
      if (action == 6000) peakAt6000 = statusKilobytes("VmHWM:");
      const Kind& k = kinds[static_cast<std::size_t>(pick(kinds.size()))];
      Form::FormWindow* w = k.open();
      const int what = pick(10);
      QString done;
      bool edited = false;
      if (!w || what == 0) {
        w = k.show();
        done = QStringLiteral("asked for");
      } else if (what == 1) {
        w->close();
        settle();
        done = QStringLiteral("closed");
        w = nullptr;
      } else if (what <= 5 && qobject_cast<Isochore*>(w) && pick(2) == 0) {
        // A whole valid range now and then, so that tables get computed.
        const QStringList range = {ValidMinimum[pick(ValidMinimum.size())], ValidMaximum[pick(ValidMaximum.size())],
                                   ValidStep[pick(ValidStep.size())]};
        type(w, "minimum", range[0]);
        type(w, "maximum", range[1]);
        type(w, "interval", range[2]);
        done = QStringLiteral("typed the range ") + range.join(QLatin1Char(' '));
        edited = true;
      } else if (what <= 5 && qobject_cast<StateWindow*>(w) && pick(2) == 0) {
        // A temperature and a pressure of a state now and then, so that states get computed.
        const std::pair<const char*, int> temperatureInKelvinPressureInMPa[] = {
            {"Quantity1", 0}, {"Unit1", 0}, {"Quantity2", 1}, {"Unit2", 0}};
        for (const auto& [name, index] : temperatureInKelvinPressureInMPa)
          w->findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(index);
        const QString t = ValidTemperature[pick(ValidTemperature.size())];
        const QString p = ValidPressure[pick(ValidPressure.size())];
        type(w, "Entry1", t);
        type(w, "Entry2", p);
        done = QStringLiteral("typed the state %1 K, %2 MPa").arg(t, p);
        edited = true;
      } else if (const QList<QComboBox*> choosers = w->findChildren<QComboBox*>();
                 what <= 5 && !choosers.isEmpty() && pick(3) == 0) {
        // The state window's choosers: a quantity, a unit or the root.
        QComboBox* c = choosers[pick(choosers.size())];
        const int index = pick(c->count());
        if (index == c->currentIndex()) continue;
        c->setCurrentIndex(index);
        done = QStringLiteral("chose %1 in %2").arg(c->currentText(), c->objectName());
        edited = true;
      } else if (what <= 5) {
        const QList<QLineEdit*> entries = w->findChildren<QLineEdit*>();
        if (entries.isEmpty()) continue;
        QLineEdit* e = entries[pick(entries.size())];
        const QString name = e->objectName();
        const QStringList& pool = qobject_cast<Isochore*>(w) == nullptr ? AnyTexts
                                  : name == QLatin1String("minimum")    ? IsochoreMinimum
                                  : name == QLatin1String("maximum")    ? IsochoreMaximum
                                                                        : IsochoreStep;
        const QString typed = pool[pick(pool.size())];
        // A different text, so that the entry's change handler runs.
        e->setText(e->text() == typed ? typed + QLatin1Char('0') : typed);
        done = QStringLiteral("typed '%1' into %2").arg(typed.left(20), name);
        edited = true;
      } else {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
          if (b->isVisibleTo(w) && b->isEnabled()) buttons << b;
        if (buttons.isEmpty()) continue;
        QAbstractButton* b = buttons[pick(buttons.size())];
        done = QStringLiteral("clicked %1").arg(b->objectName());
        b->click();
      }
      settle();
      const QString where =
          QStringLiteral("action %1 (seed %2): %3 in %4").arg(action).arg(seed).arg(done, QString::fromLatin1(k.name));
      traceMemory(where, action);

      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
          QFAIL(qPrintable(where + QStringLiteral(": a dialog is open: ") + dialog->objectName()));
      for (const Kind& other : kinds) {
        Form::FormWindow* open = other.open();
        if (!open) continue;
        if (auto* isochore = qobject_cast<Isochore*>(open); isochore && isochore->model()->rowCount() > 0)
          ++tablesFilled;
        for (QLabel* l : resultLabels(open)) {
          if (!l->text().isEmpty() && open == w) ++resultsShown;
          QVERIFY2(resultLooksRight(l->text()),
                   qPrintable(where + QStringLiteral(": ") + l->objectName() + QStringLiteral(" shows '") +
                              l->text().left(60) + QLatin1Char('\'')));
        }
        for (QDialog* dialog : open->findChildren<QDialog*>())
          QVERIFY2(!dialog->isVisible(),
                   qPrintable(where + QStringLiteral(": a dialog is open: ") + dialog->objectName()));
      }
      if (edited && w && k.editEmptiesResults) {
        if (auto* isochore = qobject_cast<Isochore*>(w)) {
          QVERIFY2(isochore->model()->rowCount() == 0, qPrintable(where + QStringLiteral(": the table stays")));
        } else {
          for (QLabel* l : resultLabels(w))
            QVERIFY2(l->text().isEmpty(), qPrintable(where + QStringLiteral(": ") + l->objectName() +
                                                     QStringLiteral(" stays '") + l->text() + QLatin1Char('\'')));
        }
      }
    }

    const long peak = statusKilobytes("VmHWM:");
    if (actions == 1500) peakAt1500 = peak;
    if (actions == 6000) peakAt6000 = peak;
    qInfo(
        "%d actions (seed %u): results shown after %d, isochore tables seen %d times; peak memory %s at start, %s "
        "after 1,500 actions, %s after 6,000, %s at the end",
        actions, seed, resultsShown, tablesFilled, qPrintable(megabytes(startKilobytes)),
        qPrintable(megabytes(peakAt1500)), qPrintable(megabytes(peakAt6000)), qPrintable(megabytes(peak)));
    QVERIFY2(!MemoryIsTheProgramsOwn || peak - startKilobytes <= MostGrowthKilobytes,
             qPrintable(QStringLiteral("the peak memory grew by %1 MB over %2 actions")
                            .arg((peak - startKilobytes) / 1024)
                            .arg(actions)));
    QVERIFY2(resultsShown > actions / 20, qPrintable(QString::number(resultsShown)));
    QVERIFY2(tablesFilled > 0 || actions < 500, qPrintable(QString::number(tablesFilled)));
    for (const Kind& k : kinds)
      if (Form::FormWindow* w = k.open()) delete w;
    QDir::setCurrent(startFolder);
  }

  void randomActionsReachEveryWindow() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const QStringList csvPaths = hostilePaths(folder.path(), QStringLiteral(".csv"));
    const QStringList pngPaths = hostilePaths(folder.path(), QStringLiteral(".png"));
    const QStringList svgPaths = hostilePaths(folder.path(), QStringLiteral(".svg"));

    const unsigned seed = monkeySeed() + 1;
    const int actions = monkeyActions(EveryWindowActions);
    std::mt19937 random(seed);
    const auto pick = [&](auto size) { return static_cast<int>(random() % static_cast<unsigned>(size)); };
    const auto any = [&](const QStringList& pool) { return pool[pick(pool.size())]; };
    // The file menu's dialogs answered without a dialog: saved to the file
    // suggested or to a hostile place; read from a session or path file the
    // run wrote, a file that is none, a folder, a special file, or nothing.
    QFile garbage(folder.filePath(QStringLiteral("garbage")));
    QVERIFY(garbage.open(QIODevice::WriteOnly) && garbage.write("{\"not\": [1, 2,\n\x01\xff") > 0);
    garbage.close();
    const QStringList readPaths = {QString(),
                                   folder.filePath(QStringLiteral("session.json")),
                                   folder.filePath(QStringLiteral("out.csv")),
                                   folder.filePath(QStringLiteral("garbage")),
                                   folder.filePath(QStringLiteral("missing.json")),
                                   folder.path(),
                                   QStringLiteral("/dev/null")};
    Form::setSavePathChooser([&](const QString& suggested) {
      return pick(2) == 0 ? suggested
                          : any(hostilePaths(folder.path(), QLatin1Char('.') + QFileInfo(suggested).suffix()));
    });
    Form::setOpenPathChooser([&] { return any(readPaths); });

    // What the monkey reached, so that its findings mean something.
    int tablesComputed = 0, cancels = 0, plots = 0, draws = 0, zooms = 0, hovers = 0, exports = 0, menuActions = 0,
        launches = 0, dialogsAnswered = 0;
    QString where;
    QString done;

    const auto tables = [] { return Form::showShared<TablesWindow>(); };
    const auto diagram = [] { return Form::showShared<DiagramWindow>(); };
    const auto anyWindow = [&]() -> Form::FormWindow* {
      QList<Form::FormWindow*> open;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<Form::FormWindow*>(top); w && w->isVisible()) open << w;
      return open.isEmpty() ? Form::showShared<Start1Window>() : open[pick(open.size())];
    };
    const auto combo = [&](QWidget* w, const char* name) {
      auto* c = w->findChild<QComboBox*>(QString::fromLatin1(name));
      if (c && c->count() > 0) c->setCurrentIndex(pick(c->count()));
      done = QStringLiteral("chose %1 in %2").arg(c ? c->currentText() : QString(), QString::fromLatin1(name));
    };
    const auto typeInto = [&](QWidget* w, const char* name, const QString& text) {
      if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name))) e->setText(text);
      done = QStringLiteral("typed '%1' into %2").arg(text.left(20), QString::fromLatin1(name));
    };
    const auto sendMouse = [](QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button) {
      QMouseEvent e(type, at, target->mapToGlobal(at), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
      QCoreApplication::sendEvent(target, &e);
    };

    // Every window once, and every kind of table and diagram, before the
    // memory the program holds is taken as its start.
    Form::showShared<Start1Window>();
    TablesWindow* t = tables();
    for (int path = 0; path < 4; ++path) {
      t->findChild<QComboBox*>(QStringLiteral("Path"))->setCurrentIndex(path);
      t->calculate_Action();
      t->Plot_Action();
    }
    DiagramWindow* d = diagram();
    for (int plane = 0; plane < 4; ++plane) {
      d->findChild<QComboBox*>(QStringLiteral("Plane"))->setCurrentIndex(plane);
      d->Draw_Action();
    }
    // And a long table, cancelled once the progress dialog shows: the most a
    // table of the window may hold for a while.
    t->findChild<QComboBox*>(QStringLiteral("Path"))->setCurrentIndex(1);
    t->findChild<QRadioButton*>(QStringLiteral("ByPoints"))->click();
    typeInto(t, "Fixed", QStringLiteral("25"));
    typeInto(t, "Points", QStringLiteral("900000"));
    QTimer::singleShot(600, t, [t] {
      for (QProgressDialog* p : t->findChildren<QProgressDialog*>()) p->cancel();
    });
    t->calculate_Action();
    // What may be done with such a table: plotted, drawn, copied, exported.
    t->Plot_Action();
    t->findChild<QTableView*>(QStringLiteral("TableView"))->selectAll();
    t->copySelection();
    d = diagram();
    d->saveSvg(folder.filePath(QStringLiteral("warm.svg")));
    d->savePng(folder.filePath(QStringLiteral("warm.png")), 2);
    t->saveCsv(folder.filePath(QStringLiteral("warm.csv")));
    typeInto(t, "Points", QStringLiteral("400"));
    settle();
    // The start: what the program holds with every window closed. A run
    // makes tables of any size, whose memory comes and goes; what it may not
    // do is keep more and more.
    const long startPeak = statusKilobytes("VmHWM:");
    const long startHeld = heldWithEveryWindowClosed();
    long peakAt1500 = 0, heldAt6000 = 0;

    const TimeLimit limit(actions);
    for (int action = 0; action < actions; ++action) {
      QVERIFY2(!limit.exceeded(), qPrintable(QStringLiteral("over the time limit of %1 s at action %2 (seed %3)")
                                                 .arg(limit.limit() / 1000)
                                                 .arg(action)
                                                 .arg(seed)));
      const int nanBefore = nanWarnings;
      const int what = pick(24);
      done.clear();
      // An action that waits in a loop of its own (a modal dialog, a popup
      // menu) would stop the monkey for good: after a while the dialog is
      // closed and the action named.
      QString stuckIn;
      QTimer stuck;
      stuck.setSingleShot(true);
      connect(&stuck, &QTimer::timeout, [&] {
        QWidget* waiting =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
        stuckIn =
            QStringLiteral("%1 waits in %2 '%3'")
                .arg(done, waiting ? QString::fromLatin1(waiting->metaObject()->className()) : QStringLiteral("a loop"),
                     waiting ? waiting->objectName() : QString());
        if (waiting) waiting->close();
      });
      stuck.start(30'000);
      // The print dialog and the messages of the file menu's items (a
      // refused session, a failed PDF) are expected: they are answered by
      // Cancel or OK, as a user would, while the item waits for them.
      bool fileItem = false;
      QTimer answer;
      connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (fileItem && (qobject_cast<QPrintDialog*>(modal) || qobject_cast<QMessageBox*>(modal))) {
          modal->close();
          ++dialogsAnswered;
        }
      });
      answer.start(20);
      if (what == 0) {
        // The launcher: a calculation chosen and "next".
        Start1Window* launcher = Form::showShared<Start1Window>();
        QList<QRadioButton*> choices = launcher->findChildren<QRadioButton*>();
        if (!choices.isEmpty()) choices[pick(choices.size())]->click();
        if (auto* next = launcher->findChild<QAbstractButton*>(QStringLiteral("PushButton1"))) next->click();
        done = QStringLiteral("launched a calculation");
        ++launches;
      } else if (what == 1) {
        // A menu item of any window's menu bar, but Quit.
        Form::FormWindow* w = anyWindow();
        QList<QAction*> items;
        if (auto* bar = qobject_cast<MenuBar1*>(w->menuBar()))
          for (QMenu* menu : bar->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
              if (!a->isSeparator() && !a->menu() && a->objectName() != QLatin1String("FileQuit") && a->isEnabled())
                items << a;
        if (!items.isEmpty()) {
          QAction* a = items[pick(items.size())];
          done = QStringLiteral("chose the menu item %1 of %2").arg(a->objectName(), w->objectName());
          fileItem = a->objectName().startsWith(QLatin1String("File"));
          a->trigger();
          ++menuActions;
        }
      } else if (what == 2) {
        // A window closed.
        Form::FormWindow* w = anyWindow();
        done = QStringLiteral("closed %1").arg(w->objectName());
        w->close();
      } else if (what <= 5) {
        // The tables window's drop-down lists and entries.
        t = tables();
        static const char* const Combos[] = {"Path",         "Vary",        "FixedQuantity", "TemperatureUnit",
                                             "PressureUnit", "DensityUnit", "VolumeUnit",    "EnergyUnit",
                                             "Spacing",      "PlotX",       "PlotY"};
        static const char* const Entries[] = {"Fixed", "From", "To", "Step", "Points"};
        if (pick(2) == 0)
          combo(t, Combos[pick(std::size(Combos))]);
        else
          typeInto(t, Entries[pick(std::size(Entries))], any(TableTexts));
      } else if (what == 6) {
        // The column check list: a column ticked or not, or moved.
        t = tables();
        auto* list = t->findChild<QListWidget*>(QStringLiteral("ColumnList"));
        if (list && list->count() > 1) {
          if (pick(2) == 0) {
            QListWidgetItem* item = list->item(pick(list->count()));
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            done = QStringLiteral("ticked the column %1").arg(item->text().left(30));
          } else {
            const int from = pick(list->count()), to = pick(list->count() + 1);
            list->model()->moveRow(QModelIndex(), from, QModelIndex(), to);
            done = QStringLiteral("moved column %1 to %2").arg(from).arg(to);
          }
        }
      } else if (what == 7) {
        // The step or the points.
        t = tables();
        t->findChild<QRadioButton*>(pick(2) == 0 ? QStringLiteral("ByStep") : QStringLiteral("ByPoints"))->click();
        done = QStringLiteral("chose step or points");
      } else if (what <= 9) {
        // Calculate; now and then a table long enough for the progress
        // dialog, whose Cancel is pressed once it shows.
        t = tables();
        const bool longTable = pick(40) == 0;
        if (longTable) {
          t->findChild<QComboBox*>(QStringLiteral("Path"))->setCurrentIndex(1);  // an isobar
          t->findChild<QRadioButton*>(QStringLiteral("ByPoints"))->click();
          typeInto(t, "Fixed", QStringLiteral("25"));
          typeInto(t, "From", QStringLiteral("640"));
          typeInto(t, "To", QStringLiteral("660"));
          typeInto(t, "Points", QStringLiteral("900000"));
          QTimer::singleShot(600, t, [t, &cancels] {
            for (QProgressDialog* p : t->findChildren<QProgressDialog*>())
              if (p->isVisible()) {
                p->cancel();
                ++cancels;
              }
          });
        } else {
          if (auto* points = t->findChild<QLineEdit*>(QStringLiteral("Points"));
              points && NumberText::parse(points->text().toStdString()).value_or(0) > 5000)
            points->setText(QStringLiteral("400"));
          // A range by step can still give up to a million rows: cancelled
          // when it takes longer than a moment.
          QTimer::singleShot(1500, t, [t, &cancels] {
            for (QProgressDialog* p : t->findChildren<QProgressDialog*>())
              if (p->isVisible()) {
                p->cancel();
                ++cancels;
              }
          });
        }
        t->findChild<QAbstractButton*>(QStringLiteral("calculate"))->click();
        if (longTable) typeInto(t, "Points", QStringLiteral("400"));
        done = longTable ? QStringLiteral("calculated a long table") : QStringLiteral("calculated");
        if (t->model()->rows() > 0) ++tablesComputed;
      } else if (what == 10) {
        // Copy: everything selected, or nothing.
        t = tables();
        auto* view = t->findChild<QTableView*>(QStringLiteral("TableView"));
        if (pick(2) == 0) view->selectAll();
        t->copySelection();
        done = QStringLiteral("copied");
      } else if (what == 11) {
        t = tables();
        t->findChild<QAbstractButton*>(QStringLiteral("Plot"))->click();
        done = QStringLiteral("plotted");
        ++plots;
      } else if (what == 12) {
        t = tables();
        const QString path = any(csvPaths);
        t->saveCsv(path);
        done = QStringLiteral("exported the table to '%1'").arg(path.right(40));
        ++exports;
      } else if (what <= 14) {
        // The diagram's plane and lists.
        d = diagram();
        if (pick(3) == 0)
          combo(d, "Plane");
        else if (pick(2) == 0)
          typeInto(d, pick(2) == 0 ? "Isochores" : "Isotherms", any(DiagramLists));
        else
          typeInto(d, "LowerTemperature", any(LowerTemperatures));
      } else if (what == 15) {
        d = diagram();
        d->Draw_Action();
        done = QStringLiteral("drew");
        ++draws;
      } else if (what <= 17) {
        // Zoom: the wheel in or out, a dragged rectangle, or reset.
        d = diagram();
        QWidget* viewport = d->findChild<QChartView*>(QStringLiteral("DiagramView"))->viewport();
        const QPointF at(pick(viewport->width() + 1), pick(viewport->height() + 1));
        const int how = pick(4);
        if (how <= 1) {
          QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, how == 0 ? 120 : -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
          QCoreApplication::sendEvent(viewport, &wheel);
        } else if (how == 2) {
          const QPointF to(pick(viewport->width() + 1), pick(viewport->height() + 1));
          const Qt::MouseButton button = pick(2) == 0 ? Qt::LeftButton : Qt::RightButton;
          sendMouse(viewport, QEvent::MouseButtonPress, at, button);
          sendMouse(viewport, QEvent::MouseMove, (at + to) / 2, button);
          sendMouse(viewport, QEvent::MouseMove, to, button);
          sendMouse(viewport, QEvent::MouseButtonRelease, to, button);
        } else {
          d->ResetZoom_Action();
        }
        done = QStringLiteral("zoomed (%1)").arg(how);
        ++zooms;
      } else if (what <= 19) {
        // Hover: the read-out of the point under the mouse.
        d = diagram();
        QWidget* viewport = d->findChild<QChartView*>(QStringLiteral("DiagramView"))->viewport();
        const QPointF at(pick(viewport->width() + 1), pick(viewport->height() + 1));
        sendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton);
        done = QStringLiteral("hovered");
        ++hovers;
      } else if (what == 20) {
        // A legend entry hides or shows its curve.
        d = diagram();
        const QList<QLegendMarker*> markers = d->chart()->legend()->markers();
        if (!markers.isEmpty()) emit markers[pick(markers.size())]->clicked();
        done = QStringLiteral("clicked a legend entry");
      } else if (what == 21) {
        d = diagram();
        const int kind = pick(4);
        const QString path = any(kind == 3 ? svgPaths : kind == 2 ? csvPaths : pngPaths);
        if (kind <= 1)
          d->savePng(path, kind + 1);
        else if (kind == 2)
          d->saveCsv(path);
        else
          d->saveSvg(path);
        done = QStringLiteral("exported the diagram to '%1'").arg(path.right(40));
        ++exports;
      } else if (what == 22) {
        // A window resized, small or large.
        Form::FormWindow* w = anyWindow();
        w->resize(40 + pick(1400), 30 + pick(900));
        done = QStringLiteral("resized %1").arg(w->objectName());
      } else {
        // A calculation window's buttons, through the window registry's requests.
        Form::FormWindow* w = anyWindow();
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
          // Not the exports' file dialogs, nor Qt's own buttons (the menu bar's
          // extension button of a narrow window pops up a menu and waits).
          if (b->isVisibleTo(w) && b->isEnabled() && !b->objectName().startsWith(QLatin1String("Export")) &&
              !b->objectName().startsWith(QLatin1String("qt_")) &&
              !(qobject_cast<TablesWindow*>(w) && b->objectName() == QLatin1String("calculate")))
            buttons << b;
        if (!buttons.isEmpty()) {
          QAbstractButton* b = buttons[pick(buttons.size())];
          done = QStringLiteral("clicked %1 in %2").arg(b->objectName(), w->objectName());
          b->click();
        }
      }
      stuck.stop();
      answer.stop();
      settle();
      closeMessageBoxes();
      where = QStringLiteral("action %1 (seed %2): %3").arg(action).arg(seed).arg(done);
      QVERIFY2(stuckIn.isEmpty(), qPrintable(where + QStringLiteral(": ") + stuckIn));
      QVERIFY2(nanWarnings == nanBefore,
               qPrintable(where + QStringLiteral(": NaN reached painting code: ") + firstNanWarning));
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
          QFAIL(qPrintable(where + QStringLiteral(": a dialog is open: ") + dialog->objectName()));
      if (action + 1 == 1500) peakAt1500 = statusKilobytes("VmHWM:");
      if (action + 1 == 6000 && actions > 6000) heldAt6000 = heldWithEveryWindowClosed();
      traceMemory(where, action);
    }

    const long peak = statusKilobytes("VmHWM:");
    const long held = heldWithEveryWindowClosed();
    if (actions == 6000) heldAt6000 = held;
    qInfo(
        "%d actions (seed %u): %d tables, %d cancelled, %d plots, %d draws, %d zooms, %d hovers, %d exports, "
        "%d menu items (%d of their dialogs answered), %d launches; peak memory %s at start, %s after 1,500 actions, "
        "%s at the end; held with "
        "every window closed %s at start, %s after 6,000 actions, %s at the end",
        actions, seed, tablesComputed, cancels, plots, draws, zooms, hovers, exports, menuActions, dialogsAnswered,
        launches, qPrintable(megabytes(startPeak)), qPrintable(megabytes(peakAt1500)), qPrintable(megabytes(peak)),
        qPrintable(megabytes(startHeld)), qPrintable(megabytes(heldAt6000)), qPrintable(megabytes(held)));
    if (actions >= 1500) {
      QVERIFY(tablesComputed > 0 && plots > 0 && draws > 0 && zooms > 0 && hovers > 0 && exports > 0 &&
              menuActions > 0 && launches > 0);
      QVERIFY2(cancels > 0, "the progress dialog's Cancel was never reached");
    }
    QVERIFY2(!MemoryIsTheProgramsOwn || held - startHeld <= MostGrowthKilobytes,
             qPrintable(QStringLiteral("the memory held grew by %1 MB over %2 actions")
                            .arg((held - startHeld) / 1024)
                            .arg(actions)));
    QDir::setCurrent(startFolder);
  }
};

// Each run sets its own time limit (TimeLimit); the test library's watchdog,
// read once before the first run, must not end a long run before it.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
    qputenv("QTEST_FUNCTION_TIMEOUT",
            QByteArray::number(timeLimitMs(monkeyActions(std::max(CalculationWindowsActions, EveryWindowActions))) +
                               60'000));
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  MonkeyTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "MonkeyTest.moc"
