// The export file is written whole or not at all, and never clobbers what
// stands at its path: devices, FIFOs and read-only files are refused,
// symbolic links are written through (but not another user's in a shared
// folder), permission bits and hard links are respected, and a
// signal leaves nothing behind. Every case runs with the unnamed temporary
// file (O_TMPFILE) and with the named one the program falls back to.
#include "core/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "core/text/IsochoreExport.h"

namespace {

namespace fs = std::filesystem;
using Temporary = AtomicFile::Temporary;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

unsigned permissions(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

class AtomicExport : public ::testing::TestWithParam<Temporary> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zizo-atomic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  IsochoreExport::WriteResult exportTo(const fs::path& path) {
    return IsochoreExport::write(path.string(), 643, 645, 1, 55, {}, GetParam());
  }
  static std::string table() {
    std::string text = IsochoreExport::header();
    for (double T : {643.0, 644.0, 645.0})
      text += IsochoreExport::dataLine(T, 55, Globals::Levelt_Sengers(0, T, 55)) + "\n";
    return text;
  }
  fs::path folder;
};

TEST_P(AtomicExport, RefusesAFifoAFolderAndAHardLinkedFileAndChangesNothing) {
  const fs::path fifo = folder / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto toFifo = exportTo(fifo);  // opening it would hang: it is never opened
  EXPECT_FALSE(toFifo.ok);
  EXPECT_NE(toFifo.error.find("not a regular file"), std::string::npos) << toFifo.error;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

  const fs::path linkToFifo = folder / "link-to-fifo.txt";
  fs::create_symlink(fifo, linkToFifo);
  EXPECT_FALSE(exportTo(linkToFifo).ok);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(linkToFifo)));

  fs::create_directory(folder / "folder.txt");
  EXPECT_EQ(exportTo(folder / "folder.txt").error, "Is a directory");

  // Replacing one name of a file with two would leave the other name holding
  // the earlier text: refused.
  const fs::path first = folder / "first.txt";
  const fs::path second = folder / "second.txt";
  std::ofstream(first) << "earlier\n";
  fs::create_hard_link(first, second);
  const auto toHardLink = exportTo(second);
  EXPECT_FALSE(toHardLink.ok);
  EXPECT_NE(toHardLink.error.find("2 hard links"), std::string::npos) << toHardLink.error;
  EXPECT_EQ(readFile(first), "earlier\n");
  EXPECT_EQ(fs::hard_link_count(first), 2u);

  EXPECT_EQ(entries(folder),
            (std::set<std::string>{"fifo.txt", "link-to-fifo.txt", "folder.txt", "first.txt", "second.txt"}));
}

TEST_P(AtomicExport, WritesThroughSymbolicLinksIntoTheTargetsFolder) {
  fs::create_directory(folder / "data");
  fs::create_directory(folder / "links");
  const fs::path target = folder / "data" / "55.txt";
  std::ofstream(target) << "earlier\n";
  // A relative link, and a link to that link.
  fs::create_symlink("../data/55.txt", folder / "links" / "55.txt");
  fs::create_symlink(folder / "links" / "55.txt", folder / "outer.txt");

  ASSERT_TRUE(exportTo(folder / "outer.txt").ok);
  EXPECT_EQ(readFile(target), table());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "links" / "55.txt")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "outer.txt")));
  EXPECT_EQ(entries(folder / "data"), std::set<std::string>{"55.txt"});
  EXPECT_EQ(entries(folder / "links"), std::set<std::string>{"55.txt"});

  // A dangling link: the file is created where the link points.
  fs::create_symlink("data/new.txt", folder / "dangling.txt");
  ASSERT_TRUE(exportTo(folder / "dangling.txt").ok);
  EXPECT_EQ(readFile(folder / "data" / "new.txt"), table());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "dangling.txt")));
}

TEST_P(AtomicExport, KeepsThePermissionBitsOfTheReplacedFile) {
  const fs::path privateFile = folder / "private.txt";
  std::ofstream(privateFile) << "earlier\n";
  ASSERT_EQ(::chmod(privateFile.c_str(), 0600), 0);
  ASSERT_TRUE(exportTo(privateFile).ok);
  EXPECT_EQ(permissions(privateFile), 0600u);
  EXPECT_EQ(readFile(privateFile), table());

  const mode_t mask = ::umask(022);
  ASSERT_TRUE(exportTo(folder / "new.txt").ok);
  ::umask(mask);
  EXPECT_EQ(permissions(folder / "new.txt"), 0644u);
}

// A file the user may not write (here: one no one may write) is refused and
// stays as it was; the set-user-ID, set-group-ID and sticky bits of a
// replaced file are not carried over to the new text.
TEST_P(AtomicExport, RefusesAReadOnlyFileAndDropsTheSetIdBits) {
  const fs::path readOnly = folder / "read-only.txt";
  std::ofstream(readOnly) << "earlier\n";
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const auto refused = exportTo(readOnly);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("read-only"), std::string::npos) << refused.error;
  EXPECT_EQ(readFile(readOnly), "earlier\n");
  EXPECT_EQ(permissions(readOnly), 0444u);

  const fs::path setIds = folder / "set-ids.txt";
  std::ofstream(setIds) << "earlier\n";
  ASSERT_EQ(::chmod(setIds.c_str(), 07755), 0);
  ASSERT_TRUE(exportTo(setIds).ok);
  EXPECT_EQ(permissions(setIds), 0755u);
  EXPECT_EQ(readFile(setIds), table());
  EXPECT_EQ(entries(folder), (std::set<std::string>{"read-only.txt", "set-ids.txt"}));
}

