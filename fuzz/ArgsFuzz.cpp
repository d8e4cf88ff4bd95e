// The command line's arguments: the input split at NUL bytes into argv, after
// "zizo", for every subcommand and table. Whatever the arguments, the run ends
// with exit 0, 1 or 2 and a message for 1 and 2, never an exception or a
// crash, and leaves no temporary file behind.
//
// What would make a run touch the machine beyond a temporary folder or take
// long is tamed, not left out: --output and --input may be given, but every
// --output names a file in the temporary folder (a path given is kept as its
// last part) and every --input reads the rest of standard input, which is
// empty; tables are held to 200 rows by --max-rows, whatever the input asks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "cli/Cli.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder();

void removeFolder() {
  std::error_code ec;
  fs::remove_all(folder(), ec);
}

// A folder of this process's own, removed when it ends.
const fs::path& folder() {
  static const fs::path* const made = [] {  // never destroyed: removeFolder runs after static destructors
    std::string pattern = (fs::temp_directory_path() / "zizo-args-fuzz.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit(removeFolder);
    return new fs::path(pattern);
  }();
  return *made;
}

// The file an --output value names, in the temporary folder.
std::string inFolder(std::string_view value) {
  std::string name(fs::path(std::string(value)).filename().string());
  if (name.empty() || name == "." || name == "..") name = "out";
  return (folder() / name).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = {"zizo"};
  std::string token;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(token);
      token.clear();
    } else {
      token += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(token);

  std::vector<std::string> tamed;
  bool table = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (a == "isochore" || a == "table") table = true;
    if (a == "--max-rows") {
      ++i;  // the limit is this target's
      continue;
    }
    if (a.rfind("--max-rows=", 0) == 0) continue;
    if ((a == "--output" || a == "--input") && i + 1 < args.size()) {
      tamed.push_back(a);
      tamed.push_back(a == "--input" ? std::string("-") : inFolder(args[++i]));
      continue;
    }
    if (a.rfind("--output=", 0) == 0) a = "--output=" + inFolder(std::string_view(a).substr(9));
    if (a.rfind("--input=", 0) == 0) a = "--input=-";
    tamed.push_back(a);
  }
  if (table && tamed.size() > 1) {
    tamed.push_back("--max-rows");
    tamed.push_back("200");
  }

  std::vector<const char*> argv;
  for (const std::string& a : tamed) argv.push_back(a.c_str());
  std::istringstream in;
  std::ostringstream out, err;
  const int status = ZizoCli::runCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
  if (status < 0 || status > 2) std::abort();
  if (status != 0 && err.str().empty()) std::abort();

  // Whatever was written is whole: no temporary file stays.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder(), ec)) {
    if (entry.path().filename().string().rfind(".zizo-", 0) == 0) std::abort();
    fs::remove_all(entry.path(), ec);
  }
  return 0;
}
