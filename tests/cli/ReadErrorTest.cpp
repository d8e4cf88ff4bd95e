// A batch whose reading fails part-way (a disk's read error): the command
// line's entry point, given a stream that the system stops serving after some
// lines, writes the rows before the failure, closes JSON's array, names the
// system's reason and ends with status 2.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Cli.h"

namespace {

// Serves text, then fails as a file buffer does when read(2) fails: it
// throws std::ios_base::failure carrying the system's error.
class FailingAfter : public std::streambuf {
 public:
  FailingAfter(std::string text, int error) : text_(std::move(text)), error_(error) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    throw std::ios_base::failure("read error", std::error_code(error_, std::system_category()));
  }

 private:
  std::string text_;
  int error_;
};

struct Outcome {
  int status;
  std::string out, err;
};

Outcome runOn(const std::vector<const char*>& args, const std::string& served, int error) {
  FailingAfter buffer(served, error);
  std::istream in(&buffer);
  std::ostringstream out, err;
  std::vector<const char*> argv = {"zizo"};
  argv.insert(argv.end(), args.begin(), args.end());
  const int status = ZizoCli::runCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
  return {status, out.str(), err.str()};
}

TEST(BatchReadError, RowsBeforeItAreWrittenAndJsonIsClosed) {
  const Outcome points =
      runOn({"pressure", "--input", "-", "--format", "json"}, "volume,temperature\n55,650\n56,650\n57,650\n", EIO);
  EXPECT_EQ(points.status, 2);
  const nlohmann::json rows = nlohmann::json::parse(points.out);  // throws when the array is not closed
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].at("volume_cm3_mol"), 57);
  EXPECT_NE(points.err.find("cannot read standard input after line 4: Input/output error"), std::string::npos)
      << points.err;
  EXPECT_NE(points.err.find("the 3 rows before it were written"), std::string::npos) << points.err;

  // A table command: the rows of the isochore read before the failure.
  const Outcome table =
      runOn({"isochore", "--input", "-", "--format", "json"}, "volume,tmin,tmax,step\n55,643,645,1\n", ENXIO);
  EXPECT_EQ(table.status, 2);
  EXPECT_EQ(nlohmann::json::parse(table.out).size(), 3u);
  EXPECT_NE(table.err.find(std::string(": ") + std::strerror(ENXIO)), std::string::npos) << table.err;

  // A failure at the header: nothing written.
  const Outcome header = runOn({"pressure", "--input", "-", "--format", "json"}, "volume,temp", EIO);
  EXPECT_EQ(header.status, 2);
  EXPECT_EQ(header.out, "");
  EXPECT_NE(header.err.find("cannot read standard input: Input/output error"), std::string::npos) << header.err;
}

}  // namespace
