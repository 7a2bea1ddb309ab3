/*
 * Checks that TAtomicFile changes its target only through a successful Commit: a write is made by
 * checking Created, streaming bytes into Stream and then calling Commit, whose result says whether
 * the target now holds them. Uncommitted or failed writes must leave the old contents and no extra
 * file in the folder. A replaced file keeps its permissions, a symbolic link stays a link, and a
 * device such as /dev/full is written in place and reports the system's error text through
 * Failure.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_size_limit.h"
#include "files_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Returns false as soon as the file cannot be created; otherwise the result is what Commit
// reports.
bool WriteFile(const std::string& path, const std::string& bytes) {
  TAtomicFile file(path);
  if (!file.Created()) return false;
  file.Stream() << bytes;
  return file.Commit();
}

TEST(AtomicFileTest, ReplacesTheTargetKeepingItsPermissionsAndLeavesNoTemporary) {
  TempDir dir;
  const std::string path = dir.File("target.txt");
  WriteBytes(path, "old contents");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(WriteFile(path, "new"));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The folder holds only the target, so nothing written on the way to the commit is left behind.
  EXPECT_EQ(dir.Listing(), std::vector<std::string>{"target.txt"});
}

TEST(AtomicFileTest, NewFileGetsThePermissionsOfAPlainCreate) {
  TempDir dir;
  // Fixing the mask at 022 makes the expected mode independent of the runner's mask: a plain
  // create asks for 0666, and 0666 with 022 masked off is 0644. The old mask is restored before
  // any check can return early.
  const mode_t mask = umask(022);
  EXPECT_TRUE(WriteFile(dir.File("new.txt"), "x"));
  umask(mask);
  EXPECT_EQ(fs::status(dir.File("new.txt")).permissions(), static_cast<fs::perms>(0644));
}

TEST(AtomicFileTest, FailedOrAbandonedWritesLeaveTheTargetAsItWas) {
  TempDir dir;
  const std::string path = dir.File("target.txt");
  WriteBytes(path, "good");
  {
    // This scope ends without Commit, so the streamed bytes must not reach the target.
    TAtomicFile abandoned(path);
    ASSERT_TRUE(abandoned.Created());
    abandoned.Stream() << "never committed";
  }
  EXPECT_EQ(ReadBytes(path), "good");
  {
    TAtomicFile file(path);
    ASSERT_TRUE(file.Created());
    // The limit lasts for this scope, and the 4096 bytes streamed next exceed its 1024, so Commit
    // must fail.
    const FileSizeLimit diskFull(1024);
    file.Stream() << std::string(4096, 'x');
    EXPECT_FALSE(file.Commit());
  }
  EXPECT_EQ(ReadBytes(path), "good");
  EXPECT_EQ(dir.Listing(), std::vector<std::string>{"target.txt"});
}

TEST(AtomicFileTest, SymbolicLinkStaysALinkToTheReplacedFile) {
  TempDir dir;
  WriteBytes(dir.File("real.txt"), "old");
  // The link's target is relative, so it resolves inside the temporary folder.
  fs::create_symlink("real.txt", dir.File("link.txt"));
  EXPECT_TRUE(WriteFile(dir.File("link.txt"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")));
  EXPECT_EQ(ReadBytes(dir.File("real.txt")), "new");
}

TEST(AtomicFileTest, DeviceIsWrittenInPlaceAndItsWriteErrorReportedWithTheSystemsReason) {
  // Bytes that fit the stream's buffer fail when it is flushed; more fail while being written.
  for (const size_t size : {size_t{5}, size_t{1} << 20}) {
    // Both sizes are tried: 5 bytes stay buffered until Commit flushes them, while a mebibyte
    // fails during the write itself. Either way the failure text is the system's reason.
    TAtomicFile file("/dev/full");
    ASSERT_TRUE(file.Created());
    file.Stream() << std::string(size, 'x');
    EXPECT_FALSE(file.Commit()) << size;
    EXPECT_EQ(file.Failure(), "No space left on device") << size;
  }
  // The device is still a character file, so it was written in place and not replaced by a regular
  // file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(WriteFile("/dev/null", "bytes"));
}

TEST(AtomicFileTest, MissingFolderOrAFolderAsTargetCannotBeCreated) {
  TempDir dir;
  fs::create_directory(dir.File("folder"));
  // A path under a missing folder and a path naming a folder both fail at creation, and Commit on
  // such a file also returns false.
  for (const std::string& path : {dir.File("missing/file.txt"), dir.File("folder")}) {
    TAtomicFile file(path);
    EXPECT_FALSE(file.Created()) << path;
    EXPECT_FALSE(file.Commit()) << path;
  }
  EXPECT_EQ(dir.Listing(), std::vector<std::string>{"folder"});
}

}  // namespace
}  // namespace tessarin
