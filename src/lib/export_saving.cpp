/*
 * Saves exported content to a file that the user picks in a dialog. save_desktop_export checks the
 * suggested name, asks for a path, settles its extension and decodes the content before the target
 * is opened, so a cancelled dialog or undecodable content leaves an existing file untouched. The
 * remaining helpers explain Base64 errors and write the bytes.
 */
#include "lib/export_saving.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/os_error.hpp"
#include "platform/url/percent_encoding.hpp"

namespace velkora::lib {
namespace {

// The standard alphabet with + and /, not the URL variant; the padding sign = does not count as a
// symbol.
bool is_base64_symbol(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Expects a character that is_base64_symbol accepts: anything not matched earlier comes out as 63,
// the value of '/'.
int symbol_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : 63;
}

// Why a text is not canonical padded Base64; the decoder itself only says yes or no.
std::string describe_base64_fault(std::string_view text) {
  const std::size_t padding_start = text.find('=');
  const std::string_view body = text.substr(0, padding_start);
  // Foreign characters are looked for first, so they are named even when the length is wrong too:
  // "ab-d" gives symbol 45, offset 2.
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (!is_base64_symbol(body[i])) {
      return "Invalid symbol " + std::to_string(static_cast<unsigned char>(body[i])) + ", offset " +
             std::to_string(i) + ".";
    }
  }
  // Everything from the first = on must be =. In "ab=c" the padding starts at 2, so the c is
  // reported as symbol 99, offset 3.
  const std::string_view padding = padding_start == std::string_view::npos ? "" : text.substr(padding_start);
  for (std::size_t i = 0; i < padding.size(); ++i) {
    if (padding[i] != '=') {
      return "Invalid symbol " + std::to_string(static_cast<unsigned char>(padding[i])) + ", offset " +
             std::to_string(padding_start + i) + ".";
    }
  }
  if (text.size() % 4 != 0) return "Invalid input length.";
  // Two symbols in the last group call for two =, three for one, a full group for none. A single
  // leftover symbol carries 6 bits, less than a byte, so no padding can make it valid.
  const std::size_t expected_padding = (4 - body.size() % 4) % 4;
  if (body.size() % 4 == 1 || padding.size() != expected_padding) return "Invalid padding";
  if (!body.empty()) {
    const int last = symbol_value(body.back());
    // Two leftover symbols hold 12 bits for one byte and leave 4 unused; three hold 18 for two
    // bytes and leave 2. Those bits must be zero: "QQ==" is canonical (Q is 16), but in "QR==" R
    // is 17, which is reported as symbol 82, offset 1.
    const int unused_bits_mask = body.size() % 4 == 2 ? 0x0f : body.size() % 4 == 3 ? 0x03 : 0;
    if ((last & unused_bits_mask) != 0) {
      return "Invalid last symbol " + std::to_string(static_cast<unsigned char>(body.back())) + ", offset " +
             std::to_string(body.size() - 1) + ".";
    }
  }
  return "Invalid padding";
}

// The text after the last dot of the final component; none for "x", ".md" or an empty name.
std::optional<std::string> extension_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A trailing dot still counts: "report." has an empty extension, not a missing one.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

// Creates the file or replaces its contents.
Status write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return make_error("Failed to save export: " + platform::os_error_text(errno));
  std::size_t done = 0;
  // write may take fewer bytes than offered, so the loop goes on from done; a call interrupted by
  // a signal is repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return make_error("Failed to save export: " + platform::os_error_text(error));
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a delayed write error only here, so the export counts as saved only
  // once close succeeds.
  if (::close(fd) != 0) return make_error("Failed to save export: " + platform::os_error_text(errno));
  return {};
}

}  // namespace

Status validate_export_filename(std::string_view filename, std::span<const std::string_view> extensions) {
  const auto invalid = [] { return Status(make_error("Invalid export filename")); };
  // The name must be a single path component, so it cannot point to another directory.
  if (filename.empty() || filename.find('/') != std::string_view::npos || filename == "." || filename == "..") {
    return invalid();
  }
  // C interfaces end a string at a zero byte and would see a shorter name than the one checked
  // here.
  if (filename.find('\0') != std::string_view::npos) return invalid();
  const auto extension = extension_of(filename);
  if (!extension) return invalid();
  // An exact match, upper and lower case included, unlike the comparison in
  // export_path_with_extension.
  if (std::find(extensions.begin(), extensions.end(), *extension) == extensions.end()) return invalid();
  return {};
}

std::filesystem::path export_path_with_extension(const std::filesystem::path& chosen, std::string_view extension) {
  const std::string name = chosen.filename().string();
  const auto current = extension_of(name);
  const auto same_ignoring_case = [&](const std::string& text) {
    // The size test has to come first: std::equal takes its length from text alone and could read
    // past the end of extension.
    return text.size() == extension.size() &&
           std::equal(text.begin(), text.end(), extension.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (current && same_ignoring_case(*current)) return chosen;
  std::filesystem::path result = chosen;
  // Drops the old extension with its dot: for "md", "notes.txt" becomes "notes.md" and "report."
  // becomes "report.md", while "notes" merely gains the ending.
  const std::string stem = current ? name.substr(0, name.size() - current->size() - 1) : name;
  result.replace_filename(stem + "." + std::string(extension));
  return result;
}

Result<std::vector<std::uint8_t>> decode_export_content(std::string_view content, std::string_view encoding) {
  if (encoding == "utf8") return std::vector<std::uint8_t>(content.begin(), content.end());
  if (encoding != "base64") return make_error("Unsupported export encoding");
  // Three bytes per four symbols, plus three for an incomplete group. "QQ==" reserves 6 and uses
  // 1; the resize below trims the rest.
  std::vector<std::uint8_t> bytes(content.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // No ignored characters and no end pointer: surplus padding or anything after the text fails the call.
  if (sodium_base642bin(bytes.data(), bytes.size(), content.data(), content.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return make_error("Invalid base64 export content: " + describe_base64_fault(content));
  }
  bytes.resize(length);
  return bytes;
}

Result<std::optional<std::string>> save_desktop_export(std::string_view content, std::string_view encoding,
                                                       std::string_view filename, const SaveDialog& dialog) {
  if (Status valid = validate_export_filename(filename, EXPORT_EXTENSIONS); !valid) return make_error(valid.error());
  // Dereferencing is sound because validation has just refused names without an extension.
  const std::string extension = *extension_of(filename);

  const auto chosen = dialog(platform::SaveDialogOptions{std::string(filename), {{"Velkora document", {extension}}}});
  // Cancelling is a success with an empty value, which callers can tell apart from an error.
  if (!chosen) return std::optional<std::string>();
  if (!chosen->path) return make_error("Invalid export path: " + chosen->uri + " is not a local file path");
  const std::filesystem::path path = export_path_with_extension(*chosen->path, extension);

  // Has to stay ahead of write_file, which truncates the target as soon as it opens it.
  auto bytes = decode_export_content(content, encoding);
  if (!bytes) return make_error(bytes.error());

  if (Status written = write_file(path, bytes.value()); !written) return make_error(written.error());
  // File names may hold bytes that are not UTF-8. Only the returned text is adjusted; the file was
  // written under the unaltered path.
  return std::optional<std::string>(url::replace_invalid_utf8(path.string()));
}

}  // namespace velkora::lib
