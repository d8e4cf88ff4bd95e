#include "core/io/AtomicFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

// --- removing a named temporary file when a signal ends the program ---------
//
// While a temporary file has a name, SIGINT, SIGTERM and SIGHUP remove it and
// then end the program as they would have (the earlier handler is restored
// and the signal raised again). A signal the program ignores stays ignored.
// One file at a time is looked after: the program writes one export at once.

constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t SignalCount = std::size(CleanedSignals);

std::atomic<bool> guardTaken{false};
volatile sig_atomic_t armed = 0;
int armedFolder = -1;
char armedName[32];
struct sigaction previous[SignalCount];
bool installed[SignalCount];

extern "C" void removeTemporaryAndResignal(int signal) {
  if (armed) ::unlinkat(armedFolder, armedName, 0);
  armed = 0;
  for (std::size_t i = 0; i < SignalCount; ++i)
    if (CleanedSignals[i] == signal && installed[i]) ::sigaction(signal, &previous[i], nullptr);
  ::raise(signal);  // delivered with the earlier action once this handler returns
}

// Holds SIGINT, SIGTERM and SIGHUP back on this thread while a name is given
// or taken, so that the handler never sees half a step.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : CleanedSignals) sigaddset(&held, s);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Takes the one guard and installs the handlers; false when another file
// holds it (that file is then looked after, this one is not).
bool takeGuard() {
  if (guardTaken.exchange(true)) return false;
  struct sigaction action {};
  action.sa_handler = removeTemporaryAndResignal;
  sigemptyset(&action.sa_mask);
  for (int s : CleanedSignals) sigaddset(&action.sa_mask, s);
  for (std::size_t i = 0; i < SignalCount; ++i) {
    installed[i] = false;
    if (::sigaction(CleanedSignals[i], nullptr, &previous[i]) != 0) continue;
    if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;
    installed[i] = ::sigaction(CleanedSignals[i], &action, nullptr) == 0;
  }
  return true;
}

void releaseGuard() {
  armed = 0;
  for (std::size_t i = 0; i < SignalCount; ++i)
    if (installed[i]) ::sigaction(CleanedSignals[i], &previous[i], nullptr);
  guardTaken.store(false);
}

// --- names ----------------------------------------------------------------

// ".zizo-" and six letters or digits: short whatever the target's name.
std::string temporaryName() {
  static std::atomic<unsigned long long> counter{0};
  static const unsigned long long seed = std::random_device{}();
  std::mt19937_64 mix(seed ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^
                      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      static_cast<unsigned long long>(::getpid()));
  constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".zizo-";
  for (int i = 0; i < 6; ++i) name += Letters[mix() % (sizeof Letters - 1)];
  return name;
}

}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::fail(const std::string& reason) {
  error_ = reason;
  abandon();
  return false;
}

bool AtomicFile::failErrno() {
  const int error = errno;  // abandon() may change errno
  return fail(std::strerror(error));
}

