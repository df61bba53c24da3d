#pragma once
// Scenario files on the machine: a file or standard input read whole, a scenario saved so that
// the old file stays whole until the new one is.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lendscan {

// The name "-" is standard input.
inline constexpr const char* kStandardInputName = "-";

// What went wrong with a file, in the system's words ("No such file or directory").
struct FileFailure {
  std::string reason;
};

// The whole content of the file, or for "-" of `standard_input` (-1 when it was closed at the
// start, which fails as a closed descriptor); a file of over a megabyte fails as too large.
std::variant<std::string, FileFailure> read_whole_file(const std::string& path, int standard_input);

// Replaces the file at `path` with `text`, or leaves it as it was: the text goes to a new file in
// the same folder, is flushed to the disk and then renamed over the old one; a symbolic link
// stays one, the file it points to replaced. Nothing on success.
std::optional<FileFailure> save_atomically(const std::string& path, std::string_view text);

}  // namespace lendscan
