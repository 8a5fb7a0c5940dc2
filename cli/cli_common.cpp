#include "cli/cli_common.h"

#include <charconv>
#include <cstdio>

#include "platform/gbk.h"

namespace velmora::cli {

namespace {

// The argument as echoed in an error: a long one is cut (at a UTF-8
// character boundary) so the message stays one readable line.
std::string Excerpt(std::string_view utf8) {
  constexpr size_t kMaxBytes = 60;
  if (utf8.size() <= kMaxBytes) return std::string(utf8);
  size_t cut = kMaxBytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return std::string(utf8.substr(0, cut)) + "...";
}

}  // namespace

std::string ToGbkOrThrow(std::string_view utf8, std::string_view what) {
  auto gbk = Utf8ToGbk(utf8);
  if (!gbk) {
    throw BadInput{std::string(what) + " \"" + Excerpt(utf8) +
                   "\" contains a character that has no GBK encoding (or is not valid UTF-8)"};
  }
  return *gbk;
}

std::string ToUtf8(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", byte);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

void ParseDate(std::string_view text, int& year, int& month, int& day) {
  // Split at '-' that follow a digit, so "-5-1-1" reads as year -5.
  int values[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    size_t end = pos;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string_view piece = text.substr(pos, end - pos);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i]);
    if (ec != std::errc() || ptr != piece.data() + piece.size()) {
      throw BadInput{"date \"" + std::string(text) + "\" is not YYYY-MM-DD (integers within 32 bits)"};
    }
    pos = end;
    if (i < 2) {
      if (pos >= text.size() || text[pos] != '-') {
        throw BadInput{"date \"" + std::string(text) + "\" is not YYYY-MM-DD"};
      }
      ++pos;
    }
  }
  if (pos != text.size()) throw BadInput{"date \"" + std::string(text) + "\" is not YYYY-MM-DD"};
  year = values[0];
  month = values[1];
  day = values[2];
}

}  // namespace velmora::cli
