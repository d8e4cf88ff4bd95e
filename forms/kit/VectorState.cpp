#include "forms/kit/VectorState.h"

namespace Form {

void releaseVectorRegisters() {
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
  // vzeroupper exists only where AVX does.
  if (__builtin_cpu_supports("avx")) asm volatile("vzeroupper" ::: "memory");
#endif
}

}  // namespace Form
