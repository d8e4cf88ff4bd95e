// A file written whole or not at all. The text goes to a temporary file in
// the folder of the file it replaces and takes that file's name only once it
// is complete and on disk, so whoever opens the name sees either the earlier
// file or the whole new one, whatever happens in between: a full disk, a
// cancel, a crash, a signal.
//
// What stands at the name is respected: a path that exists and is not a
// regular file (a folder, a device, a FIFO, a socket) is refused before
// anything is opened, and so is a file with other hard links, which a
// replacement would separate from it, and a file the user may not write (or
// that no one may: read-only for root too). A symbolic link is followed: its
// target is replaced, in the target's folder, and the link stays; but in a
// sticky folder that everyone may write (/tmp), as the kernel does for the
// links it follows, only a link of this user or of the folder's owner is
// followed, and a link there that points to no file is refused rather than
// made to create one. The replaced file's permission bits (without
// set-user-ID, set-group-ID and sticky) and, where allowed, its owner carry
// over; a new file gets the usual 0666 less the umask. After the rename the
// file and its folder are flushed to disk.
//
// The temporary file has no name at all where the system allows it
// (O_TMPFILE): nothing can be left behind. Elsewhere it has a short hidden
// name (".zizo-" and six letters, whatever the target's name, so it never
// makes a long name fail), removed on failure, on cancel, and on SIGINT,
// SIGTERM or SIGHUP while the file is being written.
#pragma once

#include <cstddef>
#include <string>

class AtomicFile {
 public:
  enum class Temporary {
    Unnamed,  // O_TMPFILE where the folder's file system has it, else Named
    Named,    // always a hidden named file (the fallback, chosen by tests)
  };

  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // abandons a file that was not committed

  // Checks what stands at path and opens the temporary file. False, with
  // error() set, when the path is refused or the file cannot be created.
  bool open(const std::string& path, Temporary how = Temporary::Unnamed);
  // Appends bytes; false, with error() set, when the system refuses them.
  bool write(const char* data, std::size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }
  // Flushes the file, gives it the path's name in place of the earlier file
  // and flushes the folder. False, with error() set and nothing replaced,
  // when any step fails.
  bool commit();
  // Drops the temporary file; the earlier file stays as it was.
  void abandon();

  const std::string& error() const { return error_; }
  // The file that is replaced: the path, or the end of its symbolic links.
  const std::string& target() const { return target_; }

 private:
  bool fail(const std::string& reason);
  bool failErrno();
  void nameTemporary(const std::string& name);

  int folder_ = -1;  // the target's folder
  int fd_ = -1;      // the temporary file
  bool named_ = false;
  bool guarded_ = false;  // this file holds the signal handlers
  std::string name_;      // the target's name in its folder
  std::string target_;    // the resolved target path
  std::string temporaryName_;
  bool replaces_ = false;  // an earlier file stands at the target
  unsigned mode_ = 0;      // permission bits of the new file
  unsigned owner_ = 0, group_ = 0;
  std::string error_;
};
