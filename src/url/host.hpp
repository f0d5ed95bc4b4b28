#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"

namespace velkora::url {

struct Host {
  enum class Kind { domain, ipv4, ipv6, opaque, empty };
  Kind kind = Kind::empty;
  // Serialised form: lower-case domain, dotted-decimal IPv4, bracketed compressed IPv6, encoded opaque host.
  std::string text;

  bool operator==(const Host&) const = default;
};

// Parses the host text of an authority (UTF-8). Hosts of non-special schemes follow the opaque-host rules;
// domains of special schemes must be ASCII after percent-decoding, since no IDNA mapping is done.
Result<Host> parse_host(std::string_view input, bool not_special);

}  // namespace velkora::url
