/*
 * Turns text into a Url and back into text. UrlParser walks the decoded code points through a
 * state machine and writes straight into the Url it is given; the getters further down join the
 * stored components again. The parse functions start it in scheme_start with an optional base,
 * while the setters start it in a later state on an existing Url. The states share one cursor and
 * one text buffer, so text left in the buffer is input for the next state. A state steps the
 * cursor back when its successor must read the same code point, and the end of input is dispatched
 * too, so that the last component gets finished.
 */
#include "url/url.hpp"

#include <array>
#include <cstddef>
#include <utility>

#include "base/utf8.hpp"
#include "url/percent_encoding.hpp"

namespace velkora::url {
namespace {

constexpr char32_t kEof = 0x110000;  // beyond Unicode, so never a decoded code point

constexpr const char* kMissingBase = "relative URL without a base";
constexpr const char* kEmptyHost = "empty host";
constexpr const char* kInvalidPort = "invalid port number";

struct SpecialScheme {
  std::string_view name;
  std::optional<std::uint16_t> default_port;
};

// Names are lower case because lookups compare exactly and the scheme state lower-cases what it
// reads. A nullopt default port never equals a parsed number, so no port would be dropped for that
// scheme.
constexpr std::array<SpecialScheme, 6> kSpecialSchemes{{
    {"ftp", 21},
    {"file", std::nullopt},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

// Returns a pointer into the static table, or null for a scheme outside it; is_special() is just
// that null test.
const SpecialScheme* find_special_scheme(std::string_view scheme) {
  for (const SpecialScheme& special : kSpecialSchemes) {
    if (special.name == scheme) return &special;
  }
  return nullptr;
}

bool is_ascii_alpha(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
char32_t ascii_lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Only text is folded, so lower must already be lower case. The casts to unsigned char keep bytes
// from 0x80 up from turning into negative values where char is signed.
bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ascii_lower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(lower[i]))
      return false;
  }
  return true;
}

// Accepts exactly two bytes, such as "C:" or "C|". The '|' form is rewritten to ':' when the path
// state stores the segment.
bool is_windows_drive_letter(std::string_view text) {
  return text.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(text[0])) &&
         (text[1] == ':' || text[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view text) {
  return is_windows_drive_letter(text) && text[1] == ':';
}

bool is_single_dot_segment(std::string_view segment) {
  return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
}

// A dot may arrive percent-encoded, so "..", ".%2E", "%2e." and "%2e%2E" all count as a step up.
// Missing one spelling would let it survive as an ordinary segment.
bool is_double_dot_segment(std::string_view segment) {
  return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e") ||
         equals_ignoring_ascii_case(segment, "%2e.") || equals_ignoring_ascii_case(segment, "%2e%2e");
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): the two bytes C3 A9 count as
// one. The authority state needs this to turn the buffer's length back into a cursor distance.
std::size_t code_point_count(std::string_view utf8) {
  std::size_t count = 0;
  for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// Parsing drops tabs and newlines anywhere; a whole URL also loses leading and trailing C0 controls and
// spaces.
std::u32string preprocess(std::string_view input, bool trim) {
  std::u32string code_points = base::decode_utf8(input);
  // Setters pass trim as false, so spaces at the edges of their text stay as data.
  if (trim) {
    std::size_t begin = 0;
    std::size_t end = code_points.size();
    while (begin < end && code_points[begin] <= 0x20) ++begin;
    while (end > begin && code_points[end - 1] <= 0x20) --end;
    code_points = code_points.substr(begin, end - begin);
  }
  // After a trim both ends are above 0x20, so erasing these characters cannot expose new space at
  // an edge.
  std::erase_if(code_points, [](char32_t c) { return c == '\t' || c == '\n' || c == '\r'; });
  return code_points;
}

}  // namespace

// The state machine of the basic URL parser. A state override (used by the setters) starts in that state
// and keeps '?' and '#' as data.
class UrlParser {
 public:
  enum class State {
    scheme_start,
    scheme,
    no_scheme,
    special_relative_or_authority,
    path_or_authority,
    relative,
    relative_slash,
    special_authority_slashes,
    special_authority_ignore_slashes,
    authority,
    host,
    port,
    file,
    file_slash,
    file_host,
    path_start,
    path,
    opaque_path,
    query,
    fragment,
  };

  UrlParser(std::u32string input, Url& url, const Url* base, std::optional<State> state_override)
      : input_(std::move(input)),
        url_(url),
        base_(base),
        override_(state_override.has_value()),
        state_(state_override.value_or(State::scheme_start)) {}

  // Runs one state per code point and then once more with kEof. The end test comes after dispatch:
  // a state that called back() on kEof leaves the cursor at end - 1, so the loop goes round again
  // and the next state sees kEof as well. With empty input the first dispatch already gets kEof.
  Status run() {
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(input_.size());
    for (;; ++pointer_) {
      c_ = at(pointer_);
      if (dispatch() == Step::fail) return make_error(error_);
      if (pointer_ >= end) return {};
    }
  }

 private:
  enum class Step { proceed, fail };

  // Out-of-range indexes give kEof, so lookahead near the end needs no bounds checks by the
  // callers.
  char32_t at(std::ptrdiff_t index) const {
    return index >= 0 && index < static_cast<std::ptrdiff_t>(input_.size())
               ? input_[static_cast<std::size_t>(index)]
               : kEof;
  }
  char32_t next() const { return at(pointer_ + 1); }
  bool special() const { return url_.is_special(); }
  // With a special scheme a backslash separates just like '/'. The result depends on url_.scheme_,
  // which must therefore be set before a state asks.
  bool is_slash() const { return c_ == '/' || (special() && c_ == '\\'); }
  bool ends_authority() const { return c_ == kEof || c_ == '?' || c_ == '#' || is_slash(); }
  // Cancels the increment in run(), so the next state reads the current code point again.
  void back() { --pointer_; }

  Step fail(std::string message) {
    error_ = std::move(message);
    return Step::fail;
  }

  // Looks at the input from the cursor on, not at buffer_. The letter pair must be a whole
  // segment: "C:/x" and "C|" match, "C:x" does not.
  bool starts_with_windows_drive_letter() const {
    const char32_t first = at(pointer_);
    const char32_t second = at(pointer_ + 1);
    const char32_t third = at(pointer_ + 2);
    return is_ascii_alpha(first) && (second == ':' || second == '|') &&
           (third == kEof || third == '/' || third == '\\' || third == '?' || third == '#');
  }

  void shorten_path() {
    std::vector<std::string>& path = url_.path_;
    if (url_.scheme_ == "file" && path.size() == 1 && is_normalized_windows_drive_letter(path[0])) return;
    if (!path.empty()) path.pop_back();
  }

  void start_query() {
    // Assigning an empty string makes the optional hold a value, which query() needs before it
    // appends through it. It also discards a query copied from the base.
    url_.query_ = "";
    state_ = State::query;
  }

  void start_fragment() {
    url_.fragment_ = "";
    state_ = State::fragment;
  }

  // Callers have already taken the base's scheme, so a port omitted as that scheme's default keeps
  // its meaning.
  void copy_authority_from_base() {
    url_.username_ = base_->username_;
    url_.password_ = base_->password_;
    url_.host_ = base_->host_;
    url_.port_ = base_->port_;
  }

  Step dispatch() {
    switch (state_) {
      case State::scheme_start:
        return scheme_start();
      case State::scheme:
        return scheme();
      case State::no_scheme:
        return no_scheme();
      case State::special_relative_or_authority:
        return special_relative_or_authority();
      case State::path_or_authority:
        return path_or_authority();
      case State::relative:
        return relative();
      case State::relative_slash:
        return relative_slash();
      case State::special_authority_slashes:
        return special_authority_slashes();
      case State::special_authority_ignore_slashes:
        return special_authority_ignore_slashes();
      case State::authority:
        return authority();
      case State::host:
        return host();
      case State::port:
        return port();
      case State::file:
        return file();
      case State::file_slash:
        return file_slash();
      case State::file_host:
        return file_host();
      case State::path_start:
        return path_start();
      case State::path:
        return path();
      case State::opaque_path:
        return opaque_path();
      case State::query:
        return query();
      case State::fragment:
        return fragment();
    }
    return Step::proceed;
  }

  // The first letter goes into the buffer here, because the scheme state also accepts digits, '+',
  // '-' and '.', which may not start a scheme.
  Step scheme_start() {
    if (is_ascii_alpha(c_)) {
      buffer_ += static_cast<char>(ascii_lower(c_));
      state_ = State::scheme;
    } else {
      state_ = State::no_scheme;
      back();
    }
    return Step::proceed;
  }

  Step scheme() {
    if (is_ascii_alpha(c_) || is_ascii_digit(c_) || c_ == '+' || c_ == '-' || c_ == '.') {
      buffer_ += static_cast<char>(ascii_lower(c_));
    } else if (c_ == ':') {
      url_.scheme_ = std::move(buffer_);
      buffer_.clear();
      // The order matters: "file" is special too but has its own states, so it must be tested
      // before the other special cases.
      if (url_.scheme_ == "file") {
        state_ = State::file;
      } else if (special() && base_ != nullptr && base_->scheme_ == url_.scheme_) {
        state_ = State::special_relative_or_authority;
      } else if (special()) {
        state_ = State::special_authority_slashes;
      } else if (next() == '/') {
        state_ = State::path_or_authority;
        // Skips the first '/', so path_or_authority looks at what follows it.
        ++pointer_;
      } else {
        // Neither special nor followed by '/': the rest is one opaque string, as in "mailto:a@b",
        // and path_ stays empty.
        url_.opaque_path_ = "";
        state_ = State::opaque_path;
      }
    } else {
      // Not a scheme after all: read the whole input again as a relative reference.
      buffer_.clear();
      state_ = State::no_scheme;
      // The loop's increment turns -1 into index 0.
      pointer_ = -1;
    }
    return Step::proceed;
  }

  Step no_scheme() {
    // A base with an opaque path has no segments to resolve against, so only a fragment such as
    // "#x" can be applied to it. Even an empty reference fails there, since kEof is not '#'.
    if (base_ == nullptr || (base_->has_opaque_path() && c_ != '#')) return fail(kMissingBase);
    if (base_->has_opaque_path()) {
      url_.scheme_ = base_->scheme_;
      url_.opaque_path_ = base_->opaque_path_;
      url_.query_ = base_->query_;
      start_fragment();
    } else {
      state_ = base_->scheme_ == "file" ? State::file : State::relative;
      back();
    }
    return Step::proceed;
  }

  Step special_relative_or_authority() {
    if (c_ == '/' && next() == '/') {
      state_ = State::special_authority_ignore_slashes;
      ++pointer_;
    } else {
      state_ = State::relative;
      back();
    }
    return Step::proceed;
  }

  Step path_or_authority() {
    if (c_ == '/') {
      state_ = State::authority;
    } else {
      state_ = State::path;
      back();
    }
    return Step::proceed;
  }

  Step relative() {
    url_.scheme_ = base_->scheme_;
    if (is_slash()) {
      state_ = State::relative_slash;
      return Step::proceed;
    }
    copy_authority_from_base();
    url_.path_ = base_->path_;
    url_.query_ = base_->query_;
    if (c_ == '?') {
      start_query();
    } else if (c_ == '#') {
      start_fragment();
    } else if (c_ != kEof) {
      url_.query_.reset();
      shorten_path();
      state_ = State::path;
      back();
    }
    return Step::proceed;
  }

  // Reached after one leading slash. A second one starts a new authority; otherwise the base's
  // authority stays and the path is rebuilt from the root, so the base's path and query are not
  // copied.
  Step relative_slash() {
    if (special() && (c_ == '/' || c_ == '\\')) {
      state_ = State::special_authority_ignore_slashes;
    } else if (c_ == '/') {
      state_ = State::authority;
    } else {
      copy_authority_from_base();
      state_ = State::path;
      back();
    }
    return Step::proceed;
  }

  Step special_authority_slashes() {
    state_ = State::special_authority_ignore_slashes;
    if (c_ == '/' && next() == '/') {
      ++pointer_;
    } else {
      back();
    }
    return Step::proceed;
  }

  Step special_authority_ignore_slashes() {
    if (c_ != '/' && c_ != '\\') {
      state_ = State::authority;
      back();
    }
    return Step::proceed;
  }

  // Collects text that may be credentials or host, since only an '@' tells which. At '@' the
  // buffer is moved into username and password; at the end of the authority the remaining text is
  // read again by the host state.
  Step authority() {
    if (c_ == '@') {
      // An earlier '@' turns out to be data once another follows. In "u:p@q@h" the second '@'
      // finds "q" in the buffer, makes it "%40q" and extends the password to "p%40q".
      if (at_sign_seen_) buffer_ = "%40" + buffer_;
      at_sign_seen_ = true;
      for (char32_t code_point : base::decode_utf8(buffer_)) {
        // Only the first ':' separates name and password. The flag outlives the buffer, so a later
        // ':' is encoded as part of the password.
        if (code_point == ':' && !password_token_seen_) {
          password_token_seen_ = true;
          continue;
        }
        append_percent_encoded(code_point, EncodeSet::userinfo,
                               password_token_seen_ ? url_.password_ : url_.username_);
      }
      buffer_.clear();
    } else if (ends_authority()) {
      if (at_sign_seen_ && buffer_.empty()) return fail(kEmptyHost);
      pointer_ -= static_cast<std::ptrdiff_t>(code_point_count(buffer_)) + 1;
      buffer_.clear();
      state_ = State::host;
    } else {
      base::append_utf8(c_, buffer_);
    }
    return Step::proceed;
  }

  Step host() {
    // Colons inside brackets belong to an IPv6 address, so in "[::1]:80" only the last one starts
    // the port.
    const bool port_follows = c_ == ':' && !inside_brackets_;
    if (port_follows || ends_authority()) {
      // A host may be empty only when the scheme is not special and no port follows.
      if (buffer_.empty() && (port_follows || special())) return fail(kEmptyHost);
      auto parsed = parse_host(buffer_, !special());
      if (!parsed) return fail(parsed.error());
      url_.host_ = std::move(parsed.value());
      buffer_.clear();
      if (port_follows) {
        state_ = State::port;
      } else {
        state_ = State::path_start;
        back();
      }
      return Step::proceed;
    }
    if (c_ == '[') inside_brackets_ = true;
    if (c_ == ']') inside_brackets_ = false;
    base::append_utf8(c_, buffer_);
    return Step::proceed;
  }

  Step port() {
    if (is_ascii_digit(c_)) {
      buffer_ += static_cast<char>(c_);
      return Step::proceed;
    }
    if (!ends_authority()) return fail(kInvalidPort);
    // No digits after the ':' is accepted and leaves the port absent.
    if (!buffer_.empty()) {
      unsigned long value = 0;
      for (char digit : buffer_) {
        value = value * 10 + static_cast<unsigned long>(digit - '0');
        // Checking after every digit keeps value from overflowing however long the input is, while
        // leading zeros still pass: "00080" is 80, and "65536" fails on its last digit.
        if (value > 65535) return fail(kInvalidPort);
      }
      const auto number = static_cast<std::uint16_t>(value);
      const SpecialScheme* special_scheme = find_special_scheme(url_.scheme_);
      const bool is_default = special_scheme != nullptr && special_scheme->default_port == number;
      url_.port_ = is_default ? std::nullopt : std::optional<std::uint16_t>(number);
      buffer_.clear();
    }
    state_ = State::path_start;
    back();
    return Step::proceed;
  }

  Step file() {
    url_.scheme_ = "file";
    // A host that is present but empty, unlike nullopt, makes href() write "//".
    url_.host_ = Host{};
    if (c_ == '/' || c_ == '\\') {
      state_ = State::file_slash;
    } else if (base_ != nullptr && base_->scheme_ == "file") {
      url_.host_ = base_->host_;
      url_.path_ = base_->path_;
      url_.query_ = base_->query_;
      if (c_ == '?') {
        start_query();
      } else if (c_ == '#') {
        start_fragment();
      } else if (c_ != kEof) {
        url_.query_.reset();
        // A reference with its own drive letter replaces the base's whole path; otherwise only the
        // last segment goes, as in relative().
        if (starts_with_windows_drive_letter()) {
          url_.path_.clear();
        } else {
          shorten_path();
        }
        state_ = State::path;
        back();
      }
    } else {
      state_ = State::path;
      back();
    }
    return Step::proceed;
  }

  Step file_slash() {
    if (c_ == '/' || c_ == '\\') {
      state_ = State::file_host;
      return Step::proceed;
    }
    if (base_ != nullptr && base_->scheme_ == "file") {
      url_.host_ = base_->host_;
      if (!starts_with_windows_drive_letter() && !base_->path_.empty() &&
          is_normalized_windows_drive_letter(base_->path_[0])) {
        url_.path_.push_back(base_->path_[0]);
      }
    }
    state_ = State::path;
    back();
    return Step::proceed;
  }

  Step file_host() {
    if (c_ != kEof && c_ != '/' && c_ != '\\' && c_ != '?' && c_ != '#') {
      base::append_utf8(c_, buffer_);
      return Step::proceed;
    }
    // The delimiter is read again by path_start or path, which decide what it starts.
    back();
    if (is_windows_drive_letter(buffer_)) {
      // "file://C:/x" is a drive letter, not a host: the buffer becomes the first path segment.
      state_ = State::path;
    } else if (buffer_.empty()) {
      url_.host_ = Host{};
      state_ = State::path_start;
    } else {
      auto parsed = parse_host(buffer_, false);
      if (!parsed) return fail(parsed.error());
      if (parsed->text == "localhost") parsed = Host{};
      url_.host_ = std::move(parsed.value());
      buffer_.clear();
      state_ = State::path_start;
    }
    return Step::proceed;
  }

  Step path_start() {
    if (special()) {
      state_ = State::path;
      if (c_ != '/' && c_ != '\\') back();
    } else if (!override_ && c_ == '?') {
      start_query();
    } else if (!override_ && c_ == '#') {
      start_fragment();
    } else if (c_ != kEof) {
      state_ = State::path;
      if (c_ != '/') back();
    } else if (override_ && !url_.host_) {
      // Setting an empty path without a host stores one empty segment, giving "a:/". With no
      // segment href() would be "a:", which parses as an opaque path.
      url_.path_.emplace_back();
    }
    return Step::proceed;
  }

  // Gathers one encoded segment in buffer_ and stores it at a slash, '?', '#' or the end. With an
  // override '?' and '#' are encoded into the segment.
  Step path() {
    const bool slash = is_slash();
    if (c_ != kEof && !slash && (override_ || (c_ != '?' && c_ != '#'))) {
      append_percent_encoded(c_, EncodeSet::path, buffer_);
      return Step::proceed;
    }
    if (is_double_dot_segment(buffer_)) {
      shorten_path();
      // A dot segment at the end of the path leaves an empty segment for the trailing slash:
      // "/a/b/.." becomes "/a/", but "/a/b/../c" becomes "/a/c".
      if (!slash) url_.path_.emplace_back();
    } else if (is_single_dot_segment(buffer_)) {
      if (!slash) url_.path_.emplace_back();
    } else {
      // Only the first segment of a file path can be a drive letter, so "C|" is stored as "C:"
      // there and kept unchanged further on.
      if (url_.scheme_ == "file" && url_.path_.empty() && is_windows_drive_letter(buffer_)) buffer_[1] = ':';
      url_.path_.push_back(buffer_);
    }
    buffer_.clear();
    if (c_ == '?') start_query();
    if (c_ == '#') start_fragment();
    return Step::proceed;
  }

  Step opaque_path() {
    if (c_ == '?') {
      start_query();
    } else if (c_ == '#') {
      start_fragment();
    } else if (c_ == ' ') {
      // A space just before the query or fragment is escaped so that serialising never ends the path in a
      // space.
      const char32_t following = next();
      *url_.opaque_path_ += (following == '?' || following == '#') ? "%20" : " ";
    } else if (c_ != kEof) {
      append_percent_encoded(c_, EncodeSet::c0_control, *url_.opaque_path_);
    }
    return Step::proceed;
  }

  Step query() {
    if (!override_ && c_ == '#') {
      start_fragment();
    } else if (c_ != kEof) {
      append_percent_encoded(c_, special() ? EncodeSet::special_query : EncodeSet::query, *url_.query_);
    }
    return Step::proceed;
  }

  Step fragment() {
    if (c_ != kEof) append_percent_encoded(c_, EncodeSet::fragment, *url_.fragment_);
    return Step::proceed;
  }

  std::u32string input_;
  Url& url_;
  const Url* base_;
  bool override_;
  State state_;
  // Ranges from -1 to input_.size(); it is signed because back() and the restart in scheme() go
  // below zero.
  std::ptrdiff_t pointer_ = 0;
  char32_t c_ = kEof;
  // Encoding depends on the state: raw UTF-8 in authority and host, already percent-encoded in
  // path. States clear it once they have stored its text, except that file_host hands a drive
  // letter on to path.
  std::string buffer_;
  std::string error_;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
};

namespace {

using State = UrlParser::State;

// The Url is filled in while parsing, so a failure can leave it half built; only the error is
// returned then.
Result<Url> parse_with_base(std::string_view input, const Url* base) {
  Url url;
  UrlParser parser(preprocess(input, true), url, base, std::nullopt);
  VELKORA_TRY(parser.run());
  return url;
}

// The setters' states cannot fail, so their outcome carries nothing.
void parse_component(std::string_view text, Url& url, State state) {
  UrlParser parser(preprocess(text, false), url, nullptr, state);
  static_cast<void>(parser.run());
}

// Query and fragment setters: an empty text removes the component, one leading delimiter is dropped.
void replace_component(std::optional<std::string>& component, std::string_view text, char delimiter, Url& url,
                       State state) {
  if (text.empty()) {
    component.reset();
    return;
  }
  // A lone "?" or "#" leaves the component present but empty, which differs from removing it.
  if (text.front() == delimiter) text.remove_prefix(1);
  component = "";
  parse_component(text, url, state);
}

}  // namespace

Result<Url> parse(std::string_view input) { return parse_with_base(input, nullptr); }

Result<Url> parse(std::string_view input, const Url& base) { return parse_with_base(input, &base); }

bool Url::is_special() const { return find_special_scheme(scheme_) != nullptr; }

std::string Url::hostname() const { return host_ ? host_->text : std::string(); }

std::string Url::host() const {
  std::string text = hostname();
  if (host_ && port_) text += ":" + std::to_string(*port_);
  return text;
}

// Each segment gets a slash in front, so no segments give "", one empty segment gives "/", and "a"
// plus an empty one gives "/a/".
std::string Url::serialize_path() const {
  if (opaque_path_) return *opaque_path_;
  std::string text;
  for (const std::string& segment : path_) {
    text += '/';
    text += segment;
  }
  return text;
}

std::string Url::pathname() const { return serialize_path(); }

// A present but empty query reads as "" here, while href() still writes its '?'.
std::string Url::search() const { return query_ && !query_->empty() ? "?" + *query_ : std::string(); }

std::string Url::hash() const { return fragment_ && !fragment_->empty() ? "#" + *fragment_ : std::string(); }

// Rebuilds text that parses to the same components. A host-less path of an empty segment and "b"
// is written as "a:/.//b"; parsing drops the "." segment and restores both.
std::string Url::href() const {
  std::string text = scheme_ + ":";
  if (host_) {
    text += "//";
    if (includes_credentials()) {
      text += username_;
      if (!password_.empty()) text += ":" + password_;
      text += '@';
    }
    text += host();
  } else if (!opaque_path_ && path_.size() > 1 && path_[0].empty()) {
    // Keeps "//" at the start of a host-less path from reading as an authority.
    text += "/.";
  }
  text += serialize_path();
  if (query_) text += "?" + *query_;
  if (fragment_) text += "#" + *fragment_;
  return text;
}

std::string Url::origin() const {
  if (scheme_ == "blob") {
    const Result<Url> inner = parse(serialize_path());
    if (inner && (inner->scheme_ == "http" || inner->scheme_ == "https")) return inner->origin();
    return "null";
  }
  const bool tuple_origin =
      scheme_ == "http" || scheme_ == "https" || scheme_ == "ws" || scheme_ == "wss" || scheme_ == "ftp";
  return tuple_origin ? scheme_ + "://" + host() : "null";
}

void Url::set_pathname(std::string_view text) {
  if (opaque_path_) return;
  // The path state appends to path_, so the old segments must go first.
  path_.clear();
  parse_component(text, *this, State::path_start);
}

void Url::set_search(std::string_view text) { replace_component(query_, text, '?', *this, State::query); }

void Url::set_hash(std::string_view text) { replace_component(fragment_, text, '#', *this, State::fragment); }

}  // namespace velkora::url
