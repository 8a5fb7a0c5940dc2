// The finder page made easy to find one's way in: tooltips on its controls,
// the positions of the three 五行 boxes, Tab in reading order, Enter to
// search, and name columns wide enough for three given characters.
#pragma once

class QWidget;

namespace velmora {

void PolishFinderPage(QWidget& finderPage);

}  // namespace velmora
