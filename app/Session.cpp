/*
 * Turns the program's state into a compact JSON session and back. capture gathers the display
 * settings, each open window's controls, its last calculated controls and column choice, and then
 * as much history, newest first, as fits under MaxFileSize. On the way in, read parses and checks
 * the whole file into Parts, throwing a Refusal with a reason at the first fault. That lets check
 * and apply report a bad file before any window, setting or history is touched; apply then closes
 * the open windows and rebuilds them from Parts. open and write add the file system around these,
 * and keepAtQuit and restoreAtStart use them with the autosave path.
 */
#include "app/Session.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "core/io/AtomicFile.h"
#include "core/text/NumberText.h"
#include "core/text/TableText.h"
#include "core/text/UnitText.h"
#include "core/text/Version.h"
#include "forms/WindowRegistry.h"
#include "forms/kit/Display.h"
#include "forms/kit/FormWindow.h"
#include "forms/kit/History.h"
#include "forms/kit/Requests.h"

namespace Session {

namespace {

// A file whose "format" differs is refused before its version is looked at.
const QString FormatName = QStringLiteral("kestrin-zizo-session");

// The limits of what a session may hold: beyond them a file is not one the
// program wrote.
constexpr qsizetype MaxWindows = 64;
constexpr qsizetype MaxControls = 256;
constexpr qsizetype MaxValueLength = 32767;  // the most a text field holds
// The most characters read for a history entry's inputs or results text.
constexpr qsizetype MaxTextLength = 300000;

// Each column becomes a two-element array [name, shown] in the window's order; columns() reads
// them back.
QJsonArray columnsJson(const Form::FormWindow::ColumnChoice& choice) {
  QJsonArray list;
  for (const auto& [name, shown] : choice) list.append(QJsonArray{name, shown});
  return list;
}

// Pairs of [name, value] rather than a JSON object keep the controls in their order.
QJsonArray controlsJson(const Form::ControlValues& values) {
  QJsonArray list;
  for (const auto& [name, value] : values) list.append(QJsonArray{name, value});
  return list;
}

// The bytes an entry takes in the compact file: its texts in UTF-8, each
// quote, backslash and control character escaped, and the punctuation.
qsizetype jsonSize(const QJsonValue& value) {
  if (value.isString()) {
    const QString s = value.toString();
    // The UTF-8 bytes plus two for the quotes. For example, a"b counts 3 + 2 + 1 = 6, as in
    // "a\"b".
    qsizetype size = s.toUtf8().size() + 2;
    for (QChar c : s)
      if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
        size += 1;
      else if (c.unicode() < 0x20)
        size += 5;
    return size;
  }
  // Two bytes go to the brackets. Each array element adds one for a comma, and each object member
  // adds its key plus four for the key's quotes, the colon and a comma. A number, bool or null
  // gets a fixed allowance of 24. One comma too many is counted per container, so the total errs
  // high.
  qsizetype size = 2;
  if (value.isArray())
    for (const QJsonValue& v : value.toArray()) size += jsonSize(v) + 1;
  else if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
      size += it.key().toUtf8().size() + 4 + jsonSize(it.value());
  } else
    size += 24;
  return size;
}

// The count of all digits is written as "all" and any other count as its decimal text; read
// accepts only 6, 10 or "all".
QString digitsName(int digits) {
  return digits == NumberText::AllDigits ? QStringLiteral("all") : QString::number(digits);
}

// The length is passed explicitly, so text need not end in a null byte.
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// ---- Reading -------------------------------------------------------------------------

struct WindowPart {
  QString window;
  Form::ControlValues controls;
  std::optional<Form::ControlValues> calculated;
  std::optional<Form::FormWindow::ColumnChoice> columns;
};

struct Parts {
  // These defaults (10 digits, the equation's reference) stand when the file omits the key.
  int digits = 10;
  Units::Reference reference = Units::Reference::Equation;
  QList<WindowPart> windows;
  std::deque<Form::HistoryEntry> history;
  QStringList ignored;  // keys of a newer minor version
};

// Thrown by a check: the reason a file is refused.
struct Refusal {
  QString reason;
};

// Every check below leaves by this exception, so read returns only a Parts whose every field
// passed.
[[noreturn]] void refuse(const QString& reason) { throw Refusal{reason}; }

// The keys of object that a reader of this minor version does not know: left
// out with a note in a newer minor version, refused in this one.
void checkKeys(const QJsonObject& object, const QStringList& known, const QString& where, bool newer,
               QStringList& ignored) {
  // For example, a root key "theme" in a 1.2 file is noted once as "the session.theme", while in a
  // 1.1 file it refuses the file.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (!known.contains(it.key())) {
      if (!newer) refuse(QStringLiteral("%1 has the unknown key \u201C%2\u201D").arg(where, it.key()));
      const QString key = where + QLatin1Char('.') + it.key();
      if (!ignored.contains(key)) ignored << key;
    }
}

