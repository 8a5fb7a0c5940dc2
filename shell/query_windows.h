// The character element query ("汉字五行查询") and the constellation query
// ("星座查询"): small modal windows, built afresh at every opening.
#pragma once
#include <memory>

class QDialog;
class QWidget;

namespace velmora {

std::unique_ptr<QDialog> CreateElementQueryWindow(QWidget* parent);
std::unique_ptr<QDialog> CreateConstellationQueryWindow(QWidget* parent);

}  // namespace velmora
