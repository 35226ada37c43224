// The SDL2 screen on a real X server (Xvfb): real input through xdotool,
// the window's pixels and its window-manager hints read back through Xlib.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xatom.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "platform/backend/Compose.h"
#include "platform/backend/Screen.h"
#include "platform/backend/sdl/SdlScreen.h"
#include "platform/controls/Clipboard.h"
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
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_MOUSEENTER) Log.push_back("enter");
    if (Message.Msg == CM_MOUSELEAVE) Log.push_back("leave");
    TCustomControl::WndProc(Message);
  }
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, Width() / 2, Height()));
    Canvas()->Brush()->SetColor(TColor(0x00C08020));
    Canvas()->FillRect(Rect(Width() / 2, 0, Width(), Height()));
  }
};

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
    Edit = new TEdit(Form);
    Edit->SetBounds(20, 60, 110, 21);
    Edit->SetText("Edit");
    Edit->SetParent(Form);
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

  // How many pixels of the window differ from the composition of its form,
  // each form pixel shown as a Scale x Scale block (the server may take a
  // moment to show the last frame).
  Integer PixelsUnlikeComposition(TCustomForm* F, Window W, Integer Scale = 1) {
    TOwnedPtr<TBitmap> shot(new TBitmap());
    TOwnedPtr<TBitmap> composed(new TBitmap());
    const Integer w = F->Width() * Scale, h = F->Height() * Scale;
    Integer diffs = -1;
    for (int attempt = 0; attempt < 20 && diffs != 0; ++attempt) {
      if (attempt) WaitFor([] { return false; }, 50);
      ComposeControl(F, *composed);
      Screenshot(W, w, h, *shot);
      diffs = 0;
      if (shot->Width() != w || shot->Height() != h) diffs = w * h;
      else
        for (Integer y = 0; y < h; ++y)
          for (Integer x = 0; x < w; ++x) diffs += shot->GetPixel(x, y) != composed->GetPixel(x / Scale, y / Scale);
    }
    return diffs;
  }

  TSdlScreen* Screen = nullptr;
  TForm* Form = nullptr;
  TButton* Button = nullptr;
  TPad* Pad = nullptr;
  TEdit* Edit = nullptr;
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
  ASSERT_EQ(Xdo({"mousemove", "0", "0"}), 0);  // start outside
  Pad->OnMouseWheel = [&](TObject*, TShiftState, Integer delta, TPoint, bool& handled) {
    Pad->Log.push_back("wheel " + std::to_string(delta));
    handled = true;
  };
  Window w = ShowForm();
  std::string win = std::to_string(w);
  // Right button; then a double click; then a drag out of the window: the
  // pad keeps the pointer (capture) and gets the release outside; then the
  // pointer comes back and leaves the window.
  Xdo({"mousemove", "--window", win, "160", "30", "click", "3"});
  Xdo({"click", "--repeat", "2", "--delay", "60", "1"});
  TPoint at = ScreenPos(w);
  Xdo({"mousemove", "--window", win, "170", "40", "mousedown", "1", "mousemove", std::to_string(at.X + 310),
       std::to_string(at.Y + 250), "mouseup", "1"});
  Xdo({"mousemove", "--window", win, "170", "40", "sleep", "0.1", "mousemove", std::to_string(at.X + 500),
       std::to_string(at.Y + 40)});
  std::vector<std::string> want = {"enter",        "down 1 10,10", "up 1 10,10",          "down 0 10,10",
                                   "up 0 10,10",   "down 0 10,10 double", "up 0 10,10", "down 0 20,20",
                                   "leave",        "up 0 160,230", "enter",             "leave"};
  EXPECT_TRUE(WaitFor([&] { return Pad->Log.size() >= want.size(); }));
  EXPECT_EQ(Pad->Log, want);
  Pad->Log.clear();
  // The wheel goes to the focused control.
  Pad->SetFocus();
  Xdo({"mousemove", "--window", win, "160", "30", "click", "4", "click", "5"});
  EXPECT_TRUE(WaitFor([&] { return Pad->Log.size() >= 3; }));
  Pad->Log.erase(Pad->Log.begin());  // enter
  EXPECT_EQ(Pad->Log, (std::vector<std::string>{"wheel 120", "wheel -120"}));
}

