#pragma once

// Our own URL parser: no C++ library in Debian implements the WHATWG URL Standard.
//
// Parsing and serialising follow that standard's basic URL parser (UTF-8 only). One deliberate gap: there
// is no IDNA (UTS 46) processing. A host of a special scheme that is not ASCII after percent-decoding is a
// parse failure ("international domain names are not supported"), and ASCII labels starting with "xn--" are
// lower-cased like any other label but not checked as Punycode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "url/host.hpp"

namespace velkora::url {

class UrlParser;

// A parsed URL. Components are kept in their serialised, percent-encoded form; the accessors answer what
// the standard's URL API getters answer.
class Url {
 public:
  const std::string& scheme() const { return scheme_; }  // lower case, without ":"
  std::string protocol() const { return scheme_ + ":"; }
  const std::string& username() const { return username_; }
  const std::string& password() const { return password_; }
  bool includes_credentials() const { return !username_.empty() || !password_.empty(); }
  bool has_host() const { return host_.has_value(); }
  std::string host() const;      // hostname plus ":" and the port when there is one
  std::string hostname() const;  // empty without a host; IPv6 addresses in brackets
  std::optional<std::uint16_t> port() const { return port_; }  // absent when it is the scheme's default
  std::string pathname() const;
  std::string search() const;  // "?" and the query, or empty when the query is absent or empty
  std::string hash() const;    // "#" and the fragment, or empty when the fragment is absent or empty
  const std::optional<std::string>& query() const { return query_; }
  const std::optional<std::string>& fragment() const { return fragment_; }
  bool is_special() const;
  bool has_opaque_path() const { return opaque_path_.has_value(); }

  std::string href() const;
  // "scheme://host[:port]" for http, https, ws, wss and ftp (and blob: URLs wrapping http or https),
  // "null" for every other URL.
  std::string origin() const;

  // The URL API setters: the text is parsed as that component; an empty text removes query or fragment.
  void set_pathname(std::string_view text);
  void set_search(std::string_view text);
  void set_hash(std::string_view text);

  bool operator==(const Url&) const = default;

 private:
  friend class UrlParser;

  std::string serialize_path() const;

  std::string scheme_;
  std::string username_;
  std::string password_;
  std::optional<Host> host_;
  std::optional<std::uint16_t> port_;
  std::optional<std::string> opaque_path_;
  std::vector<std::string> path_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

// Parses an absolute URL.
Result<Url> parse(std::string_view input);
// Parses input relative to base.
Result<Url> parse(std::string_view input, const Url& base);

}  // namespace velkora::url
