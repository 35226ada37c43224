// Fuzz target for the whole tab control. Each input builds a form holding one
// control with a few pages, then drives it with a sequence of steps decoded
// from the input: property writes (out-of-range values included), page
// operations, tab-control messages with valid buffers of random sizes,
// pointer and key input through the headless screen, focus moves (taking
// the focus, hiding, disabling, re-parenting and freeing focused controls)
// whose OnExit / OnEnter handlers free controls, and renders. After
// every step the invariants below are checked; a broken one aborts, and so
// does any exception other than the control's own named errors.
//
// Sections: decoding helpers; the run (building, steps, invariants); entry.
//
// Bounds chosen here (so that a run spends its time on behaviour, not on
// giant bitmaps): control sizes up to 700 x 500, tab sizes by message up to
// 1023, measured arrows and close buttons up to 1000 pixels either way, font
// heights within -60..60, margins and text margins not below -1000 (see
// TDecoder::Margin). Every other numeric property takes any 32-bit value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "OrvekTabControl/Internal.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/controls/CommCtrl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"

namespace {

[[noreturn]] void Fail(const char* What, const std::string& Detail = {}) {
  std::fprintf(stderr, "tab control invariant broken: %s %s\n", What, Detail.c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) Fail(#cond); \
  } while (0)

// The errors the control is allowed to raise: misuse of the model, and the
// image list's bad index.
bool IsNamedError(const std::string& M) {
  return M == "TabSheet dose not belongs to TabControl" || M == "Can not activate an invisible TabSheet" ||
         M.rfind("Tab index out of bounds (", 0) == 0 ||
         M.find(" is an invalid PageIndex value.\r\nPageIndex must be between 0 and ") != std::string::npos ||
         M == "Invalid ImageList Index";
}

// The invariant checks and the steps reach the control's inner state here.
using Access = TOrvekTabControlAccess;

// ------------------------------------------------------ decoding helpers ---

class TDecoder {
 public:
  explicit TDecoder(FuzzedDataProvider& D) : FD(D) {}

  bool More() const { return FD.remaining_bytes() > 0; }
  bool Bool() { return FD.ConsumeBool(); }
  int Pick(int N) { return FD.ConsumeIntegralInRange<int>(0, N - 1); }
  Integer Range(Integer Lo, Integer Hi) { return FD.ConsumeIntegralInRange<Integer>(Lo, Hi); }
  // Any 32-bit value, with the edges and the control's own sizes often.
  Integer Int() {
    static constexpr Integer edges[] = {0, 1, -1, 2, 3, 5, 8, 9, 10, 15, 40, 80, 150, 255, 256, 1000,
                                        0x7FFF, 0xFFFF, 0x7FFFFFFF, Integer(0x80000000), -1000, -150};
    if (Bool()) return edges[Pick(int(std::size(edges)))];
    return FD.ConsumeIntegral<Integer>();
  }
  Cardinal Card() { return static_cast<Cardinal>(Int()); }
  // A margin or text margin: any value whose signed reading is at least
  // -1000. The setters keep a written value that reads as negative, as the
  // control's rules say, and one far below zero wraps the page rectangle's
  // 32-bit arithmetic (directly, or as the floor a tab size takes from the
  // text margins): the sheets are then sized to about 2^30 pixels. That is
  // a known limit of those rules, kept out of the runs.
  Integer Margin() {
    const Integer v = Int();
    return v < -1000 ? v & 0x7FFFFFFF : v;
  }
  TColor Color() {
    switch (Pick(3)) {
      case 0: return static_cast<TColor>(FD.ConsumeIntegral<uint32_t>() & 0xFFFFFF);
      case 1: return static_cast<TColor>(0x80000000u | FD.ConsumeIntegralInRange<uint32_t>(0, 40));
      default: return static_cast<TColor>(FD.ConsumeIntegral<uint32_t>());
    }
  }
  // A short caption, sometimes with an accelerator or a doubled ampersand.
  String Caption() {
    static const char* const words[] = {"", "A", "&Support", "Tab &&1", "Page", "&x", "Long caption text",
                                        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "&", "a&b&c"};
    if (Bool()) return words[Pick(int(std::size(words)))];
    return FD.ConsumeRandomLengthString(40);
  }
  // An index near the valid range of a collection of Count items, or any
  // pointer-sized value (only the low 32 bits count).
  WPARAM Index(Integer Count) {
    switch (Pick(4)) {
      case 0: return WPARAM(Range(-2, Count + 1));
      case 1: return WPARAM(Integer(Int()));
      case 2: return FD.ConsumeIntegral<WPARAM>();
      default: return WPARAM(Count > 0 ? Range(0, Count - 1) : 0);
    }
  }

  FuzzedDataProvider& FD;
};

// ----------------------------------------------------------------- the run ---

class TRun {
 public:
  explicit TRun(FuzzedDataProvider& Data) : D(Data) {}

  void Build();
  void Step();
  void Check();
  // Full: compares with a render and a composition from nothing; otherwise
  // only brings the kept picture up to date.
  void CheckCaches(bool Full);
  void TearDown();

 private:
  void WriteProperty();
  void PageOperation();
  void SendTabMessage();
  void Pointer();
  void Keyboard();
  void FocusMove();
  void Render();
  void NewTab(Integer Pages);
  TNotifyEvent FreeingHandler();
  TButton* AnyButton();

  TOrvekTabSheet* AnyPage() { return Tab->PageCount() ? Tab->Pages(D.Range(0, Tab->PageCount() - 1)) : nullptr; }
  LRESULT Send(Cardinal Msg, WPARAM W, LPARAM L) {
    return D.Bool() ? SendMessage(Tab->Handle(), Msg, W, L) : Tab->Perform(Msg, W, L);
  }
  HIMAGELIST NewHandle();
  TImageList* NewImageList();

  TDecoder D;
  TForm* Form = nullptr;
  TOrvekTabControl* Tab = nullptr;
  // A focus handler may free the control; the run then starts a new one.
  TControlGuard TabAlive;
  TImageList* List = nullptr;  // owned by the form; Images may refer to it
  // The form composed into the same picture after every step, so that each
  // composition draws only what changed since the one before.
  TBitmap* Kept = nullptr;
  int Checks = 0;
  bool AllowChange = true;
  bool FreeOnClose = false;
};

HIMAGELIST TRun::NewHandle() {
  const Integer cx = D.Range(1, 48), cy = D.Range(1, 48);
  HIMAGELIST h = ImageList_Create(cx, cy, D.Bool() ? ILC_MASK | ILC_COLOR32 : ILC_COLOR24, 0, 4);
  auto* image = new TBitmap;
  image->SetSize(cx * D.Range(0, 4), cy);
  image->Canvas()->Brush()->SetColor(D.Color() & 0xFFFFFF);
  image->Canvas()->FillRect(Rect(0, 0, image->Width(), image->Height()));
  ImageList_Add(h, image, nullptr);
  image->Free();
  return h;
}

TImageList* TRun::NewImageList() {
  auto* list = new TImageList(Form, D.Range(1, 32), D.Range(1, 32));
  auto* image = new TBitmap;
  image->SetSize(list->Width() * D.Range(1, 5), list->Height());
  list->Add(image, nullptr);
  image->Free();
  return list;
}

void TRun::Build() {
  for (Integer vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) SetKeyState(vk, false);
  HeadlessScreen();
  Form = new TForm(nullptr);
  Form->SetBounds(0, 0, 760, 560);
  Kept = new TBitmap;
  NewTab(D.Range(0, 8));
  if (D.Bool()) Form->Show();
  Check();
}

void TRun::NewTab(Integer Pages) {
  Tab = new TOrvekTabControl(Form);
  TabAlive = TControlGuard(Tab);
  Tab->SetParent(Form);
  if (D.Bool()) Tab->SetBounds(D.Range(-20, 100), D.Range(-20, 100), D.Range(0, 700), D.Range(0, 500));
  for (Integer i = 0; i < Pages; ++i) {
    auto* sheet = new TOrvekTabSheet(D.Bool() ? static_cast<TComponent*>(Form) : nullptr);
    sheet->SetParent(Tab);
    sheet->SetCaption(D.Caption());
    if (D.Bool()) sheet->SetImageIndex(D.Range(-1, 6));
  }
  Tab->SetOnChanging([this](TObject*, bool& Allow) { Allow = AllowChange; });
  // As an application's page list does: read every item back by message.
  Tab->SetOnChange([this](TObject*) {
    char text[16];
    for (Integer i = 0; i < Tab->PageCount(); ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT | TCIF_IMAGE;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      FUZZ_CHECK(Tab->Perform(TCM_GETITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item)) == 1);
    }
    FUZZ_CHECK(Tab->Perform(TCM_GETCURSEL) == Tab->TabIndex());
  });
  // As an application does: a closed tab is destroyed.
  Tab->SetOnCloseTab([this](TObject*, TOrvekTabSheet* Sheet, Integer) {
    if (FreeOnClose && Sheet) Sheet->Free();
  });
}

void TRun::Step() {
  switch (D.Pick(7)) {
    case 0: WriteProperty(); break;
    case 1: PageOperation(); break;
    case 2: SendTabMessage(); break;
    case 3: Pointer(); break;
    case 4: Keyboard(); break;
    case 5: FocusMove(); break;
    default: Render(); break;
  }
}

void TRun::WriteProperty() {
  TDecoder& d = D;
  switch (d.Pick(45)) {
    case 0: Tab->SetBackColor1(d.Color()); break;
    case 1: Tab->SetBackColor2(d.Color()); break;
    case 2: Tab->SetBackgroundGradientDirection(TOrvekTabGradientDirection(d.Pick(2))); break;
    case 3: Tab->SetTabsWidth(d.Card()); break;
    case 4: Tab->SetTabsHeight(d.Card()); break;
    case 5: Tab->SetMarginLeft(Cardinal(d.Margin())); break;
    case 6: Tab->SetMarginRight(Cardinal(d.Margin())); break;
    case 7: Tab->SetMarginTop(Cardinal(d.Margin())); break;
    case 8: Tab->SetMarginBottom(Cardinal(d.Margin())); break;
    case 9: Tab->SetTabsPosition(TOrvekTabButtonsPosition(d.Pick(4))); break;
    case 10: Tab->SetRotateTabs(d.Bool()); break;
    case 11: Tab->SetBoxColor1(d.Color()); break;
    case 12: Tab->SetBoxColor2(d.Color()); break;
    case 13: Tab->SetTextMarginLeft(d.Margin()); break;
    case 14: Tab->SetTextMarginRight(d.Margin()); break;
    case 15: Tab->SetTextMarginTop(d.Margin()); break;
    case 16: Tab->SetTextMarginBottom(d.Margin()); break;
    case 17: Tab->SetImageTangentialPosition(d.Int()); break;
    case 18: Tab->SetImageNormalPosition(d.Int()); break;
    case 19: Tab->SetArrowColor(d.Color()); break;
    case 20: Tab->SetOverColor(d.Color()); break;
    case 21: Tab->SetCustomArrow(d.Bool()); break;
    case 22: Tab->SetCloseButtonColor(d.Color()); break;
    case 23: Tab->SetDrawCloseButton(d.Bool()); break;
    case 24: Tab->SetCloseButtonTangentialPosition(d.Int()); break;
    case 25: Tab->SetCloseButtonNormalPosition(d.Int()); break;
    case 26: Tab->SetCustomClose(d.Bool()); break;
    case 27: Tab->SetColorScheme(TOrvekTabColorScheme(d.Pick(11))); break;
    case 28: Tab->SetFocusLineColor(d.Color()); break;
    case 29: Tab->SetRTLReading(d.Bool()); break;
    case 30: {
      const Integer size = d.Range(-1000, 1000);
      Tab->SetOnMeasureArrow([size](TObject*, Integer& ASize) { ASize = size; });
      break;
    }
    case 31: {
      const Integer w = d.Range(-1000, 1000), h = d.Range(-1000, 1000);
      Tab->SetOnMeasureCloseButton([w, h](TObject*, Integer& AWidth, Integer& AHeight) {
        AWidth = w;
        AHeight = h;
      });
      break;
    }
    case 32: {
      // Draws a little beyond the rectangle it is given: the canvas clips.
      const Integer spill = d.Range(0, 50);
      Tab->SetOnDrawArrow([spill](TObject*, TCanvas* C, TRect R, TOrvekTabArrowDirection, TOrvekTabButtonState) {
        C->Brush()->SetColor(clRed);
        C->FillRect(Rect(R.Left - spill, R.Top - spill, R.Right + spill, R.Bottom + spill));
      });
      break;
    }
    case 33: {
      const Integer spill = d.Range(0, 50);
      Tab->SetOnDrawCloseButton([spill](TObject*, TCanvas* C, Integer X, Integer Y, TOrvekTabButtonState, bool) {
        C->Pen()->SetColor(clBlue);
        C->MoveTo(X - spill, Y - spill);
        C->LineTo(X + 8 + spill, Y + 8 + spill);
      });
      break;
    }
    case 34: Tab->SetBiDiMode(TBiDiMode(d.Pick(4))); break;
    case 35: Tab->SetBounds(d.Range(-50, 100), d.Range(-50, 100), d.Range(-5, 700), d.Range(-5, 500)); break;
    case 36: Tab->Font()->SetHeight(d.Range(-60, 60)); break;
    case 37: Tab->SetEnabled(d.Bool()); break;
    case 38: Tab->SetVisible(d.Bool()); break;
    case 39: Tab->SetDesigning(d.Bool()); break;
    case 40:
      if (!List) List = NewImageList();
      Tab->SetImages(d.Bool() ? List : nullptr);
      break;
    case 41:
      // The list assigned through Images goes away.
      if (List) {
        TImageList* list = List;
        List = nullptr;
        list->Free();
      }
      break;
    case 42: {
      auto* other = new TOrvekTabControl(Form);
      other->SetColorScheme(TOrvekTabColorScheme(d.Pick(11)));
      if (d.Bool()) other->SetBackColor1(d.Color());
      if (d.Bool()) Tab->Assign(other);
      else other->Assign(Tab);
      other->Free();
      break;
    }
    case 43: Tab->SetTabOffset(d.Card()); break;
    default: AllowChange = d.Bool(); FreeOnClose = d.Bool(); break;
  }
}

void TRun::PageOperation() {
  TDecoder& d = D;
  switch (d.Pick(11)) {
    case 0: {
      auto* sheet = new TOrvekTabSheet(d.Bool() ? static_cast<TComponent*>(Form) : nullptr);
      sheet->SetCaption(d.Caption());
      sheet->SetParent(Tab);
      break;
    }
    case 1:
      if (auto* p = AnyPage()) p->Free();
      break;
    case 2:
      if (auto* p = AnyPage()) p->SetPageIndex(d.Range(-1, Tab->PageCount()));
      break;
    case 3:
      if (auto* p = AnyPage()) p->SetTabVisible(false);
      break;
    case 4:
      if (auto* p = AnyPage()) p->SetTabVisible(true);
      break;
    case 5:
      // Showing a sheet selects it.
      if (auto* p = AnyPage()) p->SetVisible(d.Bool());
      break;
    case 6:
      if (auto* p = AnyPage()) p->SetCaption(d.Caption());
      break;
    case 7:
      if (auto* p = AnyPage()) p->SetImageIndex(d.Int());
      break;
    case 8: Tab->SetActiveTab(d.Bool() ? AnyPage() : nullptr); break;
    case 9: Tab->SetTabIndex(d.Range(-1, Tab->PageCount())); break;
    default:
      if (Tab->CanFocus()) Tab->SetFocus();
      break;
  }
}

void TRun::SendTabMessage() {
  TDecoder& d = D;
  static constexpr Cardinal numbers[] = {
      TCM_GETIMAGELIST,  TCM_SETIMAGELIST,   TCM_GETITEMCOUNT,     TCM_GETITEMA,          TCM_SETITEMA,
      TCM_INSERTITEMA,   TCM_DELETEITEM,     TCM_DELETEALLITEMS,   TCM_GETITEMRECT,       TCM_GETCURSEL,
      TCM_SETCURSEL,     TCM_HITTEST,        TCM_SETITEMEXTRA,     TCM_ADJUSTRECT,        TCM_SETITEMSIZE,
      TCM_REMOVEIMAGE,   TCM_SETPADDING,     TCM_GETROWCOUNT,      TCM_GETTOOLTIPS,       TCM_SETTOOLTIPS,
      TCM_GETCURFOCUS,   TCM_SETCURFOCUS,    TCM_SETMINTABWIDTH,   TCM_DESELECTALL,       TCM_HIGHLIGHTITEM,
      TCM_SETEXTENDEDSTYLE, TCM_GETEXTENDEDSTYLE, CCM_SETUNICODEFORMAT, CCM_GETUNICODEFORMAT, TCM_INSERTITEMW,
      TCM_GETITEMW,      TCM_FIRST + 1,
  };
  const Cardinal msg = numbers[d.Pick(int(std::size(numbers)))];
  const Integer count = Tab->PageCount();
  const WPARAM w = d.Index(count);
  const bool nullRecord = d.Pick(16) == 0;

  switch (msg) {
    case TCM_GETITEMA:
    case TCM_SETITEMA:
    case TCM_INSERTITEMA:
    case TCM_INSERTITEMW:
    case TCM_GETITEMW: {
      // A buffer of exactly its size: the sanitizer sees any byte past it.
      const Integer size = d.Range(0, 300);
      std::unique_ptr<char[]> buffer(new char[size_t(size)]);
      const bool getting = msg == TCM_GETITEMA || msg == TCM_GETITEMW;
      bool terminated = false;
      for (Integer i = 0; i < size; ++i) {
        buffer[size_t(i)] = getting ? '#' : static_cast<char>(d.FD.ConsumeIntegral<uint8_t>());
        terminated = terminated || buffer[size_t(i)] == '\0';
      }
      TCITEMA item{};
      item.mask = d.FD.ConsumeIntegral<UINT>() & 0x1F;
      item.pszText = d.Pick(16) == 0 ? nullptr : buffer.get();
      // Valid for the caller's contract: a text without NUL, or a buffer to
      // fill, is read or written only up to its size.
      item.cchTextMax = (terminated && !getting) ? d.Range(-2, 1000) : d.Range(-2, size);
      item.iImage = d.Int();
      const LRESULT r = Send(msg, w, nullRecord ? 0 : reinterpret_cast<LPARAM>(&item));
      if (msg == TCM_INSERTITEMA) FUZZ_CHECK(r >= -1 && r <= count);
      if (msg == TCM_GETITEMA || msg == TCM_SETITEMA) FUZZ_CHECK(r == 0 || r == 1);
      if (msg == TCM_GETITEMA && item.pszText) {
        // Nothing written past cchTextMax.
        for (Integer i = std::max(item.cchTextMax, 0); i < size; ++i) FUZZ_CHECK(buffer[size_t(i)] == '#');
      }
      break;
    }
    case TCM_GETITEMRECT: {
      RECT r{};
      Send(msg, w, nullRecord ? 0 : reinterpret_cast<LPARAM>(&r));
      break;
    }
    case TCM_HITTEST: {
      TCHITTESTINFO info{};
      info.pt = {d.Range(-50, 750), d.Range(-50, 550)};
      if (d.Pick(8) == 0) info.pt = {d.Int(), d.Int()};
      const LRESULT code = Send(msg, 0, nullRecord ? 0 : reinterpret_cast<LPARAM>(&info));
      FUZZ_CHECK(code >= hiCloseButton && code < std::max<Integer>(count, 0));
      if (!nullRecord) FUZZ_CHECK(info.flags == (code >= 0 ? TCHT_ONITEM : TCHT_NOWHERE));
      break;
    }
    case TCM_ADJUSTRECT: {
      RECT r{d.Int(), d.Int(), d.Int(), d.Int()};
      Send(msg, d.FD.ConsumeIntegral<WPARAM>(), nullRecord ? 0 : reinterpret_cast<LPARAM>(&r));
      break;
    }
    case TCM_SETITEMSIZE:
      Send(msg, 0, MakeLParam(Word(d.Range(0, 1023)), Word(d.Range(0, 1023))));
      break;
    case TCM_SETIMAGELIST: Send(msg, 0, d.Bool() ? reinterpret_cast<LPARAM>(NewHandle()) : 0); break;
    case TCM_REMOVEIMAGE: {
      const Integer images = Tab->Images() ? Tab->Images()->Count() : 0;
      Send(msg, d.Index(images), 0);
      break;
    }
    case TCM_GETITEMCOUNT: FUZZ_CHECK(Send(msg, w, 0) == count); break;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: FUZZ_CHECK(Send(msg, w, 0) == Tab->TabIndex()); break;
    default: Send(msg, w, d.FD.ConsumeIntegral<LPARAM>() & 0xFFFF); break;
  }
}

void TRun::Pointer() {
  TDecoder& d = D;
  THeadlessScreen& s = HeadlessScreen();
  // Mostly over the control, often in its strip.
  const Integer x = Tab->Left() + d.Range(-20, Tab->Width() + 20);
  const Integer y = Tab->Top() + (d.Bool() ? d.Range(0, 60) : d.Range(-20, Tab->Height() + 20));
  const TMouseButton button = d.Pick(4) == 0 ? TMouseButton(d.Pick(3)) : mbLeft;
  switch (d.Pick(6)) {
    case 0: s.MouseMove(Form, x, y); break;
    case 1: s.MouseDown(Form, x, y, button); break;
    case 2: s.MouseUp(Form, x, y, button); break;
    case 3: s.Click(Form, x, y, button); break;
    case 4: s.DoubleClick(Form, x, y, button); break;
    default: s.MouseLeave(Form); break;
  }
}

void TRun::Keyboard() {
  TDecoder& d = D;
  THeadlessScreen& s = HeadlessScreen();
  static constexpr Word keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_TAB, VK_SPACE, VK_RETURN, VK_ESCAPE, 'S', 'X'};
  TShiftState shift;
  if (d.Pick(4) == 0) shift.Include(ssShift);
  if (d.Pick(6) == 0) shift.Include(ssCtrl);
  if (d.Pick(4) == 0) shift.Include(ssAlt);
  switch (d.Pick(3)) {
    case 0: s.TypeKey(Form, keys[d.Pick(int(std::size(keys)))], shift); break;
    case 1: s.PressKey(Form, keys[d.Pick(int(std::size(keys)))], shift); break;
    default: s.TypeChar(Form, Char("sSxXaAbB1 &"[d.Pick(11)]), shift); break;
  }
}

