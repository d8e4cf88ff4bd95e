// A session: the open calculation windows with their entries and choices
// (and the controls of their last calculation), the digits and the zero of
// U, H, S, A and mu, and the history, in one JSON file (docs/session-format.md).
// File > Save Session… and Open Session… write and read one; the program keeps
// one in the user's data folder when it ends and opens it at its next start.
//
// A file is read whole and checked before anything changes: a file that is
// not a session, truncated, of another format version, larger than 64 MiB or
// with values of the wrong type, out of range or naming what the program does
// not have is refused with the reason, and the open windows stay as they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace Session {

// The format written, and the major version read ("1.x"). 1.1 added the
// columns of a window's table; a 1.0 file opens with the default columns.
inline constexpr int FormatMajor = 1;
inline constexpr int FormatMinor = 1;
// Larger files are refused unread.
inline constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;

// The session of the program as it stands, as the file's bytes. The history
// goes back as far as keeps the file within MaxFileSize; note, when given,
// says how many entries were left out (empty when none).
QByteArray capture(QString* note = nullptr);

// Whether a session was opened or saved, or why not.
struct Outcome {
  bool ok = false;
  QString message;  // the refusal, or a note on what was left out (empty when none)
};

// Reads and checks the file at path; when it is sound, replaces the open
// windows, the settings and the history by the session's. A refused file
// changes nothing.
Outcome open(const QString& path);
// The same from bytes already read (named name in messages).
Outcome apply(const QByteArray& bytes, const QString& name);
// Checks bytes as a session without applying them.
Outcome check(const QByteArray& bytes, const QString& name);

// Writes the session to path, whole or not at all; the message notes
// entries of the history left out for the size. after, when given, runs
// after each piece of the file is written (a test ends the process there).
Outcome save(const QString& path, const std::function<void()>& after = {});
Outcome write(const QString& path, const QByteArray& bytes, const std::function<void()>& after = {});

// The session kept between runs: in the user's data folder.
QString autosavePath();

// Keeps the session in autosavePath() when the program ends (unless the View
// setting says otherwise): the windows open when File > Quit is chosen, or
// none when the program ends with its last window closed; the history either
// way.
void keepAtQuit();
// Opens the kept session at start; a file that is refused is said in a
// message and left in place. Nothing when there is none or when the View
// setting says not to keep sessions.
void restoreAtStart();

// The menus' Save Session… and Open Session…, with their dialogs and messages.
void saveWithDialog(QWidget* over);
void openWithDialog(QWidget* over);

}  // namespace Session
