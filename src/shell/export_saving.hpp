#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/dialog.hpp"

namespace velkora::shell {

inline constexpr std::string_view EXPORT_EXTENSIONS[] = {"html", "md", "pdf", "ics"};

Status validate_export_filename(std::string_view filename, std::span<const std::string_view> extensions);
std::filesystem::path export_path_with_extension(const std::filesystem::path& chosen,
                                                 std::string_view extension);
Result<std::vector<std::uint8_t>> decode_export_content(std::string_view content, std::string_view encoding);

// The name of the save dialog's filter for an export's extension ("Markdown" for md).
std::string export_filter_name(std::string_view extension);

// Where the save dialog opens: the first of these folders that exists, else the home folder.
std::filesystem::path choose_export_folder(std::span<const std::optional<std::filesystem::path>> folders,
                                           const std::filesystem::path& home);

// The user's documents folder, else the downloads folder (the XDG user directories), else the home folder.
std::filesystem::path export_start_folder();

using SaveDialog = std::function<std::optional<platform::ChosenLocation>(const platform::SaveDialogOptions&)>;

// Asks where to save the export, keeps its extension, decodes and writes it. The saved path, or nothing when
// the user cancelled the dialog.
Result<std::optional<std::string>> save_desktop_export(std::string_view content, std::string_view encoding,
                                                       std::string_view filename, const SaveDialog& dialog);

}  // namespace velkora::shell
