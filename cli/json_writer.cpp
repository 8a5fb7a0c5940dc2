#include "cli/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/gbk.h"

namespace velmora::cli {
namespace {

// Looks a text up without making a string of it.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Well-formed UTF-8 as nlohmann reads it; what is not is handed to
// nlohmann, whose replacement of the bad bytes the writer does not copy.
bool WellFormedUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    size_t width = 0;
    uint32_t point = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
      width = 2;
      point = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      width = 3;
      point = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      width = 4;
      point = byte & 0x07;
    } else {
      return false;
    }
    if (i + width > text.size()) return false;
    for (size_t k = 1; k < width; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3F);
    }
    if ((width == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
        (width == 4 && (point < 0x10000 || point > 0x10FFFF))) {
      return false;
    }
    i += width;
  }
  return true;
}

// ASCII that needs no escape.
bool PlainAscii(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace

void TextBuffer::Grow(size_t most) {
  const size_t capacity = std::max({capacity_ * 2, size_ + most, size_t{4096}});
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

void JsonWriter::NewLine(size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) out_ += ',';
  empty_.back() = 0;
  if (pretty_) NewLine(empty_.size());
}

JsonWriter& JsonWriter::Key(std::string_view utf8) {
  // A batch writes a few hundred keys a name: compact output writes the
  // comma, the quoted key and the colon straight into the buffer (built
  // apart and copied, the key stalled on reading back bytes just stored).
  if (!pretty_ && PlainAscii(utf8) && !afterKey_) {
    char* write = out_.Room(utf8.size() + 4);
    if (!empty_.empty()) {
      if (!empty_.back()) *write++ = ',';
      empty_.back() = 0;
    }
    *write++ = '"';
    std::memcpy(write, utf8.data(), utf8.size());
    write += utf8.size();
    *write++ = '"';
    *write++ = ':';
    out_.EndAt(write);
    afterKey_ = true;
    return *this;
  }
  BeforeValue();
  Quoted(utf8);
  out_ += pretty_ ? ": " : ":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  empty_.push_back(1);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  const bool wasEmpty = empty_.back();
  empty_.pop_back();
  if (pretty_ && !wasEmpty) NewLine(empty_.size());
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view text) {
  if (!pretty_) {
    // A number, true, false or null with its comma, straight into the buffer.
    char* write = out_.Room(text.size() + 1);
    if (afterKey_) {
      afterKey_ = false;
    } else if (!empty_.empty()) {
      if (!empty_.back()) *write++ = ',';
      empty_.back() = 0;
    }
    std::memcpy(write, text.data(), text.size());
    out_.EndAt(write + text.size());
    return *this;
  }
  BeforeValue();
  out_ += text;
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  if (!pretty_) {
    // The digits straight into the buffer: a copy of them made just before
    // stalls on reading back bytes not yet stored.
    constexpr size_t kMostDigits = 20;
    char* write = out_.Room(kMostDigits + 1);
    if (afterKey_) {
      afterKey_ = false;
    } else if (!empty_.empty()) {
      if (!empty_.back()) *write++ = ',';
      empty_.back() = 0;
    }
    out_.EndAt(std::to_chars(write, write + kMostDigits, value).ptr);
    return *this;
  }
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Raw(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// Appends text escaped as nlohmann escapes it without ensure_ascii: the
// two-character escapes it knows, \u00xx for the other control bytes,
// everything else as it is.
void JsonWriter::AppendEscaped(std::string_view text) {
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out_.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out_.append(escape, sizeof escape);
      }
    }
  }
  out_.append(text.data() + plain, text.size() - plain);
}

void JsonWriter::Quoted(std::string_view utf8) {
  // Keys and ids are plain ASCII: nothing to check or escape.
  if (PlainAscii(utf8)) {
    out_ += '"';
    out_ += utf8;
    out_ += '"';
    return;
  }
  if (!WellFormedUtf8(utf8)) {
    out_ += nlohmann::json(std::string(utf8)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out_ += '"';
  AppendEscaped(utf8);
  out_ += '"';
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  Quoted(utf8);
  return *this;
}

JsonWriter& JsonWriter::Gbk(std::string_view gbk) {
  BeforeValue();
  // The long texts are the report's fixed paragraphs, written for name after
  // name of a batch: each is converted and escaped once, then copied. The
  // short ones, a name or a date, cost less to convert than to look up.
  constexpr size_t kLongText = 64;
  constexpr size_t kMostRemembered = 4096;
  thread_local std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> remembered;
  if (gbk.size() >= kLongText) {
    if (const auto found = remembered.find(gbk); found != remembered.end()) {
      out_ += found->second;
      return *this;
    }
  }
  const size_t start = out_.size();
  if (!AppendGbkQuoted(gbk)) {
    out_ += '"';
    scratch_.clear();
    AppendGbkAsUtf8(gbk, scratch_);
    AppendEscaped(scratch_);
    out_ += '"';
  }
  if (gbk.size() >= kLongText) {
    if (remembered.size() >= kMostRemembered) remembered.clear();
    remembered.emplace(gbk, out_.View().substr(start));
  }
  return *this;
}

// The quoted, escaped UTF-8 of GBK text written in one pass into room made
// for the longest result (no byte yields more than two); false, with out_ as
// it was, for a byte that is not part of a mapped GBK character or a control
// byte that needs a \\u escape, which the slower way writes.
bool JsonWriter::AppendGbkQuoted(std::string_view gbk) {
  char* write = out_.Room(2 * gbk.size() + 2);
  *write++ = '"';
  for (size_t i = 0; i < gbk.size();) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    if (byte >= 0x80) {
      const int index = GbkCodeIndex(gbk.substr(i, 2));
      const uint32_t entry = index < 0 ? 0 : Utf8OfGbkCode(index);
      if (entry == 0) return false;
      write[0] = static_cast<char>(entry & 0xFF);
      write[1] = static_cast<char>((entry >> 8) & 0xFF);
      write[2] = static_cast<char>((entry >> 16) & 0xFF);
      write += entry >> 24;
      i += 2;
      continue;
    }
    ++i;
    if (byte >= 0x20 && byte != '"' && byte != '\\') {
      *write++ = static_cast<char>(byte);
      continue;
    }
    char escaped = 0;
    switch (byte) {
      case '"': escaped = '"'; break;
      case '\\': escaped = '\\'; break;
      case '\b': escaped = 'b'; break;
      case '\f': escaped = 'f'; break;
      case '\n': escaped = 'n'; break;
      case '\r': escaped = 'r'; break;
      case '\t': escaped = 't'; break;
      default: return false;
    }
    *write++ = '\\';
    *write++ = escaped;
  }
  *write++ = '"';
  out_.EndAt(write);
  return true;
}

JsonWriter& JsonWriter::Value(const nlohmann::json& value) {
  BeforeValue();
  // Indented by the depth it stands at, as nlohmann indents a nested value.
  std::string text = value.dump(pretty_ ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (pretty_ && !empty_.empty()) {
    const std::string indent(2 * empty_.size(), ' ');
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      text.insert(at + 1, indent);
    }
  }
  out_ += text;
  return *this;
}

}  // namespace velmora::cli
