// Runs the built zizo as a separate process, as a user or a script does:
// arguments, standard input, then its standard output, standard error and
// exit status.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ZizoRun {
  int status = -1;  // exit status; -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// memoryLimit: when not 0, the child's address space in bytes (RLIMIT_AS).
ZizoRun runZizo(const std::vector<std::string>& args, const std::string& input = {}, std::size_t memoryLimit = 0);

// As runZizo, with standard input read from inputPath (closed when nullopt)
// and standard output written to outputPath (a file, /dev/full, ...); out is
// then empty.
ZizoRun runZizoRedirected(const std::vector<std::string>& args, const std::optional<std::string>& inputPath,
                          const std::string& outputPath);

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
