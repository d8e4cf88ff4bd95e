// A batch streams: its peak memory does not grow with its length. The
// command line's entry point reads a batch of 5,000,000 rows from a stream
// that makes them up as it goes and writes to one that discards them; the
// process's peak resident memory (VmHWM of /proc/self/status) after it may
// exceed the peak after a batch of 1,000 rows by no more than a fixed bound.
// (Not run in the sanitizer build, whose own bookkeeping is what it measures.)
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/Cli.h"

namespace {

// "temperature" and then `rows` lines of 700 K: above the critical
// temperature, so saturation has nothing to compute and the test measures
// the reading and writing of the batch, not the equation.
class MadeUpBatch : public std::streambuf {
 public:
  explicit MadeUpBatch(std::size_t rows) : left_(rows) { fill("temperature\n"); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (left_ == 0) return traits_type::eof();
    std::string chunk;
    for (int i = 0; i < 4096 && left_ > 0; ++i, --left_) chunk += "700\n";
    fill(chunk);
    return traits_type::to_int_type(*gptr());
  }

 private:
  void fill(const std::string& text) {
    buffer_ = text;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
  }
  std::size_t left_;
  std::string buffer_;
};

class Discard : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
};

std::size_t peakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}

int runBatch(std::size_t rows, std::size_t& bytesOut, std::string& errors) {
  MadeUpBatch batch(rows);
  std::istream in(&batch);
  Discard sink;
  std::ostream out(&sink);
  std::ostringstream err;
  const char* argv[] = {"zizo", "saturation", "--input", "-", "--format", "csv", "--jobs", "2"};
  const int status = ZizoCli::runCommandLine(8, argv, in, out, err);
  bytesOut = sink.bytes;
  errors = err.str();
  return status;
}

TEST(StreamingBatch, PeakMemoryDoesNotGrowWithTheNumberOfRows) {
  constexpr std::size_t BoundKilobytes = 16 * 1024;
  std::size_t bytes = 0;
  std::string errors;
  EXPECT_EQ(runBatch(1000, bytes, errors), 1);  // every row: no coexistence at 700 K
  EXPECT_NE(errors.find("1000 of 1000 rows have no solution"), std::string::npos) << errors;
  const std::size_t small = peakKilobytes();
  ASSERT_GT(small, 0u);

  EXPECT_EQ(runBatch(5'000'000, bytes, errors), 1);
  EXPECT_NE(errors.find("5000000 of 5000000 rows have no solution"), std::string::npos) << errors;
  EXPECT_GT(bytes, 5'000'000u * 40);  // every row was written
  const std::size_t large = peakKilobytes();
  std::printf("peak resident memory: %zu kB after 1,000 rows, %zu kB after 5,000,000 rows\n", small, large);
  EXPECT_LT(large - small, BoundKilobytes)
      << "peak after 1,000 rows " << small << " kB, after 5,000,000 rows " << large << " kB";
}

}  // namespace
