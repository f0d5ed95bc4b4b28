#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velkora::platform {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct SaveDialogOptions {
  std::string suggested_name;
  std::vector<FileFilter> filters;
  std::optional<std::filesystem::path> folder;  // where the dialog opens; the toolkit's choice when absent
};

// The chosen location as the toolkit reports it.
struct ChosenLocation {
  std::optional<std::string> path;  // a local file-system path, when the location is one
  std::string uri;
};

// Shows the native save dialog on the main thread and waits until the user closes it; nothing when cancelled.
// Call from a worker thread.
std::optional<ChosenLocation> show_save_dialog(const SaveDialogOptions& options);

}  // namespace velkora::platform
