/*
 * Turns the rows of one command into text, CSV or JSON strings. The constructor fixes the
 * separator, the caption width and the quoted JSON keys once. begin and end frame the whole
 * output, and for each set of inputs the caller calls group and then row for each of its rows, all
 * appending to a string the caller owns. Separators come at the start of a group or record, so the
 * caller drops the first one and can join the groups in order.
 */
#include "cli/Output.h"

#include <algorithm>
#include <cmath>

#include "core/text/NumberText.h"

namespace ZizoCli {

Formatter::Formatter(const Command& command, Format format, bool many)
    : command_(command), format_(format), many_(many) {
  // Only a JSON array needs a comma between records, and only text needs an extra line break
  // between groups; CSV and a single output keep an empty separator.
  if (format_ == Format::Json && many_) separator_ = ",\n";
  // Each text line already ends in a newline, so this extra one leaves a blank line between
  // groups.
  if (format_ == Format::Text && many_) separator_ = "\n";
  for (const Column& c : command_.columns) labelWidth_ = std::max(labelWidth_, displayWidth(c.label));
  // Two spaces follow the longest caption; for example, captions of width 8 and 14 give a label
  // width of 16.
  labelWidth_ += 2;
  // The keys are quoted once here, so each JSON row only appends them.
  for (const Column& c : command_.columns) jsonKeys_.push_back(jsonQuoted(c.key));
}

std::string Formatter::begin() const {
  switch (format_) {
    case Format::Csv:
      return csvHeader(command_) + "\n";
    case Format::Json:
      // A single JSON result is a bare object with no brackets.
      return many_ ? "[\n" : "";
    case Format::Text:
      break;
  }
  return {};
}

std::string Formatter::end() const { return format_ == Format::Json && many_ ? "\n]\n" : ""; }

std::string_view Formatter::status(const Row& row) {
  for (std::size_t i = 0; i < row.size; ++i)
    if (row.cells[i].kind == CellKind::NoSolution) return "no_solution";
  return "ok";
}

void Formatter::group(const double* in, std::string& out) const {
  if (format_ == Format::Text && command_.table) {
    // A table: its heading, then the captions of every column but the first,
    // which the heading names.
    out += separator_;
    // A table command in text format must supply textHeading, because it is called without a
    // check.
    out += command_.textHeading(in);
    out += '\n';
    for (std::size_t i = 1; i < command_.columns.size(); ++i)
      padTo(out, command_.columns[i].label, i + 1 < command_.columns.size() ? TextColumnWidth : 0);
    out += '\n';
  }
}

void Formatter::row(const Row& row, const double* in, std::string& out) const {
  switch (format_) {
    case Format::Text:
      if (command_.table) {
        textTableRow(row, out);
      } else {
        // Text table rows add no separator of their own; group has already written it once for the
        // whole table.
        out += separator_;
        textRecord(row, in, out);
      }
      break;
    case Format::Csv:
      csvRow(row, out);
      break;
    case Format::Json:
      out += separator_;
      jsonRow(row, out);
      break;
  }
}

void Formatter::textRecord(const Row& row, const double* in, std::string& out) const {
  for (std::size_t i = 0; i < command_.columns.size(); ++i) {
    const Column& column = command_.columns[i];
    const Cell& cell = row.cells[i];
    // An empty cell drops its whole line, caption included; a failed search still shows its
    // caption with NoSolutionText.
    if (cell.kind == CellKind::None) continue;
    padTo(out, column.label, labelWidth_);
    switch (cell.kind) {
      case CellKind::Number: {
        out += NumberText::format(cell.number);
        // A unit chosen from the inputs takes the place of the column's fixed unit.
        const std::string_view unit = column.unitOf ? column.unitOf(in) : std::string_view(column.unit);
        if (!unit.empty()) {
          out += ' ';
          out += unit;
        }
        break;
      }
      case CellKind::Word:
        out += column.word(cell);
        break;
      case CellKind::NoSolution:
        out += NoSolutionText;
        break;
      case CellKind::Flag:
        out += cell.number == 1.0 ? "yes" : "no";
        break;
      case CellKind::None:
        break;
    }
    out += '\n';
  }
}

void Formatter::textTableRow(const Row& row, std::string& out) const {
  // The first column is skipped because the group's heading already names it.
  for (std::size_t i = 1; i < command_.columns.size(); ++i) {
    const Cell& cell = row.cells[i];
    std::string text = cell.kind == CellKind::Number       ? NumberText::format(cell.number)
                       : cell.kind == CellKind::Word       ? std::string(command_.columns[i].word(cell))
                       : cell.kind == CellKind::NoSolution ? std::string(NoSolutionText)
                       : cell.kind == CellKind::Flag       ? std::string(cell.number == 1.0 ? "yes" : "no")
                                                           : std::string();
    padTo(out, text, i + 1 < command_.columns.size() ? TextColumnWidth : 0);
  }
  out += '\n';
}

void Formatter::csvRow(const Row& row, std::string& out) const {
  for (std::size_t i = 0; i < command_.columns.size(); ++i) {
    const Cell& cell = row.cells[i];
    // A failed or empty cell leaves the field blank, and the status column at the end tells the
    // two outcomes apart.
    if (cell.kind == CellKind::Number) out += NumberText::format(cell.number);
    if (cell.kind == CellKind::Word) out += command_.columns[i].word(cell);
    if (cell.kind == CellKind::Flag) out += cell.number == 1.0 ? "true" : "false";
    out += ',';
  }
  out += status(row);
  out += '\n';
}

void Formatter::jsonRow(const Row& row, std::string& out) const {
  out += '{';
  for (std::size_t i = 0; i < command_.columns.size(); ++i) {
    const Cell& cell = row.cells[i];
    out += jsonKeys_[i];
    out += ':';
    // A number that is not finite is written as null, because JSON cannot hold nan or inf.
    if (cell.kind == CellKind::Number && std::isfinite(cell.number)) {
      out += NumberText::format(cell.number);
    } else if (cell.kind == CellKind::Word) {
      out += jsonQuoted(command_.columns[i].word(cell));
    } else if (cell.kind == CellKind::Flag) {
      out += cell.number == 1.0 ? "true" : "false";
    } else {
      out += "null";  // a failed search, nothing to show, or a value JSON cannot hold (nan, inf)
    }
    out += ',';
  }
  out += "\"status\":\"";
  out += status(row);
  out += "\"}";
  // Inside an array, the next separator or end() supplies the line break; a single object ends its
  // own line.
  if (!many_) out += '\n';
}

}  // namespace ZizoCli
