/*
 * Turns a link control into the web address it opens: the control picks a settings key and a
 * built-in default, LinkAddress reads that key and falls back to the default, and only an absolute
 * http or https address with a host is returned.
 */
#include "shell/links.h"

#include <QSettings>

namespace velmora {

QString LinkSettingKey(LinkControl control) {
  switch (control) {
    case LinkControl::Button1: return QStringLiteral("links/button1");
    case LinkControl::Button2: return QStringLiteral("links/button2");
    case LinkControl::Button4: return QStringLiteral("links/button4");
    case LinkControl::Button5: return QStringLiteral("links/button5");
    case LinkControl::Label21: return QStringLiteral("links/label21");
  }
  // A value outside the five named controls gets an empty key.
  return {};
}

QString DefaultLinkAddress(LinkControl control) {
  switch (control) {
    case LinkControl::Button1: return QStringLiteral("https://zh.wikipedia.org/wiki/中文姓名");
    case LinkControl::Button2: return QStringLiteral("https://zh.wikipedia.org/wiki/五行");
    case LinkControl::Button4: return QStringLiteral("https://zh.wikipedia.org/wiki/生辰八字");
    case LinkControl::Button5: return QStringLiteral("https://zh.wikipedia.org/wiki/农历");
    case LinkControl::Label21: return QStringLiteral("https://zh.wikipedia.org/wiki/周易");
  }
  return {};
}

bool IsAcceptedLinkAddress(const QUrl& address) {
  if (!address.isValid() || address.isRelative()) return false;
  const QString scheme = address.scheme().toLower();
  // The scheme is lowercased, so "HTTPS" passes while "file" or "mailto" fail.
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
}

std::optional<QUrl> LinkAddress(LinkControl control, const QSettings& settings) {
  // Trimming keeps stray spaces in the settings file from failing the strict parse.
  const QString text = settings.value(LinkSettingKey(control), DefaultLinkAddress(control)).toString().trimmed();
  const QUrl address(text, QUrl::StrictMode);
  if (!IsAcceptedLinkAddress(address)) return std::nullopt;
  return address;
}

}  // namespace velmora
