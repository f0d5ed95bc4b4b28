/*
 * Reads a directory tree into memory as pairs of key and content, sorted by key. Problems come
 * back as error results, and a single file that cannot be read ends the whole run.
 */
#include "export_files.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace velkora::assetpack {
namespace {

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return make_error("cannot read " + file.string());
  std::vector<std::uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) return make_error("cannot read " + file.string());
  return bytes;
}

}  // namespace

Result<std::vector<AssetFile>> read_export(const std::filesystem::path& export_dir) {
  std::error_code error;
  if (!std::filesystem::is_directory(export_dir, error)) {
    return make_error("the web export " + export_dir.string() + " does not exist; run ./dev build");
  }
  std::vector<AssetFile> files;
  // A listing error ends the loop just as the end of the tree does, so the two are told apart
  // after the loop.
  for (std::filesystem::recursive_directory_iterator it(export_dir, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    auto bytes = read_file(it->path());
    if (!bytes) return bytes.failure();
    // With the export in "out", the file "out/js/app.js" gets the key "/js/app.js".
    files.push_back(
        AssetFile{"/" + it->path().lexically_relative(export_dir).generic_string(), std::move(*bytes)});
  }
  if (error) return make_error("cannot list " + export_dir.string() + ": " + error.message());
  if (files.empty())
    return make_error("the web export " + export_dir.string() + " holds no files; run ./dev build");
  // Directory iteration has no specified order; sorting gives the same list for the same export.
  std::sort(files.begin(), files.end(),
            [](const AssetFile& a, const AssetFile& b) { return a.path < b.path; });
  return files;
}

}  // namespace velkora::assetpack