// A handler that frees, when it runs, the control it belongs to, that
// control's sheet, some page, or the tab control itself.
TNotifyEvent TRun::FreeingHandler() {
  const int what = D.Pick(4);
  return [this, what](TObject* Sender) {
    if (!TabAlive.Alive()) return;
    auto* sender = dynamic_cast<TControl*>(Sender);
    switch (what) {
      case 0:
        if (sender) sender->Free();
        break;
      case 1:
        if (sender && sender->Parent() && sender->Parent() != Form) sender->Parent()->Free();
        break;
      case 2:
        if (auto* p = AnyPage()) p->Free();
        break;
      default: Tab->Free(); break;
    }
  };
}

// A button on one of the pages, or null.
TButton* TRun::AnyButton() {
  std::vector<TButton*> buttons;
  for (Integer i = 0; i < Tab->PageCount(); ++i) {
    TOrvekTabSheet* p = Tab->Pages(i);
    for (Integer j = 0; j < p->ControlCount(); ++j)
      if (auto* b = dynamic_cast<TButton*>(p->Controls(j))) buttons.push_back(b);
  }
  return buttons.empty() ? nullptr : buttons[size_t(D.Range(0, Integer(buttons.size()) - 1))];
}

void TRun::FocusMove() {
  TDecoder& d = D;
  TWinControl* target = d.Bool() ? static_cast<TWinControl*>(AnyButton()) : Tab;
  switch (d.Pick(8)) {
    case 0:
      // Owned by nobody, a button goes with its sheet.
      if (auto* p = AnyPage()) {
        auto* b = new TButton(d.Bool() ? static_cast<TComponent*>(Form) : nullptr);
        b->SetBounds(d.Range(0, 60), d.Range(0, 60), 40, 20);
        b->SetParent(p);
        if (d.Bool()) b->OnExit = FreeingHandler();
        if (d.Bool()) b->OnEnter = FreeingHandler();
      }
      break;
    case 1:
      if (d.Bool()) Tab->OnExit = FreeingHandler();
      else Tab->OnEnter = FreeingHandler();
      break;
    case 2:
      if (target && target->CanFocus()) target->SetFocus();
      break;
    case 3:
      if (target) target->SetVisible(d.Bool());
      else if (auto* p = AnyPage()) p->SetVisible(d.Bool());
      break;
    case 4:
      if (target) target->SetEnabled(d.Bool());
      else if (auto* p = AnyPage()) p->SetEnabled(d.Bool());
      break;
    case 5:
      // To another page or onto the form (which frees it in the end).
      if (auto* b = AnyButton()) {
        TWinControl* to = d.Bool() ? static_cast<TWinControl*>(AnyPage()) : Form;
        b->SetParent(to);
      }
      break;
    case 6:
      if (auto* b = AnyButton()) b->Free();
      break;
    default:
      if (d.Bool()) Form->Close();
      else Form->Show();
      break;
  }
}

