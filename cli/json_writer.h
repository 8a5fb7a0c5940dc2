// A JSON writer that appends straight to one growing string: a batch of
// thousands of reports is written without a tree of values per report. Its
// text is byte for byte what nlohmann::json's dump gives for the same
// values (compact, or indented by two), as long as the caller writes each
// object's keys in sorted order, as nlohmann's objects keep them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora::cli {

class JsonWriter {
 public:
  // pretty: nlohmann's dump(2); else dump(-1).
  JsonWriter(std::string& out, bool pretty) : out_(out), pretty_(pretty) {}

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

  std::string& out_;
  bool pretty_;
  bool afterKey_ = false;
  std::string scratch_;      // a GBK text as UTF-8, before it is escaped
  std::vector<char> empty_;  // per open container: nothing written in it yet
};

}  // namespace velmora::cli
