// The SDL2 screen on a real X server (Xvfb): real input through xdotool,
// the window's pixels and its window-manager hints read back through Xlib.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/backend/Compose.h"
#include "platform/backend/Screen.h"
#include "platform/backend/sdl/SdlScreen.h"
#include "platform/stdctrls/StdCtrls.h"
#include "sdl/XTools.h"

using namespace xtools;

namespace {

constexpr int ScreenW = 1280, ScreenH = 1024;  // the Xvfb screen the suite starts

// A control painted in strong colours, with a recorder of its pointer input.
class TPad : public TCustomControl {
  DECLARE_CLASS(TPad, TCustomControl)
  using TCustomControl::TCustomControl;
  std::vector<std::string> Log;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, Width() / 2, Height()));
    Canvas()->Brush()->SetColor(TColor(0x00C08020));
    Canvas()->FillRect(Rect(Width() / 2, 0, Width(), Height()));
  }
};

std::string Utf8(Char c) {
  std::string s;
  if (c < 0x80) s += char(c);
  else if (c < 0x800) s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
  else s += char(0xE0 | (c >> 12)), s += char(0x80 | ((c >> 6) & 0x3F)), s += char(0x80 | (c & 0x3F));
  return s;
}

class SdlScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application->Initialize(); }

  void SetUp() override {
    Screen = dynamic_cast<TSdlScreen*>(Application->Driver());
    ASSERT_NE(Screen, nullptr) << "Initialize() with ORV_SCREEN=sdl took another screen";
    ASSERT_NE(Dpy(), nullptr);
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Form->SetCaption("Orvek test");
    Form->SetBorderStyle(bsSingle);
    Form->SetPosition(poScreenCenter);
    Button = new TButton(Form);
    Button->SetBounds(20, 20, 100, 30);
    Button->SetCaption("&Press");
    Button->SetParent(Form);
    Pad = new TPad(Form);
    Pad->SetBounds(150, 20, 120, 140);
    Pad->SetParent(Form);
  }
  void TearDown() override {
    if (Form) Form->Free();
    Application->ProcessMessages();
  }

  // Shows the form and waits until its window is on the screen with a frame.
  Window ShowForm() {
    uint64_t frames = Screen->FramesPresented();
    Form->Show();
    Window w = 0;
    EXPECT_TRUE(WaitFor([&] {
      w = Screen->NativeWindow(Form);
      return Viewable(w) && Screen->FramesPresented() > frames;
    })) << "the window did not appear";
    return w;
  }
  // Moves the pointer into the window and gives it the keyboard (without a
  // window manager the focus follows what the test says).
  void FocusWindow(Window W) {
    Xdo({"mousemove", "--window", std::to_string(W), "5", "5"});
    XSetInputFocus(Dpy(), W, RevertToParent, CurrentTime);
    XFlush(Dpy());
    WaitFor([] { return false; }, 100);
  }

  TSdlScreen* Screen = nullptr;
  TForm* Form = nullptr;
  TButton* Button = nullptr;
  TPad* Pad = nullptr;
};

