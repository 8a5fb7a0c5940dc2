#include "platform/gbk.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <atomic>
#include <limits>
#include <memory>

namespace velmora {

std::vector<std::string_view> CharacterUnits(std::string_view text) {
  std::vector<std::string_view> units;
  if (TrimBlanks(text).empty()) return units;
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t width = (byte > 122 && i + 1 < text.size()) ? 2 : 1;
    units.push_back(text.substr(i, width));
    i += width;
  }
  return units;
}

int CountOccurrences(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  int count = 0;
  size_t pos = text.find(pattern);
  while (pos != std::string_view::npos) {
    ++count;
    pos = text.find(pattern, pos + pattern.size());
  }
  return count;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

namespace {

// A Chinese input method types full-width digits and signs (GBK A3B0..A3B9,
// A3AB, A3AD) and the full-width blank (A1A1); a field reads them as the
// ASCII ones. Returns the ASCII byte and the width taken, or 0.
char FieldByte(std::string_view text, size_t i, size_t& width) {
  width = 1;
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return text[i];
  if (i + 1 >= text.size()) return 0;
  width = 2;
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  if (lead == 0xA3 && trail >= 0xB0 && trail <= 0xB9) return static_cast<char>('0' + (trail - 0xB0));
  if (lead == 0xA3 && trail == 0xAB) return '+';
  if (lead == 0xA3 && trail == 0xAD) return '-';
  if (lead == 0xA1 && trail == 0xA1) return ' ';
  return 0;
}

}  // namespace

int32_t IntegerFieldValue(std::string_view text) {
  size_t i = 0;
  size_t width = 1;
  char c = 0;
  while (i < text.size() && ((c = FieldByte(text, i, width)) == ' ' || c == '\t')) i += width;
  bool negative = false;
  if (i < text.size() && ((c = FieldByte(text, i, width)) == '+' || c == '-')) {
    negative = c == '-';
    i += width;
  }
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && (c = FieldByte(text, i, width)) >= '0' && c <= '9'; i += width) {
    value = value * 10 + (c - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter Open(const char* name, bool strict) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  if (strict) {
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  } else {
    // '?' for what cannot be written; U+FFFD (then '?') for what cannot be read.
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
  }
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

std::optional<std::string> Convert(const char* from_name, const char* to_name, std::string_view input, bool strict) {
  if (input.empty()) return std::string();
  // Converters are cheap to keep; one pair per thread and direction.
  thread_local Converter cache[2][2][2];
  const int direction = std::string_view(from_name) == "UTF-8" ? 0 : 1;
  Converter& from = cache[direction][strict][0];
  Converter& to = cache[direction][strict][1];
  if (!from) from = Open(from_name, strict);
  if (!to) to = Open(to_name, strict);
  if (!from || !to) return std::nullopt;
  ucnv_reset(from.get());
  ucnv_reset(to.get());
  // GBK never needs more than 2 bytes per UTF-8 byte, UTF-8 never more than 3
  // per GBK byte (a substituted byte becomes at most U+FFFD or '?').
  std::string out(input.size() * 3 + 8, '\0');
  char* target = out.data();
  const char* source = input.data();
  UErrorCode status = U_ZERO_ERROR;
  ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, input.data() + input.size(), nullptr,
                 nullptr, nullptr, nullptr, true, true, &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<size_t>(target - out.data()));
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) { return Convert("UTF-8", "GBK", utf8, true); }

std::optional<std::string> GbkToUtf8(std::string_view gbk) { return Convert("GBK", "UTF-8", gbk, true); }

std::string Utf8ToGbkLossy(std::string_view utf8) {
  auto converted = Convert("UTF-8", "GBK", utf8, false);
  return converted ? *converted : std::string(utf8.size() ? 1 : 0, '?');
}

namespace gbk_detail {

std::atomic<uint32_t> gUtf8OfCode[kGbkCodeCount];

uint32_t FillUtf8OfCode(int index) {
  const char pair[2] = {static_cast<char>(0x81 + index / 191), static_cast<char>(0x40 + index % 191)};
  uint32_t entry = kUnmapped;
  if (auto utf8 = Convert("GBK", "UTF-8", std::string_view(pair, 2), true);
      utf8 && !utf8->empty() && utf8->size() <= 3) {
    entry = static_cast<uint32_t>(utf8->size()) << 24;
    for (size_t i = 0; i < utf8->size(); ++i)
      entry |= static_cast<uint32_t>(static_cast<unsigned char>((*utf8)[i])) << (8 * i);
  }
  gUtf8OfCode[index].store(entry, std::memory_order_relaxed);
  return entry;
}

}  // namespace gbk_detail

namespace {

// Text of ASCII and mapped two-byte codes only, through the table, written
// straight into room made for the longest result (a code is at most three
// bytes for its two); false (out left as it was) for anything else, which
// ICU then converts whole so that its substitutions stay exactly as they were.
bool AppendByTable(std::string_view gbk, std::string& out) {
  const size_t start = out.size();
  out.resize(start + gbk.size() * 3 / 2 + 1);
  char* write = out.data() + start;
  for (size_t i = 0; i < gbk.size();) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    if (byte < 0x80) {
      *write++ = static_cast<char>(byte);
      ++i;
      continue;
    }
    const int index = GbkCodeIndex(gbk.substr(i, 2));
    const uint32_t entry = index < 0 ? 0 : Utf8OfGbkCode(index);
    if (entry == 0) {
      out.resize(start);
      return false;
    }
    write[0] = static_cast<char>(entry & 0xFF);
    write[1] = static_cast<char>((entry >> 8) & 0xFF);
    write[2] = static_cast<char>((entry >> 16) & 0xFF);
    write += entry >> 24;
    i += 2;
  }
  out.resize(static_cast<size_t>(write - out.data()));
  return true;
}

}  // namespace

void AppendGbkAsUtf8(std::string_view gbk, std::string& out) {
  if (AppendByTable(gbk, out)) return;
  out += GbkToUtf8Lossy(gbk);
}

std::string GbkToUtf8Lossy(std::string_view gbk) {
  std::string fast;
  fast.reserve(gbk.size() * 3 / 2);
  if (AppendByTable(gbk, fast)) return fast;
  auto converted = Convert("GBK", "UTF-8", gbk, false);
  return converted ? *converted : std::string(gbk.size() ? 1 : 0, '?');
}

}  // namespace velmora