bool AtomicFile::open(const std::string& path, Temporary how) {
  abandon();
  error_.clear();
  named_ = false;
  namespace fs = std::filesystem;

  // Follow symbolic links to the file that is replaced, looking at each step
  // with lstat so that nothing is opened that is not a regular file. The
  // kernel's protection of shared folders does not apply to links this code
  // reads itself, so it is applied here: in a sticky folder that everyone may
  // write (/tmp), a link is followed only when it belongs to this user or to
  // the folder's owner, and a link there that points to no file is never
  // made to create one.
  fs::path at(path);
  struct stat st {};
  replaces_ = false;
  bool throughSharedFolder = false;
  for (int links = 0;; ++links) {
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return failErrno();
      if (throughSharedFolder)
        return fail(
            "a symbolic link in a folder shared with other users points to a file that does not exist; it is not "
            "created there, nothing written");
      break;  // a new file
    }
    if (!S_ISLNK(st.st_mode)) {
      if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
      if (!S_ISREG(st.st_mode)) return fail("it is not a regular file (a device, a FIFO or a socket); nothing written");
      if (st.st_nlink > 1)
        return fail("the file has " + std::to_string(st.st_nlink) +
                    " hard links, which replacing it would separate; nothing written");
      // A file the user may not write is not replaced behind its back; a
      // file with no write permission for anyone is read-only for root too.
      if (::faccessat(AT_FDCWD, at.c_str(), W_OK, AT_EACCESS) != 0 || (st.st_mode & 0222) == 0)
        return fail("the file is read-only for you; nothing written");
      replaces_ = true;
      break;
    }
    if (links == 40) return fail(std::strerror(ELOOP));
    struct stat folderOfLink {};
    const fs::path linkFolder = at.has_parent_path() ? at.parent_path() : fs::path(".");
    if (::stat(linkFolder.c_str(), &folderOfLink) != 0) return failErrno();
    if ((folderOfLink.st_mode & S_ISVTX) && (folderOfLink.st_mode & S_IWOTH)) {
      throughSharedFolder = true;
      if (st.st_uid != ::geteuid() && st.st_uid != folderOfLink.st_uid)
        return fail(
            "it is a symbolic link that another user made in a folder shared with other users; not followed, nothing "
            "written");
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) return failErrno();
    link.resize(static_cast<std::size_t>(n));
    const fs::path next(link);
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  if (!at.has_filename()) return fail(std::strerror(EISDIR));
  target_ = at.string();
  name_ = at.filename().string();
  const fs::path folderPath = at.has_parent_path() ? at.parent_path() : fs::path(".");

  if (replaces_) {
    // The permission bits carry over; set-user-ID, set-group-ID and sticky
    // do not: the new text is not the program or folder they were set for.
    mode_ = st.st_mode & 0777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_ = 0666 & ~mask;
  }

  folder_ = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return failErrno();
  // A folder that was removed while open (the current folder, say) takes no
  // new names; say so now rather than after the whole file is written.
  struct stat folderStat {};
  if (::fstat(folder_, &folderStat) != 0) return failErrno();
  if (folderStat.st_nlink == 0) return fail(std::strerror(ENOENT));

  // An unnamed file needs O_TMPFILE and, to be named later, /proc/self/fd.
  if (how == Temporary::Unnamed && ::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      named_ = false;
      return true;
    }
    // File systems without O_TMPFILE say so in one of these ways; any other
    // reason (a removed folder, a full disk) is the answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return failErrno();
  }

  named_ = true;
  guarded_ = takeGuard();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = temporaryName();
    SignalsHeld held;
    fd_ = ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      nameTemporary(name);
      return true;
    }
    if (errno != EEXIST) break;
  }
  return failErrno();
}

void AtomicFile::nameTemporary(const std::string& name) {
  temporaryName_ = name;
  if (!guarded_) return;
  armedFolder = folder_;
  std::memcpy(armedName, name.c_str(), name.size() + 1);
  armed = 1;
}

bool AtomicFile::write(const char* data, std::size_t size) {
  if (fd_ < 0) return fail(error_.empty() ? std::strerror(EBADF) : error_);
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failErrno();
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::commit() {
  if (fd_ < 0) return fail(error_.empty() ? std::strerror(EBADF) : error_);
  // The owner first: changing it may clear set-user-ID bits that the mode
  // then sets again. Only root can give a file away; others keep their own.
  if (replaces_) {
    [[maybe_unused]] const int ignored = ::fchown(fd_, static_cast<uid_t>(owner_), static_cast<gid_t>(group_));
  }
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) return failErrno();
  if (::fsync(fd_) != 0) return failErrno();

  if (!named_) {
    // Give the complete file a hidden name beside the target; the rename
    // below then replaces the target in one step.
    guarded_ = takeGuard();
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    bool linked = false;
    for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
      const std::string name = temporaryName();
      SignalsHeld held;
      if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        nameTemporary(name);
        linked = true;
      } else if (errno != EEXIST) {
        return failErrno();
      }
    }
    if (!linked) return failErrno();
  }

  if (::close(fd_) != 0) {
    fd_ = -1;
    return failErrno();
  }
  fd_ = -1;
  {
    SignalsHeld held;
    if (::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) return failErrno();
    temporaryName_.clear();
    armed = 0;
  }
  // The new name must outlive a power cut too.
  const bool flushed = ::fsync(folder_) == 0;
  const int error = errno;
  abandon();
  if (!flushed) {
    error_ = std::strerror(error);
    return false;
  }
  return true;
}

void AtomicFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporaryName_.empty()) {
    SignalsHeld held;
    ::unlinkat(folder_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
    if (guarded_) armed = 0;
  }
  if (guarded_) releaseGuard();
  guarded_ = false;
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}
