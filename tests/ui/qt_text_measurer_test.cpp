/*
 * Checks widths from one TQtTextMeasurer per test by comparing them with each other or with a
 * loose range, so no exact pixel width is pinned.
 */
#include "ui/qt_text_measurer.h"

#include <gtest/gtest.h>

#include <thread>

namespace zv {
namespace {

class QtTextMeasurerTest : public ::testing::Test {
 protected:
  static TFont Font(WStringView Family, int32_t Size, TFontStyles Style = {}) {
    return TFont{WString(Family), Size, Style};
  }

  TQtTextMeasurer Measurer;
};

TEST_F(QtTextMeasurerTest, WidthsAreStableAndScaleWithThePixelSize) {
  const double W = Measurer.TextWidth(Font(u"Liberation Serif", 20), u"[12]");
  EXPECT_GT(W, 10);
  EXPECT_LT(W, 60);
  EXPECT_EQ(Measurer.TextWidth(Font(u"Liberation Serif", 20), u"[12]"), W);
  // Glyph widths need not scale exactly with the size, hence the slack of 1.5 around twice the
  // width.
  EXPECT_NEAR(Measurer.TextWidth(Font(u"Liberation Serif", 40), u"[12]"), 2 * W, 1.5);
  EXPECT_EQ(Measurer.TextWidth(Font(u"Liberation Serif", 20), u""), 0);
}

TEST_F(QtTextMeasurerTest, TimesNewRomanIsMeasuredByItsMetricTwin) {
  const WStringView Text = u"Smith J, Wang L. A study of things";
  const double Times = Measurer.TextWidth(Font(u"Times New Roman", 21), Text);
  EXPECT_EQ(Times, Measurer.TextWidth(Font(u"Liberation Serif", 21), Text));
  // Without this check the equality above would also hold if both names fell back to one common
  // font.
  EXPECT_NE(Times, Measurer.TextWidth(Font(u"Liberation Sans", 21), Text));
  EXPECT_GT(Measurer.TextWidth(Font(u"Times New Roman", 21, {fsBold}), Text), Times);
}

TEST_F(QtTextMeasurerTest, ChineseTextHasAFont) {
  const double W = Measurer.TextWidth(Font(u"WenQuanYi Micro Hei", 20), u"\u5F20\u4E09");
  // Two characters, each as wide as the font size of 20, give 40.
  EXPECT_NEAR(W, 40, 4) << "two full-width characters";
}

TEST_F(QtTextMeasurerTest, MeasuresOffTheGuiThread) {
  const double OnGui = Measurer.TextWidth(Font(u"Liberation Serif", 20), u"[12]");
  double Off = 0;
  std::thread Worker([&] { Off = Measurer.TextWidth(Font(u"Liberation Serif", 20), u"[12]"); });
  // Off may be read only after the join; before it, the worker could still be writing.
  Worker.join();
  EXPECT_EQ(Off, OnGui);
}

}  // namespace
}  // namespace zv
