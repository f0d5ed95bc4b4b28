#pragma once

#include <filesystem>
#include <string>

#include "asset_packer.hpp"
#include "base/result.hpp"

namespace velkora::assetpack {

struct TableSourceNames {
  std::filesystem::path output_prefix;  // writes <prefix>.bin, <prefix>.S and <prefix>.cpp
  std::string function;  // qualified name of the accessor, e.g. "velkora::platform::embedded_asset_table"
};

// The blob, an assembler file that embeds it with .incbin, and a C++ file with the tables and the accessor.
Status write_table_sources(const PackedAssets& packed, const TableSourceNames& names);

}  // namespace velkora::assetpack