void TRun::Render() {
  switch (D.Pick(4)) {
    case 0: Access::RedrawBuffer(Tab); break;
    case 1: Application->ProcessMessages(); break;
    case 2: {
      auto* picture = new TBitmap;
      HeadlessScreen().Compose(Form, *picture);
      picture->Free();
      break;
    }
    default: Tab->Repaint(); break;
  }
}

void TRun::Check() {
  if (!TabAlive.Alive()) NewTab(D.Range(0, 3));
  // The focus and the form's active control are alive (the sanitizer sees a
  // freed one being read) and agree.
  if (TWinControl* f = FocusedWindow()) FUZZ_CHECK(f->Focused() && !f->IsDestroying());
  if (TWinControl* a = Form->ActiveControl()) FUZZ_CHECK(GetParentForm(a) == Form);
  // The hidden focus button first, then sheets and nothing else.
  FUZZ_CHECK(Tab->ControlCount() >= 1);
  FUZZ_CHECK(Tab->Controls(0) == Access::FocusButton(Tab));
  bool activeFound = Tab->ActiveTab() == nullptr;
  for (Integer i = 1; i < Tab->ControlCount(); ++i) {
    TControl* child = Tab->Controls(i);
    FUZZ_CHECK(dynamic_cast<TOrvekTabSheet*>(child) != nullptr);
    activeFound = activeFound || child == Tab->ActiveTab();
  }
  // The active sheet is one of the pages, or none.
  FUZZ_CHECK(activeFound);
  FUZZ_CHECK((Tab->TabIndex() == -1) == (Tab->ActiveTab() == nullptr));
  // The picture covers the control exactly and the page background lies
  // within it; drawing outside either is a heap error the sanitizer reports.
  FUZZ_CHECK(Access::Buffer(Tab)->Width() == Tab->Width() && Access::Buffer(Tab)->Height() == Tab->Height());
  FUZZ_CHECK(Access::PageBackground(Tab)->Width() <= Tab->Width() && Access::PageBackground(Tab)->Height() <= Tab->Height());
  const Integer hot = Access::HotItem(Tab);
  FUZZ_CHECK(hot >= hiCloseButton);
  // The picture kept from step to step follows every change; the full check
  // costs two renders and a composition, so it runs on every few steps.
  CheckCaches(++Checks % 6 == 0);
}

