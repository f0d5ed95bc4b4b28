#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/acl/command_key.hpp"

namespace velkora::platform {

// One command of a family: its name and what converts its arguments and answers it.
template <class H>
struct NamedCommand {
  using Handler = H;
  std::string_view name;
  H handle;
};

// The entry named like the command of `key` (parse_command_key), compared byte for byte; null when the table
// has none.
template <class Handler>
const NamedCommand<Handler>* find_command(std::span<const NamedCommand<Handler>> table,
                                          std::string_view key) {
  const std::string_view name = parse_command_key(key).command;
  for (const NamedCommand<Handler>& command : table) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

template <class Handler>
std::vector<std::string_view> command_names(std::span<const NamedCommand<Handler>> table) {
  std::vector<std::string_view> names;
  for (const NamedCommand<Handler>& command : table) names.push_back(command.name);
  return names;
}

}  // namespace velkora::platform
