/*
 * Writes one table in the chosen layout through three calls in order: begin once, row for each
 * row, end once, each appending to the caller's string. The constructor works out the keys, quoted
 * JSON keys, captions and text widths of the chosen columns once, so that each row only looks them
 * up. row counts every row and each unsolved one, and both the JSON separators and the closing
 * bracket depend on that count. The Plan is held by reference and must outlive the writer.
 */
#include "core/text/TableWriter.h"

#include <algorithm>
#include <cmath>

#include "core/text/NumberText.h"
#include "core/text/TableText.h"

namespace PropertyTable {

using TextLayout::Format;

TableWriter::TableWriter(const Plan& plan, std::vector<std::size_t> chosen, Format format, CsvStatus csvStatus)
    : plan_(plan),
      columns_(columns(plan.request.path)),
      chosen_(std::move(chosen)),
      format_(format),
      csvStatus_(csvStatus) {
  const Units::Choice& u = plan.request.units;
  for (std::size_t i : chosen_) {
    const Column& c = columns_[i];
    keys_.push_back(key(c, u));
    jsonKeys_.push_back(TextLayout::jsonQuoted(keys_.back()) + ":");
    captions_.push_back(captionWithUnit(c, u));
    // The caption's width plus two blanks, but never less than TextColumnWidth: "pressure (bar)"
    // has 14 characters and gets 26.
    widths_.push_back(std::max(TextLayout::TextColumnWidth, TextLayout::displayWidth(captions_.back()) + 2));
  }
}

void TableWriter::begin(std::string& out) const {
  switch (format_) {
    case Format::Text:
      out += heading(plan_) + "\n";
      // The last column is not padded, so a line ends without blanks.
      for (std::size_t i = 0; i < captions_.size(); ++i) TextLayout::padTo(out, captions_[i], last(i) ? 0 : widths_[i]);
      out += '\n';
      break;
    case Format::Csv:
      // Every key is followed by a comma; status then takes the slot after the last one, or that
      // comma is dropped.
      for (const std::string& k : keys_) out += k + ",";
      if (csvStatus_ == CsvStatus::Written)
        out += "status";
      else if (!keys_.empty())
        out.pop_back();  // the comma after the last name
      out += '\n';
      break;
    case Format::Json:
      out += "[\n";
      break;
  }
}

void TableWriter::row(const Row& row, std::string& out) {
  const bool solved = PropertyTable::solved(row, chosen_);
  if (!solved) ++unsolved_;
  ++rows_;
  switch (format_) {
    case Format::Text:
      for (std::size_t k = 0; k < chosen_.size(); ++k)
        TextLayout::padTo(out, textCell(chosen_[k], row), last(k) ? 0 : widths_[k]);
      out += '\n';
      break;
    case Format::Csv:
      for (std::size_t i : chosen_) out += fileText(columns_[i], row.cells[i]) + ",";
      if (csvStatus_ == CsvStatus::Written)
        out += solved ? "ok" : "no_solution";
      else if (!chosen_.empty())
        out.pop_back();  // the comma after the last cell
      out += '\n';
      break;
    case Format::Json:
      // rows_ already counts this row, so the comma goes before each object but the first.
      if (rows_ > 1) out += ",\n";
      out += '{';
      // Each cell ends in a comma because status always closes the object.
      for (std::size_t k = 0; k < chosen_.size(); ++k) out += jsonKeys_[k] + jsonCell(chosen_[k], row) + ",";
      out += solved ? "\"status\":\"ok\"}" : "\"status\":\"no_solution\"}";
      break;
  }
}

void TableWriter::end(std::string& out) const {
  // With no rows the output is "[\n]\n".
  if (format_ == Format::Json) out += rows_ > 0 ? "\n]\n" : "]\n";
}

std::string TableWriter::textCell(std::size_t i, const Row& row) const {
  const Cell& cell = row.cells[i];
  switch (cell.kind) {
    case CellKind::NoSolution:
      return std::string(TextLayout::NoSolutionText);
    case CellKind::Flag:
      // People read yes or no where files read true or false; a cell without a value stays blank,
      // as it does in files.
      return cell.number == 1.0 ? "yes" : "no";
    default:
      return fileText(columns_[i], cell);
  }
}

std::string TableWriter::jsonCell(std::size_t i, const Row& row) const {
  const Cell& cell = row.cells[i];
  switch (cell.kind) {
    case CellKind::Number:
      // JSON holds no infinities or not-a-numbers.
      return std::isfinite(cell.number) ? NumberText::format(cell.number) : "null";
    case CellKind::Word:
      return TextLayout::jsonQuoted(word(columns_[i].quantity, cell.number));
    case CellKind::Flag:
      return cell.number == 1.0 ? "true" : "false";
    case CellKind::None:
    case CellKind::NoSolution:
      break;
  }
  return "null";
}

}  // namespace PropertyTable
