#pragma once

#include <signal.h>

#include <string>

namespace tessarin {

// The signals that ask the process to stop: SIGINT and SIGTERM.
sigset_t StopSignals();

// From the call on, SIGINT and SIGTERM end the process without leaving the
// temporary files of writes under way beside their targets: the signals are
// blocked and taken by a thread of their own, which waits for files being put
// in place together (TStopDeferred), removes every kept temporary file, and then
// ends the process by the signal, as the signal itself would have. Call once
// from main before any other thread starts, so that every thread inherits the
// blocked signals. Not for a process that reads the signals itself: a change
// watch takes them to end after the run under way, whose writes then finish.
void RemoveTemporariesOnStop();

// Creates a file by mkstemp from pattern (which ends in "XXXXXX") and keeps
// its name for a stop to remove: the descriptor, with name set to the file's
// name, or -1 with errno set. No stop falls between the creation and the keeping.
int MakeKeptTemporary(const std::string& pattern, std::string& name);

// Forgets a kept name once its file was put in place or removed.
void ForgetTemporary(const std::string& name);

// While one lives on any thread, a stop waits, so that files renamed into
// place together all are before the process ends. Scopes nest on a thread.
class TStopDeferred {
 public:
  TStopDeferred();
  ~TStopDeferred();
  TStopDeferred(const TStopDeferred&) = delete;
  TStopDeferred& operator=(const TStopDeferred&) = delete;
};

}  // namespace tessarin
