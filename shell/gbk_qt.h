// The window edge of the text: the core speaks GBK, Qt speaks UTF-16.
#pragma once
#include <QString>

#include <string>
#include <string_view>

namespace velmora {

// GBK bytes to a QString; bytes that are not GBK show as U+FFFD.
QString ToQString(std::string_view gbk);

// A QString to GBK. A character that GBK cannot encode (an emoji, a rare
// CJK extension character...) becomes '?', so typed text always reaches the
// core: the '?' simply has no strokes, element or pinyin there.
std::string ToGbk(const QString& text);

}  // namespace velmora
