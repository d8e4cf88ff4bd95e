// How the command line writes its results: aligned text with units for a
// person, CSV with a header row, or JSON. Numbers are written by
// NumberText::format, the program's one number-to-text conversion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "core/text/TextLayout.h"

namespace ZizoCli {

using TextLayout::displayWidth;
using TextLayout::Format;
using TextLayout::jsonQuoted;
using TextLayout::NoSolutionText;
using TextLayout::padTo;
using TextLayout::parseFormat;
using TextLayout::TextColumnWidth;

// Writes the output of one command. Every group (the output of one set of
// inputs) starts with separator(), which the caller leaves out before the
// first group that writes anything; so groups can be formatted on several
// threads and joined in order.
class Formatter {
 public:
  // many: more than one record may follow (a batch, or a table): JSON then
  // writes an array, and text separates groups by a blank line.
  Formatter(const Command& command, Format format, bool many);

  std::string begin() const;  // the CSV header, the opening of a JSON array
  std::string end() const;    // the close of a JSON array
  std::string_view separator() const { return separator_; }

  // Starts a group for the set of inputs in.
  void group(const double* in, std::string& out) const;
  // One output row of the current group, for the set of inputs in.
  void row(const Row& row, const double* in, std::string& out) const;

  // "no_solution" when some cell is a failed search, otherwise "ok".
  static std::string_view status(const Row& row);

 private:
  void textRecord(const Row& row, const double* in, std::string& out) const;
  void textTableRow(const Row& row, std::string& out) const;
  void csvRow(const Row& row, std::string& out) const;
  void jsonRow(const Row& row, std::string& out) const;

  const Command& command_;
  Format format_;
  bool many_;
  std::string_view separator_;
  std::size_t labelWidth_ = 0;
  std::vector<std::string> jsonKeys_;  // quoted
};

}  // namespace ZizoCli
