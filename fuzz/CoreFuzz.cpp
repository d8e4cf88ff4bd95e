// The five functions of the equation of state on arbitrary doubles: no crash,
// no sanitizer report, an end to every search (libFuzzer's -timeout catches a
// hang), and a search that answers reproduces the pressure asked for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/eos/Globals.h"

namespace {

// Takes the next 8 bytes as a double (0 once the input is used up).
class Doubles {
 public:
  Doubles(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  double next() {
    double value = 0.0;
    if (size_ >= sizeof value) {
      std::memcpy(&value, data_, sizeof value);
      data_ += sizeof value;
      size_ -= sizeof value;
    }
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// The search's own acceptance rule: the pressure at the root agrees with the
// pressure asked for to 1e-6 of max(|P|, 1 MPa).
void checkReproduces(double P, double T, double V) {
  const double at = Globals::Levelt_Sengers(0, T, V)[0];
  if (!(std::fabs(P - at) <= 1e-6 * std::fmax(std::fabs(P), 1.0))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choice = data[0];
  Doubles in(data + 1, size - 1);
  const auto selector = static_cast<std::int64_t>(choice % 8) - 1;  // -1 to 6: beyond both ends too

  const double a = in.next(), b = in.next(), c = in.next(), d = in.next();
  volatile double sink = 0.0;
  const Globals::PropertyArray p = Globals::Levelt_Sengers(selector, a, b);
  sink = p[0] + p[1] + p[2] + p[3] + p[4];
  sink = Globals::RTheta(selector, a, b, c, d);
  const Globals::CoexistenceTable s = Globals::Saturation(a);
  for (const auto& row : s) sink = row[0] + row[1];

  const double T = Globals::Temperature(a, b);  // P = a, V = b
  if (T != 0.0) checkReproduces(a, T, b);
  const std::int64_t phase = (choice >> 3) & 1;
  const double V = Globals::Volume(a, c, phase);  // T = a, P = c
  if (V != 0.0) checkReproduces(c, a, V);
  (void)sink;
  return 0;
}
