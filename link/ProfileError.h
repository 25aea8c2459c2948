#pragma once

#include <stdexcept>

// A profile operation that was refused before it changed anything (an invalid element name, a
// profile without a document). Failures of the file system arrive as std::system_error instead;
// callers that only show the message catch std::exception.
class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
