#pragma once

#include <exception>
#include <string>
#include <utility>

namespace levels::format {

// The reason a level file is refused and the place in it ("holes[2].connections[0]"; empty
// for the file as a whole). Thrown only inside the loader, which turns it into its result.
class LevelFormatError : public std::exception {
  public:
    LevelFormatError(std::string place, std::string message)
        : place_(std::move(place)), message_(std::move(message)) {}
    const std::string& place() const { return place_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string place_;
    std::string message_;
};

}  // namespace levels::format
