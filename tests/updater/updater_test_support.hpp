#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "updater/release.hpp"

namespace velkora::updater::testing {

namespace fs = std::filesystem;

// The platform of the manifests' "darwin-x86_64-app" entries.
inline const UpdateTarget kMac{"darwin", "x86_64", "app"};

std::string base64(std::string_view bytes);
std::string read_text(const fs::path& file);
std::vector<std::uint8_t> read_bytes(const fs::path& file);
void write_text(const fs::path& file, std::string_view text);

// Runs a tool found through PATH, its output going to `log`; answers the exit status (-1: could not start).
int run_tool(const std::vector<std::string>& argv, const fs::path& log);

// A minisign key pair made by the minisign tool in `dir`.
class MinisignKey {
 public:
  explicit MinisignKey(fs::path dir);
  // The Base64 of the public-key file, as the updater settings hold it.
  const std::string& pubkey() const { return pubkey_; }
  // The Base64 of the signature file the tool writes for `file`; `legacy` signs the bytes instead of their
  // hash.
  std::string sign(const fs::path& file, const std::string& trusted_comment, bool legacy = false) const;

 private:
  fs::path dir_;
  std::string pubkey_;
};

// Files below `root`: relative path -> contents; a symbolic link as "-> <target>".
using Tree = std::map<std::string, std::string>;
void write_tree(const fs::path& root, const Tree& tree);
Tree read_tree(const fs::path& root);

// A gzip tar package of the directory `parent/name`, made by the tar tool.
std::vector<std::uint8_t> pack_directory(const fs::path& parent, const std::string& name,
                                         const fs::path& package);

}  // namespace velkora::updater::testing
