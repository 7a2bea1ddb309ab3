#pragma once

#include <fstream>
#include <string>

namespace tessarin {

// Writes a file so that a failure never destroys the file it replaces: the bytes
// go to a temporary file in the target's folder, which takes the target's place
// only once it has been written, flushed and synced whole. A target that exists
// and is a device (such as /dev/null or /dev/full) is written directly, since
// it cannot be replaced; a pipe or socket is refused ("not a regular file"), as
// writing to a pipe waits for a reader. A symbolic link's final target is replaced.
// While a temporary file exists, a stop signal removes it (see stop_signals.h).
class TAtomicFile {
 public:
  // Prepares the replacement of path; Created() tells whether that worked.
  explicit TAtomicFile(const std::string& path);
  // Removes the temporary file unless Commit() put it in place.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // True when the file could be created (the folder exists and is writable).
  bool Created() const { return created_; }
  // The stream to write the file's bytes to; only meaningful when Created().
  std::ostream& Stream() { return out_; }
  // Flushes, syncs and checks all that was written, leaving the target as it
  // is. False on any failure, after which Commit fails too.
  bool Finish();
  // Finishes the file unless that was done, then puts the new file in place of
  // the target. False on any failure; the target is then as it was.
  bool Commit();
  // Why the file could not be created, written or put in place (the system's
  // error text, such as "No space left on device"); empty while nothing failed.
  const std::string& Failure() const { return failure_; }

 private:
  void OpenTemporary(const std::string& target);
  void Discard();
  bool Fail();

  std::string target_;
  std::string temporary_;  // empty when writing straight to the target
  std::ofstream out_;
  std::string failure_;
  bool created_ = false;
  bool finished_ = false;
  bool committed_ = false;
};

}  // namespace tessarin
