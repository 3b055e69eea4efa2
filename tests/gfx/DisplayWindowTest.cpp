// The display window: windowed client sizes, full screen where the port can switch display modes,
// and losing the activation in full screen.
#include <gtest/gtest.h>

#include "gfx/DisplayWindow.h"
#include "gfx/MemoryWindowPort.h"

namespace tarvo::gfx {
namespace {

class DisplayWindowTest : public ::testing::Test {
 protected:
  // The port reports a 200 x 100 client area. The window listens to the port from the constructor
  // on.
  DisplayWindowTest() : port_(200, 100) { window_.Attach(port_); }

  // The first argument is the active flag and the second a thread id. The tests use 7 for another
  // application and 0 for another window of this application.
  void ActivateApp(int active, int threadId) {
    port_.Send(WindowMessage::kActivateApp, static_cast<std::uintptr_t>(active), threadId);
  }

  MemoryWindowPort port_;
  DisplayWindow window_;
};

// Before any mode is set, the display size is 640 x 480. A deactivation while inactive changes
// nothing, and the rect follows the port's 200 x 100 client area.
TEST_F(DisplayWindowTest, StartsInactiveWithTheDefaultSize) {
  EXPECT_FALSE(window_.Active());
  EXPECT_FALSE(window_.FullScreen());
  EXPECT_EQ(window_.DisplayWidth(), 640);
  EXPECT_EQ(window_.DisplayHeight(), 480);
  ActivateApp(0, 7);
  EXPECT_FALSE(window_.Active());
  EXPECT_EQ(window_.GetRect(), (Rect{0, 0, 200, 100}));
}

TEST_F(DisplayWindowTest, AWindowedModeSetsTheClientSize) {
  // A windowed mode returns 1, activates the window and resizes the client once. Asking for the
  // same mode again, or reapplying it, sends no further resize.
  ASSERT_EQ(window_.SetDisplayMode(320, 240, 0), 1);
  EXPECT_TRUE(window_.Active());
  EXPECT_EQ(port_.ClientWidth(), 320);
  EXPECT_EQ(window_.GetRect(), (Rect{0, 0, 320, 240}));
  EXPECT_EQ(port_.ClientSizeRequests(), 1);
  EXPECT_EQ(window_.SetDisplayMode(320, 240, 0), 1);  // the same again touches nothing
  EXPECT_EQ(port_.ClientSizeRequests(), 1);
  EXPECT_EQ(window_.ReapplyDisplayMode(0), 1);
  EXPECT_EQ(port_.ClientSizeRequests(), 1);
}

TEST_F(DisplayWindowTest, RefusesWhatTheDisplayCannotDo) {
  struct Case {
    const char* name;
    int bits;
    bool canSwitch;
    int fullScreen;
  };
  // Every refusal leaves the window inactive, makes no resize request and keeps 640 as the display
  // width. An 8-bit display refuses both kinds of mode, while a port that cannot switch modes
  // refuses only full screen.
  const Case cases[] = {
      {"8-bit display, windowed", 8, true, 0},
      {"8-bit display, full screen", 8, true, 1},
      {"no mode switching, full screen", 32, false, 1},
  };
  for (const Case& c : cases) {
    MemoryWindowPort port(200, 100);
    port.SetDisplayBits(c.bits);
    port.SetCanSwitchModes(c.canSwitch);
    DisplayWindow window;
    window.Attach(port);
    EXPECT_EQ(window.SetDisplayMode(320, 240, c.fullScreen), 0) << c.name;
    EXPECT_FALSE(window.Active()) << c.name;
    EXPECT_EQ(port.ClientSizeRequests(), 0) << c.name;
    EXPECT_EQ(window.DisplayWidth(), 640) << c.name;
  }
  DisplayWindow detached;
  EXPECT_EQ(detached.SetDisplayMode(320, 240, 0), 0);
}

TEST_F(DisplayWindowTest, FullScreenComesBackToAWindowWhenAnotherApplicationIsActivated) {
  port_.SetCanSwitchModes(true);
  // Full screen at 320 x 240 puts the cursor at the centre, (160, 120).
  ASSERT_EQ(window_.SetDisplayMode(320, 240, 1), 1);
  EXPECT_TRUE(window_.FullScreen());
  EXPECT_TRUE(port_.InFullScreenMode());
  int32_t x = 0, y = 0;
  port_.CursorPosition(x, y);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 120);

  ActivateApp(1, 7);  // being activated
  ActivateApp(0, 0);  // another window of this application
  EXPECT_TRUE(window_.FullScreen());

  // Only a deactivation carrying another thread id leaves full screen. The window stays active,
  // back at its 320-pixel client width and its saved style.
  ActivateApp(0, 7);
  EXPECT_FALSE(window_.FullScreen());
  EXPECT_TRUE(window_.Active());
  EXPECT_FALSE(port_.InFullScreenMode());
  EXPECT_EQ(port_.ClientWidth(), 320);
  EXPECT_EQ(port_.Placement().style, 0u);  // the saved window style is back
}

TEST_F(DisplayWindowTest, DetachingLeavesFullScreen) {
  port_.SetCanSwitchModes(true);
  ASSERT_EQ(window_.SetDisplayMode(320, 240, 1), 1);
  // Detach hands the port back after leaving full screen, and unregisters the window as the port's
  // listener.
  EXPECT_EQ(window_.Detach(), &port_);
  EXPECT_FALSE(port_.InFullScreenMode());
  EXPECT_FALSE(window_.Active());
  EXPECT_EQ(port_.Listener(), nullptr);
}

TEST(DisplayWindowLifetime, DestroyingItInFullScreenRestoresTheDisplay) {
  MemoryWindowPort port(200, 100);
  port.SetCanSwitchModes(true);
  {
    // Leaving this scope destroys the window while it is in full screen. Its destructor restores
    // the display and unregisters the listener, which the checks below confirm.
    DisplayWindow window;
    window.Attach(port);
    ASSERT_EQ(window.SetDisplayMode(640, 480, 1), 1);
  }
  EXPECT_FALSE(port.InFullScreenMode());
  EXPECT_EQ(port.Listener(), nullptr);
}

}  // namespace
}  // namespace tarvo::gfx
