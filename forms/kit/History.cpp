/*
 * Keeps one record of the run's calculations with a bounded deque: append drops the oldest entries
 * past Capacity and passes that count in appended, emitting capacityReached only the first time.
 * Clear and replace swap the whole record and emit reset. The chosen rows become tab-separated or
 * CSV text under a header line.
 */
#include "forms/kit/History.h"

namespace Form {

History& History::instance() {
  static History history;
  return history;
}

void History::append(HistoryEntry entry) {
  // While paused, nothing is stored and no signal is sent.
  if (paused()) return;
  qsizetype dropped = 0;
  // At exactly Capacity entries this drops one, so the size stays at 100000 after the push.
  while (size() >= Capacity) {
    entries_.pop_front();
    ++dropped;
  }
  entries_.push_back(std::move(entry));
  // dropped_ stays true until clear or replace.
  if (dropped > 0) dropped_ = true;
  emit appended(dropped);
  if (dropped > 0 && !said_) {
    said_ = true;
    emit capacityReached();
  }
}

void History::clear() {
  entries_.clear();
  dropped_ = false;
  emit reset();
}

void History::replace(std::deque<HistoryEntry> entries) {
  while (static_cast<qsizetype>(entries.size()) > Capacity) entries.pop_front();
  entries_ = std::move(entries);
  dropped_ = false;
  emit reset();
}

QString historyTime(const QDateTime& time) { return time.toString(Qt::ISODate); }

namespace {

QString flat(QString text) {
  for (QChar& c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  return text;
}

QString csvField(const QString& text) {
  // Quotes only when needed; a"b,c becomes "a""b,c".
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

template <class Field>
QString joined(const std::deque<HistoryEntry>& entries, const QList<qsizetype>& rows, QChar separator,
               const QString& end, Field field) {
  QString text = field(QStringLiteral("time")) + separator + field(QStringLiteral("window")) + separator +
                 field(QStringLiteral("inputs")) + separator + field(QStringLiteral("results")) + end;
  for (qsizetype row : rows) {
    // Rows outside the entries are skipped; no rows yields just the header.
    if (row < 0 || row >= static_cast<qsizetype>(entries.size())) continue;
    const HistoryEntry& e = entries[static_cast<std::size_t>(row)];
    text += field(historyTime(e.time)) + separator + field(e.title) + separator + field(e.inputs) + separator +
            field(e.results) + end;
  }
  return text;
}

}  // namespace

QString historyTabText(const std::deque<HistoryEntry>& entries, const QList<qsizetype>& rows) {
  return joined(entries, rows, QLatin1Char('\t'), QStringLiteral("\n"), flat);
}

QString historyCsv(const std::deque<HistoryEntry>& entries, const QList<qsizetype>& rows) {
  return joined(entries, rows, QLatin1Char(','), QStringLiteral("\r\n"), csvField);
}

}  // namespace Form
