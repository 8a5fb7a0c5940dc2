#include "shell/gbk_qt.h"

#include "platform/gbk.h"

namespace velmora {

QString ToQString(std::string_view gbk) {
  const std::string utf8 = GbkToUtf8Lossy(gbk);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToGbk(const QString& text) {
  // Lone surrogates would turn into U+FFFD on the way to UTF-8; that too
  // has no GBK encoding and ends as '?'.
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToGbkLossy(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace velmora
