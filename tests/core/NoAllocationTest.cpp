// The equation-of-state functions allocate nothing and print nothing: they
// can run in a tight loop, a signal-free real-time thread or a batch worker.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/eos/Globals.h"
#include "core/eos/State.h"

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation made through the global operator new in this test program.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(EquationOfState, AllocatesAndPrintsNothing) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const long before = allocations.load();
  volatile double sink = 0.0;  // keeps every call
  for (double T : {0.0, 560.0, 640.0, 646.0, 647.067, 650.0, 700.0}) {
    for (double V : {0.0, 30.0, 55.81322147110397, 80.0, 110.0}) {
      for (std::int64_t selector = -1; selector <= 6; ++selector)
        sink = sink + Globals::Levelt_Sengers(selector, T, V)[0];
      sink = sink + Globals::state(T, V).Cp;
    }
    sink = sink + Globals::Saturation(T)[0][0];
  }
  sink = sink + Globals::RTheta(0, 0.0, 0.0, 0.2, 0.01) + Globals::RTheta(1, 0.0, 2.0, 0.0, 0.0);
  sink = sink + Globals::Temperature(25.0, 55.81322147110397) + Globals::Temperature(0.0, 55.81322147110397);
  sink = sink + Globals::Volume(640.0, 25.0, 0) + Globals::Volume(673.15, 30.0, 1);
  const long during = allocations.load() - before;
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(during, 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
}

}  // namespace
