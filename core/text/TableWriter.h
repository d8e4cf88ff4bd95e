// One writer of property tables for every front end: aligned text for a
// person (the table's heading, then a caption line), CSV with a header row
// and, unless it is left out, a status column, or a JSON array of objects. It
// appends to a string that the caller hands on (to a stream, a file) whenever
// it likes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/properties/Table.h"
#include "core/text/TextLayout.h"

namespace PropertyTable {

class TableWriter {
 public:
  // Whether each CSV row ends in its status, "ok" or "no_solution", under a
  // "status" column.
  enum class CsvStatus : unsigned char { Written, Omitted };

  // chosen: the indices into columns(plan.request.path) to write, in order.
  TableWriter(const Plan& plan, std::vector<std::size_t> chosen, TextLayout::Format format,
              CsvStatus csvStatus = CsvStatus::Written);

  void begin(std::string& out) const;
  // Appends one row. A row is unsolved when one of its chosen cells has no solution.
  void row(const Row& row, std::string& out);
  void end(std::string& out) const;

  std::uint64_t rows() const { return rows_; }
  std::uint64_t unsolved() const { return unsolved_; }

 private:
  bool last(std::size_t k) const { return k + 1 == chosen_.size(); }
  std::string textCell(std::size_t i, const Row& row) const;
  std::string jsonCell(std::size_t i, const Row& row) const;

  const Plan& plan_;
  const std::vector<Column>& columns_;
  std::vector<std::size_t> chosen_;
  TextLayout::Format format_;
  CsvStatus csvStatus_;
  std::vector<std::string> keys_;
  std::vector<std::string> jsonKeys_;  // quoted once, with the colon
  std::vector<std::string> captions_;
  std::vector<std::size_t> widths_;
  std::uint64_t rows_ = 0;
  std::uint64_t unsolved_ = 0;
};

}  // namespace PropertyTable
