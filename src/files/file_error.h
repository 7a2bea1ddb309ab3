#pragma once

#include <stdexcept>

namespace tessarin {

// An error met while reading or writing a file; its text is for the command
// that started the work, which decides what the user sees.
class TFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessarin
