#pragma once
// A colour drop-down: the sixteen basic colours and, when a colour outside
// them is shown, that colour as one more entry. Colours are 0xAARRGGBB.

#include <QComboBox>

#include <cstdint>

namespace zv {

// Settings keep colours with red and blue exchanged: bytes 0 and 2 swap, the
// others stay. The same swap converts both ways.
constexpr uint32_t RGBtoBGR(uint32_t Color) {
  return (Color & 0xFF00FF00u) | ((Color & 0xFFu) << 16) | ((Color >> 16) & 0xFFu);
}

class TColorComboBox : public QComboBox {
 public:
  TColorComboBox();

  uint32_t Color() const;
  void SetColor(uint32_t Color);

 private:
  void AddColor(uint32_t Color, const QString& Name);
};

}  // namespace zv
