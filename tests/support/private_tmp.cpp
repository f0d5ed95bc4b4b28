#include "support/private_tmp.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace velkora::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kX11Sockets = "/tmp/.X11-unix";

std::string failure(const std::string& step) { return step + ": " + std::strerror(errno); }

}  // namespace

std::optional<std::string> enter_private_tmp() {
  // What the display needs from the old /tmp, taken before the new one hides it.
  std::optional<std::string> authority;
  const char* authority_path = std::getenv("XAUTHORITY");
  if (authority_path != nullptr && fs::path(authority_path).string().rfind("/tmp/", 0) == 0) {
    std::ifstream file(authority_path, std::ios::binary);
    if (file) authority.emplace((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  if (::unshare(CLONE_NEWNS) != 0) return failure("cannot make a private mount namespace (needs root)");
  // Opened inside the new namespace: a bind mount takes its source only from there.
  const int sockets = ::open(kX11Sockets, O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::optional<std::string> problem;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    problem = failure("cannot make the mounts private");
  } else if (::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
    problem = failure("cannot mount a tmpfs on /tmp");
  } else if (sockets >= 0) {
    fs::create_directories(kX11Sockets);
    const std::string old_sockets = "/proc/self/fd/" + std::to_string(sockets);
    if (::mount(old_sockets.c_str(), kX11Sockets, nullptr, MS_BIND, nullptr) != 0) {
      problem = failure("cannot carry the X socket folder over");
    }
  }
  if (sockets >= 0) ::close(sockets);
  if (!problem && authority) {
    fs::create_directories(fs::path(authority_path).parent_path());
    std::ofstream(authority_path, std::ios::binary) << *authority;
  }
  return problem;
}

}  // namespace velkora::testing