// A text of at most limit characters.
QString text(const QJsonValue& value, const QString& where, qsizetype limit) {
  // A missing key yields an undefined value, which is not a string, so an absent required field is
  // refused here.
  if (!value.isString()) refuse(QStringLiteral("%1 is not a text").arg(where));
  const QString s = value.toString();
  // The limit counts QString units (UTF-16), not bytes.
  if (s.size() > limit) refuse(QStringLiteral("%1 is longer than %2 characters").arg(where).arg(limit));
  return s;
}

QString windowName(const QJsonValue& value, const QString& where) {
  const QString name = text(value, where, 64);
  // capture writes each window's class name, so the registry's names must be the class names for a
  // saved session to reopen.
  if (!WindowRegistry::windowNames().contains(name))
    refuse(QStringLiteral("%1 names no window of the program (\u201C%2\u201D)").arg(where, name));
  return name;
}

Form::ControlValues controls(const QJsonValue& value, const QString& where) {
  // A letter followed by at most 63 letters, digits or underscores: 64 characters at most, the
  // same as the text limit below.
  static const QRegularExpression ControlName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
  if (!value.isArray()) refuse(QStringLiteral("%1 is not a list").arg(where));
  const QJsonArray list = value.toArray();
  if (list.size() > MaxControls) refuse(QStringLiteral("%1 has more than %2 controls").arg(where).arg(MaxControls));
  Form::ControlValues values;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
    // toArray on a non-array gives an empty array, so reading pair before the isArray test is
    // harmless; the test then refuses.
    const QJsonArray pair = list[i].toArray();
    if (!list[i].isArray() || pair.size() != 2) refuse(QStringLiteral("%1 is not a pair of name and value").arg(at));
    const QString name = text(pair[0], at, 64);
    if (!ControlName.match(name).hasMatch())
      refuse(QStringLiteral("%1 is no name of a control (\u201C%2\u201D)").arg(at, name));
    values.append({name, text(pair[1], at, MaxValueLength)});
  }
  return values;
}

// The columns of a table as the window orders and ticks them: pairs of a
// column's name without unit, one of the program's, each at most once, and
// whether it is shown.
Form::FormWindow::ColumnChoice columns(const QJsonValue& value, const QString& where) {
  // This is built once, at the first call, from the columns of all six table paths, each reduced
  // to its stem without unit.
  static const std::set<std::string> Known = [] {
    std::set<std::string> names;
    for (const PropertyTable::Path path :
         {PropertyTable::Path::Isotherm, PropertyTable::Path::Isobar, PropertyTable::Path::Isochore,
          PropertyTable::Path::Saturation, PropertyTable::Path::Isenthalp, PropertyTable::Path::Isentrope})
      for (const PropertyTable::Column& c : PropertyTable::columns(path)) names.insert(PropertyTable::stem(c));
    return names;
  }();
  if (!value.isArray()) refuse(QStringLiteral("%1 is not a list").arg(where));
  const QJsonArray list = value.toArray();
  if (list.size() > MaxControls) refuse(QStringLiteral("%1 has more than %2 columns").arg(where).arg(MaxControls));
  Form::FormWindow::ColumnChoice choice;
  QStringList seen;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
    const QJsonArray pair = list[i].toArray();
    if (!list[i].isArray() || pair.size() != 2 || !pair[1].isBool())
      refuse(QStringLiteral("%1 is not a pair of a column's name and true or false").arg(at));
    const QString name = text(pair[0], at, 64);
    if (!Known.contains(name.toStdString()))
      refuse(QStringLiteral("%1 names no column of the program (\u201C%2\u201D)").arg(at, name));
    // The second occurrence of a name refuses the whole list, whatever its shown flag.
    if (seen.contains(name)) refuse(QStringLiteral("%1 names the column %2 twice").arg(where, name));
    seen << name;
    choice.append({name, pair[1].toBool()});
  }
  return choice;
}

