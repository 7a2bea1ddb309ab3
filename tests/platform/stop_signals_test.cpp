#include "platform/stop_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "platform/file_batch.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

// Runs work in a child process that stops to be signalled: work calls ready()
// where the signal is to come. Sends the signal once the child is ready and
// returns how the child ended; fails rather than hangs when the child never
// gets ready or never ends.
int SignalledChild(int signal, const std::function<void(const std::function<void()>& ready)>& work) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    RemoveTemporariesOnStop();
    work([&] {
      const char byte = 1;
      if (write(ends[1], &byte, 1) != 1) _exit(4);
    });
    _exit(3);  // only when the signal did not end the child
  }
  close(ends[1]);
  pollfd ready{ends[0], POLLIN, 0};
  const bool wasReady = poll(&ready, 1, 20000) == 1;
  close(ends[0]);
  if (wasReady) kill(child, signal);
  int status = 0;
  for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (!wasReady || waited == 2000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << (wasReady ? "the child did not end" : "the child never got ready");
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

std::string PageName(int page) { return "page-" + std::to_string(page) + ".png"; }

// A stop during a write of many files together removes every temporary file
// and leaves the targets as they were: missing, or holding their old bytes.
TEST(StopSignalsTest, AStopDuringABatchWriteLeavesNoTemporaryAndTheOldFiles) {
  constexpr int kPages = 300;
  struct Case {
    int signal;
    bool oldFiles;
  };
  for (const Case test : {Case{SIGTERM, false}, Case{SIGINT, true}}) {
    TempDir dir;
    Names expected;
    for (int page = 0; page < kPages && test.oldFiles; ++page) {
      dir.Write(PageName(page), "old " + std::to_string(page));
      expected.push_back(PageName(page));
    }
    std::sort(expected.begin(), expected.end());
    const int status = SignalledChild(test.signal, [&](const std::function<void()>& ready) {
      TFileBatch batch;
      for (int page = 0; page < kPages; ++page) {
        batch.Add(dir.File(PageName(page)), [&](std::ostream& out) {
          out << "new " << page;
          if (page == kPages / 2) {
            ready();
            std::this_thread::sleep_for(std::chrono::seconds(20));
          }
          return true;
        });
      }
      batch.Commit();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), test.signal);
    EXPECT_EQ(dir.Listing(), expected);
    for (int page = 0; page < kPages && test.oldFiles; ++page) {
      std::ifstream in(dir.File(PageName(page)));
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_EQ(text, "old " + std::to_string(page));
    }
  }
}

// A stop while files are being put in place waits until they all are.
TEST(StopSignalsTest, AStopWaitsForFilesBeingPutInPlace) {
  TempDir dir;
  const std::string marker = dir.File("in place");
  const int status = SignalledChild(SIGTERM, [&](const std::function<void()>& ready) {
    {
      const TStopDeferred deferred;
      ready();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::ofstream(marker) << "done";
    }
    std::this_thread::sleep_for(std::chrono::seconds(20));
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(dir.Listing(), Names{"in place"});
}

}  // namespace
}  // namespace tessarin
