#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

#include "common/pipe_rescue.h"
#include "common/temp_dir.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"

namespace tessarin {
namespace {

// A socket bound at path, removed with the object.
struct BoundSocket {
  explicit BoundSocket(const std::string& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() {
    if (fd >= 0) close(fd);
  }
  int fd;
  bool bound = false;
};

enum class Kind { Pipe, Socket, Device, Folder };

struct SpecialFile {
  Kind kind;
  const char* readReason;   // why ReadWholeFile refuses it
  bool writable;            // whether TAtomicFile writes it directly
};

const SpecialFile kSpecialFiles[] = {
    {Kind::Pipe, "not a regular file", false},
    {Kind::Socket, "No such device or address", false},
    {Kind::Device, "not a regular file", true},
    {Kind::Folder, "Is a directory", false},
};

// A pipe without a writer, a socket or a device given as a picture or project
// is refused at once, not waited on; as an output, a pipe without a reader or a
// socket is refused (a device such as /dev/null is written as before).
TEST(SpecialFilesTest, PipesSocketsAndDevicesAreRefusedWithoutWaiting) {
  TempDir dir;
  for (const SpecialFile& special : kSpecialFiles) {
    std::string path;
    std::optional<BoundSocket> socketFile;
    switch (special.kind) {
      case Kind::Pipe:
        path = dir.File("pipe.png");
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
      case Kind::Socket:
        path = dir.File("socket.png");
        socketFile.emplace(path);
        ASSERT_TRUE(socketFile->bound);
        break;
      case Kind::Device:
        path = "/dev/null";
        break;
      case Kind::Folder:
        path = dir.File("folder.png");
        std::filesystem::create_directory(path);
        break;
    }
    {
      const PipeRescue rescue(path);
      const auto read = ReadWholeFile(path);
      EXPECT_FALSE(rescue.Rescued()) << path;
      ASSERT_FALSE(read) << path;
      EXPECT_EQ(read.Reason(), special.readReason) << path;
    }
    {
      const PipeRescue rescue(path);
      TAtomicFile file(path);
      EXPECT_FALSE(rescue.Rescued()) << path;
      EXPECT_EQ(file.Created(), special.writable) << path;
      if (!special.writable) {
        EXPECT_EQ(file.Failure(), special.kind == Kind::Folder ? "Is a directory" : "not a regular file") << path;
      }
    }
  }
}

}  // namespace
}  // namespace tessarin