Parts read(const QByteArray& bytes) {
  // This is checked again here because apply can be given bytes without going through open.
  if (bytes.size() > MaxFileSize) refuse(QStringLiteral("it is larger than 64 MiB"));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    // A file that breaks off: its JSON ends before its last bracket.
    const bool truncated = error.error == QJsonParseError::UnterminatedObject ||
                           error.error == QJsonParseError::UnterminatedArray ||
                           error.error == QJsonParseError::UnterminatedString ||
                           (error.offset >= bytes.size() - 1 && bytes.trimmed().startsWith('{'));
    // An unterminated error alone does not prove a session was cut off, so the text must also
    // start with '{'. For example, a file cut inside a string reports the byte where it breaks off
    // instead of a generic JSON error.
    if (truncated && bytes.trimmed().startsWith('{'))
      refuse(QStringLiteral("it breaks off at byte %1: the file is truncated").arg(error.offset));
    refuse(QStringLiteral("it is not a Kestrin ZIZO session (no JSON: %1 at byte %2)")
               .arg(error.errorString())
               .arg(error.offset));
  }
  if (!document.isObject()) refuse(QStringLiteral("it is not a Kestrin ZIZO session"));
  const QJsonObject root = document.object();
  if (root.value(QStringLiteral("format")).toString() != FormatName)
    refuse(QStringLiteral("it is not a Kestrin ZIZO session (no \u201Cformat\u201D: \u201C%1\u201D)").arg(FormatName));
  // "1.1" gives major 1, minor 1. "1.10" gives minor 10, which counts as newer, and "2.0" is
  // refused with its numbers. "1" or "v1.0" fail the pattern.
  static const QRegularExpression VersionPattern(QStringLiteral("^(\\d{1,4})\\.(\\d{1,4})$"));
  const QRegularExpressionMatch version = VersionPattern.match(root.value(QStringLiteral("version")).toString());
  if (!version.hasMatch()) refuse(QStringLiteral("its format version is missing or not of the form 1.0"));
  const int major = version.captured(1).toInt(), minor = version.captured(2).toInt();
  if (major != FormatMajor)
    refuse(QStringLiteral("it is of session format %1.%2; this version of Kestrin ZIZO reads format %3.x")
               .arg(major)
               .arg(minor)
               .arg(FormatMajor));
  // Only a newer minor version may carry keys this reader does not know; any other file with one
  // is refused.
  const bool newer = minor > FormatMinor;

  Parts parts;
  checkKeys(root, {"format", "version", "program", "saved", "digits", "reference", "windows", "history"},
            QStringLiteral("the session"), newer, parts.ignored);

  // An absent key keeps the default. A JSON number 6.0 equals 6 and is accepted, while 8 or the
  // text "6" refuses.
  const QJsonValue digits = root.value(QStringLiteral("digits"));
  if (digits.isString() && digits.toString() == QLatin1String("all"))
    parts.digits = NumberText::AllDigits;
  else if (digits.isDouble() && (digits.toDouble() == 6 || digits.toDouble() == 10))
    parts.digits = static_cast<int>(digits.toDouble());
  else if (!digits.isUndefined())
    refuse(QStringLiteral("its digits are not 6, 10 or \u201Call\u201D"));

  if (const QJsonValue reference = root.value(QStringLiteral("reference")); !reference.isUndefined()) {
    const std::optional<Units::Reference> r =
        Units::parseReference(text(reference, QStringLiteral("its reference"), 64).toStdString());
    if (!r)
      refuse(QStringLiteral("its zero of U, H, S, A and \u03BC (\u201C%1\u201D) is none the program has")
                 .arg(reference.toString()));
    parts.reference = *r;
  }

  const QJsonValue windows = root.value(QStringLiteral("windows"));
  // An absent list is read as empty, since toArray of an undefined value gives an empty array.
  if (!windows.isUndefined() && !windows.isArray()) refuse(QStringLiteral("its windows are not a list"));
  const QJsonArray windowList = windows.toArray();
  if (windowList.size() > MaxWindows) refuse(QStringLiteral("it lists more than %1 windows").arg(MaxWindows));
  for (qsizetype i = 0; i < windowList.size(); ++i) {
    const QString where = QStringLiteral("window %1").arg(i + 1);
    if (!windowList[i].isObject()) refuse(QStringLiteral("%1 is not an object").arg(where));
    const QJsonObject w = windowList[i].toObject();
    checkKeys(w, {"window", "controls", "calculated", "columns"}, where, newer, parts.ignored);
    WindowPart part;
    part.window = windowName(w.value(QStringLiteral("window")), where);
    // Each window may appear at most once, as the registry opens one window per name.
    for (const WindowPart& other : parts.windows)
      if (other.window == part.window) refuse(QStringLiteral("it lists the window %1 twice").arg(part.window));
    part.controls = controls(w.value(QStringLiteral("controls")), where + QStringLiteral(" controls"));
    if (const QJsonValue calculated = w.value(QStringLiteral("calculated")); !calculated.isUndefined())
      part.calculated = controls(calculated, where + QStringLiteral(" calculated"));
    if (const QJsonValue chosen = w.value(QStringLiteral("columns")); !chosen.isUndefined())
      part.columns = columns(chosen, where + QStringLiteral(" columns"));
    parts.windows << part;
  }

  const QJsonValue history = root.value(QStringLiteral("history"));
  if (!history.isUndefined() && !history.isArray()) refuse(QStringLiteral("its history is not a list"));
  const QJsonArray entries = history.toArray();
  // The limit is the history's own capacity, so a restored history never exceeds it.
  if (entries.size() > Form::History::Capacity) refuse(QStringLiteral("its history has more than 100,000 entries"));
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString where = QStringLiteral("history entry %1").arg(i + 1);
    if (!entries[i].isObject()) refuse(QStringLiteral("%1 is not an object").arg(where));
    const QJsonObject e = entries[i].toObject();
    checkKeys(e, {"time", "window", "title", "inputs", "results", "controls"}, where, newer, parts.ignored);
    Form::HistoryEntry entry;
    // The time must parse as an ISO date; an unparsable one refuses the file.
    entry.time =
        QDateTime::fromString(text(e.value(QStringLiteral("time")), where + QStringLiteral(" time"), 64), Qt::ISODate);
    if (!entry.time.isValid()) refuse(QStringLiteral("%1 has no valid time").arg(where));
    entry.window = windowName(e.value(QStringLiteral("window")), where);
    entry.title = text(e.value(QStringLiteral("title")), where + QStringLiteral(" title"), 200);
    entry.inputs = text(e.value(QStringLiteral("inputs")), where + QStringLiteral(" inputs"), MaxTextLength);
    entry.results = text(e.value(QStringLiteral("results")), where + QStringLiteral(" results"), MaxTextLength);
    entry.controls = controls(e.value(QStringLiteral("controls")), where + QStringLiteral(" controls"));
    parts.history.push_back(std::move(entry));
  }
  return parts;
}

