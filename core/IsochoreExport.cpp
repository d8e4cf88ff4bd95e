/*
 * Writes an isochore as text: header lines, then one comma-separated line per temperature with the
 * Celsius value and the first three entries of Levelt_Sengers at fixed V. write fills a hidden
 * temporary beside the target, flushing at 64 KiB and offering progress every 64 rows. It moves
 * the temporary onto the path only after a full write, fsync and close. Any error or cancellation
 * unlinks the temporary instead.
 */
#include "core/IsochoreExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/Constants.h"
#include "core/IsochoreRows.h"
#include "core/NumberText.h"

namespace IsochoreExport {

std::string fileName(double V) { return NumberText::format(V) + ".txt"; }

std::string dataLine(double kelvin, const Globals::PropertyArray& properties) {
  std::string line = NumberText::format(kelvin - Globals::Constants::KelvinAtZeroCelsius);
  for (int i = 0; i < 3; ++i) {
    line += ", ";
    line += NumberText::format(properties[static_cast<std::size_t>(i)]);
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
  // IsochoreRows decides both the count and each temperature. A visitor returning false stops the
  // walk, and false is returned.
  const std::uint64_t rows = IsochoreRows::count(tmin, tmax, step);
  for (std::uint64_t i = 0; i < rows; ++i) {
    const double T = IsochoreRows::temperature(tmin, step, i);
    if (!visit(T, Globals::Levelt_Sengers(0, T, V))) return false;
  }
  return true;
}

namespace {

std::string systemReason(int error) { return std::strerror(error); }

// write may take fewer bytes than asked, so the loop resumes from where it stopped. EINTR is
// retried, and any other errno is kept in error.
bool writeAll(int fd, const std::string& text, int& error) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

WriteResult write(const std::string& path, double tmin, double tmax, double step, double V,
                  const std::function<bool(std::size_t)>& progress) {
  WriteResult result;
  // The range is checked before any file is created, so a refusal leaves nothing behind.
  if (!IsochoreRows::check(tmin, tmax, step).accepted()) {
    result.error = "the temperature range is refused";
    return result;
  }
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // For example, "out/300.txt" gives "out/.300.txt.XXXXXX". mkstemp replaces the X's, and keeping
  // the same folder lets rename replace the target in place.
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = (folder / hidden).string();

  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    result.error = systemReason(errno);
    return result;
  }
  int error = 0;
  bool failed = false;
  const auto abandon = [&] {
    ::close(fd);
    ::unlink(temporary.c_str());
  };

  std::string buffer = header();
  std::size_t rows = 0;
  // The visitor returns false either on a write error, which sets failed, or when progress
  // declines. failed tells the two apart below.
  const bool complete = forEachRow(tmin, tmax, step, V, [&](double kelvin, const Globals::PropertyArray& a) {
    buffer += dataLine(kelvin, a);
    buffer += '\n';
    ++rows;
    if (buffer.size() >= (1u << 16)) {
      if (!writeAll(fd, buffer, error)) {
        failed = true;
        return false;
      }
      buffer.clear();
    }
    if (progress && rows % 64 == 0 && !progress(rows)) return false;
    return true;
  });
  // The rest of the buffer is written only for a complete walk. A cancelled walk discards it.
  if (failed || (complete && !writeAll(fd, buffer, error))) {
    abandon();
    result.error = systemReason(error);
    return result;
  }
  if (!complete) {
    abandon();
    result.cancelled = true;
    return result;
  }
  // A new file gets the usual permissions (mkstemp makes it private).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // The data is synced before the rename makes it visible under the target name.
  if (::fsync(fd) != 0) {
    error = errno;
    abandon();
    result.error = systemReason(error);
    return result;
  }
  // After close, the descriptor is gone, so only unlink remains rather than abandon.
  if (::close(fd) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    result.error = systemReason(error);
    return result;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    result.error = systemReason(error);
    return result;
  }
  // The final count is reported, and its return value no longer matters.
  if (progress) progress(rows);
  result.ok = true;
  return result;
}

}  // namespace IsochoreExport
