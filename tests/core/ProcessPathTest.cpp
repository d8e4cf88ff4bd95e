// The process path file: states by two inputs per line, as zizo state
// --input reads them; rows without a state are reported by their line.
#include "core/text/ProcessPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/eos/Coexistence.h"
#include "core/text/NumberText.h"

namespace {

using InputPair::Quantity;

TEST(ProcessPath, GoodRowsAreTheSolversStatesBadRowsAreNamedByLine) {
  const ProcessPath::Path path = ProcessPath::read(
      "pressure , enthalpy\r\n"
      "30,39000\n"
      "\n"
      "25,x\n"        // line 4: no number
      "25,39000,1\n"  // line 5: a field too many
      "21,1e6\n"      // line 6: no state in the domain
      "22.5,38000\n");
  // A bad row never sets the file's error; only the header cases further down expect text in it.
  ASSERT_TRUE(path.error.empty()) << path.error;
  ASSERT_EQ(path.steps.size(), 2u);
  EXPECT_EQ(path.steps[0].line, 2u);
  EXPECT_EQ(path.steps[1].line, 7u);
  for (const ProcessPath::Step& step : path.steps) {
    EXPECT_EQ(step.inputs[0].quantity, Quantity::Pressure);
    EXPECT_EQ(step.inputs[1].quantity, Quantity::Enthalpy);
    // Each step's state must equal, bit for bit, what InputPair::solve gives for the same two
    // inputs.
    const InputPair::Result r = InputPair::solve(step.inputs[0], step.inputs[1]);
    ASSERT_EQ(r.status, InputPair::Status::Ok);
    EXPECT_EQ(step.state.T, r.state.T);
    EXPECT_EQ(step.state.V, r.state.V);
  }
  // The tolerance 30e-9 is 1e-9 relative at 30 MPa.
  EXPECT_NEAR(path.steps[0].state.P, 30.0, 30e-9);
  ASSERT_EQ(path.rejected.size(), 3u);
  EXPECT_EQ(path.rejected[0].line, 4u);
  EXPECT_NE(path.rejected[0].reason.find("'x' is no number"), std::string::npos) << path.rejected[0].reason;
  EXPECT_EQ(path.rejected[1].line, 5u);
  EXPECT_NE(path.rejected[1].reason.find("3 fields"), std::string::npos) << path.rejected[1].reason;
  EXPECT_EQ(path.rejected[2].line, 6u);
  EXPECT_NE(path.rejected[2].reason.find("no state"), std::string::npos) << path.rejected[2].reason;
}

TEST(ProcessPath, TheRootColumnChoosesBetweenTwoStates) {
  // On the coexistence curve a pressure and a temperature have a liquid and a vapour.
  const std::string P = NumberText::format(Globals::coexistence(640.0).P);
  const ProcessPath::Path path =
      ProcessPath::read("temperature,pressure,root\n640," + P + ",dense\n640," + P + ",light\n640," + P + ",heavy\n");
  ASSERT_TRUE(path.error.empty()) << path.error;
  ASSERT_EQ(path.steps.size(), 2u);
  ASSERT_EQ(path.rejected.size(), 1u);
  EXPECT_EQ(path.rejected[0].line, 4u);
  EXPECT_GT(path.steps[0].state.density, path.steps[1].state.density);
}

// name becomes the instance's test name, csv is the whole file, and says must appear somewhere in
// the error text.
struct BadHeader {
  const char* name;
  const char* csv;
  const char* says;
};

class ProcessPathHeader : public ::testing::TestWithParam<BadHeader> {};

TEST_P(ProcessPathHeader, IsRefusedWithItsReason) {
  const ProcessPath::Path path = ProcessPath::read(GetParam().csv);
  EXPECT_NE(path.error.find(GetParam().says), std::string::npos) << path.error;
  // A refused header yields no steps even when data rows follow it, as in "one_input".
  EXPECT_TRUE(path.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(Headers, ProcessPathHeader,
                         ::testing::Values(BadHeader{"empty", "", "no header"},
                                           BadHeader{"blank", "\n  \n", "no header"},
                                           BadHeader{"one_input", "pressure\n30\n", "names 1 inputs"},
                                           BadHeader{"three_inputs", "pressure,enthalpy,entropy\n", "names 3 inputs"},
                                           BadHeader{"unknown", "pressure,heat\n", "'heat' names no input"},
                                           BadHeader{"empty_name", "pressure,,enthalpy\n", "'' names no input"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
