/*
 * Runs the command line on the standard streams; its result becomes the exit status.
 */
#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return ZizoCli::runCommandLine(argc, argv, std::cin, std::cout, std::cerr);
}
