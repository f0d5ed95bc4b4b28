#include <string>

#include "base/log.hpp"
#include "base/utf8.hpp"
#include "platform/assets/content_type.hpp"
#include "platform/assets/embedded_assets.hpp"
#include "url/percent_encoding.hpp"

namespace velkora::platform {
namespace {

constexpr std::string_view kIndexPage = "index.html";

// The request path as a key suffix: one trailing "/" and one leading "/" removed, percent-decoded.
std::string request_key_path(std::string_view url_path) {
  if (url_path.ends_with('/')) url_path.remove_suffix(1);
  std::string path = base::replace_invalid_utf8(url::percent_decode(url_path));
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = kIndexPage;
  return path;
}

// The first of "/p", "/p.html", "/p/index.html" that is stored and decodes, else the root page.
std::optional<AssetBytes> find_served_bytes(const EmbeddedAssets& assets, std::string_view path) {
  std::string key;
  key.reserve(path.size() + 12);
  key.append("/").append(path);
  if (auto bytes = assets.get(key)) return bytes;
  key.append(".html");
  if (auto bytes = assets.get(key)) return bytes;
  key.resize(path.size() + 1);
  key.append("/index.html");
  if (auto bytes = assets.get(key)) return bytes;
  base::debug_log("asset `" + std::string(path) + "` not found; fallback to index.html");
  key.assign("/").append(kIndexPage);
  return assets.get(key);
}

}  // namespace

std::optional<AssetResponse> answer_asset_request(const EmbeddedAssets& assets, std::string_view url_path) {
  const std::string path = request_key_path(url_path);
  auto bytes = find_served_bytes(assets, path);
  if (!bytes) return std::nullopt;
  std::string mime_type(choose_content_type(path, bytes->bytes()));
  return AssetResponse{std::move(*bytes), std::move(mime_type)};
}

}  // namespace velkora::platform