TEST_F(SdlScreenTest, TypedTextReachesTheEditInAnyScript) {
  ASSERT_TRUE(AddToKeyboard({XK_eacute, 0x1000416 /* U+0416 as xdotool names it */}));
  Window w = ShowForm();
  FocusWindow(w);
  // A click puts the caret in the edit; Ctrl+A and the typing replace its
  // text; BackSpace takes the last character back.
  Xdo({"mousemove", "--window", std::to_string(w), "40", "70", "click", "1"});
  ASSERT_TRUE(WaitFor([&] { return Edit->Focused(); }));
  ASSERT_EQ(Xdo({"key", "ctrl+a"}), 0);
  ASSERT_EQ(Xdo({"type", "--delay", "40", "Ab 1\xC3\xA9\xD0\x96x"}), 0);  // "Ab 1éЖx"
  ASSERT_EQ(Xdo({"key", "BackSpace"}), 0);
  const std::string want = "Ab 1\xC3\xA9\xD0\x96";
  WaitFor([&] { return Edit->Text() == want; });
  EXPECT_EQ(Edit->Text(), want);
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
  // Alt and a caption's accelerator character press the button.
  int clicks = 0;
  Button->OnClick = [&](TObject*) { ++clicks; };
  Xdo({"key", "alt+p"});
  EXPECT_TRUE(WaitFor([&] { return clicks == 1; }));
}

TEST_F(SdlScreenTest, WindowShowsTheComposedFormPixelForPixel) {
  auto* group = new TGroupBox(Form);
  group->SetBounds(10, 90, 130, 100);
  group->SetCaption("Options");
  group->SetParent(Form);
  auto* check = new TCheckBox(Form);
  check->SetBounds(10, 20, 110, 20);
  check->SetCaption("&Rotate");
  check->SetChecked(true);
  check->SetParent(group);
  auto* label = new TLabel(Form);
  label->SetBounds(10, 50, 110, 16);
  label->SetCaption("Grüße, Ж");
  label->SetParent(group);
  Window w = ShowForm();
  EXPECT_EQ(PixelsUnlikeComposition(Form, w), 0);
  TOwnedPtr<TBitmap> shot(new TBitmap());
  Screenshot(w, Form->Width(), Form->Height(), *shot);
  EXPECT_EQ(shot->GetPixel(151, 21), clRed);  // the channels are in their places
  EXPECT_EQ(shot->GetPixel(268, 150), TColor(0x00C08020));
}

// The libraries of a GPU path mapped into this process, one a line.
std::string GpuLibrariesMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line, found;
  for (const char* lib : {"libGL.", "libGLX", "libEGL", "libOpenGL", "libGLES", "libLLVM", "_dri.so", "libgallium"}) {
    maps.clear();
    maps.seekg(0);
    while (std::getline(maps, line))
      if (line.find(lib) != std::string::npos) {
        found += line.substr(line.rfind(' ') + 1) + "\n";
        break;
      }
  }
  return found;
}

