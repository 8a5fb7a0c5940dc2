#include "knowledge/poetry_sources.h"

#include <array>
#include <utility>
#include <vector>

#include "knowledge/knowledge_words.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kPoetrySourcesText;
}  // namespace velmora::embedded

namespace velmora {

namespace {

// Layout written by tools/poetry/generate.py (write_index): a header line
// "<buckets> <entries>", the bucket directory, fixed-width entries, then
// the text part. Numbers are five base-36 digits.
constexpr size_t kDigits = 5;
constexpr size_t kDirectoryBytes = kDigits + 1;
constexpr size_t kEntryBytes = 4 + 1 + kDigits + 1;
constexpr size_t kHeaderBytes = 2 * kDigits + 2;

// Collections by rank, the order the generator prefers them in.
constexpr std::array<std::string_view, 4> kCollections = {words::kShijing, words::kChuci, words::kTangPoems,
                                                          words::kSongLyrics};

int64_t Base36(std::string_view digits) {
  int64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'z') digit = c - 'a' + 10;
    if (digit < 0) return -1;
    value = value * 36 + digit;
  }
  return value;
}

uint32_t PairKey(int first, int second) {
  return static_cast<uint32_t>(first) * static_cast<uint32_t>(kGbkCodeCount) + static_cast<uint32_t>(second) + 1;
}

// Must match bucket_of in the generator.
uint32_t BucketOf(uint32_t key, uint32_t mask) { return (key * 2654435761u >> 7) & mask; }

// Most names have no line, so a bit per hashed pair answers most misses
// without touching the entries; 2^20 bits against ~10^5 pairs lets about one
// miss in ten through.
constexpr uint32_t kFilterBits = 1u << 20;
uint32_t FilterBitOf(uint32_t key) { return (key * 0x9E3779B1u) >> 12; }

int CodeIndexAt(const char* bytes) { return GbkCodeIndex(std::string_view(bytes, 2)); }

char LeadByte(int index) { return static_cast<char>(index / 191 + 0x81); }
char TrailByte(int index) { return static_cast<char>(index % 191 + 0x40); }

// The embedded index, read in place. A text that does not have the expected
// shape leaves the index empty: every lookup then finds nothing.
class PoetryIndex {
 public:
  PoetryIndex() {
    const std::string_view text = embedded::kPoetrySourcesText;
    if (text.size() < kHeaderBytes || text[kDigits] != ' ' || text[kHeaderBytes - 1] != '\n') return;
    const int64_t buckets = Base36(text.substr(0, kDigits));
    const int64_t entries = Base36(text.substr(kDigits + 1, kDigits));
    if (buckets <= 0 || (buckets & (buckets - 1)) != 0 || entries < 0) return;
    const size_t directory = kHeaderBytes;
    const size_t first = directory + static_cast<size_t>(buckets + 1) * kDirectoryBytes;
    const size_t body = first + static_cast<size_t>(entries) * kEntryBytes;
    if (body >= text.size() || text[body - 1] != '\n' || text[body] != '@') return;
    if (Base36(text.substr(first - kDirectoryBytes, kDigits)) != entries) return;
    // The directory becomes numbers once, so a lookup parses nothing; a
    // start out of order or beyond the entries leaves the index empty.
    std::vector<uint32_t> starts(static_cast<size_t>(buckets) + 1);
    for (size_t b = 0; b < starts.size(); ++b) {
      const int64_t start = Base36(text.substr(directory + b * kDirectoryBytes, kDigits));
      if (start < 0 || start > entries || (b > 0 && start < starts[b - 1])) return;
      starts[b] = static_cast<uint32_t>(start);
    }
    entries_ = text.substr(first, body - first);
    std::vector<uint64_t> filter(kFilterBits / 64);
    for (size_t i = 0; i < static_cast<size_t>(entries); ++i) {
      const char* entry = entries_.data() + i * kEntryBytes;
      const int a = CodeIndexAt(entry);
      const int b = CodeIndexAt(entry + 2);
      if (a < 0 || b < 0) continue;
      const uint32_t bit = FilterBitOf(PairKey(a, b));
      filter[bit / 64] |= uint64_t{1} << (bit % 64);
    }
    starts_ = std::move(starts);
    filter_ = std::move(filter);
    body_ = text.substr(body);
    mask_ = static_cast<uint32_t>(buckets - 1);
    count_ = static_cast<size_t>(entries);
  }

