#include "base/file_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/os_error.hpp"

namespace velkora::base {

int write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

Status write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return make_error(ErrorKind::system, os_error_text(errno));
  if (const int error = write_all(fd, bytes); error != 0) {
    ::close(fd);
    return make_error(ErrorKind::system, os_error_text(error));
  }
  if (::close(fd) != 0) return make_error(ErrorKind::system, os_error_text(errno));
  return {};
}

}  // namespace velkora::base
