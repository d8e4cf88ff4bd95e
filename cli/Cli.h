// The command line of zizo: subcommands, options, batch input, output.
#pragma once

#include <iosfwd>

namespace ZizoCli {

// Exit statuses.
inline constexpr int ExitOk = 0;          // every result found
inline constexpr int ExitNoSolution = 1;  // some search found no solution; every row was still written
inline constexpr int ExitBadInput = 2;    // nothing evaluated: bad options or input, or the output could not be written

// Runs zizo with the given arguments; in is the standard input (for --input -).
int runCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace ZizoCli