  int32_t Find(int first, int second) const {
    if (count_ == 0 || first < 0 || first >= kGbkCodeCount || second < 0 || second >= kGbkCodeCount) {
      return -1;
    }
    const uint32_t pair = PairKey(first, second);
    const uint32_t bit = FilterBitOf(pair);
    if ((filter_[bit / 64] >> (bit % 64) & 1u) == 0) return -1;
    const uint32_t bucket = BucketOf(pair, mask_);
    const char key[4] = {LeadByte(first), TrailByte(first), LeadByte(second), TrailByte(second)};
    for (uint32_t i = starts_[bucket]; i < starts_[bucket + 1]; ++i) {
      const char* entry = entries_.data() + static_cast<size_t>(i) * kEntryBytes;
      if (entry[0] == key[0] && entry[1] == key[1] && entry[2] == key[2] && entry[3] == key[3]) {
        return static_cast<int32_t>(i);
      }
    }
    return -1;
  }

  // The entry's digit: collection rank * 2 + adjacent, + 8 when the pair
  // holds together as a word; -1 for a bad id or digit.
  int Digit(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= count_) return -1;
    const int64_t digit = Base36(entries_.substr(static_cast<size_t>(id) * kEntryBytes + 4, 1));
    return digit >= 0 && digit < 4 * static_cast<int>(kCollections.size()) ? static_cast<int>(digit) : -1;
  }
  // Collection rank * 2 + adjacent, or -1.
  int Flag(int32_t id) const {
    const int digit = Digit(id);
    return digit < 0 ? -1 : digit % (2 * static_cast<int>(kCollections.size()));
  }
  bool WordLike(int32_t id) const { return Digit(id) >= 2 * static_cast<int>(kCollections.size()); }

  PoetrySource Source(int32_t id) const {
    const int flag = Flag(id);
    if (flag < 0) return {};
    const int64_t offset = Base36(entries_.substr(static_cast<size_t>(id) * kEntryBytes + 5, kDigits));
    if (offset <= 0 || static_cast<size_t>(offset) >= body_.size()) return {};
    const auto at = static_cast<size_t>(offset);
    const std::string_view line = body_.substr(at, body_.find('\n', at) - at);
    // The poem's header is the nearest line above that starts with '@'. A
    // line feed is never part of a GBK character, so "\n@" marks a line start.
    const size_t mark = body_.rfind("\n@", at - 1);
    const size_t start = mark == std::string_view::npos ? 1 : mark + 2;
    const std::string_view header = body_.substr(start, body_.find('\n', start) - start);
    const size_t t1 = header.find('\t');
    const size_t t2 = t1 == std::string_view::npos ? t1 : header.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) return {};
    return {line, header.substr(t1 + 1, t2 - t1 - 1), header.substr(t2 + 1),
            kCollections[static_cast<size_t>(flag / 2)]};
  }

  size_t PairCount() const { return count_; }

 private:
  std::vector<uint32_t> starts_;
  std::vector<uint64_t> filter_;
  std::string_view entries_;
  std::string_view body_;
  uint32_t mask_ = 0;
  size_t count_ = 0;
};

const PoetryIndex& Index() {
  static const PoetryIndex index;
  return index;
}

}  // namespace

int32_t FindPoetrySourceId(int firstGbkCodeIndex, int secondGbkCodeIndex) {
  return Index().Find(firstGbkCodeIndex, secondGbkCodeIndex);
}

PoetrySource PoetrySourceOfId(int32_t id) { return Index().Source(id); }

int PoetrySourceCollectionRank(int32_t id) {
  const int flag = Index().Flag(id);
  return flag < 0 ? -1 : flag / 2;
}

bool PoetrySourceIsAdjacent(int32_t id) { return Index().Flag(id) % 2 == 1; }

bool PoetrySourceIsWordLike(int32_t id) { return Index().WordLike(id); }

size_t PoetrySourcePairCount() { return Index().PairCount(); }

std::optional<PoetrySource> LookUpPoetrySource(std::string_view twoCharacters) {
  if (twoCharacters.size() != 4) return std::nullopt;
  const int32_t id =
      FindPoetrySourceId(GbkCodeIndex(twoCharacters.substr(0, 2)), GbkCodeIndex(twoCharacters.substr(2, 2)));
  if (id < 0) return std::nullopt;
  const PoetrySource source = PoetrySourceOfId(id);
  if (source.line.empty()) return std::nullopt;
  return source;
}

}  // namespace velmora
