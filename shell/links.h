// The web pages behind the picture buttons and the disclaimer label. Each
// address is a setting (QSettings, group "links") with a built-in default;
// only http and https addresses are ever opened.
#pragma once
#include <QString>
#include <QUrl>

#include <optional>

class QSettings;

namespace velmora {

enum class LinkControl { Button1, Button2, Button4, Button5, Label21 };

// The settings key, such as "links/button1".
QString LinkSettingKey(LinkControl control);
QString DefaultLinkAddress(LinkControl control);

// An absolute http or https address with a host.
bool IsAcceptedLinkAddress(const QUrl& address);

// The configured address (the default when none is set), or nullopt when
// the configured text is not an accepted address: a bad setting opens
// nothing rather than something else.
std::optional<QUrl> LinkAddress(LinkControl control, const QSettings& settings);

}  // namespace velmora
