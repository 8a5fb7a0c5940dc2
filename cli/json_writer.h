// A JSON writer that appends straight to one growing buffer of its own: a
// batch of thousands of reports is written without a tree of values per
// report. Its
// text is byte for byte what nlohmann::json's dump gives for the same
// values (compact, or indented by two), as long as the caller writes each
// object's keys in sorted order, as nlohmann's objects keep them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora::cli {

// Bytes appended without std::string's bookkeeping per append: room is made
// once for the longest a piece can be, written through a pointer, and the
// length set to what was written, with nothing filled in between.
class TextBuffer {
 public:
  size_t size() const { return size_; }
  std::string_view View() const { return {data_.get(), size_}; }
  void clear() { size_ = 0; }
  // Room for `most` more bytes after the end, which stays where it is.
  char* Room(size_t most) {
    if (capacity_ - size_ < most) Grow(most);
    return data_.get() + size_;
  }
  // The text now ends at `end`, inside the room made last.
  void EndAt(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
  void append(const char* bytes, size_t count) {
    char* at = Room(count);
    std::memcpy(at, bytes, count);
    size_ += count;
  }
  void append(size_t count, char byte) {
    std::memset(Room(count), byte, count);
    size_ += count;
  }
  TextBuffer& operator+=(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  TextBuffer& operator+=(char byte) {
    *Room(1) = byte;
    ++size_;
    return *this;
  }

 private:
  void Grow(size_t most);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

class JsonWriter {
 public:
  // pretty: nlohmann's dump(2); else dump(-1).
  explicit JsonWriter(bool pretty) : pretty_(pretty) {}

  // What has been written, and forgetting it (the writer keeps its room).
  std::string_view Text() const { return out_.View(); }
  void Clear() { out_.clear(); }
  // A line break between documents (a batch's answers).
  void EndLine() { out_ += '\n'; }

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }

  // The next value belongs to this key of the open object.
  JsonWriter& Key(std::string_view utf8);

  JsonWriter& String(std::string_view utf8);
  // GBK text, written as UTF-8 (GbkToUtf8Lossy) without a string between.
  JsonWriter& Gbk(std::string_view gbk);
  // GBK text, or null when empty.
  JsonWriter& GbkOrNull(std::string_view gbk) { return gbk.empty() ? Null() : Gbk(gbk); }
  JsonWriter& Int(int64_t value);
  JsonWriter& Bool(bool value) { return Raw(value ? "true" : "false"); }
  JsonWriter& Null() { return Raw("null"); }
  // A value nlohmann built, for the rare answer written no other way.
  JsonWriter& Value(const nlohmann::json& value);

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  JsonWriter& Raw(std::string_view text);
  void BeforeValue();
  void NewLine(size_t depth);
  void AppendEscaped(std::string_view text);
  void Quoted(std::string_view utf8);
  bool AppendGbkQuoted(std::string_view gbk);

  TextBuffer out_;
  bool pretty_;
  bool afterKey_ = false;
  std::string scratch_;      // a GBK text as UTF-8, before it is escaped
  std::vector<char> empty_;  // per open container: nothing written in it yet
};

}  // namespace velmora::cli
