// The isochore: pressure, r and theta along a line of constant molar volume,
// for temperatures tmin, tmin + step, ... up to tmax, and the text file that
// holds it. One writer serves the desktop program and the command line, so the
// two give the same bytes for the same inputs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/io/AtomicFile.h"
#include "core/eos/Globals.h"

namespace IsochoreExport {

// The file's five header lines, each written with a "\n" terminator.
inline constexpr std::array<std::string_view, 5> HeaderLines = {
    "Properties of steam in the critical region",
    "reference: Levelt-Sengers et al. (1983)",
    "",
    "Temperature, Pressure, r, theta",
    "(Celsius), (MPa), (distance), (angle)",
};

// The file name for molar volume V: the shortest text of V, then ".txt".
std::string fileName(double V);

// One data line without its terminator: T in Celsius, P in MPa, r, theta (as
// every front end shows it, for molar volume V), separated by ", ".
std::string dataLine(double kelvin, double V, const Globals::PropertyArray& properties);

// The five header lines, each with its "\n" terminator.
std::string header();

// Visits the rows of the range in order (IsochoreRows: row i at
// tmin + i * step, up to tmax): visit(T in K, properties at (T, V)). Stops
// early, returning false, when visit returns false; returns true when the
// rows ran to their end. Visits nothing for a range that IsochoreRows::check
// refuses; the caller checks the number of rows against its limit first.
bool forEachRow(double tmin, double tmax, double step, double V,
                const std::function<bool(double kelvin, const Globals::PropertyArray&)>& visit);

struct WriteResult {
  bool ok = false;         // the file now holds the whole table
  bool cancelled = false;  // progress asked to stop; the earlier file is untouched
  std::string error;       // the system's reason when neither ok nor cancelled
};

// Writes the export file at path: header, then one line per row, as an
// AtomicFile: an earlier file of that name survives any failure, cancellation
// or signal, a path that is not a regular file (or a link to one) is refused,
// a symbolic link's target is replaced and keeps its permission bits.
// progress(rowsWritten) is called now and then; returning false cancels.
// A range that IsochoreRows::check refuses writes nothing: the result then
// says why, and an earlier file stays as it was.
WriteResult write(const std::string& path, double tmin, double tmax, double step, double V,
                  const std::function<bool(std::size_t rowsWritten)>& progress = {},
                  AtomicFile::Temporary temporary = AtomicFile::Temporary::Unnamed);

}  // namespace IsochoreExport
