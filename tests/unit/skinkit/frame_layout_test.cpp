#include "skinkit/frame_layout.h"

#include <gtest/gtest.h>

namespace skinkit::frame {
namespace {

// The program's main window: fixed frame, system menu, minimise box only.
FrameStyle mainWindowStyle() {
  FrameStyle s;
  s.systemMenu = s.minimiseBox = s.icon = true;
  return s;
}

FrameMetrics metrics96() {
  FrameMetrics m;
  m.borderWidth = 4;
  m.captionHeight = 30;
  m.buttonWidth = 40;
  m.buttonHeight = 28;
  m.buttonSpacing = 2;
  m.iconSize = 16;
  return m;
}

TEST(FrameLayout, ClientIsTheWindowLessBordersAndCaption) {
  const auto m = scaleMetrics(metrics96(), 96);
  const auto l = layoutFrame(1027, 688, m, mainWindowStyle());
  EXPECT_EQ(l.client.left, 4);
  EXPECT_EQ(l.client.top, 30);
  EXPECT_EQ(l.client.right, 1023);
  EXPECT_EQ(l.client.bottom, 684);
}

TEST(FrameLayout, OnlyTheButtonsTheStyleAsksForArePlacedFromTheRight) {
  const auto m = scaleMetrics(metrics96(), 96);
  const auto l = layoutFrame(1027, 688, m, mainWindowStyle());
  EXPECT_EQ(l.button(CaptionButton::Close).right, 1023);
  EXPECT_EQ(l.button(CaptionButton::Close).width(), 40);
  EXPECT_TRUE(l.button(CaptionButton::Maximise).empty());
  // The minimise button sits where the maximise button would, next to close.
  EXPECT_EQ(l.button(CaptionButton::Minimise).right, l.button(CaptionButton::Close).left - 2);
  EXPECT_LE(l.title.right, l.button(CaptionButton::Minimise).left);
  EXPECT_GE(l.title.left, l.icon.right);

  FrameStyle noMenu = mainWindowStyle();
  noMenu.systemMenu = false;
  const auto bare = layoutFrame(300, 200, m, noMenu);
  for (const auto& b : bare.buttons) EXPECT_TRUE(b.empty());
  EXPECT_TRUE(bare.icon.empty());
}

TEST(FrameLayout, MetricsScaleWithDpi) {
  const auto m = scaleMetrics(metrics96(), 144);
  EXPECT_EQ(m.border, 6);
  EXPECT_EQ(m.caption, 45);
  EXPECT_EQ(m.buttonWidth, 60);
  EXPECT_EQ(m.iconSize, 24);
  const auto l = layoutFrame(1027, 688, m, mainWindowStyle());
  EXPECT_EQ(l.client.top, 45);
  EXPECT_EQ(l.client.right, 1021);
}

TEST(FrameLayout, TinyWindowsKeepAnEmptyButValidClient) {
  const auto m = scaleMetrics(metrics96(), 96);
  for (int size : {0, 1, 5, 20}) {
    const auto l = layoutFrame(size, size, m, mainWindowStyle());
    EXPECT_LE(l.client.left, l.client.right) << size;
    EXPECT_LE(l.client.top, l.client.bottom) << size;
    EXPECT_LE(l.caption.bottom, size) << size;
  }
}

TEST(FrameLayout, MaximisedWindowDropsItsBordersAndStartsOnScreen) {
  const auto m = scaleMetrics(metrics96(), 96);
  FrameStyle s = mainWindowStyle();
  s.resizable = s.maximiseBox = s.maximised = true;
  // The system has pushed each edge 8 pixels beyond the work area.
  const Rect visible{8, 8, 1288, 808};
  const auto l = layoutFrame(1296, 816, m, s, &visible);
  EXPECT_EQ(l.caption.top, 8);
  EXPECT_EQ(l.client.left, 8);
  EXPECT_EQ(l.client.top, 38);
  EXPECT_EQ(l.client.right, 1288);
  EXPECT_EQ(l.client.bottom, 808);
  EXPECT_EQ(l.button(CaptionButton::Close).right, 1288);
  EXPECT_EQ(l.button(CaptionButton::Close).top, 9);
  EXPECT_EQ(hitTest(l, m, s, 20, 15), HitArea::SystemMenu);
  EXPECT_EQ(hitTest(l, m, s, 1280, 20), HitArea::Close);
  EXPECT_EQ(hitTest(l, m, s, 600, 8), HitArea::Caption);  // the screen's top row: no resize edge
  EXPECT_EQ(hitTest(l, m, s, 600, 3), HitArea::Border);   // off screen
  // Not maximised: the visible part is ignored.
  s.maximised = false;
  EXPECT_EQ(layoutFrame(1296, 816, m, s, &visible).client.left, 4);
}

struct HitCase {
  int x, y;
  bool resizable;
  HitArea expected;
};

TEST(FrameHitTest, EveryPartAnswersItsOwnCode) {
  const auto m = scaleMetrics(metrics96(), 96);
  const HitCase cases[] = {
      {500, 300, false, HitArea::Client},
      {500, 15, false, HitArea::Caption},
      {20, 15, false, HitArea::SystemMenu},          // the icon
      {1000, 15, false, HitArea::Close},
      {960, 15, false, HitArea::Minimise},
      {920, 15, false, HitArea::Caption},            // no maximise box: caption
      {1024, 15, false, HitArea::Border},            // right of the close button
      {0, 300, false, HitArea::Border},
      {500, 686, false, HitArea::Border},
      {500, 0, false, HitArea::Border},
      {-1, 300, false, HitArea::Nowhere},
      {1027, 300, false, HitArea::Nowhere},
      {500, 688, false, HitArea::Nowhere},
      {0, 300, true, HitArea::Left},
      {1026, 300, true, HitArea::Right},
      {500, 0, true, HitArea::Top},
      {500, 687, true, HitArea::Bottom},
      {1, 1, true, HitArea::TopLeft},
      {1026, 0, true, HitArea::TopRight},
      {0, 687, true, HitArea::BottomLeft},
      {1020, 686, true, HitArea::BottomRight},
      {1000, 15, true, HitArea::Close},
  };
  for (const auto& c : cases) {
    FrameStyle s = mainWindowStyle();
    s.resizable = c.resizable;
    const auto l = layoutFrame(1027, 688, m, s);
    EXPECT_EQ(hitTest(l, m, s, c.x, c.y), c.expected) << c.x << "," << c.y << " resizable " << c.resizable;
  }
}

TEST(FrameHitTest, MaximisedWindowHasNoResizeEdges) {
  const auto m = scaleMetrics(metrics96(), 96);
  FrameStyle s = mainWindowStyle();
  s.resizable = s.maximiseBox = s.maximised = true;
  const auto l = layoutFrame(800, 600, m, s);
  EXPECT_EQ(hitTest(l, m, s, 400, 1), HitArea::Caption);
  EXPECT_EQ(hitTest(l, m, s, 0, 300), HitArea::Border);
  EXPECT_EQ(hitTest(l, m, s, l.button(CaptionButton::Maximise).left + 1, 15), HitArea::Maximise);
}

}  // namespace
}  // namespace skinkit::frame
