/*
 * Turns the host part of a URL into one normal spelling, or an error. Text in brackets is read as
 * IPv6; otherwise a non-special scheme keeps its host as opaque text, and a special one has it
 * percent-decoded and lower-cased. A domain whose last label looks like a number must then be a
 * valid IPv4 address. Address text is rebuilt from the parsed numbers, so different spellings of
 * one address compare equal.
 */
#include "url/host.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/utf8.hpp"
#include "url/percent_encoding.hpp"

namespace velkora::url {
namespace {

constexpr const char* kInternationalDomain = "international domain names are not supported";
constexpr const char* kInvalidDomainCharacter = "invalid domain character";
constexpr const char* kInvalidHostCharacter = "invalid host character";
constexpr const char* kInvalidIpv4 = "invalid IPv4 address";
constexpr const char* kInvalidIpv6 = "invalid IPv6 address";

// Any value above 2^32 behaves the same in the IPv4 checks, so larger numbers are clamped there.
constexpr std::uint64_t kIpv4Clamp = std::uint64_t{1} << 40;

using Ipv6Address = std::array<std::uint16_t, 8>;

bool is_forbidden_host_code_point(char c) {
  switch (c) {
    case '\0':
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

// Stricter than the opaque-host rule. A '%' is refused because the text has already been decoded
// once: "%2541" arrives here as "%41".
bool is_forbidden_domain_code_point(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return is_forbidden_host_code_point(c) || byte <= 0x1F || c == '%' || byte == 0x7F;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> digit_value(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (value < 0 || value >= radix) return std::nullopt;
  return value;
}

// The result holds at least one part, so callers may use back(); "1.2." gives "1", "2" and an
// empty part.
std::vector<std::string_view> split_on_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
  if (input.empty()) return std::nullopt;
  int radix = 10;
  // "0x10" is 16, "010" is 8, and "0x" alone is 0 because no digits are left to read. A lone "0"
  // stays decimal.
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  std::uint64_t value = 0;
  for (char c : input) {
    const auto digit = digit_value(c, radix);
    if (!digit) return std::nullopt;
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(*digit);
    // Clamping at each digit keeps the next multiplication within 64 bits, however long the text.
    if (value > kIpv4Clamp) value = kIpv4Clamp;
  }
  return value;
}

bool ends_in_number(std::string_view domain) {
  std::vector<std::string_view> parts = split_on_dots(domain);
  // One trailing dot is ignored, so "1.2.3.4." is still an address; an empty domain has no number.
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  bool all_digits = !last.empty();
  for (char c : last) all_digits = all_digits && is_ascii_digit(c);
  // "09" is not a valid octal number but counts as numeric here, so parse_ipv4 refuses it instead
  // of it passing as a domain.
  return all_digits || parse_ipv4_number(last).has_value();
}

Result<Host> parse_ipv4(std::string_view input) {
  std::vector<std::string_view> parts = split_on_dots(input);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return make_error(kInvalidIpv4);
  std::vector<std::uint64_t> numbers;
  for (std::string_view part : parts) {
    const auto number = parse_ipv4_number(part);
    if (!number) return make_error(kInvalidIpv4);
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return make_error(kInvalidIpv4);
  }
  // The last number fills all the bytes the earlier ones leave. With two parts the limit is 2^24:
  // "1.256" gives 1 * 2^24 + 256, written 1.0.1.0.
  const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return make_error(kInvalidIpv4);
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));

  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    text += std::to_string((address >> shift) & 0xFF);
    if (shift > 0) text += '.';
  }
  return Host{Host::Kind::ipv4, std::move(text)};
}

// Reads the pieces from left to right into address. A "::" is only marked in compress, and the
// pieces after it are moved to the end once the text is read. Without a "::" there must be exactly
// eight pieces.
std::optional<Ipv6Address> parse_ipv6_address(std::string_view input) {
  Ipv6Address address{};
  std::size_t piece_index = 0;
  std::optional<std::size_t> compress;
  std::size_t pointer = 0;
  const auto at = [&](std::size_t i) -> char { return i < input.size() ? input[i] : '\0'; };
  const auto at_end = [&] { return pointer >= input.size(); };

  if (at(pointer) == ':') {
    if (at(pointer + 1) != ':') return std::nullopt;
    pointer += 2;
    // The gap itself counts as one piece, left zero, so compress points at the piece after it.
    compress = ++piece_index;
  }
  while (!at_end()) {
    if (piece_index == 8) return std::nullopt;
    if (at(pointer) == ':') {
      if (compress) return std::nullopt;
      ++pointer;
      compress = ++piece_index;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && !at_end() && digit_value(at(pointer), 16)) {
      value = value * 16 + static_cast<unsigned>(*digit_value(at(pointer), 16));
      ++pointer;
      ++length;
    }
    if (!at_end() && at(pointer) == '.') {
      // An embedded IPv4 address fills the last two pieces.
      if (length == 0) return std::nullopt;
      // The digits just read as hexadecimal are really the first decimal number, so step back and
      // read them again.
      pointer -= length;
      if (piece_index > 6) return std::nullopt;
      int numbers_seen = 0;
      while (!at_end()) {
        std::optional<unsigned> ipv4_piece;
        if (numbers_seen > 0) {
          if (at(pointer) == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return std::nullopt;
          }
        }
        if (at_end() || !is_ascii_digit(at(pointer))) return std::nullopt;
        while (!at_end() && is_ascii_digit(at(pointer))) {
          const auto number = static_cast<unsigned>(at(pointer) - '0');
          if (!ipv4_piece) {
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            return std::nullopt;
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          if (*ipv4_piece > 255) return std::nullopt;
          ++pointer;
        }
        address[piece_index] = static_cast<std::uint16_t>(address[piece_index] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    if (!at_end() && at(pointer) == ':') {
      ++pointer;
      // The text may not end in a single colon; in "1::" the second colon is still to come.
      if (at_end()) return std::nullopt;
    } else if (!at_end()) {
      return std::nullopt;
    }
    address[piece_index] = static_cast<std::uint16_t>(value);
    ++piece_index;
  }
  if (compress) {
    // "1::2" leaves the pieces 1, 0, 2 with compress at 2 and one swap to do: the 2 trades places
    // with piece 7, and zeros fill the middle.
    std::size_t swaps = piece_index - *compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[*compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    return std::nullopt;
  }
  return address;
}

// The first longest run of two or more zero pieces is written as "::".
std::string serialize_ipv6(const Ipv6Address& address) {
  std::optional<std::size_t> compress;
  // Starting at 1 keeps a lone zero from being shortened, and the strict comparison below keeps
  // the first of two equal runs.
  std::size_t best_length = 1;
  for (std::size_t i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < 8 && address[end] == 0) ++end;
    if (end - i > best_length) {
      best_length = end - i;
      compress = i;
    }
    i = end;
  }
  std::string out = "[";
  bool ignore_zero = false;
  for (std::size_t i = 0; i < 8; ++i) {
    if (ignore_zero && address[i] == 0) continue;
    ignore_zero = false;
    if (compress == i) {
      // After the start, the piece before has already written one colon, so a single one completes
      // the pair.
      out += i == 0 ? "::" : ":";
      ignore_zero = true;
      continue;
    }
    char piece[4];
    const auto result = std::to_chars(piece, piece + sizeof piece, address[i], 16);
    out.append(piece, result.ptr);
    if (i != 7) out += ':';
  }
  out += ']';
  return out;
}

Result<Host> parse_opaque_host(std::string_view input) {
  for (char c : input) {
    if (is_forbidden_host_code_point(c)) return make_error(kInvalidHostCharacter);
  }
  // '%' is not in this set, so escapes already in the host stay as they are.
  std::string text = percent_encode(input, EncodeSet::c0_control);
  const Host::Kind kind = text.empty() ? Host::Kind::empty : Host::Kind::opaque;
  return Host{kind, std::move(text)};
}

}  // namespace

Result<Host> parse_host(std::string_view input, bool not_special) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return make_error(kInvalidIpv6);
    const auto address = parse_ipv6_address(input.substr(1, input.size() - 2));
    if (!address) return make_error(kInvalidIpv6);
    return Host{Host::Kind::ipv6, serialize_ipv6(*address)};
  }
  if (not_special) return parse_opaque_host(input);

  // Labels starting with "xn--" are lower-cased like any ASCII label but not checked as Punycode.
  std::string domain;
  // Decoding comes before the checks, so "%41" ends as "a" and an escaped "/" is refused like a
  // plain one.
  for (char32_t c : base::decode_utf8(percent_decode(input))) {
    if (c > 0x7F) return make_error(kInternationalDomain);
    const char ascii = static_cast<char>(c);
    if (is_forbidden_domain_code_point(ascii)) return make_error(kInvalidDomainCharacter);
    domain += (ascii >= 'A' && ascii <= 'Z') ? static_cast<char>(ascii - 'A' + 'a') : ascii;
  }
  if (ends_in_number(domain)) return parse_ipv4(domain);
  return Host{Host::Kind::domain, std::move(domain)};
}

}  // namespace velkora::url
