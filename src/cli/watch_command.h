#pragma once

#include <ostream>

#include "cli/pack_command.h"

namespace tessarin {

// Runs the packer once, then again whenever an input changes (changes that
// come within a tenth of a second of each other make one run), printing one
// line per run: what changed, the summary and the milliseconds. Only changed
// files are decoded again. A run that fails leaves the previous outputs as
// they were. Ends with kExitDone on SIGINT or SIGTERM, after the run under way.
int WatchAndPack(const PackOptions& options, Notices& notices, std::ostream& out, const PackReporting& reporting);

}  // namespace tessarin
