// How a part of the window tells the user something: the window shows a
// message box, tests collect the texts. Pages and dialogs take one without
// having to know the page that defines it.
#pragma once
#include <QString>

#include <functional>

#include "generation/generation_page.h"

namespace velmora {

using MessageSink = std::function<void(const QString& text, MessageIcon icon)>;

}  // namespace velmora