QString noteOf(const Parts& parts, const QString& name) {
  // An empty note tells check and apply that nothing was left out, as in any file of this or an
  // older minor version.
  if (parts.ignored.isEmpty()) return {};
  return QStringLiteral(
             "\u201C%1\u201D was written by a newer Kestrin ZIZO; what this version does not know was left "
             "out: %2.")
      .arg(name, parts.ignored.join(QStringLiteral(", ")));
}

QString refusal(const QString& name, const QString& reason) {
  return QStringLiteral("The session \u201C%1\u201D cannot be opened: %2. Nothing was changed.").arg(name, reason);
}

}  // namespace

QByteArray capture(QString* note) {
  QJsonObject root;
  root.insert(QStringLiteral("format"), FormatName);
  // This is written as "1.1" with the current constants.
  root.insert(QStringLiteral("version"), QStringLiteral("%1.%2").arg(FormatMajor).arg(FormatMinor));
  root.insert(QStringLiteral("program"), QString::fromLatin1(Zizo::Version));
  root.insert(QStringLiteral("saved"), Form::historyTime(QDateTime::currentDateTime()));
  // The digits are written as a number, or as the text "all", matching what read accepts.
  const int digits = Form::Display::instance().digits();
  if (digits == NumberText::AllDigits)
    root.insert(QStringLiteral("digits"), digitsName(digits));
  else
    root.insert(QStringLiteral("digits"), digits);
  root.insert(QStringLiteral("reference"), qText(Units::name(Form::Display::instance().reference())));

  QJsonArray windows;
  for (Form::FormWindow* w : WindowRegistry::openWindows()) {
    QJsonObject o;
    // The class name is the same name windowName checks against the registry when reading.
    o.insert(QStringLiteral("window"), QString::fromLatin1(w->metaObject()->className()));
    o.insert(QStringLiteral("controls"), controlsJson(w->controlValues()));
    if (w->calculatedControls()) o.insert(QStringLiteral("calculated"), controlsJson(*w->calculatedControls()));
    // The key is left out when the window has no table columns to choose, so reading keeps its
    // defaults.
    if (const Form::FormWindow::ColumnChoice choice = w->columnChoice(); !choice.isEmpty())
      o.insert(QStringLiteral("columns"), columnsJson(choice));
    windows.append(o);
  }
  root.insert(QStringLiteral("windows"), windows);

  // The history, newest first back to the oldest that keeps the file within
  // what the program reads back: a session it would refuse is never written.
  const qsizetype room = MaxFileSize - QJsonDocument(root).toJson(QJsonDocument::Compact).size() - 4096;
  const std::deque<Form::HistoryEntry>& entries = Form::History::instance().entries();
  std::deque<QJsonObject> kept;
  qsizetype size = 0;
  // The loop walks from newest to oldest and push_front restores oldest-first order. It stops at
  // the first entry that does not fit, so the kept entries are always an unbroken run of the
  // newest.
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    QJsonObject o{{QStringLiteral("time"), Form::historyTime(e->time)},
                  {QStringLiteral("window"), e->window},
                  {QStringLiteral("title"), e->title},
                  {QStringLiteral("inputs"), e->inputs},
                  {QStringLiteral("results"), e->results},
                  {QStringLiteral("controls"), controlsJson(e->controls)}};
    size += jsonSize(o);
    if (size > room) break;
    kept.push_front(std::move(o));
  }
  // The note is set only when the caller asked for one and some entries were dropped.
  if (note && kept.size() < entries.size())
    *note = QStringLiteral(
                "The session keeps the latest %1 of the history's %2 entries: with all of them it would be "
                "larger than 64 MiB.")
                .arg(kept.size())
                .arg(entries.size());
  QJsonArray history;
  for (QJsonObject& o : kept) history.append(std::move(o));
  root.insert(QStringLiteral("history"), history);
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