// In a sticky folder everyone may write, this user's own link is followed,
// but a link there that points to no file does not create it.
TEST_P(AtomicExport, InASharedStickyFolderADanglingLinkCreatesNothing) {
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  fs::create_directory(folder / "mine");
  std::ofstream(folder / "mine" / "55.txt") << "earlier\n";
  fs::create_symlink(folder / "mine" / "55.txt", shared / "55.txt");
  ASSERT_TRUE(exportTo(shared / "55.txt").ok);
  EXPECT_EQ(readFile(folder / "mine" / "55.txt"), table());

  fs::create_symlink(folder / "mine" / "new.txt", shared / "dangling.txt");
  const auto dangling = exportTo(shared / "dangling.txt");
  EXPECT_FALSE(dangling.ok);
  EXPECT_NE(dangling.error.find("does not exist"), std::string::npos) << dangling.error;
  EXPECT_EQ(entries(folder / "mine"), std::set<std::string>{"55.txt"});
}

// Runs fn in a child process as user and group id; what fn returns (0 to
// 255) is the child's exit status, -1 when it could not become that user.
int runAs(uid_t id, const std::function<int()>& fn) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(255);
    ::umask(022);
    ::_exit(fn() & 0xFF);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Two users and a shared sticky folder (as /tmp): another user plants links
// to the victim's files; the victim's export follows none of them and
// creates no file where a dangling one points, but follows its own links and
// those of the folder's owner. The victim may not replace a file it may not
// write. Needs root, to be the two users.
TEST_P(AtomicExport, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  constexpr uid_t Victim = 54321, Planter = 54322;
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  const fs::path shared = folder / "shared", home = folder / "victim";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  fs::create_directory(home);
  std::ofstream(home / "precious") << "precious\n";
  std::ofstream(home / "by-owner.txt") << "earlier\n";
  std::ofstream(home / "own.txt") << "earlier\n";
  std::ofstream(home / "root.txt") << "root's\n";  // root's, 0644
  for (const char* name : {"", "precious", "by-owner.txt", "own.txt"})
    ASSERT_EQ(::chown((home / name).c_str(), Victim, Victim), 0);

  ASSERT_EQ(runAs(Planter,
                  [&] {
                    std::error_code e1, e2;
                    fs::create_symlink(home / "precious", shared / "55.txt", e1);
                    fs::create_symlink(home / "planted-new.txt", shared / "dangling.txt", e2);
                    return e1 || e2 ? 1 : 0;
                  }),
            0);
  fs::create_symlink(home / "by-owner.txt", shared / "by-owner.txt");  // the folder's owner's link
  ASSERT_EQ(runAs(Victim,
                  [&] {
                    std::error_code e1, e2;
                    fs::create_symlink(home / "own.txt", shared / "own.txt", e1);
                    fs::create_symlink(home / "own-new.txt", shared / "own-dangling.txt", e2);
                    return e1 || e2 ? 1 : 0;
                  }),
            0);

  const int written = runAs(Victim, [&] {
    int ok = 0;
    const fs::path paths[] = {shared / "55.txt",  shared / "dangling.txt",     shared / "by-owner.txt",
                              shared / "own.txt", shared / "own-dangling.txt", home / "root.txt"};
    for (int i = 0; i < 6; ++i)
      if (exportTo(paths[i]).ok) ok |= 1 << i;
    return ok;
  });
  EXPECT_EQ(written, (1 << 2) | (1 << 3)) << "bit i: the i-th export was written";
  EXPECT_EQ(readFile(home / "precious"), "precious\n");
  EXPECT_EQ(readFile(home / "by-owner.txt"), table());
  EXPECT_EQ(readFile(home / "own.txt"), table());
  EXPECT_EQ(readFile(home / "root.txt"), "root's\n");
  EXPECT_EQ(entries(home), (std::set<std::string>{"precious", "by-owner.txt", "own.txt", "root.txt"}));

  // Root is neither the link's owner: the planted link is refused with a message.
  const auto planted = exportTo(shared / "55.txt");
  EXPECT_FALSE(planted.ok);
  EXPECT_NE(planted.error.find("another user"), std::string::npos) << planted.error;
  EXPECT_EQ(readFile(home / "precious"), "precious\n");
}

// The temporary name is short whatever the target's: a name of the longest
// length a folder allows can be written.
TEST_P(AtomicExport, ANameOfTheLongestLengthIsWritten) {
  const std::string longest(static_cast<std::size_t>(::pathconf(folder.c_str(), _PC_NAME_MAX)) - 4, 'x');
  const fs::path target = folder / (longest + ".txt");
  std::ofstream(target) << "earlier\n";
  const auto result = exportTo(target);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(readFile(target), table());
  EXPECT_EQ(entries(folder), std::set<std::string>{target.filename().string()});
}

// A child process writes a long export and is ended by a signal part-way:
// the earlier file stands and no temporary file is left.
TEST_P(AtomicExport, ASignalLeavesNothingBehind) {
  const fs::path target = folder / "55.txt";
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    std::ofstream(target) << "earlier\n";
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      bool told = false;
      IsochoreExport::write(
          target.string(), 643, 695, 1e-5, 55,
          [&](std::size_t) {
            if (!told) told = ::write(started[1], "x", 1) == 1;
            return true;
          },
          GetParam());
      ::_exit(0);  // the signal came too late: the parent sees exit status 0
    }
    ::close(started[1]);
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    ::close(started[0]);
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(readFile(target), "earlier\n");
    EXPECT_EQ(entries(folder), std::set<std::string>{"55.txt"});
  }
}

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicExport, ::testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const auto& info) { return info.param == Temporary::Unnamed ? "Unnamed" : "Named"; });

}  // namespace
