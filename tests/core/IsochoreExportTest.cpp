// The isochore's temperature sequence and its export file.
#include "core/text/IsochoreExport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "core/text/NumberText.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ExportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zizo-isochore-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  }
  fs::path folder;
};

TEST(IsochoreFile, NameAndLines) {
  EXPECT_EQ(IsochoreExport::fileName(100), "100.txt");
  EXPECT_EQ(IsochoreExport::fileName(55.81322147110397), "55.81322147110397.txt");
  EXPECT_EQ(IsochoreExport::header(),
            "Properties of steam in the critical region\n"
            "reference: Levelt-Sengers et al. (1983)\n"
            "\n"
            "Temperature, Pressure, r, theta\n"
            "(Celsius), (MPa), (distance), (angle)\n");
  EXPECT_EQ(IsochoreExport::dataLine(650, 55, {22.5, 0.25, -1, 0, 0}), "376.85, 22.5, 0.25, -1");
  // A two-phase state on the vapour side of the critical isochore is on the
  // vapour branch: theta -1, as every window shows it, not the evaluator's +1.
  EXPECT_EQ(IsochoreExport::dataLine(645, 70, Globals::Levelt_Sengers(0, 645, 70)).substr(0, 6), "371.85");
  EXPECT_TRUE(IsochoreExport::dataLine(645, 70, Globals::Levelt_Sengers(0, 645, 70)).ends_with(", -1"));
  EXPECT_TRUE(IsochoreExport::dataLine(645, 50, Globals::Levelt_Sengers(0, 645, 50)).ends_with(", 1"));
}

TEST_F(ExportFolder, WritesHeaderAndOneLinePerTemperature) {
  const fs::path target = folder / IsochoreExport::fileName(55);
  const auto result = IsochoreExport::write(target.string(), 643, 645, 1, 55);
  ASSERT_TRUE(result.ok) << result.error;
  std::string expected = IsochoreExport::header();
  for (double T : {643.0, 644.0, 645.0}) {
    expected += IsochoreExport::dataLine(T, 55, Globals::Levelt_Sengers(0, T, 55)) + "\n";
  }
  EXPECT_EQ(readFile(target), expected);
  EXPECT_EQ(readFile(target).substr(IsochoreExport::header().size(), 8), "369.85, ");
  EXPECT_EQ(entries(), std::vector<std::string>{"55.txt"});  // no temporary left behind
}

// A refused range (here one of no rows) writes nothing and leaves an earlier
// file as it was: the export never replaces a table by its header alone.
TEST_F(ExportFolder, RefusedRangeChangesNothing) {
  const fs::path target = folder / "x.txt";
  std::ofstream(target) << "earlier\n";
  for (const auto& [tmin, tmax, step] : {std::array{650.0, 640.0, 1.0}, std::array{643.0, 643.0, 1.0},
                                         std::array{-2.0, -1.0, 1.0}, std::array{643.0, 695.0, 0.0}}) {
    const auto result = IsochoreExport::write(target.string(), tmin, tmax, step, 55);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
  }
  EXPECT_EQ(readFile(target), "earlier\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"x.txt"});
}

TEST_F(ExportFolder, ReplacesAnEarlierFileOnlyWhenComplete) {
  const fs::path target = folder / "55.txt";
  std::ofstream(target) << "earlier\n";
  // Cancelled part-way: the earlier file stands, no partial file is left.
  std::size_t calls = 0;
  const auto cancelled =
      IsochoreExport::write(target.string(), 643, 695, 0.1, 55, [&](std::size_t) { return ++calls < 2; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.ok);
  EXPECT_EQ(readFile(target), "earlier\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"55.txt"});
  // Completed: the file is replaced whole.
  ASSERT_TRUE(IsochoreExport::write(target.string(), 643, 644, 1, 55).ok);
  EXPECT_EQ(readFile(target), IsochoreExport::header() +
                                  IsochoreExport::dataLine(643, 55, Globals::Levelt_Sengers(0, 643, 55)) + "\n" +
                                  IsochoreExport::dataLine(644, 55, Globals::Levelt_Sengers(0, 644, 55)) + "\n");
}

TEST_F(ExportFolder, FailureNamesTheReasonAndLeavesNothing) {
  const auto missingFolder = IsochoreExport::write((folder / "no-such-folder" / "55.txt").string(), 643, 645, 1, 55);
  EXPECT_FALSE(missingFolder.ok);
  EXPECT_FALSE(missingFolder.cancelled);
  EXPECT_EQ(missingFolder.error, "No such file or directory");
  // A folder in the way of the target: the rename fails and the folder stays.
  fs::create_directory(folder / "55.txt");
  const auto folderInTheWay = IsochoreExport::write((folder / "55.txt").string(), 643, 645, 1, 55);
  EXPECT_FALSE(folderInTheWay.ok);
  EXPECT_FALSE(folderInTheWay.error.empty());
  EXPECT_TRUE(fs::is_directory(folder / "55.txt"));
  EXPECT_EQ(entries(), std::vector<std::string>{"55.txt"});
}

}  // namespace