Outcome check(const QByteArray& bytes, const QString& name) {
  try {
    // The parsed parts are discarded; only whether they passed and the note remain.
    return {true, noteOf(read(bytes), name)};
  } catch (const Refusal& r) {
    return {false, refusal(name, r.reason)};
  }
}

Outcome apply(const QByteArray& bytes, const QString& name) {
  Parts parts;
  try {
    // The whole file is read and checked before anything is changed, so a refusal leaves windows,
    // settings and history as they were.
    parts = read(bytes);
  } catch (const Refusal& r) {
    return {false, refusal(name, r.reason)};
  }
  // The file is sound: its windows take the place of the open ones.
  for (Form::FormWindow* w : WindowRegistry::openWindows()) w->close();
  // The settings and the history are replaced before any window reopens.
  Form::Display::instance().setDigits(parts.digits);
  Form::Display::instance().setReference(parts.reference);
  Form::History::instance().replace(std::move(parts.history));
  const Form::History::Pause pause;  // the calculations made again are in the history already
  for (const WindowPart& part : parts.windows) {
    Form::FormWindow* w = WindowRegistry::open(part.window);
    if (!w) continue;
    if (part.calculated) {
      // The controls of the last calculation go in first and are calculated again, so the results
      // shown are those of that calculation.
      w->applyControlValues(*part.calculated);
      w->calculateAgain();
    }
    // Entries edited after the last calculation.
    if (!part.calculated || *part.calculated != part.controls) w->applyControlValues(part.controls);
    if (part.columns) w->applyColumnChoice(*part.columns);
  }
  return {true, noteOf(parts, name)};
}

Outcome open(const QString& path) {
  // Messages name only the file's name, not its folder.
  const QString name = QFileInfo(path).fileName();
  const QFileInfo info(path);
  // A folder, a FIFO or a device is no file to read: a FIFO would hang the program.
  if (!info.exists()) return {false, refusal(name, QStringLiteral("there is no such file"))};
  if (!info.isFile()) return {false, refusal(name, QStringLiteral("it is not a regular file"))};
  // The size from the file system refuses a large file without reading it.
  if (info.size() > MaxFileSize) return {false, refusal(name, QStringLiteral("it is larger than 64 MiB"))};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {false, refusal(name, file.errorString())};
  // At most one byte past the limit is read, so a file that grew after the size test is still
  // refused by read's own size check.
  const QByteArray bytes = file.read(MaxFileSize + 1);
  if (file.error() != QFileDevice::NoError) return {false, refusal(name, file.errorString())};
  return apply(bytes, name);
}