// What renders and compositions keep from one to the next (the base layer,
// the page background, the window surface, the composed picture) gives what
// a render and a composition from nothing give.
void TRun::CheckCaches(bool Full) {
  auto same = [](const TBitmap* A, const TBitmap* B) {
    if (A->Width() != B->Width() || A->Height() != B->Height()) return false;
    // A bitmap with no columns has no pixels to point at.
    if (A->Width() == 0) return true;
    for (Integer y = 0; y < A->Height(); ++y)
      if (std::memcmp(A->ScanLine(y), B->ScanLine(y), static_cast<size_t>(A->Width()) * 4) != 0) return false;
    return true;
  };
  std::unique_ptr<TBitmap, void (*)(TBitmap*)> cached(new TBitmap, [](TBitmap* b) { b->Free(); });
  std::unique_ptr<TBitmap, void (*)(TBitmap*)> fresh(new TBitmap, [](TBitmap* b) { b->Free(); });
  try {
    if (!Full) {
      HeadlessScreen().Compose(Form, *Kept);
      return;
    }
    Access::RedrawBuffer(Tab);
    HeadlessScreen().Compose(Form, *Kept);
    HeadlessScreen().Compose(Form, *fresh);
    FUZZ_CHECK(same(Kept, fresh.get()));
    cached->Assign(Access::Buffer(Tab));
    Access::RenderFromNothing(Tab);
  } catch (const Exception& e) {
    if (!IsNamedError(e.what())) Fail("unexpected exception:", e.what());
    return;
  }
  FUZZ_CHECK(TabAlive.Alive());
  FUZZ_CHECK(same(cached.get(), Access::Buffer(Tab)));
}

void TRun::TearDown() {
  if (TabAlive.Alive()) CheckCaches(true);
  if (D.More() && D.Bool()) Tab->Free();
  Form->Free();
  if (Kept) Kept->Free();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider data(Data, Size);
  TRun run(data);
  auto guarded = [&](auto&& Action) {
    try {
      Action();
    } catch (const Exception& e) {
      if (!IsNamedError(e.what())) Fail("unexpected exception:", e.what());
    }
  };
  guarded([&] { run.Build(); });
  constexpr int MaxSteps = 48;
  for (int step = 0; step < MaxSteps && data.remaining_bytes() > 0; ++step) {
    guarded([&] { run.Step(); });
    run.Check();
  }
  run.TearDown();
  return 0;
}