TEST_F(SdlScreenTest, ClickOnButtonFiresOnClick) {
  int clicks = 0;
  Button->OnClick = [&](TObject*) { ++clicks; };
  Window w = ShowForm();
  ASSERT_EQ(Xdo({"mousemove", "--window", std::to_string(w), "60", "35", "click", "1"}), 0);
  EXPECT_TRUE(WaitFor([&] { return clicks == 1; })) << "clicks: " << clicks;
  // A press outside the button and a release on it is no click.
  Xdo({"mousemove", "--window", std::to_string(w), "60", "120", "mousedown", "1", "mousemove", "--window",
       std::to_string(w), "60", "35", "mouseup", "1"});
  WaitFor([] { return false; }, 200);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlScreenTest, PointerInputReachesControlInItsCoordinates) {
  Pad->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, Integer x, Integer y) {
    Pad->Log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y) +
                       (s.Contains(ssDouble) ? " double" : ""));
  };
  Pad->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, Integer x, Integer y) {
    Pad->Log.push_back("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  Pad->OnMouseWheel = [&](TObject*, TShiftState, Integer delta, TPoint, bool& handled) {
    Pad->Log.push_back("wheel " + std::to_string(delta));
    handled = true;
  };
  Window w = ShowForm();
  std::string win = std::to_string(w);
  // Right button; then a double click; then a drag out of the window: the
  // pad keeps the pointer (capture) and gets the release outside.
  Xdo({"mousemove", "--window", win, "160", "30", "click", "3"});
  Xdo({"click", "--repeat", "2", "--delay", "60", "1"});
  TPoint at = ScreenPos(w);
  Xdo({"mousemove", "--window", win, "170", "40", "mousedown", "1", "mousemove", std::to_string(at.X + 310),
       std::to_string(at.Y + 250), "mouseup", "1"});
  std::vector<std::string> want = {"down 1 10,10", "up 1 10,10",   "down 0 10,10",   "up 0 10,10",
                                   "down 0 10,10 double", "up 0 10,10", "down 0 20,20", "up 0 160,230"};
  EXPECT_TRUE(WaitFor([&] { return Pad->Log.size() >= want.size(); }));
  EXPECT_EQ(Pad->Log, want);
  // The wheel goes to the focused control.
  Pad->SetFocus();
  Pad->Log.clear();
  Xdo({"mousemove", "--window", win, "160", "30", "click", "4", "click", "5"});
  EXPECT_TRUE(WaitFor([&] { return Pad->Log.size() >= 2; }));
  EXPECT_EQ(Pad->Log, (std::vector<std::string>{"wheel 120", "wheel -120"}));
}

TEST_F(SdlScreenTest, TypedTextReachesFocusedControlInAnyScript) {
  std::string typed;
  Form->SetKeyPreview(true);
  Form->OnKeyPress = [&](TObject*, Char& c) { typed += Utf8(c); };
  ASSERT_TRUE(AddToKeyboard({XK_eacute, 0x1000416 /* U+0416 as xdotool names it */}));
  Window w = ShowForm();
  FocusWindow(w);
  ASSERT_EQ(Xdo({"type", "--delay", "40", "Ab 1\xC3\xA9\xD0\x96"}), 0);  // "Ab 1éЖ"
  const std::string want = "Ab 1\xC3\xA9\xD0\x96";
  WaitFor([&] { return typed == want; });
  EXPECT_EQ(typed, want);
}

TEST_F(SdlScreenTest, KeysArriveAsVirtualKeysWithModifiers) {
  std::vector<std::string> keys;
  Form->SetKeyPreview(true);
  Form->OnKeyDown = [&](TObject*, Word& k, TShiftState s) {
    keys.push_back(std::to_string(k) + (s.Contains(ssShift) ? "S" : "") + (s.Contains(ssCtrl) ? "C" : "") +
                   (s.Contains(ssAlt) ? "A" : ""));
  };
  Window w = ShowForm();
  FocusWindow(w);
  Xdo({"key", "--delay", "40", "ctrl+a", "shift+Delete", "F5", "Home"});
  std::vector<std::string> want = {"17C", "65C", "16S", "46S", "116", "36"};
  EXPECT_TRUE(WaitFor([&] { return keys.size() >= want.size(); }));
  EXPECT_EQ(keys, want);
}

TEST_F(SdlScreenTest, WindowShowsTheComposedFormPixelForPixel) {
  Window w = ShowForm();
  TBitmap* shot = new TBitmap();
  TBitmap* composed = new TBitmap();
  bool same = false;
  Integer diffs = -1;
  // The server may take a moment to show the last frame.
  for (int attempt = 0; attempt < 20 && !same; ++attempt) {
    WaitFor([] { return false; }, 50);
    ComposeControl(Form, *composed);
    Screenshot(w, Form->Width(), Form->Height(), *shot);
    ASSERT_EQ(shot->Width(), composed->Width());
    diffs = 0;
    for (Integer y = 0; y < composed->Height(); ++y)
      for (Integer x = 0; x < composed->Width(); ++x) diffs += shot->GetPixel(x, y) != composed->GetPixel(x, y);
    same = diffs == 0;
  }
  EXPECT_TRUE(same) << diffs << " pixels differ";
  EXPECT_EQ(shot->GetPixel(151, 21), clRed);  // the channels are in their places
  EXPECT_EQ(shot->GetPixel(268, 150), TColor(0x00C08020));
  shot->Free();
  composed->Free();
}

