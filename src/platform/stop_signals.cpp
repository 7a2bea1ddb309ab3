#include "platform/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <shared_mutex>
#include <thread>

namespace tessarin {
namespace {

// The stop runs on its own thread rather than in a signal handler, so that it
// may wait for writers and take locks: a handler could not wait for a batch's
// renames, and one that ran while another thread created a temporary would miss it.
struct TKeptTemporaries {
  std::shared_mutex gate;  // shared while a temporary is made or files are put in place; the stop takes it whole
  std::mutex namesLock;
  std::multiset<std::string> names;
};

// Never destroyed: the stop may come while the process exits.
TKeptTemporaries& Kept() {
  static auto* kept = new TKeptTemporaries;
  return *kept;
}

thread_local int deferredDepth = 0;

[[noreturn]] void StopWhenSignalled(sigset_t signals) {
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
  TKeptTemporaries& kept = Kept();
  // Held until the end: nothing is made or put in place after the removal.
  kept.gate.lock();
  kept.namesLock.lock();
  for (const auto& name : kept.names) unlink(name.c_str());
  // Ends the process as the signal would have, so the parent sees it.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  raise(signal);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  _exit(128 + signal);
}

}  // namespace

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

void RemoveTemporariesOnStop() {
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(StopWhenSignalled, signals).detach();
}

int MakeKeptTemporary(const std::string& pattern, std::string& name) {
  const TStopDeferred deferred;
  std::string made = pattern;
  const int fd = mkstemp(made.data());
  if (fd < 0) return fd;
  TKeptTemporaries& kept = Kept();
  {
    const std::lock_guard lock(kept.namesLock);
    kept.names.insert(made);
  }
  name = std::move(made);
  return fd;
}

void ForgetTemporary(const std::string& name) {
  TKeptTemporaries& kept = Kept();
  const std::lock_guard lock(kept.namesLock);
  const auto found = kept.names.find(name);
  if (found != kept.names.end()) kept.names.erase(found);
}

TStopDeferred::TStopDeferred() {
  if (deferredDepth++ == 0) Kept().gate.lock_shared();
}

TStopDeferred::~TStopDeferred() {
  if (--deferredDepth == 0) Kept().gate.unlock_shared();
}

}  // namespace tessarin