// Run in this program (the window's own surface) and, by SdlScreenAlone, in
// programs of their own with ORV_RENDERER: the window shows the composition
// pixel for pixel after the first frame and after a frame that changed only
// part of it, and a GPU library is mapped only when a renderer that needs
// one was asked for.
TEST_F(SdlScreenTest, PresentedFramesEqualTheCompositionWithoutAGpuUnlessAsked) {
  Window w = ShowForm();
  EXPECT_EQ(PixelsUnlikeComposition(Form, w), 0);
  Pad->SetBounds(140, 30, 120, 120);
  Edit->SetText("Changed");
  Application->ProcessMessages();
  EXPECT_EQ(PixelsUnlikeComposition(Form, w), 0);
  const char* asked = std::getenv("ORV_RENDERER");
  const std::string renderer = asked ? asked : "";
  if (renderer.empty() || renderer == "surface" || renderer == "software") {
    EXPECT_EQ(GpuLibrariesMapped(), "");
  } else if (renderer == "opengl") {
    EXPECT_NE(GpuLibrariesMapped(), "") << "the check should see the library that OpenGL loads";
  }
}

TEST_F(SdlScreenTest, PresentsOnlyWhenThePictureChanges) {
  ShowForm();
  // Until the window is quiet (no late exposure asks for a frame).
  for (uint64_t seen = ~0ull; seen != Screen->FramesPresented();) {
    seen = Screen->FramesPresented();
    WaitFor([] { return false; }, 200);
  }
  uint64_t frames = Screen->FramesPresented();
  for (int i = 0; i < 5; ++i) Application->ProcessMessages();
  EXPECT_EQ(Screen->FramesPresented(), frames);
  Pad->SetBounds(150, 20, 100, 140);
  Application->ProcessMessages();
  EXPECT_EQ(Screen->FramesPresented(), frames + 1);
}

TEST_F(SdlScreenTest, WaitingForInputLeavesNoWorkBehind) {
  ShowForm();
  Application->ProcessMessages();
  // Posted or painting work waiting: the wait returns at once (alarm: it
  // would otherwise sleep until some input came).
  alarm(10);
  PostMessage(Pad->Handle(), WM_NULL, 0, 0);
  EXPECT_TRUE(Screen->PumpEvents(true));
  Application->ProcessMessages();
  Pad->Invalidate();
  EXPECT_TRUE(Screen->PumpEvents(true));
  alarm(0);
  EXPECT_FALSE(HasPostedMessages());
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

// What the window manager is told from the border style and icons: the
// Motif functions and decorations, and the window's type.
TEST_F(SdlScreenTest, BorderStyleAndIconsGiveTheWindowManagerHints) {
  enum : long { Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32 };
  struct TCase {
    const char* Name;
    TFormBorderStyle Style;
    TBorderIcons Icons;
    long Functions;
    const char* Type;
  };
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  for (const TCase& c : {
           TCase{"sizeable", bsSizeable, all, Resize | Move | Minimize | Maximize | Close, "_NET_WM_WINDOW_TYPE_NORMAL"},
           TCase{"fixed: no maximise", bsSingle, all, Move | Minimize | Close, "_NET_WM_WINDOW_TYPE_NORMAL"},
           TCase{"system menu and minimise", bsSizeable, {biSystemMenu, biMinimize}, Resize | Move | Minimize | Close,
                 "_NET_WM_WINDOW_TYPE_NORMAL"},
           TCase{"no system menu: no boxes", bsSizeable, {biMinimize, biMaximize}, Resize | Move,
                 "_NET_WM_WINDOW_TYPE_NORMAL"},
           TCase{"dialog", bsDialog, all, Move | Close, "_NET_WM_WINDOW_TYPE_DIALOG"},
       }) {
    SCOPED_TRACE(c.Name);
    Form->SetBorderStyle(c.Style);
    Form->SetBorderIcons(c.Icons);
    Window w = ShowForm();
    const std::vector<long> motif = LongProperty(w, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0], 3) << "functions and decorations given";
    EXPECT_EQ(motif[1], c.Functions);
    EXPECT_EQ(AtomNames(w, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{c.Type});
    Form->Hide();
    Application->ProcessMessages();
  }
  // Changed while shown, the hints follow.
  Form->SetBorderStyle(bsSizeable);
  Form->SetBorderIcons(all);
  Window w = ShowForm();
  Form->SetBorderStyle(bsSingle);
  ASSERT_EQ(LongProperty(w, "_MOTIF_WM_HINTS").size(), 5u);
  EXPECT_EQ(LongProperty(w, "_MOTIF_WM_HINTS")[1], Move | Minimize | Close);
}

// A modal form is a dialog for its time: typed so, in the modal state,
// transient for the form it blocks, with only a close box.
TEST_F(SdlScreenTest, ModalFormIsAModalDialogTransientForItsOwner) {
  Window owner = ShowForm();
  TOwnedPtr<TForm> dialog(new TForm(nullptr));
  dialog->SetBounds(40, 40, 200, 120);
  dialog->SetBorderStyle(bsSingle);
  std::vector<std::string> type, state;
  std::vector<long> motif;
  Window transientFor = 0;
  dialog->OnActivate = [&](TObject*) {
    Window w = Screen->NativeWindow(dialog.get());
    type = AtomNames(w, "_NET_WM_WINDOW_TYPE");
    state = AtomNames(w, "_NET_WM_STATE");
    motif = LongProperty(w, "_MOTIF_WM_HINTS");
    XGetTransientForHint(Dpy(), w, &transientFor);
    dialog->SetModalResult(mrOk);
  };
  alarm(60);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  alarm(0);
  EXPECT_EQ(type, std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), state.end());
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[1], 4 | 32) << "move and close only";
  EXPECT_EQ(transientFor, owner);
  // Shown again without a modal loop, it is a plain window.
  dialog->Show();
  WaitFor([&] { return Viewable(Screen->NativeWindow(dialog.get())); });
  EXPECT_EQ(AtomNames(Screen->NativeWindow(dialog.get()), "_NET_WM_WINDOW_TYPE"),
            std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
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
  TPoint at = ScreenPos(w);
  Form->Show();  // the same window comes back in its place
  EXPECT_TRUE(WaitFor([&] { return Viewable(w); }));
  EXPECT_EQ(Screen->NativeWindow(Form), w);
  EXPECT_EQ(ScreenPos(w), at);
}

