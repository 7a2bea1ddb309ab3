#include <iostream>

#include "cli/pack_command.h"
#include "cli/stream_notices.h"

int main(int argc, char** argv) {
  const auto parsed = tessarin::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  tessarin::StreamNotices notices(std::cerr);
  return tessarin::RunPack(*parsed.options, notices, std::cout);
}
