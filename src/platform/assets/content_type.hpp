#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velkora::platform {

// The type that the leading bytes announce (images, fonts, archives, media, executables), or nothing.
std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> bytes);

// The type for a file extension (without the "."); unknown extensions are "text/html".
std::string_view content_type_for_extension(std::string_view extension);

// The type of a served file: ".svg" by extension, otherwise by signature, falling back to the extension of
// `path` (the text after its last ".").
std::string_view choose_content_type(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace velkora::platform
