// The working record of the run: every calculation of every window (and each
// table made) as an entry of the time, the window, its inputs with their
// units and the results it showed, with the state of the window's controls
// from which the calculation can be made again. The windows record through
// their base (FormWindow); the History window shows the entries.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <utility>

namespace Form {

// A control's objectName and its value: an entry's text, a chooser's item,
// "1" or "0" for a radio button or a check box.
using ControlValues = QList<std::pair<QString, QString>>;

struct HistoryEntry {
  QDateTime time;
  QString window;  // the class of the window ("PressureWindow")
  QString title;   // its title as the user sees it ("Pressure")
  QString inputs;  // "Molar Volume 55 cm³/mol; Temperature 650 Kelvin"
  QString results;
  ControlValues controls;
};

class History : public QObject {
  Q_OBJECT

 public:
  // The most entries kept: beyond it the oldest entry goes.
  static constexpr qsizetype Capacity = 100000;

  static History& instance();

  const std::deque<HistoryEntry>& entries() const { return entries_; }
  qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
  // True once an entry has been dropped for the capacity.
  bool dropped() const { return dropped_; }

  // Appends an entry unless recording is paused (see Pause).
  void append(HistoryEntry entry);
  void clear();
  // The whole record in place of the present one (a session opened).
  void replace(std::deque<HistoryEntry> entries);

  // While one lives, calculations are not recorded: a calculation made again
  // from the history or a session is already in it.
  class Pause {
   public:
    Pause() { ++instance().paused_; }
    ~Pause() { --instance().paused_; }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
  };
  bool paused() const { return paused_ > 0; }

 signals:
  // Entries appended at the end (count of them); the first `droppedFront`
  // entries were removed before.
  void appended(qsizetype droppedFront);
  void reset();
  // The capacity was reached for the first time in this run: said once.
  void capacityReached();

 private:
  History() = default;
  std::deque<HistoryEntry> entries_;
  bool dropped_ = false;
  bool said_ = false;
  int paused_ = 0;
};

// The entries as text for a spreadsheet: a header line "time<TAB>window<TAB>
// inputs<TAB>results", then one line per entry (tabs and line breaks inside a
// field become spaces).
QString historyTabText(const std::deque<HistoryEntry>& entries, const QList<qsizetype>& rows);
// The same as CSV (RFC 4180: fields with a comma, a quote or a line break
// quoted, quotes doubled), lines ended by CRLF.
QString historyCsv(const std::deque<HistoryEntry>& entries, const QList<qsizetype>& rows);
// The time of an entry as written in copies, files and sessions (ISO 8601, local, seconds).
QString historyTime(const QDateTime& time);

}  // namespace Form
