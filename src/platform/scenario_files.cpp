// Reading a scenario file whole, and saving one atomically: a temporary file in the target's
// folder, written, synced and renamed over the target, then the folder synced, so that a crash or
// a full disk leaves either the old file or the new one, never a part of either.
#include "platform/scenario_files.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/output_writer.hpp"

namespace lendscan {

namespace {

FileFailure failure_of(int error) {
  return {std::strerror(error)};
}

// Closes a descriptor however the scope ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it now; the error of close, 0 when none.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// A scenario file is a few kilobytes. Reading stops beyond this, so that a wrong file, or one
// that never ends such as /dev/zero, fails at once instead of filling the memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// Reads to the end; the error, 0 when none (EFBIG past kMaxFileBytes).
int read_all(int fd, std::string& out) {
  char buffer[1 << 16];
  for (;;) {
    if (out.size() > kMaxFileBytes) return EFBIG;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0) {
      // A non-blocking input with nothing yet: the rest is still to come.
      if (errno == EINTR || wait_if_not_ready(fd, POLLIN)) continue;
      return errno;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// The folder a path names a file in: "." for a bare name.
std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::variant<std::string, FileFailure> read_whole_file(const std::string& path,
                                                       int standard_input) {
  std::string text;
  if (path == kStandardInputName) {
    if (const int error = read_all(standard_input, text)) return failure_of(error);
    return text;
  }
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return failure_of(errno);
  if (const int error = read_all(file.get(), text)) return failure_of(error);
  return text;
}

std::optional<FileFailure> save_atomically(const std::string& named, std::string_view text) {
  // A symbolic link stays one: the file it points to is the one replaced, in its own folder.
  std::string path = named;
  if (struct stat link{}; ::lstat(named.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(named.c_str(), nullptr)) {
      path = resolved;
      std::free(resolved);
    }
  }
  // A folder in place of the file would take the rename; refuse it as the system would refuse
  // to open it for writing.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return failure_of(EISDIR);

  std::string temporary = path + ".XXXXXX";
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) return failure_of(errno);
  // The new file gets the permissions a file created by open() would get (0666 less the umask),
  // or the old file's own when there is one.
  mode_t mode = 0;
  if (::stat(path.c_str(), &target) == 0) {
    mode = target.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  OutputWriter out(file.get(), temporary);
  out.write(text);
  int error = out.error();
  if (error == 0 && ::fchmod(file.get(), mode) != 0) error = errno;
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  if (const int closed = file.close(); error == 0) error = closed;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failure_of(error);
  }
  // The rename itself is on the disk once the folder is synced.
  Descriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return std::nullopt;
}

}  // namespace lendscan
