// The processor's vector registers after the toolkit's start-up.
#pragma once

namespace Form {

// Making the application object, and some of the toolkit's drawing, leave
// the upper halves of the AVX registers marked in use (seen with Qt 6.4 on an
// x86-64 processor with AVX-512). Every SSE instruction after that, the C
// library's pow and exp among them, then waits on them, and the equation's
// arithmetic runs four times slower in the windows than in zizo (the phase
// diagram's energy planes: 150 ms of curves instead of 37 ms). Marks them
// unused again: call right after the application object is made and before
// a long computation in a window. Does nothing on other processors.
void releaseVectorRegisters();

}  // namespace Form
