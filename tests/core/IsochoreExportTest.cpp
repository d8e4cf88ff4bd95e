// The isochore's temperature sequence and its export file.
#include "core/IsochoreExport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "core/NumberText.h"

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

std::vector<double> temperatures(double tmin, double tmax, double step) {
  std::vector<double> Ts;
  IsochoreExport::forEachRow(tmin, tmax, step, 55.0, [&](double T, const Globals::PropertyArray&) {
    Ts.push_back(T);
    return true;
  });
  return Ts;
}

TEST(IsochoreRows, SequenceAccumulatesTheStepUpToTheMaximumInclusive) {
  const auto Ts = temperatures(643, 695, 1);
  ASSERT_EQ(Ts.size(), 53u);
  EXPECT_EQ(NumberText::format(Ts.front() - 273.15), "369.85");
  EXPECT_EQ(NumberText::format(Ts.back() - 273.15), "421.85");
  EXPECT_EQ(IsochoreExport::estimatedRowCount(643, 695, 1), 53.0);
  EXPECT_TRUE(temperatures(650, 640, 1).empty());
  EXPECT_EQ(temperatures(643, 643, 1).size(), 1u);
  // 0.1 does not add up exactly: the accumulated T decides the last row.
  const auto tenths = temperatures(643, 644, 0.1);
  EXPECT_EQ(tenths.back() <= 644.0, true);
  double T = 643 - 0.1;
  std::size_t expected = 0;
  while (true) {
    T = T + 0.1;
    if (!(644.0 >= T)) break;
    ++expected;
  }
  EXPECT_EQ(tenths.size(), expected);
}

struct StepCase {
  const char* name;
  double tmin;
  double tmax;
  double step;
  bool advances;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepCheck : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepCheck, RefusesStepsThatCannotEndTheLoop) {
  const StepCase& c = GetParam();
  EXPECT_EQ(IsochoreExport::stepAdvances(c.tmin, c.tmax, c.step), c.advances);
  if (!c.advances) {
    EXPECT_TRUE(temperatures(c.tmin, c.tmax, c.step).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepCheck,
                         ::testing::Values(StepCase{"One", 643, 695, 1, true}, StepCase{"Small", 643, 644, 1e-9, true},
                                           StepCase{"Zero", 643, 695, 0, false},
                                           StepCase{"Negative", 643, 695, -1, false},
                                           StepCase{"TooSmallToChangeT", 643, 695, 1e-14, false},
                                           StepCase{"TooSmallAtTheTop", 0, 1e17, 1, false},
                                           StepCase{"NotANumber", 643, 695, std::nan(""), false},
                                           StepCase{"InfiniteMaximum", 643, HUGE_VAL, 1, false},
                                           StepCase{"NegativeMinimum", -10, 10, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsochoreFile, NameAndLines) {
  EXPECT_EQ(IsochoreExport::fileName(100), "100.txt");
  EXPECT_EQ(IsochoreExport::fileName(55.81322147110397), "55.81322147110397.txt");
  EXPECT_EQ(IsochoreExport::header(),
            "Properties of steam in the critical region\n"
            "reference: Levelt-Sengers et al. (1983)\n"
            "\n"
            "Temperature, Pressure, r, theta\n"
            "(Celsius), (MPa), (distance), (angle)\n");
  EXPECT_EQ(IsochoreExport::dataLine(650, {22.5, 0.25, -1, 0, 0}), "376.85, 22.5, 0.25, -1");
}

TEST_F(ExportFolder, WritesHeaderAndOneLinePerTemperature) {
  const fs::path target = folder / IsochoreExport::fileName(55);
  const auto result = IsochoreExport::write(target.string(), 643, 645, 1, 55);
  ASSERT_TRUE(result.ok) << result.error;
  std::string expected = IsochoreExport::header();
  for (double T : {643.0, 644.0, 645.0}) {
    expected += IsochoreExport::dataLine(T, Globals::Levelt_Sengers(0, T, 55)) + "\n";
  }
  EXPECT_EQ(readFile(target), expected);
  EXPECT_EQ(readFile(target).substr(IsochoreExport::header().size(), 8), "369.85, ");
  EXPECT_EQ(entries(), std::vector<std::string>{"55.txt"});  // no temporary left behind
}

TEST_F(ExportFolder, EmptyRangeGivesTheHeaderOnly) {
  const fs::path target = folder / "x.txt";
  ASSERT_TRUE(IsochoreExport::write(target.string(), 650, 640, 1, 55).ok);
  EXPECT_EQ(readFile(target), IsochoreExport::header());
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
  ASSERT_TRUE(IsochoreExport::write(target.string(), 643, 643, 1, 55).ok);
  EXPECT_EQ(readFile(target),
            IsochoreExport::header() + IsochoreExport::dataLine(643, Globals::Levelt_Sengers(0, 643, 55)) + "\n");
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
