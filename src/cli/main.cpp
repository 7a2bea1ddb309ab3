#include <unistd.h>

#include <iostream>

#include "cli/pack_command.h"
#include "cli/stream_notices.h"

int main(int argc, char** argv) {
  const auto parsed = tessarin::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  tessarin::StreamNotices notices(std::cerr);
  const auto& options = *parsed.options;
  tessarin::PackReporting reporting;
  // The progress line rewrites itself with carriage returns: only a person at a terminal wants it.
  if (!options.quiet && isatty(STDERR_FILENO)) reporting.progress = &std::cerr;
  if (options.timings) reporting.timings = &std::cerr;
  return tessarin::RunPack(options, notices, std::cout, reporting);
}
