#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// What the program was asked to do on its command line.
struct TAppArguments {
  std::vector<std::string> files;  // images, folders and project files to open at start
  std::string screenshotPath;      // when set: render the window into this PNG and end
};

// The arguments read, or the exit status when there is nothing more to do.
struct TParsedArguments {
  std::optional<TAppArguments> arguments;
  int exitCode = 0;
};

// Reads the arguments (the program name first). --help and --version are
// answered on standard output (exit 0), a usage error on standard error (exit 1).
TParsedArguments ParseAppArguments(const QStringList& arguments);

}  // namespace tessarin
