/*
 * Covers the choice of a content type at three levels: from leading bytes, from an extension, and
 * from both combined for a path. sniff_content_type may answer nullopt, whereas
 * content_type_for_extension falls back to text/html. choose_content_type puts the two together,
 * with SVG decided by its extension before the bytes count.
 */
#include "platform/assets/content_type.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "asset_test_support.hpp"

namespace velkora::platform {
namespace {

using namespace std::string_literals;
using testing::bytes_of;

// leading_bytes is a std::string because many signatures contain zero bytes. Those cases need the
// s suffix, which keeps the full length of the literal; a conversion from a plain literal stops at
// the first zero.
struct SniffCase {
  std::string leading_bytes;
  std::optional<std::string_view> type;
};

// The tar signature sits 257 bytes into the 512-byte header, not at its start. Both replacements
// put in as many characters as they take out, so the length and that offset hold.
std::string tar_header() {
  std::string header(512, '\0');
  header.replace(0, 8, "file.txt");
  header.replace(257, 6, "ustar\0"s);
  return header;
}

TEST(SniffContentType, KnowsTheSignaturesOfImagesFontsArchivesMediaAndExecutables) {
  // Some formats share their first bytes and differ further in: RIFF is image/webp or audio/wav by
  // the name at offset 8, and the brand after "ftyp" separates AVIF, MP4 video and M4A audio. A
  // letter that is also a hex digit is written as an escape when it follows one, because \x takes
  // in all hex digits after it.
  const SniffCase cases[] = {
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "image/png"},
      {"\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, "image/jpeg"},
      {"GIF89a\x01\0\x01\0"s, "image/gif"},
      {"GIF87a\x01\0\x01\0"s, "image/gif"},
      {"RIFF\x24\0\0\0WEBPVP8 "s, "image/webp"},
      {"\0\0\x01\0\x01\0\x10\x10"s, "image/vnd.microsoft.icon"},
      {"BM\x46\0\0\0\0\0\0\0\x36\0\0\0"s, "image/bmp"},
      {"\0\0\0\x1C\x66typavif\0\0\0\0"s, "image/avif"},
      {"wOFF\0\x01\0\0"s, "font/woff"},
      {"wOF2\0\x01\0\0"s, "font/woff2"},
      {"\0\x01\0\0\0\x0F\0\x80"s, "font/ttf"},
      {"OTTO\0\x0B\0\x80"s, "font/otf"},
      {"%PDF-1.7\n"s, "application/pdf"},
      {"PK\x03\x04\x14\0\0\0"s, "application/zip"},
      {"\x1F\x8B\x08\0\0\0\0\0"s, "application/gzip"},
      {"\xFD\x37\x7A\x58\x5A\0\0\x04"s, "application/x-xz"},
      {tar_header(), "application/x-tar"},
      {"\0asm\x01\0\0\0"s, "application/wasm"},
      {"\0\0\0\x20\x66typisom\0\0\x02\0"s, "video/mp4"},
      {"\0\0\0\x20\x66typM4A \0\0\0\0"s, "audio/mp4"},
      {"ID3\x04\0\0\0\0\0\0"s, "audio/mpeg"},
      {"\xFF\xFB\x90\x64"s, "audio/mpeg"},
      {"OggS\0\x02\0\0"s, "audio/ogg"},
      {"RIFF\x24\0\0\0WAVEfmt "s, "audio/wav"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81"s, "video/webm"},
      {"\x7F\x45LF\x02\x01\x01\0"s, "application/x-executable"},
      {"MZ\x90\0\x03\0\0\0"s, "application/vnd.microsoft.portable-executable"},
      {"\xCF\xFA\xED\xFE\x0C\0\0\x01"s, "application/x-mach-binary"},
      // Text and near misses announce nothing.
      {"<!DOCTYPE html><html>", std::nullopt},
      {"1:\"$Sreact.fragment\"\n", std::nullopt},
      {"(self.webpackChunk_N_E=self.webpackChunk_N_E||[])", std::nullopt},
      {"BMW cars", std::nullopt},
      {"RIFF\x24\0\0\0"s, std::nullopt},
      {"\x89PNG", std::nullopt},
      {"", std::nullopt},
  };
  for (const SniffCase& c : cases) {
    EXPECT_EQ(sniff_content_type(bytes_of(c.leading_bytes)), c.type) << c.leading_bytes;
  }
}

// Matching is case-sensitive, so "JS" gets the default although "js" is listed. "woff2" and
// "webmanifest" get it too, which is why fonts depend on their signature.
TEST(ContentTypeForExtension, FollowsTheTableAndDefaultsToHtml) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"bin", "application/octet-stream"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
      {"webmanifest", "text/html"},
      {"woff2", "text/html"},
      {"JS", "text/html"},
      {"", "text/html"},
  };
  for (const auto& [extension, type] : cases)
    EXPECT_EQ(content_type_for_extension(extension), type) << extension;
}

// Bytes beat the extension except for SVG: PNG data is image/png under "pixel.txt" but
// image/svg+xml under "icon.svg". Without a known signature the extension decides, so a ".woff2"
// file holding plain text ends up as text/html.
TEST(ChooseContentType, SvgByExtensionThenSignatureThenExtension) {
  const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
  const std::string woff2 = "wOF2\0\x01\0\0"s;
  const std::string text = "plain words";
  const struct {
    std::string_view path;
    // A reference to one of the named strings above, which outlive the array.
    const std::string& bytes;
    std::string_view type;
  } cases[] = {
      {"icon.svg", png, "image/svg+xml"},
      {"icon.svg", text, "image/svg+xml"},
      {"pixel.txt", png, "image/png"},
      {"doc/create/index.txt", text, "text/plain"},
      {"_next/static/media/inter.woff2", woff2, "font/woff2"},
      {"_next/static/media/inter.woff2", text, "text/html"},
      {"_next/static/chunks/main.js", text, "text/javascript"},
      {"manifest.webmanifest", text, "text/html"},
      {"doc/create", text, "text/html"},
      {"v1.2/notes", text, "text/html"},
  };
  for (const auto& c : cases) EXPECT_EQ(choose_content_type(c.path, bytes_of(c.bytes)), c.type) << c.path;
}

}  // namespace
}  // namespace velkora::platform
