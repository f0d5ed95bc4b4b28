// Reads JSON lines {"input": text, "base": text or null} on standard input and prints our parse of each as a
// JSON line with the URL API's fields, or {"ok": false}; differential.mjs compares them with Node's URL.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "url/url.hpp"

namespace {

using velkora::url::Url;

velkora::Result<Url> parse_line(const nlohmann::json& line) {
  const std::string input = line.at("input");
  if (!line.contains("base") || line["base"].is_null()) return velkora::url::parse(input);
  const auto base = velkora::url::parse(line["base"].get<std::string>());
  if (!base) return base;
  return velkora::url::parse(input, *base);
}

nlohmann::json describe(const velkora::Result<Url>& url) {
  if (!url) return {{"ok", false}, {"error", url.error()}};
  return {
      {"ok", true},
      {"href", url->href()},
      {"origin", url->origin()},
      {"protocol", url->protocol()},
      {"username", url->username()},
      {"password", url->password()},
      {"host", url->host()},
      {"hostname", url->hostname()},
      {"port", url->port() ? std::to_string(*url->port()) : std::string()},
      {"pathname", url->pathname()},
      {"search", url->search()},
      {"hash", url->hash()},
  };
}

}  // namespace

int main() {
  std::string text;
  while (std::getline(std::cin, text)) {
    if (text.empty()) continue;
    std::cout << describe(parse_line(nlohmann::json::parse(text))).dump() << '\n';
  }
  return 0;
}