Outcome write(const QString& path, const QByteArray& bytes, const std::function<void()>& after) {
  AtomicFile file;
  constexpr qsizetype Piece = 64 * 1024;
  // The path is encoded with QFile::encodeName for the file system.
  bool ok = file.open(QFile::encodeName(path).toStdString());
  // ok turns false at the first failed write and stops the loop; commit runs only when every piece
  // succeeded. For example, 150,000 bytes go as 65,536, 65,536 and 18,928, and after runs three
  // times. Empty bytes skip the loop and go straight to commit.
  for (qsizetype at = 0; ok && at < bytes.size(); at += Piece) {
    ok = file.write(bytes.constData() + at, static_cast<std::size_t>(std::min(Piece, bytes.size() - at)));
    if (ok && after) after();
  }
  if (ok && file.commit()) return {true, {}};
  return {false, QStringLiteral("The session could not be written to \u201C%1\u201D: %2")
                     .arg(QFileInfo(path).fileName(), QString::fromStdString(file.error()))};
}

Outcome save(const QString& path, const std::function<void()>& after) {
  QString note;
  Outcome o = write(path, capture(&note), after);
  // The note on dropped history replaces the message only on success; a failure keeps the write
  // error.
  if (o.ok) o.message = note;
  return o;
}

QString autosavePath() {
  // The folder depends on the application and organization names App sets.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(folder).filePath(QStringLiteral("session.json"));
}

void keepAtQuit() {
  // The windows as they stand when Quit is chosen, before it closes them.
  static std::optional<QByteArray> atQuit;
  QObject::connect(&Form::Requests::instance(), &Form::Requests::quitting, qApp, [] { atQuit = capture(); });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
    // The setting is read at the end, so turning it off during the run stops the write.
    if (!Form::Requests::instance().keepSession()) return;
    // Without a quit request, capture runs now and sees the windows as they stand at this point.
    const QByteArray bytes = atQuit ? *atQuit : capture();
    // The data folder may not exist on a first run.
    QDir().mkpath(QFileInfo(autosavePath()).absolutePath());
    // A failed write is only logged, since the program is ending.
    if (const Outcome o = write(autosavePath(), bytes); !o.ok) qWarning("%s", qPrintable(o.message));
  });
}

void restoreAtStart() {
  if (!Form::Requests::instance().keepSession() || !QFileInfo::exists(autosavePath())) return;
  const Outcome o = open(autosavePath());
  // A box appears for a refusal or for a note on keys left out; a clean restore shows nothing.
  if (!o.message.isEmpty()) {
    auto* box = new QMessageBox(o.ok ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("Kestrin ZIZO"),
                                o.message);
    box->setObjectName(QStringLiteral("SessionMessage"));
    if (!o.ok) {
      // The session kept at the end of this run would replace it: the refused
      // file moves aside, whole, for the user to look at.
      const QString aside =
          QDir(QFileInfo(autosavePath()).absolutePath()).filePath(QStringLiteral("session.refused.json"));
      // QFile::rename does not replace an existing file, so an earlier refused copy is removed
      // first.
      QFile::remove(aside);
      box->setInformativeText(QFile::rename(autosavePath(), aside)
                                  ? QStringLiteral("The file was kept as it is, as %1").arg(aside)
                                  : QStringLiteral("The file was left as it is: %1").arg(autosavePath()));
    }
    // The box is not modal and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  }
}

void saveWithDialog(QWidget* over) {
  const QString path = Form::askSavePath(over, QStringLiteral("Save Session"), QStringLiteral("session.json"),
                                         QStringLiteral("Kestrin ZIZO session (*.json)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // The information box shows the note on history entries left out for the size.
  if (const Outcome o = save(path); !o.ok)
    QMessageBox::warning(over, QStringLiteral("Save Session"), o.message);
  else if (!o.message.isEmpty())
    QMessageBox::information(over, QStringLiteral("Save Session"), o.message);
}

void openWithDialog(QWidget* over) {
  const QString path = Form::askOpenPath(over, QStringLiteral("Open Session"), QString(),
                                         QStringLiteral("Kestrin ZIZO session (*.json);;All files (*)"));
  if (path.isEmpty()) return;
  const Outcome o = open(path);
  // The information box gets no parent because apply has closed the open windows, which may
  // include over.
  if (!o.ok)
    QMessageBox::warning(over, QStringLiteral("Open Session"), o.message);
  else if (!o.message.isEmpty())
    QMessageBox::information(nullptr, QStringLiteral("Open Session"), o.message);
}

}  // namespace Session
