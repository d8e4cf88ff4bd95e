/*
 * Writes the isochore table. header gives the fixed lines, and forEachRow evaluates the equation
 * at each temperature of IsochoreRows' grid. dataLine turns one result into a comma-separated
 * line, and write gathers the lines into an AtomicFile. write checks the range before opening the
 * file, so a refused range never touches an earlier file.
 */
#include "core/text/IsochoreExport.h"

#include <algorithm>
#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/properties/IsochoreRows.h"
#include "core/properties/Shown.h"
#include "core/text/NumberText.h"

namespace IsochoreExport {

std::string fileName(double V) { return NumberText::format(V) + ".txt"; }

std::string dataLine(double kelvin, double V, const Globals::PropertyArray& properties) {
  const Globals::Evaluation e(properties);
  std::string line = NumberText::format(kelvin - Globals::Constants::KelvinAtZeroCelsius);
  // Pressure, r and theta follow the Celsius temperature in the order of the header's column line.
  for (double value : {e.value, e.r, Shown::theta(e, V)}) {
    line += ", ";
    line += NumberText::format(value);
  }
  return line;
}

std::string header() {
  std::string text;
  for (std::string_view line : HeaderLines) {
    text += line;
    text += '\n';
  }
  return text;
}

bool forEachRow(double tmin, double tmax, double step, double V,
                const std::function<bool(double, const Globals::PropertyArray&)>& visit) {
  const std::uint64_t rows = IsochoreRows::count(tmin, tmax, step);
  for (std::uint64_t i = 0; i < rows; ++i) {
    const double T = IsochoreRows::temperature(tmin, step, i);
    if (!visit(T, Globals::Levelt_Sengers(0, T, V))) return false;
  }
  return true;
}

WriteResult write(const std::string& path, double tmin, double tmax, double step, double V,
                  const std::function<bool(std::size_t)>& progress, AtomicFile::Temporary temporary) {
  WriteResult result;
  if (!IsochoreRows::check(tmin, tmax, step).accepted()) {
    result.error = "the temperature range is refused";
    return result;
  }
  AtomicFile file;
  if (!file.open(path, temporary)) {
    result.error = file.error();
    return result;
  }
  bool failed = false;
  std::string buffer = header();
  std::size_t rows = 0;
  const bool complete = forEachRow(tmin, tmax, step, V, [&](double kelvin, const Globals::PropertyArray& a) {
    buffer += dataLine(kelvin, V, a);
    buffer += '\n';
    ++rows;
    // The text goes to the file in chunks of about 64 KiB rather than all at the end, which bounds
    // the memory a long range needs.
    if (buffer.size() >= (1u << 16)) {
      if (!file.write(buffer)) {
        failed = true;
        return false;
      }
      buffer.clear();
    }
    // Progress is asked every 64 rows (64, 128, 192, ...); a false answer stops the rows without
    // an error.
    if (progress && rows % 64 == 0 && !progress(rows)) return false;
    return true;
  });
  // A failed write also makes forEachRow return false, so failed is tested first; that way it is
  // reported as an error, not as a cancellation.
  if (!failed && !complete) {
    result.cancelled = true;  // the file goes with `file`
    return result;
  }
  if (failed || !file.write(buffer) || !file.commit()) {
    result.error = file.error();
    return result;
  }
  // The final count is reported after the commit, and its answer is ignored.
  if (progress) progress(rows);
  result.ok = true;
  return result;
}

}  // namespace IsochoreExport
