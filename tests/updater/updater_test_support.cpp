/*
 * Gives the updater tests real files, archives and signatures by running the minisign and tar
 * programs. Each program runs through one helper that waits for it and collects its output in a
 * log; a failure is thrown with that log as its text. Keys and signatures are written to disk by
 * the tool, read back and returned as base64 of the whole file. Directory trees are written from
 * and read into maps, so a test can compare them whole.
 */
#include "updater/updater_test_support.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

// Passed to posix_spawnp so that tools inherit this process's environment, PATH included.
extern char** environ;

namespace velkora::updater::testing {

std::string base64(std::string_view bytes) {
  std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  // The computed length counts the NUL: 3 bytes need 5, and 4 characters remain.
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> read_bytes(const fs::path& file) {
  const std::string text = read_text(file);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

void write_text(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Blocks until the tool ends. Answers its exit code, 128 plus the signal number if a signal ended
// it (9 gives 137), or -1 if it could not be started or waited for.
int run_tool(const std::vector<std::string>& argv, const fs::path& log) {
  // posix_spawnp wants writable pointers; they point into this copy, which must not change until
  // the call is over.
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (auto& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Actions run in the order added, so standard output already is the log here.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

MinisignKey::MinisignKey(fs::path dir) : dir_(std::move(dir)) {
  fs::create_directories(dir_);
  // -W makes a key without a password, so neither this nor signing asks for one.
  if (run_tool({"minisign", "-G", "-W", "-p", (dir_ / "key.pub").string(), "-s", (dir_ / "key.sec").string()},
               dir_ / "minisign.log") != 0) {
    throw std::runtime_error("minisign -G failed: " + read_text(dir_ / "minisign.log"));
  }
  pubkey_ = base64(read_text(dir_ / "key.pub"));
}

std::string MinisignKey::sign(const fs::path& file, const std::string& trusted_comment, bool legacy) const {
  // The signature is written beside the signed file.
  const fs::path signature = file.string() + ".minisig";
  std::vector<std::string> argv{"minisign", "-S",           "-s", (dir_ / "key.sec").string(),
                                "-m",       file.string(),  "-x", signature.string(),
                                "-t",       trusted_comment};
  if (legacy) argv.push_back("-l");
  if (run_tool(argv, dir_ / "minisign.log") != 0) {
    throw std::runtime_error("minisign -S failed: " + read_text(dir_ / "minisign.log"));
  }
  return base64(read_text(signature));
}

void write_tree(const fs::path& root, const Tree& tree) {
  for (const auto& [path, contents] : tree) {
    const fs::path file = root / path;
    // Contents that begin with "-> " name the target of a symbolic link.
    if (contents.starts_with("-> ")) {
      fs::create_directories(file.parent_path());
      fs::create_symlink(contents.substr(3), file);
    } else {
      write_text(file, contents);
    }
  }
}

// The reverse of write_tree. Directories are not listed, so an empty one leaves no trace.
Tree read_tree(const fs::path& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = entry.path().lexically_relative(root).string();
    // Tested first because is_regular_file follows links.
    if (entry.is_symlink()) {
      tree[relative] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      tree[relative] = read_text(entry.path());
    }
  }
  return tree;
}

std::vector<std::uint8_t> pack_directory(const fs::path& parent, const std::string& name,
                                         const fs::path& package) {
  // -C makes the paths in the archive begin with name instead of the full path.
  if (run_tool({"tar", "-czf", package.string(), "-C", parent.string(), name}, package.string() + ".log") !=
      0) {
    throw std::runtime_error("tar failed: " + read_text(package.string() + ".log"));
  }
  return read_bytes(package);
}

}  // namespace velkora::updater::testing