TEST_F(SdlScreenTest, PresentsOnlyWhenThePictureChanges) {
  ShowForm();
  WaitFor([] { return false; }, 200);
  uint64_t frames = Screen->FramesPresented();
  for (int i = 0; i < 5; ++i) Application->ProcessMessages();
  EXPECT_EQ(Screen->FramesPresented(), frames);
  Pad->SetBounds(150, 20, 100, 140);
  Application->ProcessMessages();
  EXPECT_EQ(Screen->FramesPresented(), frames + 1);
}

TEST_F(SdlScreenTest, SingleBorderIsFixedAndCentred) {
  Window w = ShowForm();
  TSizeHints h = SizeHints(w);
  EXPECT_EQ(h.MinW, 300);
  EXPECT_EQ(h.MaxW, 300);
  EXPECT_EQ(h.MinH, 200);
  EXPECT_EQ(h.MaxH, 200);
  TPoint at = ScreenPos(w);
  EXPECT_EQ(at, (TPoint{(ScreenW - 300) / 2, (ScreenH - 200) / 2}));
  EXPECT_EQ(Form->Left(), at.X);  // the form knows where its window went
  EXPECT_EQ(Form->Top(), at.Y);
}

TEST_F(SdlScreenTest, SizeableWindowResizesAndTheFormFollows) {
  Form->SetBorderStyle(bsSizeable);
  Form->SetPosition(poDesigned);
  Form->SetBounds(40, 30, 300, 200);
  Window w = ShowForm();
  EXPECT_EQ(ScreenPos(w), (TPoint{40, 30}));
  EXPECT_NE(SizeHints(w).MaxW, 300);
  ASSERT_EQ(Xdo({"windowsize", std::to_string(w), "420", "260"}), 0);
  EXPECT_TRUE(WaitFor([&] { return Form->Width() == 420 && Form->Height() == 260; }))
      << Form->Width() << " x " << Form->Height();
  // And the other way: the form's size and caption reach the window.
  Form->SetBounds(Form->Left(), Form->Top(), 350, 220);
  Form->SetCaption("Renamed");
  Application->ProcessMessages();
  XWindowAttributes a;
  EXPECT_TRUE(WaitFor([&] {
    XGetWindowAttributes(Dpy(), w, &a);
    return a.width == 350 && a.height == 220;
  }));
  char* name = nullptr;
  XFetchName(Dpy(), w, &name);
  EXPECT_STREQ(name, "Renamed");
  if (name) XFree(name);
}

TEST_F(SdlScreenTest, CloseButtonGoesThroughCloseQueryAndClose) {
  bool allow = false;
  int queries = 0, closes = 0;
  Form->OnCloseQuery = [&](TObject*, bool& can) {
    ++queries;
    can = allow;
  };
  Form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  Window w = ShowForm();
  AskToClose(w);
  EXPECT_TRUE(WaitFor([&] { return queries == 1; }));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(Form->Visible());
  allow = true;
  AskToClose(w);
  EXPECT_TRUE(WaitFor([&] { return closes == 1; }));
  EXPECT_FALSE(Form->Visible());  // caHide
  EXPECT_TRUE(WaitFor([&] { return !Viewable(w); }));
}

// ------------------------------------------------- choosing the screen ---

// Initialize() in a program of its own (this suite's, see XvfbMain.cpp),
// with and without a display.
TEST(ScreenChoice, InitializeStopsWithOneLineWhenTheSdlScreenHasNoDisplay) {
  struct TCase {
    const char* Display;
    const char* Screen;
    int Code;
    std::string Line;
  };
  const std::string unknown = "ORV_SCREEN: unknown screen \"sideways\" (use sdl or headless)";
  for (const TCase& c : {TCase{"", "sdl", 2, SNoDisplay}, TCase{":987", "sdl", 2, SNoDisplay},
                         TCase{":987", "", 2, SNoDisplay}, TCase{"", "", 0, ""}, TCase{":987", "headless", 0, ""},
                         TCase{"", "sideways", 2, unknown}}) {
    std::string err = testing::TempDir() + "orv-initialize.txt";
    int code = Spawn({ProgramPath(), "--initialize-only"},
                     {"WAYLAND_DISPLAY", std::string("DISPLAY=") + c.Display, std::string("ORV_SCREEN=") + c.Screen},
                     err);
    std::ifstream in(err);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(std::string("DISPLAY=") + c.Display + " ORV_SCREEN=" + c.Screen);
    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(all, c.Line.empty() ? "" : c.Line + "\n");
  }
}

}  // namespace
