#include "support/private_tmp.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace velkora::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kX11Sockets = "/tmp/.X11-unix";

std::string failure(const std::string& step) { return step + ": " + std::strerror(errno); }

bool inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The folders of the old /tmp that stay reachable: the X sockets, and the checkout and the build trees when
// they lie there (the tests run the programs and read fixtures from them). Nested ones come with their
// parent.
std::vector<fs::path> kept_folders() {
  std::vector<fs::path> kept{kX11Sockets};
  for (const char* tree : {VELKORA_SOURCE_DIR, VELKORA_BINARY_DIR}) {
    const fs::path normal = fs::path(tree).lexically_normal();
    if (!inside(normal, "/tmp")) continue;
    if (std::ranges::none_of(kept, [&normal](const fs::path& folder) { return inside(normal, folder); })) {
      kept.push_back(normal);
    }
  }
  return kept;
}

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
  std::vector<std::pair<fs::path, int>> kept;
  for (const fs::path& folder : kept_folders()) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) kept.emplace_back(folder, fd);
  }
  std::optional<std::string> problem;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    problem = failure("cannot make the mounts private");
  } else if (::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
    problem = failure("cannot mount a tmpfs on /tmp");
  } else {
    for (const auto& [folder, fd] : kept) {
      fs::create_directories(folder);
      const std::string old_folder = "/proc/self/fd/" + std::to_string(fd);
      if (::mount(old_folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
        problem = failure("cannot carry " + folder.string() + " over");
        break;
      }
    }
  }
  for (const auto& entry : kept) ::close(entry.second);
  if (!problem && authority) {
    fs::create_directories(fs::path(authority_path).parent_path());
    std::ofstream(authority_path, std::ios::binary) << *authority;
  }
  return problem;
}

}  // namespace velkora::testing
