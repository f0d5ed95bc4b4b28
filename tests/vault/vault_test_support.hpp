#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/secret_memory.hpp"

namespace velkora::vault::testing {

std::vector<std::uint8_t> from_hex(std::string_view hex);
std::string to_hex(std::span<const std::uint8_t> bytes);
std::span<const std::uint8_t> bytes_of(std::string_view text);
std::vector<std::uint8_t> vector_of(std::string_view text);
std::vector<std::uint8_t> vector_of(const base::SecretBytes& bytes);

std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Why the Node side of the interoperability tests (interop/age_tool.mjs) cannot run, or nothing when it can.
std::optional<std::string> age_tool_unavailable();
// Runs interop/age_tool.mjs with `args`; an empty result means success, else the tool's error output.
std::optional<std::string> run_age_tool(const std::vector<std::string>& args);

}  // namespace velkora::vault::testing
