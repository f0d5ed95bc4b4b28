/*
 * Chooses the content type of a served file from its leading bytes and its extension. Two constant
 * tables drive it: one of signatures, searched in order, and one of extensions with a default for
 * the rest. The signature normally decides, the extension is the fallback, and SVG goes by
 * extension alone.
 */
#include "platform/assets/content_type.hpp"

#include <array>
#include <cstring>

namespace velkora::platform {
namespace {

using namespace std::string_view_literals;

// A byte string and the position in the file where it must stand.
struct Magic {
  std::size_t offset;
  std::string_view bytes;
};

// A file matches when every non-empty magic of its row stands at its offset; the first matching row wins.
struct Signature {
  std::string_view content_type;
  Magic first;
  Magic second = {};
};

// Order matters where rows overlap: the "ftyp" rows with a brand come before the bare "ftyp" row,
// which would otherwise claim AVIF, HEIC, M4A and QuickTime files as video/mp4. The `sv` suffix
// keeps zero bytes inside a literal; a view built from a plain literal would end at the first one.
constexpr std::array kSignatures = {
    Signature{"image/png", {0, "\x89PNG\r\n\x1A\n"sv}},
    Signature{"image/jpeg", {0, "\xFF\xD8\xFF"sv}},
    Signature{"image/gif", {0, "GIF87a"sv}},
    Signature{"image/gif", {0, "GIF89a"sv}},
    Signature{"image/webp", {0, "RIFF"sv}, {8, "WEBP"sv}},
    Signature{"image/vnd.microsoft.icon", {0, "\x00\x00\x01\x00"sv}},
    Signature{"image/bmp", {0, "BM"sv}, {6, "\x00\x00\x00\x00"sv}},
    Signature{"image/tiff", {0, "II*\x00"sv}},
    Signature{"image/tiff", {0, "MM\x00*"sv}},
    Signature{"image/avif", {4, "ftypavif"sv}},
    Signature{"image/heic", {4, "ftypheic"sv}},
    Signature{"audio/mp4", {4, "ftypM4A "sv}},
    Signature{"video/quicktime", {4, "ftypqt  "sv}},
    Signature{"video/mp4", {4, "ftyp"sv}},
    Signature{"font/woff", {0, "wOFF"sv}},
    Signature{"font/woff2", {0, "wOF2"sv}},
    Signature{"font/ttf", {0, "\x00\x01\x00\x00\x00"sv}},
    Signature{"font/otf", {0, "OTTO"sv}},
    Signature{"font/collection", {0, "ttcf"sv}},
    Signature{"application/pdf", {0, "%PDF-"sv}},
    Signature{"application/zip", {0, "PK\x03\x04"sv}},
    Signature{"application/zip", {0, "PK\x05\x06"sv}},
    Signature{"application/gzip", {0, "\x1F\x8B\x08"sv}},
    Signature{"application/x-bzip2", {0, "BZh"sv}},
    Signature{"application/x-xz", {0, "\xFD\x37\x7A\x58\x5A\x00"sv}},
    Signature{"application/x-7z-compressed", {0, "7z\xBC\xAF\x27\x1C"sv}},
    Signature{"application/zstd", {0, "\x28\xB5\x2F\xFD"sv}},
    Signature{"application/x-tar", {257, "ustar"sv}},
    Signature{"application/wasm", {0, "\x00\x61\x73\x6D"sv}},
    Signature{"audio/mpeg", {0, "ID3"sv}},
    Signature{"audio/mpeg", {0, "\xFF\xFB"sv}},
    Signature{"audio/mpeg", {0, "\xFF\xF3"sv}},
    Signature{"audio/mpeg", {0, "\xFF\xF2"sv}},
    Signature{"audio/ogg", {0, "OggS"sv}},
    Signature{"audio/flac", {0, "fLaC"sv}},
    Signature{"audio/wav", {0, "RIFF"sv}, {8, "WAVE"sv}},
    Signature{"video/webm", {0, "\x1A\x45\xDF\xA3"sv}},
    Signature{"application/x-executable", {0, "\x7F\x45\x4C\x46"sv}},
    Signature{"application/vnd.microsoft.portable-executable", {0, "MZ"sv}},
    Signature{"application/x-mach-binary", {0, "\xFE\xED\xFA\xCE"sv}},
    Signature{"application/x-mach-binary", {0, "\xFE\xED\xFA\xCF"sv}},
    Signature{"application/x-mach-binary", {0, "\xCE\xFA\xED\xFE"sv}},
    Signature{"application/x-mach-binary", {0, "\xCF\xFA\xED\xFE"sv}},
};

bool has_magic(std::span<const std::uint8_t> bytes, const Magic& magic) {
  // A row without a second magic leaves it empty, so this test lets the first one decide alone.
  if (magic.bytes.empty()) return true;
  // Short files fail here before memcmp could read past their end: "WEBP" at offset 8 needs at
  // least 12 bytes.
  if (bytes.size() < magic.offset + magic.bytes.size()) return false;
  return std::memcmp(bytes.data() + magic.offset, magic.bytes.data(), magic.bytes.size()) == 0;
}

struct ExtensionType {
  std::string_view extension;
  std::string_view content_type;
};

// Extensions are compared exactly, so they are case-sensitive: "CSS" does not match "css" and gets
// the default type.
constexpr std::array kExtensionTypes = {
    ExtensionType{"css", "text/css"},
    ExtensionType{"less", "text/css"},
    ExtensionType{"sass", "text/css"},
    ExtensionType{"styl", "text/css"},
    ExtensionType{"csv", "text/csv"},
    ExtensionType{"html", "text/html"},
    ExtensionType{"ico", "image/vnd.microsoft.icon"},
    ExtensionType{"js", "text/javascript"},
    ExtensionType{"mjs", "text/javascript"},
    ExtensionType{"json", "application/json"},
    ExtensionType{"jsonld", "application/ld+json"},
    ExtensionType{"mp4", "video/mp4"},
    ExtensionType{"bin", "application/octet-stream"},
    ExtensionType{"rtf", "application/rtf"},
    ExtensionType{"svg", "image/svg+xml"},
    ExtensionType{"txt", "text/plain"},
};

// Also the type of paths without an extension, such as "about", which may be served from
// "about.html".
constexpr std::string_view kDefaultContentType = "text/html";

// Takes the text after the last dot of the whole path, not of its last segment: "docs/app.min.js"
// gives "js", "v1.2/page" gives "2/page", and a path without a dot gives an empty extension.
std::string_view extension_of(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
}

}  // namespace

std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> bytes) {
  for (const Signature& signature : kSignatures) {
    // Both magics must match: "RIFF" begins WebP and WAV files alike, and only the bytes at offset
    // 8 tell them apart.
    if (has_magic(bytes, signature.first) && has_magic(bytes, signature.second))
      return signature.content_type;
  }
  return std::nullopt;
}

std::string_view content_type_for_extension(std::string_view extension) {
  for (const ExtensionType& entry : kExtensionTypes) {
    if (entry.extension == extension) return entry.content_type;
  }
  return kDefaultContentType;
}

std::string_view choose_content_type(std::string_view path, std::span<const std::uint8_t> bytes) {
  const std::string_view extension = extension_of(path);
  // SVG is text without a signature in the table, so its bytes are not examined.
  if (extension == "svg") return content_type_for_extension(extension);
  // Content beats the name: JPEG bytes under "photo.png" are served as image/jpeg. A style sheet
  // matches no signature and gets text/css from its extension.
  return sniff_content_type(bytes).value_or(content_type_for_extension(extension));
}

}  // namespace velkora::platform
