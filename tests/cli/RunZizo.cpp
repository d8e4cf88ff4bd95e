/*
 * Runs the built zizo in a forked child whose standard input, output and error are files, waits
 * for it, then returns its exit status and what it wrote. runZizo writes the given input into a
 * fresh TempFolder, runs the child, and reads both output and error back. runZizoRedirected lets
 * the caller pick the input and output paths and reads back only the error file. Each call's files
 * live in a TempFolder that is removed when the call returns, after the files have been read.
 */
#include "RunZizo.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef ZIZO_EXECUTABLE
#error "ZIZO_EXECUTABLE must name the built zizo"
#endif

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zizo-cli-test.XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX in place, so after it succeeds the pattern buffer holds
  // the created folder's path; a failure throws instead of leaving path_ unset.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Copying through rdbuf takes the file's bytes unchanged in binary mode, so trailing newlines
  // and non-ASCII text are compared exactly.
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

namespace {

// Runs zizo with its standard streams on the given files; an empty inPath
// leaves standard input closed.
ZizoRun runWith(const std::vector<std::string>& args, const std::string& inPath, const std::string& outPath,
                const std::string& errPath, std::size_t memoryLimit) {
  std::vector<std::string> argv0 = {ZIZO_EXECUTABLE};
  argv0.insert(argv0.end(), args.begin(), args.end());
  // execv takes non-const char*, so the pointers point into argv0's own strings, which stay alive
  // until the exec; the null pointer that execv needs ends the list.
  std::vector<char*> argv;
  for (std::string& a : argv0) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = inPath.empty() ? -1 : ::open(inPath.c_str(), O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit status 127 reports a failed open, setrlimit or exec in the child, which the parent
    // cannot tell apart from zizo itself returning 127.
    if ((in < 0 && !inPath.empty()) || out < 0 || err < 0) ::_exit(127);
    // With no inPath, descriptor 0 is closed instead of bound to an empty file, so the program
    // sees no standard input at all.
    if (in < 0)
      ::close(0);
    else
      ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (memoryLimit != 0) {
      // Soft and hard limits are both memoryLimit, so allocations beyond it fail in the child
      // alone.
      const struct rlimit limit = {memoryLimit, memoryLimit};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  // A signal interrupting waitpid makes it retry.
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  ZizoRun run;
  // A child killed by a signal gets -1.
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.err = readFile(errPath);
  return run;
}

}  // namespace

ZizoRun runZizo(const std::vector<std::string>& args, const std::string& input, std::size_t memoryLimit) {
  // Standard input, output and error go through files: no pipe can fill up
  // and stall the child.
  TempFolder io;
  const std::string inPath = io.file("stdin"), outPath = io.file("stdout"), errPath = io.file("stderr");
  writeFile(inPath, input);
  ZizoRun run = runWith(args, inPath, outPath, errPath, memoryLimit);
  run.out = readFile(outPath);
  return run;
}

ZizoRun runZizoRedirected(const std::vector<std::string>& args, const std::optional<std::string>& inputPath,
                          const std::string& outputPath) {
  TempFolder io;
  // The error file sits in a folder that is removed when this returns, after runWith has already
  // read it.
  return runWith(args, inputPath.value_or(""), outputPath, io.file("stderr"), 0);
}
