// Sessions: saved, the windows closed, opened again: the same windows,
// entries, results and history. Every kind of bad file is refused with its
// name and the reason, the file unchanged and the open windows as they were;
// a newer minor version's unknown keys are left out with a note. The kept
// session is written atomically: a process killed while writing it leaves
// the earlier one readable. A full history fits well under the size limit.
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FormsTestSupport.h"
#include "app/Session.h"
#include "core/text/NumberText.h"
#include "core/text/TableText.h"
#include "forms/PressureWindow.h"
#include "forms/StateWindow.h"
#include "forms/ThermodynamicsWindow.h"
#include "forms/WindowRegistry.h"
#include "forms/kit/History.h"
#include "forms/kit/Requests.h"
#include "forms/tables/TablesWindow.h"

using namespace FormsTest;
using Form::History;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// The shown windows by class, and what each shows: entries, results, the
// table's column list and the columns of its table.
QStringList picture() {
  QStringList lines;
  for (Form::FormWindow* w : WindowRegistry::openWindows()) {
    lines << QString::fromLatin1(w->metaObject()->className());
    for (const auto& [name, value] : w->controlValues()) lines << name + QLatin1Char('=') + value;
    lines << w->resultsText();
    for (const auto& [name, shown] : w->columnChoice()) lines << name + (shown ? QStringLiteral(" +") : QString());
    if (const auto* t = qobject_cast<TablesWindow*>(w))
      for (int c = 0; c < t->model()->columnCount(); ++c)
        lines << t->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  return lines;
}

// The window object of the session root that names window.
QJsonObject windowOf(const QJsonObject& root, const QString& window) {
  for (const QJsonValue& w : root["windows"].toArray())
    if (w.toObject()["window"].toString() == window) return w.toObject();
  return {};
}

void setWindowOf(QJsonObject& root, const QJsonObject& object) {
  QJsonArray windows = root["windows"].toArray();
  for (qsizetype i = 0; i < windows.size(); ++i)
    if (windows[i].toObject()["window"] == object["window"]) windows[i] = object;
  root["windows"] = windows;
}

// The session root with the property tables window's columns as given.
void setColumns(QJsonObject& root, const QJsonValue& columns) {
  QJsonObject w = windowOf(root, QStringLiteral("TablesWindow"));
  w["columns"] = columns;
  setWindowOf(root, w);
}

QStringList historyLines() {
  QStringList lines;
  for (const Form::HistoryEntry& e : History::instance().entries())
    lines << Form::historyTime(e.time) + e.window + e.title + e.inputs + e.results + QString::number(e.controls.size());
  return lines;
}

void closeAll() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<Form::FormWindow*>(top)) top->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // A pressure form and a state window calculated, the state window's entry
  // edited after its calculation, a table made, digits 6.
  void work() {
    PressureWindow* p = Form::showShared<PressureWindow>();
    type(p, "dataEntry", QStringLiteral("55"));
    click(p, "Celsius");
    type(p, "dataEntry1", QStringLiteral("376"));
    click(p, "calculate");
    StateWindow* s = Form::showShared<StateWindow>();
    control<QComboBox>(s, "Unit2")->setCurrentIndex(1);  // bar
    type(s, "Entry1", QStringLiteral("650"));
    type(s, "Entry2", QStringLiteral("230"));
    click(s, "calculate");
    ThermodynamicsWindow* t = Form::showShared<ThermodynamicsWindow>();
    type(t, "dataEntryP", QStringLiteral("25"));
    type(t, "dataEntryT", QStringLiteral("660"));
    click(t, "calculate");
    type(t, "dataEntryT", QStringLiteral("661"));  // edited, not calculated
    auto* tables = Form::showShared<TablesWindow>();
    click(tables, "calculate");
    // Columns dragged into another order and one of them hidden.
    auto* list = control<QListWidget>(tables, "ColumnList");
    QVERIFY(list->model()->moveRow(QModelIndex(), 5, QModelIndex(), 0));
    QVERIFY(list->model()->moveRow(QModelIndex(), 1, QModelIndex(), 8));
    list->item(3)->setCheckState(Qt::Unchecked);
    QCOMPARE(tables->model()->columnCount(), list->count() - 1);
    Form::Display::instance().setDigits(6);
  }

  // A sound session file to spoil.
  QByteArray sound() {
    work();
    return Session::capture();
  }

 private slots:
  void initTestCase() {
    startSuite();
    QVERIFY(dir.isValid());
  }
  void init() { History::instance().clear(); }
  void cleanup() {
    closeAll();
    Form::Display::instance().setDigits(10);
  }

  void savedAndOpenedAgain() {
    work();
    const QStringList before = picture();
    const QStringList history = historyLines();
    QCOMPARE(history.size(), 4);
    QVERIFY(before.size() > 8);
    const QString path = dir.filePath(QStringLiteral("work.json"));
    const Session::Outcome saved = Session::save(path);
    QVERIFY2(saved.ok, qPrintable(saved.message));

    closeAll();
    History::instance().clear();
    Form::Display::instance().setDigits(10);
    QVERIFY(WindowRegistry::openWindows().isEmpty());

    const Session::Outcome opened = Session::open(path);
    QVERIFY2(opened.ok, qPrintable(opened.message));
    QVERIFY(opened.message.isEmpty());
    QCOMPARE(Form::Display::instance().digits(), 6);
    QCOMPARE(picture(), before);
    QCOMPARE(historyLines(), history);
    // The table's columns in the order and with the ticks they had.
    const Form::FormWindow::ColumnChoice columns = Form::sharedInstance<TablesWindow>()->columnChoice();
    QVERIFY(!columns.isEmpty() && columns.front().first != QStringLiteral("temperature"));
    QVERIFY(!columns[3].second);
    // The thermodynamics form shows the results of 660 K with 661 in its entry.
    auto* t = Form::sharedInstance<ThermodynamicsWindow>();
    QCOMPARE(control<QLineEdit>(t, "dataEntryT")->text(), QStringLiteral("661"));
  }

  void badFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = QJsonDocument::fromJson(sound()).toJson(QJsonDocument::Compact);
    cleanup();
    const auto spoiled = [&](const std::function<void(QJsonObject&)>& spoil) {
      QJsonObject root = QJsonDocument::fromJson(good).object();
      spoil(root);
      return QJsonDocument(root).toJson();
    };
    QTest::newRow("text") << QByteArray("time\twindow\n12:00\tPressure\n") << "not a Kestrin ZIZO session";
    QTest::newRow("empty") << QByteArray() << "not a Kestrin ZIZO session";
    QTest::newRow("other json") << QByteArray(R"({"type":"FeatureCollection","features":[]})")
                                << "not a Kestrin ZIZO session";
    QTest::newRow("json list") << QByteArray("[1,2,3]") << "not a Kestrin ZIZO session";
    QTest::newRow("truncated") << good.left(good.size() / 2) << "truncated";
    QTest::newRow("other version") << spoiled([](QJsonObject& r) { r["version"] = "2.0"; }) << "session format 2.0";
    QTest::newRow("version a number") << spoiled([](QJsonObject& r) { r["version"] = 1; }) << "format version";
    QTest::newRow("windows a text") << spoiled([](QJsonObject& r) { r["windows"] = "PressureWindow"; })
                                    << "windows are not a list";
    QTest::newRow("control value a number") << spoiled([](QJsonObject& r) {
      QJsonArray windows = r["windows"].toArray();
      QJsonObject w = windows[0].toObject();
      w["controls"] = QJsonArray{QJsonArray{"dataEntry", 55}};
      windows[0] = w;
      r["windows"] = windows;
    }) << "is not a text";
    QTest::newRow("absurd digits") << spoiled([](QJsonObject& r) { r["digits"] = 1e308; }) << "digits";
    QTest::newRow("negative digits") << spoiled([](QJsonObject& r) { r["digits"] = -6; }) << "digits";
    QTest::newRow("window a path") << spoiled([](QJsonObject& r) {
      QJsonArray windows = r["windows"].toArray();
      QJsonObject w = windows[0].toObject();
      w["window"] = "../../../etc/passwd";
      windows[0] = w;
      r["windows"] = windows;
    }) << "names no window";
    QTest::newRow("control a path") << spoiled([](QJsonObject& r) {
      QJsonArray history = r["history"].toArray();
      QJsonObject e = history[0].toObject();
      e["controls"] = QJsonArray{QJsonArray{"/home/user/.bashrc", "x"}};
      history[0] = e;
      r["history"] = history;
    }) << "no name of a control";
    QTest::newRow("huge text") << spoiled([](QJsonObject& r) {
      QJsonArray history = r["history"].toArray();
      QJsonObject e = history[0].toObject();
      e["inputs"] = QString(1'000'000, QLatin1Char('9'));
      history[0] = e;
      r["history"] = history;
    }) << "longer than";
    QTest::newRow("bad time") << spoiled([](QJsonObject& r) {
      QJsonArray history = r["history"].toArray();
      QJsonObject e = history[0].toObject();
      e["time"] = "yesterday";
      history[0] = e;
      r["history"] = history;
    }) << "no valid time";
    QTest::newRow("unknown key of this version")
        << spoiled([](QJsonObject& r) { r["macro"] = "rm -rf ~"; }) << "unknown key";
    QTest::newRow("columns a text") << spoiled([](QJsonObject& r) { setColumns(r, "temperature,pressure"); })
                                    << "columns is not a list";
    QTest::newRow("column unknown") << spoiled([](QJsonObject& r) {
      setColumns(r, QJsonArray{QJsonArray{"temperature", true}, QJsonArray{"../../etc/passwd", true}});
    }) << "names no column";
    QTest::newRow("column twice") << spoiled([](QJsonObject& r) {
      setColumns(r, QJsonArray{QJsonArray{"pressure", true}, QJsonArray{"pressure", false}});
    }) << "twice";
    QTest::newRow("column tick a text") << spoiled([](QJsonObject& r) {
      setColumns(r, QJsonArray{QJsonArray{"pressure", "yes"}});
    }) << "not a pair of a column";
    QTest::newRow("column name a number") << spoiled([](QJsonObject& r) {
      setColumns(r, QJsonArray{QJsonArray{7, true}});
    }) << "is not a text";
    QTest::newRow("twice the same window") << spoiled([](QJsonObject& r) {
      QJsonArray windows = r["windows"].toArray();
      windows.append(windows[0]);
      r["windows"] = windows;
    }) << "twice";
    // Over 64 MiB: refused unread (the file is sparse).
    QTest::newRow("over 64 MiB") << QByteArray("huge") << "larger than 64 MiB";
    QTest::newRow("folder") << QByteArray("folder") << "not a regular file";
    QTest::newRow("fifo") << QByteArray("fifo") << "not a regular file";
  }

  void badFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString name = QStringLiteral("bad %1.json").arg(QString::fromLatin1(QTest::currentDataTag()));
    const QString path = dir.filePath(name);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == QLatin1String("over 64 MiB")) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.resize(Session::MaxFileSize + 1));
    } else if (tag == QLatin1String("folder")) {
      QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (tag == QLatin1String("fifo")) {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
      writeAll(path, bytes);
    }
    const QByteArray fileBefore =
        QFileInfo(path).isFile() ? QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256) : QByteArray();

    work();
    const QStringList windows = picture();
    const QStringList history = historyLines();
    const Session::Outcome o = Session::open(path);
    QVERIFY(!o.ok);
    QVERIFY2(o.message.contains(name), qPrintable(o.message));
    QVERIFY2(o.message.contains(reason), qPrintable(o.message));
    QCOMPARE(picture(), windows);
    QCOMPARE(historyLines(), history);
    QCOMPARE(Form::Display::instance().digits(), 6);
    if (QFileInfo(path).isFile())
      QCOMPARE(QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256), fileBefore);
  }

  // A newer minor version: what this one does not know is left out, with a note.
  void newerMinorVersion() {
    QJsonObject root = QJsonDocument::fromJson(sound()).object();
    closeAll();
    root["version"] = "1.3";
    root["bookmarks"] = QJsonArray{1, 2};
    QJsonArray windows = root["windows"].toArray();
    QJsonObject w = windows[0].toObject();
    w["position"] = QJsonArray{10, 10};
    windows[0] = w;
    root["windows"] = windows;
    const QString path = dir.filePath(QStringLiteral("newer.json"));
    writeAll(path, QJsonDocument(root).toJson());
    const Session::Outcome o = Session::open(path);
    QVERIFY2(o.ok, qPrintable(o.message));
    QVERIFY2(o.message.contains(QStringLiteral("newer.json")) && o.message.contains(QStringLiteral("bookmarks")) &&
                 o.message.contains(QStringLiteral("position")),
             qPrintable(o.message));
    QCOMPARE(WindowRegistry::openWindows().size(), 4);
  }

  // A file of format 1.0, written before the columns were kept, opens with
  // the table's columns in their own order, every one shown; a file whose
  // columns leave some out, or name one the table does not have, lists them
  // after the named ones.
  void columnsOfAnOlderFileOrOfAnotherPath() {
    QJsonObject root = QJsonDocument::fromJson(sound()).object();
    closeAll();
    root["version"] = "1.0";
    QJsonObject w = windowOf(root, QStringLiteral("TablesWindow"));
    QVERIFY(w.contains(QStringLiteral("columns")));
    w.remove(QStringLiteral("columns"));
    setWindowOf(root, w);
    const QString path = dir.filePath(QStringLiteral("format 1.0.json"));
    writeAll(path, QJsonDocument(root).toJson());
    Session::Outcome o = Session::open(path);
    QVERIFY2(o.ok && o.message.isEmpty(), qPrintable(o.message));
    auto* t = Form::sharedInstance<TablesWindow>();
    const std::vector<PropertyTable::Column>& all = PropertyTable::columns(t->model()->path());
    Form::FormWindow::ColumnChoice defaults;
    for (const PropertyTable::Column& c : all) defaults.append({QString::fromStdString(PropertyTable::stem(c)), true});
    QCOMPARE(t->columnChoice(), defaults);
    QCOMPARE(t->model()->columnCount(), static_cast<int>(all.size()));

    // An isobar's table given a coexistence curve's column and two of its own.
    setColumns(root,
               QJsonArray{QJsonArray{"cp", true}, QJsonArray{"density_liquid", true}, QJsonArray{"pressure", false}});
    writeAll(path, QJsonDocument(root).toJson());
    o = Session::open(path);
    QVERIFY2(o.ok, qPrintable(o.message));
    const Form::FormWindow::ColumnChoice got = Form::sharedInstance<TablesWindow>()->columnChoice();
    QCOMPARE(got.size(), defaults.size());
    QCOMPARE(got[0], std::make_pair(QStringLiteral("cp"), true));
    QCOMPARE(got[1], std::make_pair(QStringLiteral("pressure"), false));
    defaults.removeIf(
        [](const auto& c) { return c.first == QLatin1String("cp") || c.first == QLatin1String("pressure"); });
    QCOMPARE(got.mid(2), defaults);
  }

  // A full history of the pressure form's entries, every digit, fits
  // within three quarters of 64 MiB; of the largest entries (the thermodynamics form's, every
  // digit) the session keeps the newest that fit: a session the program would
  // refuse to read is never written.
  void aFullHistoryFits() {
    Form::Display::instance().setDigits(NumberText::AllDigits);
    PressureWindow* p = Form::showShared<PressureWindow>();
    type(p, "dataEntry", QStringLiteral("55.123456789"));
    type(p, "dataEntry1", QStringLiteral("650.123456789"));
    click(p, "calculate");
    ThermodynamicsWindow* t = Form::showShared<ThermodynamicsWindow>();
    type(t, "dataEntryP", QStringLiteral("25.123456789"));
    type(t, "dataEntryT", QStringLiteral("660.123456789"));
    click(t, "calculate");
    const Form::HistoryEntry pressure = History::instance().entries().front();
    const Form::HistoryEntry largest = History::instance().entries().back();

    History::instance().replace(std::deque<Form::HistoryEntry>(History::Capacity, pressure));
    QString note;
    QByteArray bytes = Session::capture(&note);
    qInfo("a full history of pressure form entries: %.1f MiB", bytes.size() / 1048576.0);
    QVERIFY(note.isEmpty());
    QVERIFY(bytes.size() < Session::MaxFileSize * 3 / 4);
    QVERIFY(Session::check(bytes, QStringLiteral("full")).ok);

    History::instance().replace(std::deque<Form::HistoryEntry>(History::Capacity, largest));
    bytes = Session::capture(&note);
    const qsizetype kept = QJsonDocument::fromJson(bytes).object()["history"].toArray().size();
    qInfo("of the thermodynamics form's entries %lld are kept, %.1f MiB", static_cast<long long>(kept),
          bytes.size() / 1048576.0);
    QVERIFY(bytes.size() <= Session::MaxFileSize);
    QVERIFY(kept > History::Capacity / 2 && kept < History::Capacity);
    QVERIFY2(note.contains(QString::number(kept)), qPrintable(note));
    QVERIFY(Session::check(bytes, QStringLiteral("full")).ok);
  }

  // The kept session: a process killed part-way through writing it leaves the
  // earlier session whole and readable.
  void keptSessionIsWrittenAtomically() {
    const QString path = Session::autosavePath();
    QVERIFY(path.contains(QStringLiteral(".qttest")));  // the tests' own data folder
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QByteArray earlier = sound();
    QVERIFY(Session::write(path, earlier).ok);
    // A later, larger session: many pieces to write.
    std::deque<Form::HistoryEntry> many(20000, History::instance().entries().front());
    History::instance().replace(std::move(many));
    const QByteArray later = Session::capture();
    QVERIFY(later.size() > 50 * 64 * 1024);

    int started[2];
    QCOMPARE(::pipe(started), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      ::close(started[0]);
      bool told = false;
      Session::write(path, later, [&] {
        if (!told) told = ::write(started[1], "x", 1) == 1;
        ::usleep(2000);
      });
      ::_exit(0);  // too late: the parent sees exit status 0
    }
    ::close(started[1]);
    char byte = 0;
    QCOMPARE(::read(started[0], &byte, 1), 1);
    ::close(started[0]);
    QCOMPARE(::kill(child, SIGKILL), 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(readAll(path), earlier);
    QVERIFY(Session::check(readAll(path), QStringLiteral("session.json")).ok);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"session.json"});
  }

  // Restored at start from the data folder, unless the View setting is off.
  void restoredAtStart() {
    QVERIFY(QDir().mkpath(QFileInfo(Session::autosavePath()).absolutePath()));
    QVERIFY(Session::write(Session::autosavePath(), sound()).ok);
    const QStringList windows = picture();
    closeAll();
    Form::Requests::instance().setKeepSession(false);
    Session::restoreAtStart();
    QVERIFY(WindowRegistry::openWindows().isEmpty());
    Form::Requests::instance().setKeepSession(true);
    Session::restoreAtStart();
    QCOMPARE(picture(), windows);

    // A kept session that is refused moves aside, whole, and the windows stay.
    const QByteArray broken("{\"format\": \"kestrin-zizo-session\"");
    writeAll(Session::autosavePath(), broken);
    Session::restoreAtStart();
    QCOMPARE(picture(), windows);
    QVERIFY(!QFileInfo::exists(Session::autosavePath()));
    const QString aside = QFileInfo(Session::autosavePath()).absolutePath() + QStringLiteral("/session.refused.json");
    QCOMPARE(readAll(aside), broken);
    QFile::remove(aside);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("SessionMessage")) top->close();
  }
};

QTEST_MAIN(SessionTest)
#include "SessionTest.moc"
