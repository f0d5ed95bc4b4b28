#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.hpp"

namespace velkora::os {

// The per-user local data folder of the application: $XDG_DATA_HOME/<identifier>, else
// ~/.local/share/<identifier>.
Result<std::filesystem::path> app_local_data_dir(std::string_view identifier);

}  // namespace velkora::os