TEST_F(SdlScreenTest, ComboBoxListDropsDownInAWindowOfItsOwn) {
  auto* combo = new TComboBox(Form);
  combo->SetBounds(20, 100, 110, 21);
  combo->SetStyle(csDropDownList);
  combo->SetParent(Form);
  for (const char* item : {"Above", "Left", "Below", "Right"}) combo->Items()->Add(item);
  combo->SetItemIndex(0);
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  Window w = ShowForm();
  FocusWindow(w);
  Xdo({"mousemove", "--window", std::to_string(w), "60", "110", "click", "1"});
  ASSERT_TRUE(WaitFor([&] { return combo->DroppedDown() && Viewable(Screen->NativeWindow(Application->Popup())); }));
  TCustomForm* popup = Application->Popup();
  Window list = Screen->NativeWindow(popup);
  // Under the combo box on the screen, a window the window manager leaves
  // alone (no frame, no focus), showing what the list draws.
  EXPECT_EQ(ScreenPos(list), (TPoint{ScreenPos(w).X + 20, ScreenPos(w).Y + combo->BoundsRect().Bottom}));
  XWindowAttributes a;
  XGetWindowAttributes(Dpy(), list, &a);
  EXPECT_TRUE(a.override_redirect);
  EXPECT_EQ(PixelsUnlikeComposition(popup, list), 0);
  EXPECT_EQ(Application->ActiveForm(), Form);
  // A click on the third item picks it and closes the list; the keyboard
  // stays with the form.
  Xdo({"mousemove", "--window", std::to_string(list), "30", std::to_string(2 * combo->ItemHeight() + 6), "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return !combo->DroppedDown(); }));
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(changes, 1);
  // The keyboard works the list while it is open: F4, Down, Enter.
  Xdo({"key", "--delay", "40", "F4", "Down", "Return"});
  EXPECT_TRUE(WaitFor([&] { return combo->ItemIndex() == 3 && !combo->DroppedDown(); }));
  EXPECT_EQ(changes, 2);
}

TEST_F(SdlScreenTest, CursorFollowsTheControlUnderThePointer) {
  Window w = ShowForm();
  std::string win = std::to_string(w);
  // The cursor the server shows once the pointer is over Control.
  auto over = [&](TControl* Control, const char* x, const char* y) {
    Xdo({"mousemove", "--window", win, x, y});
    EXPECT_TRUE(WaitFor([&] { return Application->MouseControl() == Control; }));
    return CursorSerial();
  };
  unsigned long edit = over(Edit, "40", "70");      // crIBeam
  unsigned long button = over(Button, "60", "35");  // crDefault: the arrow
  Pad->SetCursor(crHandPoint);
  unsigned long pad = over(Pad, "200", "100");
  EXPECT_NE(edit, button);
  EXPECT_NE(pad, button);
  EXPECT_NE(pad, edit);
  EXPECT_EQ(over(Edit, "45", "72"), edit);
}

TEST_F(SdlScreenTest, PressOnAnotherWindowActivatesItsForm) {
  Window first = ShowForm();
  TOwnedPtr<TForm> second(new TForm(nullptr));
  second->SetBounds(20, 20, 160, 100);
  second->SetCaption("Second");
  uint64_t frames = Screen->FramesPresented();
  second->Show();
  Window w2 = 0;
  ASSERT_TRUE(WaitFor([&] { return Viewable(w2 = Screen->NativeWindow(second.get())) && Screen->FramesPresented() > frames; }));
  EXPECT_EQ(Application->ActiveForm(), second.get());
  Xdo({"mousemove", "--window", std::to_string(first), "280", "190", "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return Application->ActiveForm() == Form; }));
  Xdo({"mousemove", "--window", std::to_string(w2), "80", "50", "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return Application->ActiveForm() == second.get(); }));
  second.reset();
  Application->ProcessMessages();
  EXPECT_EQ(Screen->NativeWindow(second.get()), 0u);
}

TEST_F(SdlScreenTest, ModalFormBlocksTheOtherWindowsWhichStillRepaint) {
  int mainClicks = 0;
  Button->OnClick = [&](TObject*) { ++mainClicks; };
  Window mainWin = ShowForm();
  TOwnedPtr<TForm> dialog(new TForm(nullptr));
  dialog->SetBounds(40, 40, 200, 120);
  dialog->SetCaption("Orvek dialog");
  dialog->SetBorderStyle(bsDialog);
  auto* ok = new TButton(dialog.get());
  ok->SetBounds(50, 40, 100, 30);
  ok->SetCaption("OK");
  ok->SetModalResult(mrOk);
  ok->SetParent(dialog.get());
  pid_t input = -1;
  Integer unlike = -1;
  // Once the dialog is up: a click on the main form's button (blocked),
  // then one on OK. The main form changes meanwhile and must show it.
  dialog->OnActivate = [&](TObject*) {
    if (input >= 0) return;
    Pad->SetBounds(150, 20, 90, 140);
    input = SpawnAsync({"xdotool", "sleep", "0.3", "mousemove", "--window", std::to_string(mainWin), "60", "35",
                        "click", "1", "sleep", "0.3", "mousemove", "--window",
                        std::to_string(Screen->NativeWindow(dialog.get())), "100", "55", "click", "1"});
  };
  ok->OnClick = [&](TObject*) { unlike = PixelsUnlikeComposition(Form, mainWin); };
  alarm(60);  // should the input go astray, the loop would wait for ever
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  alarm(0);
  EXPECT_EQ(ExitCode(input), 0);
  EXPECT_EQ(mainClicks, 0);
  EXPECT_EQ(unlike, 0) << "the main window did not show its form while the dialog was up";
}

TEST_F(SdlScreenTest, ModalFormClosedByTheWindowManagerAnswersCancel) {
  ShowForm();
  TOwnedPtr<TForm> dialog(new TForm(nullptr));
  dialog->SetBounds(40, 40, 200, 120);
  dialog->SetBorderStyle(bsDialog);
  dialog->OnActivate = [&](TObject*) { AskToClose(Screen->NativeWindow(dialog.get())); };
  alarm(60);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  alarm(0);
  EXPECT_FALSE(dialog->Visible());
}

TEST_F(SdlScreenTest, ClipboardIsTheSystemClipboard) {
  Clipboard()->SetAsText("Grüße, Ж");
  // Another program on the same display reads it (while this one serves it).
  std::string out = TempFile("clipboard");
  EXPECT_EQ(ExitCodeServing(SpawnAsync({ProgramPath(), "--print-clipboard"}, {}, {}, out)), 0);
  EXPECT_EQ(ReadFile(out), "Grüße, Ж");
  std::remove(out.c_str());
}

// Run by SdlScreenAlone in a program of its own, with ORV_SCALE=2.
TEST_F(SdlScreenTest, DISABLED_ScaledWindowIsCrispAndTakesInputInFormPixels) {
  ASSERT_EQ(Screen->Scale(), 2);
  int clicks = 0;
  Button->OnClick = [&](TObject*) { ++clicks; };
  Window w = ShowForm();
  XWindowAttributes a;
  XGetWindowAttributes(Dpy(), w, &a);
  ASSERT_EQ(a.width, 600);
  ASSERT_EQ(a.height, 400);
  EXPECT_EQ(PixelsUnlikeComposition(Form, w, 2), 0) << "every form pixel should be a 2 x 2 block of its colour";
  Xdo({"mousemove", "--window", std::to_string(w), "120", "70", "click", "1"});  // the button at (60, 35)
  EXPECT_TRUE(WaitFor([&] { return clicks == 1; }));
}

// Run by SdlScreenAlone in a program of its own: once asked to quit, the
// screen answers that no more input comes.
TEST_F(SdlScreenTest, DISABLED_QuitRequestEndsAllInput) {
  ShowForm();
  alarm(20);  // a wait for input that never comes would hang here
  raise(SIGTERM);  // SDL turns it into a request to quit
  EXPECT_FALSE(Screen->PumpEvents(false));
  EXPECT_FALSE(Screen->PumpEvents(true));  // and does not wait for more
  TOwnedPtr<TForm> dialog(new TForm(nullptr));
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  alarm(0);
}

// SDL's software renderer, and OpenGL where SDL has it; a driver SDL does
// not know stops the window with a line that names the ones it does.
TEST(SdlScreenAlone, RenderersAskedForPresentTheSamePixels) {
  std::vector<std::string> drivers = {"software"};
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") drivers.push_back("opengl");
  }
  for (const std::string& d : drivers) {
    SCOPED_TRACE("ORV_RENDERER=" + d);
    EXPECT_EQ(Spawn({ProgramPath(), "--gtest_filter=*PresentedFramesEqualTheComposition*"}, {"ORV_RENDERER=" + d}),
              0);
  }
  TOwnedPtr<TForm> form(new TForm(nullptr));
  setenv("ORV_RENDERER", "sideways", 1);
  try {
    form->Show();
    ADD_FAILURE() << "a window opened with an unknown renderer";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.Message().c_str()).find("ORV_RENDERER: no SDL render driver \"sideways\""),
              std::string::npos)
        << e.Message().c_str();
  }
  unsetenv("ORV_RENDERER");
  form.reset();
  Application->ProcessMessages();
}

TEST(SdlScreenAlone, ScaleTwoAndQuitInProgramsOfTheirOwn) {
  EXPECT_EQ(Spawn({ProgramPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=*DISABLED_Scaled*"},
                  {"ORV_SCALE=2"}),
            0);
  EXPECT_EQ(Spawn({ProgramPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=*DISABLED_Quit*"}), 0);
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
  // A display that is named but cannot be opened is named in the line.
  const std::string closed = "cannot open the X display \":987\" (DISPLAY): nothing answers there";
  for (const TCase& c : {TCase{"", "sdl", 2, SNoDisplay}, TCase{":987", "sdl", 2, closed},
                         TCase{":987", "", 2, closed}, TCase{"", "", 0, ""}, TCase{":987", "headless", 0, ""},
                         TCase{"", "sideways", 2, unknown}}) {
    std::string err = TempFile("initialize");
    int code = Spawn({ProgramPath(), "--initialize-only"},
                     {"WAYLAND_DISPLAY", std::string("DISPLAY=") + c.Display, std::string("ORV_SCREEN=") + c.Screen},
                     err);
    std::string all = ReadFile(err);
    std::remove(err.c_str());
    SCOPED_TRACE(std::string("DISPLAY=") + c.Display + " ORV_SCREEN=" + c.Screen);
    EXPECT_EQ(code, c.Code);
    if (c.Line.empty()) EXPECT_EQ(all, "");
    else EXPECT_TRUE(all.rfind(c.Line, 0) == 0 && all.find('\n') == all.size() - 1) << all;
  }
}

// ------------------------------------------------------------ the scale ---

// Writes the scale the SDL2 screen took to the file ORV_SCALE_OUT names (run
// as a program of its own by the test below).
TEST(SdlScreenAlone, DISABLED_WriteScale) {
  Application->Initialize();
  auto* screen = dynamic_cast<TSdlScreen*>(Application->Driver());
  ASSERT_NE(screen, nullptr);
  std::ofstream(std::getenv("ORV_SCALE_OUT")) << screen->Scale();
}

TEST(SdlScreenAlone, ScaleFromOrvScaleThenXftDpiWithAWarningForABadValue) {
  struct TCase {
    const char* OrvScale;
    const char* XftDpi;  // the desktop's X resource; null: none
    int Scale;
    bool Warns;
  };
  const Atom resources = XInternAtom(Dpy(), "RESOURCE_MANAGER", False);
  const Window root = DefaultRootWindow(Dpy());
  for (const TCase& c : {TCase{"2", nullptr, 2, false}, TCase{"0", nullptr, 1, true}, TCase{"9", nullptr, 1, true},
                         TCase{"abc", nullptr, 1, true}, TCase{"", "192", 2, false}, TCase{"", "96.0", 1, false},
                         TCase{"abc", "288", 3, true}, TCase{"3", "192", 3, false}}) {
    SCOPED_TRACE(std::string("ORV_SCALE=") + c.OrvScale + " Xft.dpi=" + (c.XftDpi ? c.XftDpi : "unset"));
    if (c.XftDpi) {
      const std::string text = std::string("Xft.antialias:\t1\nXft.dpi:\t") + c.XftDpi + "\n";
      XChangeProperty(Dpy(), root, resources, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    } else {
      XDeleteProperty(Dpy(), root, resources);
    }
    XSync(Dpy(), False);
    const std::string out = TempFile("scale"), err = TempFile("scale-err");
    EXPECT_EQ(Spawn({ProgramPath(), "--gtest_also_run_disabled_tests", "--gtest_filter=*DISABLED_WriteScale"},
                    {std::string("ORV_SCALE=") + c.OrvScale, "ORV_SCALE_OUT=" + out}, err),
              0);
    EXPECT_EQ(ReadFile(out), std::to_string(c.Scale));
    const std::string said = ReadFile(err);
    EXPECT_EQ(said.find(std::string("ORV_SCALE=\"") + c.OrvScale + "\" ignored") != std::string::npos, c.Warns) << said;
    std::remove(out.c_str());
    std::remove(err.c_str());
  }
  XDeleteProperty(Dpy(), root, resources);
  XSync(Dpy(), False);
}

}  // namespace
