/*
 * Saves content supplied by a page to a file the user picks. save_desktop_export checks the
 * suggested name, shows the dialog, puts the right extension on the chosen path, decodes the
 * content and writes it, in that order. Nothing is decoded or written unless a local path was
 * chosen, and a decoding error stops the save before the file is touched.
 */
#include "shell/export_saving.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "base/base64.hpp"
#include "base/file_write.hpp"
#include "base/utf8.hpp"

namespace velkora::shell {
namespace {

// The text after the last dot of the final component; none for "x", ".md" or an empty name.
std::optional<std::string> extension_of(std::string_view name) {
  // A trailing dot gives an empty extension, not none: "report." yields "". For "a.tar.gz" the
  // result is "gz".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

}  // namespace

Status validate_export_filename(std::string_view filename, std::span<const std::string_view> extensions) {
  const auto invalid = [] { return Status(make_error("Invalid export filename")); };
  // The name must be a single path component, so a slash and the two directory names are refused.
  if (filename.empty() || filename.find('/') != std::string_view::npos || filename == "." ||
      filename == "..") {
    return invalid();
  }
  // A string_view can hold a NUL, but C file functions stop reading a path there, so the name used
  // would differ from the one checked.
  if (filename.find('\0') != std::string_view::npos) return invalid();
  const auto extension = extension_of(filename);
  if (!extension) return invalid();
  // The match is exact, including case, unlike the comparison made on the chosen path.
  if (std::find(extensions.begin(), extensions.end(), *extension) == extensions.end()) return invalid();
  return {};
}

std::filesystem::path export_path_with_extension(const std::filesystem::path& chosen,
                                                 std::string_view extension) {
  const std::string name = chosen.filename().string();
  const auto current = extension_of(name);
  const auto same_ignoring_case = [&](const std::string& text) {
    // The sizes are compared first because std::equal takes its length from the first range and
    // would read past a shorter extension.
    return text.size() == extension.size() &&
           std::equal(text.begin(), text.end(), extension.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (current && same_ignoring_case(*current)) return chosen;
  std::filesystem::path result = chosen;
  // Drops the old extension and its dot: for "notes.txt" 9 - 3 - 1 keeps 5 characters, so with
  // "md" the file becomes "notes.md". A name without an extension is kept whole.
  const std::string stem = current ? name.substr(0, name.size() - current->size() - 1) : name;
  result.replace_filename(stem + "." + std::string(extension));
  return result;
}

std::string export_filter_name(std::string_view extension) {
  if (extension == "md") return "Markdown";
  if (extension == "html") return "HTML";
  if (extension == "pdf") return "PDF";
  if (extension == "ics") return "Calendar";
  return std::string(extension);
}

std::filesystem::path choose_export_folder(std::span<const std::optional<std::filesystem::path>> folders,
                                           const std::filesystem::path& home) {
  for (const auto& folder : folders) {
    // With an error code, is_directory returns false instead of throwing, so an unreadable folder
    // is passed over like a missing one. The home folder is returned without a check.
    std::error_code error;
    if (folder && std::filesystem::is_directory(*folder, error)) return *folder;
  }
  return home;
}

std::filesystem::path export_start_folder() {
  const auto special = [](GUserDirectory which) -> std::optional<std::filesystem::path> {
    const gchar* path = g_get_user_special_dir(which);
    if (path == nullptr || *path == '\0') return std::nullopt;
    return std::filesystem::path(path);
  };
  const std::array folders{special(G_USER_DIRECTORY_DOCUMENTS), special(G_USER_DIRECTORY_DOWNLOAD)};
  return choose_export_folder(folders, g_get_home_dir());
}

Result<std::vector<std::uint8_t>> decode_export_content(std::string_view content, std::string_view encoding) {
  // The bytes are copied as they are, with no check that they form valid UTF-8.
  if (encoding == "utf8") return std::vector<std::uint8_t>(content.begin(), content.end());
  if (encoding != "base64") return make_error("Unsupported export encoding");
  VELKORA_ASSIGN_OR_RETURN_WITHIN(auto bytes, base::base64_decode(content, base::Base64Variant::standard),
                                  "Invalid base64 export content: ");
  return bytes;
}

Result<std::optional<std::string>> save_desktop_export(std::string_view content, std::string_view encoding,
                                                       std::string_view filename, const SaveDialog& dialog) {
  VELKORA_TRY(validate_export_filename(filename, EXPORT_EXTENSIONS));
  // Validation has already failed names without an extension, so this dereference needs no test of
  // its own.
  const std::string extension = *extension_of(filename);

  const auto chosen = dialog(platform::SaveDialogOptions{
      std::string(filename), {{export_filter_name(extension), {extension}}}, export_start_folder()});
  if (!chosen) return std::optional<std::string>();
  if (!chosen->path) return make_error("Invalid export path: " + chosen->uri + " is not a local file path");
  const std::filesystem::path path = export_path_with_extension(*chosen->path, extension);

  VELKORA_ASSIGN_OR_RETURN(auto bytes, decode_export_content(content, encoding));

  VELKORA_TRY_WITHIN(base::write_file(path, bytes, 0644), "Failed to save export: ");
  // Linux file names can be any bytes while JSON text must be UTF-8, so the reported path may
  // differ from the name on disk.
  return std::optional<std::string>(base::replace_invalid_utf8(path.string()));
}

}  // namespace velkora::shell
