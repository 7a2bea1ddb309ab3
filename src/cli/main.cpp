#include <unistd.h>

#include <iostream>
#include <new>

#include "cli/pack_command.h"
#include "cli/stream_notices.h"
#include "platform/stop_signals.h"

int main(int argc, char** argv) {
  const auto parsed = tessarin::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  tessarin::StreamNotices notices(std::cerr);
  const auto& options = *parsed.options;
  // Ctrl+C or a kill during a write leaves no temporary file and the outputs
  // all old or all new. A watch takes the signals itself and ends after the
  // run under way, whose writes then finish.
  if (!options.watch) tessarin::RemoveTemporariesOnStop();
  tessarin::PackReporting reporting;
  // The progress line rewrites itself with carriage returns: only a person at a terminal wants it.
  if (!options.quiet && isatty(STDERR_FILENO)) reporting.progress = &std::cerr;
  if (options.timings) reporting.timings = &std::cerr;
  try {
    return tessarin::RunPack(options, notices, std::cout, reporting);
  } catch (const std::bad_alloc&) {
    // Outputs are put in place only after everything was made, so a run that
    // ran out of memory has changed no file.
    notices.Notice("Out of memory: the inputs need more memory than this machine has; no file was written.", true);
    return tessarin::kExitInput;
  }
}
