// The browser screen. Sections: the page (canvas, text field, wake-ups, in
// JavaScript); keys; windows and their frames; composing the page;
// input; the screen's interface; registration.
#include "platform/backend/web/WebScreen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "platform/backend/FormWindows.h"
#include "platform/base/Utf8.h"
#include "platform/forms/ScreenRegistry.h"
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelView.h"
#include "platform/graphics/Text.h"

// ------------------------------------------------------------- the page ---

// clang-format off
// The canvas's size in CSS pixels and the factor of device pixels to one
// form pixel (devicePixelRatio, rounded, at least 1).
EM_JS(void, orv_web_page_size, (int* width, int* height, int* scale), {
  var c = document.getElementById('canvas');
  var dpr = window.devicePixelRatio || 1;
  var s = Math.max(1, Math.round(dpr));
  HEAP32[scale >> 2] = s;
  HEAP32[width >> 2] = Math.max(1, Math.floor(window.innerWidth * dpr / s));
  HEAP32[height >> 2] = Math.max(1, Math.floor(window.innerHeight * dpr / s));
});

// The canvas holds Width x Height form pixels, each shown as Scale device
// pixels.
EM_JS(void, orv_web_set_canvas, (int width, int height, int scale), {
  var c = document.getElementById('canvas');
  var dpr = window.devicePixelRatio || 1;
  c.width = width;
  c.height = height;
  c.style.width = (width * scale / dpr) + 'px';
  c.style.height = (height * scale / dpr) + 'px';
  c.style.imageRendering = 'pixelated';
  Module.orvContext = c.getContext('2d', { alpha: false });
});

// Width x Height RGBA pixels at Pixels to the canvas at (X, Y).
EM_JS(void, orv_web_put, (const unsigned char* pixels, int x, int y, int width, int height), {
  var data = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4));
  Module.orvContext.putImageData(new ImageData(data, width, height), x, y);
  Module.orvFrames = (Module.orvFrames || 0) + 1;
  if (Module.orvFirstFrame === undefined) Module.orvFirstFrame = performance.now();
});

// The shown forms, bottom first, for the page's scripts (and tests):
// Module.orvWindows, each {caption, left, top, width, height} in canvas
// pixels (the client area).
EM_JS(void, orv_web_publish, (const char* json), {
  Module.orvWindows = JSON.parse(UTF8ToString(json));
});

EM_JS(void, orv_web_set_cursor, (const char* name), {
  document.getElementById('canvas').style.cursor = UTF8ToString(name);
});

// The page's canvas position, for events whose coordinates are the
// window's.
EM_JS(void, orv_web_canvas_origin, (double* left, double* top, double* cssPerPixel), {
  var c = document.getElementById('canvas');
  var r = c.getBoundingClientRect();
  HEAPF64[left >> 3] = r.left;
  HEAPF64[top >> 3] = r.top;
  HEAPF64[cssPerPixel >> 3] = c.width > 0 ? r.width / c.width : 1;
});

// The text field that typed text and IME compositions arrive in: kept out
// of sight, focused whenever the canvas is pressed.
EM_JS(void, orv_web_install_text_input, (), {
  var c = document.getElementById('canvas');
  var t = document.getElementById('orv-input');
  if (!t) {
    t = document.createElement('textarea');
    t.id = 'orv-input';
    t.setAttribute('autocomplete', 'off');
    t.setAttribute('autocorrect', 'off');
    t.setAttribute('autocapitalize', 'off');
    t.setAttribute('spellcheck', 'false');
    t.setAttribute('aria-hidden', 'true');
    t.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
                      'resize:none;overflow:hidden;pointer-events:none;';
    document.body.appendChild(t);
  }
  var send = function(text) { if (text) Module.ccall('orv_web_text', null, ['string'], [text]); };
  t.addEventListener('beforeinput', function(e) {
    if (e.isComposing || e.inputType === 'insertCompositionText') return;
    if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText') send(e.data);
    e.preventDefault();
  });
  t.addEventListener('compositionend', function(e) { send(e.data); t.value = ""; });
  t.addEventListener('input', function(e) { if (!e.isComposing) t.value = ""; });
  c.addEventListener('mousedown', function(e) { t.focus({ preventScroll: true }); });
  c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  t.focus({ preventScroll: true });
});

// Sleeps until Module.orvWakeUp is called (by an input callback). Every
// wake-up is counted in Module.orvWakeups.
EM_JS(void, orv_web_wait, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.orvWakeUp = function() {
      Module.orvWakeUp = null;
      Module.orvWakeups = (Module.orvWakeups || 0) + 1;
      wakeUp();
    };
  });
});

// Called from inside an input callback, which runs in the program: the
// sleeping loop resumes once that callback has returned.
EM_JS(void, orv_web_wake, (), {
  if (Module.orvWakeUp && !Module.orvWakePending) {
    Module.orvWakePending = true;
    Promise.resolve().then(function() {
      Module.orvWakePending = false;
      if (Module.orvWakeUp) Module.orvWakeUp();
    });
  }
});

// The browser's clipboard. Reading waits for the browser's answer; without
// one (no permission, no clipboard) it answers the text written last.
EM_JS(char*, orv_web_clipboard_read, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    var done = function(text) {
      var fallback = Module.orvClipboard || "";
      var s = (typeof text === 'string') ? text : fallback;
      var n = lengthBytesUTF8(s) + 1;
      var p = _malloc(n);
      stringToUTF8(s, p, n);
      wakeUp(p);
    };
    if (navigator.clipboard && navigator.clipboard.readText)
      navigator.clipboard.readText().then(done, function() { done(null); });
    else
      done(null);
  });
});

EM_JS(void, orv_web_clipboard_write, (const char* text), {
  var s = UTF8ToString(text);
  Module.orvClipboard = s;
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(s).catch(function() {});
});

EM_JS(int, orv_web_in_page, (), {
  return (typeof document !== 'undefined' && document.getElementById('canvas')) ? 1 : 0;
});
// clang-format on

namespace {

// ---------------------------------------------------------------- keys ---

// The browser's keyCode is the platform's virtual key for nearly every key;
// a few browsers number some punctuation keys their own way.
Word VirtualKey(const EmscriptenKeyboardEvent& E) {
  unsigned long k = E.keyCode;
  if (std::strcmp(E.code, "NumpadEnter") == 0) return VK_RETURN;
  switch (k) {
    case 59: return VK_OEM_1;       // ; in some browsers
    case 61: return VK_OEM_PLUS;    // = in some browsers
    case 173: return VK_OEM_MINUS;  // - in some browsers
    case 224: return VK_LWIN;       // the command key
    default: break;
  }
  return k > 0 && k < 256 ? static_cast<Word>(k) : 0;
}

TShiftState ShiftOf(bool Shift, bool Ctrl, bool Alt) {
  TShiftState s;
  if (Shift) s.Include(ssShift);
  if (Ctrl) s.Include(ssCtrl);
  if (Alt) s.Include(ssAlt);
  return s;
}

// A key whose default action types a character: the browser's beforeinput
// brings it. The key's name is then one character (one code point), or a
// composition is going on.
bool TypesText(const EmscriptenKeyboardEvent& E) {
  if (E.ctrlKey || E.metaKey) return false;
  if (std::strcmp(E.key, "Process") == 0 || std::strcmp(E.key, "Dead") == 0 ||
      std::strcmp(E.key, "Unidentified") == 0)
    return true;
  const std::string_view key(E.key);
  return !key.empty() && DecodeUtf8At(key, 0).Length == key.size();
}

const char* CssCursor(TCursor C) {
  switch (C) {
    case crNone: return "none";
    case crIBeam: return "text";
    case crCross: return "crosshair";
    case crSizeNESW: return "nesw-resize";
    case crSizeNWSE: return "nwse-resize";
    case crSizeNS: return "ns-resize";
    case crVSplit: return "row-resize";
    case crSizeWE: return "ew-resize";
    case crHSplit: return "col-resize";
    case crSizeAll: return "move";
    case crHourGlass: case crSQLWait: return "wait";
    case crAppStart: return "progress";
    case crNo: case crNoDrop: return "not-allowed";
    case crHandPoint: return "pointer";
    case crHelp: return "help";
    case crDrag: case crMultiDrag: return "copy";
    default: return "default";
  }
}

// What the page's callbacks queue for the program's loop.
struct TWebEvent {
  enum TKind : uint8_t { Down, Up, Move, Wheel, KeyDown, KeyUp, Typed, Resize, Blur } Kind;
  explicit TWebEvent(TKind K) : Kind(K) {}
  double X = 0, Y = 0;  // window coordinates, CSS pixels
  Integer Button = 0;
  Integer Delta = 0;
  Word Key = 0;
  TShiftState Shift;
  String Text;
};

}  // namespace

// ------------------------------------------------------------- windows ---

struct TWebScreen::TImpl : TFormWindows {
  // Frame is the form's composition; Bounds the form's bounds as drawn.
  struct TWindow : TFormWindows::TWindow {
    TOwnedPtr<TBitmap> Outer{new TBitmap()};  // the frame and title bar around it
    bool Active = false;
    bool Decorated = false;  // Outer shows the frame for Bounds, Title and Active
  };
  static TWindow& Of(TFormWindows::TWindow& W) { return static_cast<TWindow&>(W); }

  std::vector<TCustomForm*> Order;  // the shown forms, bottom first
  std::deque<TWebEvent> Queue;
  TBitmap* Page = nullptr;  // the canvas's picture
  Integer Scale = 1;
  TRect Dirty;  // what must be composed and uploaded again
  std::vector<unsigned char> Upload;
  String Published;  // the list of windows the page was last told

  // The pointer: the form a held button was pressed on, a title being
  // dragged, the close box being pressed, the form it is over.
  Integer ButtonsHeld = 0;
  TCustomForm* Captured = nullptr;
  TCustomForm* Dragged = nullptr;
  TPoint DragFrom;
  TCustomForm* Closing = nullptr;
  TCustomForm* Over = nullptr;
  TCursor Cursor = crDefault;
  // Double clicks: the time, place and button of the last press.
  double LastPressTime = -1e9;
  TPoint LastPress;
  Integer LastButton = -1;
  bool LastWasDouble = false;

  struct TClipboardText : TClipboardBackend {
    String GetText() override {
      char* t = orv_web_clipboard_read();
      String r = t ? t : "";
      std::free(t);
      return r;
    }
    void SetText(const String& Text) override { orv_web_clipboard_write(Text.c_str()); }
  } Clipboard;

  TImpl() {
    Page = new TBitmap();
    Page->SetPixelFormat(pf32bit);
  }
  ~TImpl() override {
    SetClipboardBackend(nullptr);
    Page->Free();
  }

  TWindow* Find(TCustomForm* Form) const { return static_cast<TWindow*>(TFormWindows::Find(Form)); }

  static bool Bordered(const TCustomForm* Form) { return Form->BorderStyle() != bsNone; }

  // The form's window on the page: its frame and title bar around its
  // client area.
  static TRect OuterRect(const TCustomForm* Form, const TRect& Bounds) {
    if (!Bordered(Form)) return Bounds;
    return Rect(Bounds.Left - FrameWidth, Bounds.Top - FrameWidth - TitleHeight, Bounds.Right + FrameWidth,
                Bounds.Bottom + FrameWidth);
  }
  static TRect TitleRect(const TCustomForm* Form, const TRect& Bounds) {
    if (!Bordered(Form)) return Rect(0, 0, 0, 0);
    TRect o = OuterRect(Form, Bounds);
    return Rect(o.Left + FrameWidth, o.Top + FrameWidth, o.Right - FrameWidth, o.Top + FrameWidth + TitleHeight);
  }
  static TRect CloseBoxRect(const TCustomForm* Form, const TRect& Bounds) {
    TRect t = TitleRect(Form, Bounds);
    if (t.IsEmpty() || !Form->BorderIcons().Contains(biSystemMenu)) return Rect(0, 0, 0, 0);
    return Rect(t.Right - 2 - 18, t.Top + 3, t.Right - 2, t.Bottom - 3);
  }

  void AddDirty(const TRect& R) {
    TRect r = IntersectRect(R, Rect(0, 0, Page->Width(), Page->Height()));
    if (r.IsEmpty()) return;
    Dirty = Dirty.IsEmpty() ? r : UnionRect(Dirty, r);
  }

  std::unique_ptr<TFormWindows::TWindow> NewWindow(TCustomForm* Form) override {
    auto w = std::make_unique<TWindow>();
    w->Outer->SetPixelFormat(pf32bit);
    w->Bounds = Form->BoundsRect();
    return w;
  }

  void ShowWindow(TCustomForm* Form, TFormWindows::TWindow& Window) override {
    Of(Window).Decorated = false;
    if (std::find(Order.begin(), Order.end(), Form) == Order.end()) Order.push_back(Form);
    Raise(Form);
  }

  void HideWindow(TCustomForm* Form, TFormWindows::TWindow& /*Window*/) override {
    Hide(Form);
    Flush();
  }

  // The page shows the desktop where the window was at once.
  void CloseWindow(TCustomForm* Form, TFormWindows::TWindow& /*Window*/) override {
    Hide(Form);
    Flush();
  }

  void RestyleWindow(TCustomForm* /*Form*/, TFormWindows::TWindow& Window) override { Of(Window).Decorated = false; }

  void RaiseWindow(TCustomForm* Form, TFormWindows::TWindow& /*Window*/) override { Raise(Form); }

  void Hide(TCustomForm* Form) {
    auto it = std::find(Order.begin(), Order.end(), Form);
    if (it == Order.end()) return;
    Order.erase(it);
    if (TWindow* w = Find(Form)) AddDirty(OuterRect(Form, w->Bounds));
    if (Captured == Form) Captured = nullptr;
    if (Dragged == Form) Dragged = nullptr;
    if (Closing == Form) Closing = nullptr;
    if (Over == Form) Over = nullptr;
  }

  // Puts Form on top, below the forms that never become active (drop-down
  // lists stay over the form they drop from).
  void Raise(TCustomForm* Form) {
    auto it = std::find(Order.begin(), Order.end(), Form);
    if (it == Order.end()) return;
    if (it + 1 == Order.end()) return;
    Order.erase(it);
    auto at = Order.end();
    if (!Form->NoActivate())
      while (at != Order.begin() && (*(at - 1))->NoActivate()) --at;
    Order.insert(at, Form);
    if (TWindow* w = Find(Form)) AddDirty(OuterRect(Form, w->Bounds));
  }

  // ----------------------------------------------------------- frames ---

  // Draws the frame and title bar of Form into Outer, sized for Bounds.
  void Decorate(TCustomForm* Form, TWindow& W) {
    TRect o = OuterRect(Form, W.Bounds);
    W.Outer->SetSize(std::max(1, o.Width()), std::max(1, o.Height()));
    W.Title = Form->Caption();
    W.Active = Form->Active() || Form->Modal();
    W.Decorated = true;
    if (!Bordered(Form)) return;
    TCanvas* c = W.Outer->Canvas();
    const Integer w = o.Width(), h = o.Height();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, w, h));
    auto line = [c](TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
      c->Pen()->SetColor(Color);
      c->MoveTo(X1, Y1);
      c->LineTo(X2, Y2);
    };
    // A raised edge: light top and left, dark bottom and right.
    line(clBtnHighlight, 0, h - 1, 0, 0);
    line(clBtnHighlight, 0, 0, w - 1, 0);
    line(clBtnShadow, w - 1, 0, w - 1, h - 1);
    line(clBtnShadow, w - 1, h - 1, 0, h - 1);
    TRect t = TitleRect(Form, W.Bounds);
    t = Rect(t.Left - o.Left, t.Top - o.Top, t.Right - o.Left, t.Bottom - o.Top);
    c->Brush()->SetColor(W.Active ? clActiveCaption : clInactiveCaption);
    c->FillRect(t);
    TRect box = CloseBoxRect(Form, W.Bounds);
    box = box.IsEmpty() ? box : Rect(box.Left - o.Left, box.Top - o.Top, box.Right - o.Left, box.Bottom - o.Top);
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-12);
    c->Font()->SetStyle(TFontStyles{fsBold});
    c->Font()->SetColor(W.Active ? clCaptionText : clInactiveCaptionText);
    c->Brush()->SetStyle(bsClear);
    TRect text = Rect(t.Left + 5, t.Top, (box.IsEmpty() ? t.Right : box.Left) - 4, t.Bottom);
    DrawText(c, W.Title, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (!box.IsEmpty()) {
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(clBtnFace);
      c->FillRect(box);
      line(clBtnHighlight, box.Left, box.Bottom - 1, box.Left, box.Top);
      line(clBtnHighlight, box.Left, box.Top, box.Right - 1, box.Top);
      line(clBtnShadow, box.Right - 1, box.Top, box.Right - 1, box.Bottom - 1);
      line(clBtnShadow, box.Right - 1, box.Bottom - 1, box.Left, box.Bottom - 1);
      // The cross, two pixels wide.
      const Integer cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2, r = 3;
      for (Integer d = 0; d < 2; ++d) {
        line(clBtnText, cx - r + d - 1, cy - r, cx + r + d, cy + r + 1);
        line(clBtnText, cx + r + d - 1, cy - r, cx - r + d - 2, cy + r + 1);
      }
    }
  }

  // Copies the part R (form coordinates) of the form's composition into
  // its window picture.
  void CopyFrame(TCustomForm* Form, TWindow& W, TRect R) {
    const TBitmap& f = *W.Frame;
    R = IntersectRect(R, Rect(0, 0, f.Width(), f.Height()));
    if (R.IsEmpty() || f.PixelFormat() != pf32bit) return;
    TRect o = OuterRect(Form, W.Bounds);
    const Integer dx = W.Bounds.Left - o.Left, dy = W.Bounds.Top - o.Top;
    R = IntersectRect(R, Rect(-dx, -dy, W.Outer->Width() - dx, W.Outer->Height() - dy));
    if (R.IsEmpty()) return;
    CopyPixels(TBitmapView(W.Outer.get()), {R.Left + dx, R.Top + dy}, TBitmapView::Reading(&f), TRect64::From(R));
  }

  // Brings the window's picture in line with its form: place, size,
  // caption, whether it is active.
  void Follow(TCustomForm* Form, TWindow& W) {
    TRect b = Form->BoundsRect();
    bool active = Form->Active() || Form->Modal();
    if (W.Decorated && b == W.Bounds && W.Title == Form->Caption() && W.Active == active) return;
    AddDirty(OuterRect(Form, W.Bounds));
    W.Bounds = b;
    Decorate(Form, W);
    CopyFrame(Form, W, Rect(0, 0, W.Frame->Width(), W.Frame->Height()));
    AddDirty(OuterRect(Form, W.Bounds));
  }

  // --------------------------------------------------------- the page ---

  void FitPage() {
    int w = 1, h = 1, s = 1;
    orv_web_page_size(&w, &h, &s);
    if (w == Page->Width() && h == Page->Height() && s == Scale) return;
    Scale = s;
    Page->SetSize(w, h);
    orv_web_set_canvas(w, h, s);
    Dirty = Rect(0, 0, w, h);
  }

  // Composes the dirty part of the page (the desktop, then every shown
  // window bottom first) and uploads it.
  void Flush() {
    String shown = "[";
    for (TCustomForm* f : Order)
      if (TWindow* w = Find(f)) {
        Follow(f, *w);
        if (shown.size() > 1) shown += ",";
        String caption;
        for (char ch : w->Title) {
          if (ch == '"' || ch == '\\') caption += '\\';
          if (static_cast<unsigned char>(ch) >= 0x20) caption += ch;
        }
        shown += Format("{\"caption\":\"%s\",\"left\":%d,\"top\":%d,\"width\":%d,\"height\":%d}",
                        caption, w->Bounds.Left, w->Bounds.Top, w->Bounds.Width(), w->Bounds.Height());
      }
    shown += "]";
    if (shown != Published) {
      Published = shown;
      orv_web_publish(shown.c_str());
    }
    if (Dirty.IsEmpty()) return;
    const TRect d = Dirty;
    Dirty = Rect(0, 0, 0, 0);
    const uint32_t desk = ColorToRGB(clAppWorkSpace);
    const uint32_t deskWord = 0xFF000000u | ((desk & 0xFF) << 16) | (desk & 0xFF00) | ((desk >> 16) & 0xFF);
    for (Integer y = d.Top; y < d.Bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(Page->ScanLine(y));
      std::fill(row + d.Left, row + d.Right, deskWord);
    }
    for (TCustomForm* f : Order) {
      TWindow* w = Find(f);
      if (!w || !f->Showing()) continue;
      TRect o = OuterRect(f, w->Bounds);
      TRect part = IntersectRect(o, d);
      if (part.IsEmpty()) continue;
      CopyPixels(TBitmapView(Page), part.TopLeft(), TBitmapView::Reading(w->Outer.get()),
                 TRect64::From(OffsetRect(part, -o.Left, -o.Top)));
    }
    // The canvas takes R, G, B, A in memory; the page is B, G, R, A.
    Upload.resize(static_cast<size_t>(d.Width()) * d.Height() * 4);
    unsigned char* out = Upload.data();
    for (Integer y = d.Top; y < d.Bottom; ++y) {
      const Byte* in = Page->ScanLine(y) + static_cast<size_t>(d.Left) * 4;
      for (Integer x = 0; x < d.Width(); ++x, in += 4, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 255;
      }
    }
    orv_web_put(Upload.data(), d.Left, d.Top, d.Width(), d.Height());
  }

  void PresentWindow(TCustomForm* Form, TFormWindows::TWindow& Window, TRect Changed) override {
    TWindow& w = Of(Window);
    if (!w.Decorated || w.Bounds != Form->BoundsRect()) {
      Follow(Form, w);
    } else if (!Changed.IsEmpty()) {
      CopyFrame(Form, w, Changed);
      AddDirty(Rect(Changed.Left + w.Bounds.Left, Changed.Top + w.Bounds.Top, Changed.Right + w.Bounds.Left,
                    Changed.Bottom + w.Bounds.Top));
    }
    Flush();
  }

  // ------------------------------------------------------------ input ---

  TPoint PagePoint(double X, double Y) const {
    double left = 0, top = 0, css = 1;
    orv_web_canvas_origin(&left, &top, &css);
    if (css <= 0) css = 1;
    return {static_cast<Integer>(std::floor((X - left) / css)), static_cast<Integer>(std::floor((Y - top) / css))};
  }

  // The topmost shown form whose window holds P.
  TCustomForm* FormAt(TPoint P) {
    for (auto it = Order.rbegin(); it != Order.rend(); ++it) {
      TWindow* w = Find(*it);
      if (w && (*it)->Showing() && OuterRect(*it, w->Bounds).Contains(P.X, P.Y)) return *it;
    }
    return nullptr;
  }

  TPoint Client(TCustomForm* Form, TPoint P) {
    TWindow* w = Find(Form);
    return w ? TPoint{P.X - w->Bounds.Left, P.Y - w->Bounds.Top} : P;
  }

  bool InClient(TCustomForm* Form, TPoint P) {
    TWindow* w = Find(Form);
    return w && w->Bounds.Contains(P.X, P.Y);
  }

  void PointerOver(TCustomForm* Form) {
    if (Over == Form) return;
    TCustomForm* left = Over;
    Over = Form;
    if (left) Application->MouseLeave(left);
    if (!Form) ShowCursor(crDefault);
  }

  void ShowCursor(TCursor C) {
    if (C == Cursor) return;
    Cursor = C;
    orv_web_set_cursor(CssCursor(C));
  }

  static bool MouseButton(Integer B, TMouseButton& Out) {
    switch (B) {
      case 0: Out = mbLeft; return true;
      case 1: Out = mbMiddle; return true;
      case 2: Out = mbRight; return true;
      default: return false;
    }
  }

  // The form keys go to: the active form (a drop-down list never is).
  TCustomForm* KeyForm() {
    if (TCustomForm* a = Application->ActiveForm())
      if (Find(a) && a->Showing()) return a;
    for (auto it = Order.rbegin(); it != Order.rend(); ++it)
      if (!(*it)->NoActivate()) return *it;
    return nullptr;
  }

  void Press(const TWebEvent& E) {
    TPoint p = PagePoint(E.X, E.Y);
    TMouseButton b;
    if (!MouseButton(E.Button, b)) return;
    TCustomForm* f = ButtonsHeld > 0 && Captured ? Captured : FormAt(p);
    if (!f) {
      // The desktop: a drop-down list open now closes.
      Application->MouseDown(nullptr, b, p.X, p.Y, E.Shift);
      return;
    }
    if (ForwardToModal(f)) return;
    const double now = emscripten_get_now();
    bool dbl = !LastWasDouble && E.Button == LastButton && now - LastPressTime < 500 &&
               std::abs(p.X - LastPress.X) <= 4 && std::abs(p.Y - LastPress.Y) <= 4;
    LastWasDouble = dbl;
    LastPressTime = now;
    LastPress = p;
    LastButton = E.Button;
    TWindow* w = Find(f);
    if (!f->NoActivate()) Raise(f);
    if (!InClient(f, p)) {
      if (b != mbLeft || ButtonsHeld > 0) return;
      // The frame: the close box or the title.
      if (CloseBoxRect(f, w->Bounds).Contains(p.X, p.Y)) {
        Closing = f;
      } else if (TitleRect(f, w->Bounds).Contains(p.X, p.Y)) {
        Dragged = f;
        DragFrom = {p.X - f->Left(), p.Y - f->Top()};
      }
      if (!f->NoActivate() && !f->Active()) f->Show();
      return;
    }
    ++ButtonsHeld;
    Captured = f;
    TPoint c = Client(f, p);
    PointerOver(f);
    Application->MouseDown(f, b, c.X, c.Y, E.Shift, dbl);
  }

  void Release(const TWebEvent& E) {
    TPoint p = PagePoint(E.X, E.Y);
    TMouseButton b;
    if (!MouseButton(E.Button, b)) return;
    if (Dragged && b == mbLeft) {
      Dragged = nullptr;
      return;
    }
    if (Closing && b == mbLeft) {
      TCustomForm* f = Closing;
      Closing = nullptr;
      TWindow* w = Find(f);
      if (w && CloseBoxRect(f, w->Bounds).Contains(p.X, p.Y) && !f->InputBlocked()) f->Close();
      return;
    }
    if (ButtonsHeld == 0 || !Captured) return;
    TCustomForm* f = Captured;
    if (--ButtonsHeld == 0) Captured = nullptr;
    TPoint c = Client(f, p);
    Application->MouseUp(f, b, c.X, c.Y, E.Shift);
    if (ButtonsHeld == 0 && Find(f)) {
      TCustomForm* now = FormAt(p);
      if (now != f || !InClient(f, p)) PointerOver(now && InClient(now, p) ? now : nullptr);
    }
  }

  void Move(const TWebEvent& E) {
    TPoint p = PagePoint(E.X, E.Y);
    if (Dragged) {
      TCustomForm* f = Dragged;
      // The title stays reachable: it cannot leave the page.
      Integer x = std::clamp<Integer>(p.X, 0, std::max<Integer>(0, Page->Width() - 1)) - DragFrom.X;
      Integer y = std::clamp<Integer>(p.Y, 0, std::max<Integer>(0, Page->Height() - 1)) - DragFrom.Y;
      f->SetBounds(x, y, f->Width(), f->Height());
      return;
    }
    if (Closing) return;
    TCustomForm* f = ButtonsHeld > 0 && Captured ? Captured : FormAt(p);
    if (f && !(ButtonsHeld > 0) && !InClient(f, p)) {
      PointerOver(nullptr);  // over the frame
      return;
    }
    PointerOver(f);
    if (!f) return;
    TPoint c = Client(f, p);
    Application->MouseMove(f, c.X, c.Y, E.Shift);
  }

  void Wheel(const TWebEvent& E) {
    TPoint p = PagePoint(E.X, E.Y);
    TCustomForm* f = FormAt(p);
    if (!f || !InClient(f, p) || f->InputBlocked()) return;
    TPoint c = Client(f, p);
    Application->MouseWheel(f, E.Delta, c.X, c.Y, E.Shift);
  }

  void Key(const TWebEvent& E) {
    TCustomForm* f = KeyForm();
    if (!f || !E.Key) return;
    KeyInput(f, E.Key, E.Shift, E.Kind == TWebEvent::KeyDown, [this] { return KeyForm(); });
  }

  void Typed(const TWebEvent& E) {
    TCustomForm* f = KeyForm();
    if (!f) return;
    TextInput(f, E.Text, E.Shift, [this] { return KeyForm(); });
  }

  void Handle(const TWebEvent& E) {
    switch (E.Kind) {
      case TWebEvent::Down: Press(E); break;
      case TWebEvent::Up: Release(E); break;
      case TWebEvent::Move: Move(E); break;
      case TWebEvent::Wheel: Wheel(E); break;
      case TWebEvent::KeyDown:
      case TWebEvent::KeyUp: Key(E); break;
      case TWebEvent::Typed: Typed(E); break;
      case TWebEvent::Resize: FitPage(); break;
      case TWebEvent::Blur: ReleaseModifiers(); break;
    }
  }
};

namespace {

TWebScreen::TImpl*& Current() {
  static TWebScreen::TImpl* impl = nullptr;
  return impl;
}

void Push(TWebEvent E) {
  TWebScreen::TImpl* s = Current();
  if (!s) return;
  // Pointer moves between two looks at the queue: only the last counts.
  if (E.Kind == TWebEvent::Move && !s->Queue.empty() && s->Queue.back().Kind == TWebEvent::Move)
    s->Queue.back() = std::move(E);
  else
    s->Queue.push_back(std::move(E));
  orv_web_wake();
}

EM_BOOL OnMouse(int Type, const EmscriptenMouseEvent* M, void*) {
  TWebEvent e{Type == EMSCRIPTEN_EVENT_MOUSEDOWN ? TWebEvent::Down
              : Type == EMSCRIPTEN_EVENT_MOUSEUP ? TWebEvent::Up
                                                 : TWebEvent::Move};
  e.X = M->clientX;
  e.Y = M->clientY;
  e.Button = M->button;
  e.Shift = ShiftOf(M->shiftKey, M->ctrlKey, M->altKey);
  Push(std::move(e));
  // A press keeps the page's focus where the program put it (the text field
  // that typed text arrives in), instead of moving it to the body.
  return Type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* W, void*) {
  if (W->deltaY == 0) return EM_TRUE;
  TWebEvent e{TWebEvent::Wheel};
  e.X = W->mouse.clientX;
  e.Y = W->mouse.clientY;
  e.Delta = W->deltaY < 0 ? WHEEL_DELTA : -WHEEL_DELTA;
  e.Shift = ShiftOf(W->mouse.shiftKey, W->mouse.ctrlKey, W->mouse.altKey);
  Push(std::move(e));
  return EM_TRUE;
}

EM_BOOL OnKey(int Type, const EmscriptenKeyboardEvent* K, void*) {
  TWebEvent e{Type == EMSCRIPTEN_EVENT_KEYDOWN ? TWebEvent::KeyDown : TWebEvent::KeyUp};
  e.Key = VirtualKey(*K);
  e.Shift = ShiftOf(K->shiftKey, K->ctrlKey, K->altKey);
  if (e.Key) Push(std::move(e));
  // Keys that type text keep their default action, which brings the text
  // (beforeinput); the others are the program's alone (Tab moves no focus
  // in the page, Backspace goes nowhere). The clipboard keys too: the
  // program reads and writes the clipboard itself.
  return TypesText(*K) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  Push(TWebEvent{TWebEvent::Resize});
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  Push(TWebEvent{TWebEvent::Blur});
  return EM_FALSE;
}

}  // namespace

// Typed text and IME compositions, from the page's text field.
extern "C" EMSCRIPTEN_KEEPALIVE void orv_web_text(const char* Text) {
  TWebEvent e{TWebEvent::Typed};
  e.Text = Text ? Text : "";
  Push(std::move(e));
}

// ---------------------------------------------------------- the screen ---

TWebScreen::TWebScreen(std::unique_ptr<TImpl> Impl) : TWindowScreen(std::move(Impl)) {}
TWebScreen::~TWebScreen() {
  Current() = nullptr;
}

TWebScreen::TImpl& TWebScreen::Impl() const { return static_cast<TImpl&>(Windows()); }

TWebScreen* TWebScreen::Open() {
  static TWebScreen* screen = nullptr;
  if (screen) return screen;
  if (!orv_web_in_page()) return nullptr;
  auto impl = std::make_unique<TImpl>();
  Current() = impl.get();
  impl->FitPage();
  orv_web_install_text_input();
  const char* canvas = "#canvas";
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, OnMouse);
  // Moves and releases come from the whole window, so a drag that leaves
  // the canvas goes on to its release.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_wheel_callback(canvas, nullptr, EM_FALSE, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
  SetClipboardBackend(&impl->Clipboard);
  screen = new TWebScreen(std::move(impl));  // lives as long as the program
  return screen;
}

bool TWebScreen::PumpEvents(bool Wait) {
  Impl().Flush();
  if (Wait && Impl().Queue.empty() && !HasQueuedPaints() && !HasPostedMessages()) orv_web_wait();
  while (!Impl().Queue.empty()) {
    TWebEvent e = std::move(Impl().Queue.front());
    Impl().Queue.pop_front();
    Impl().Handle(e);
  }
  Impl().Flush();
  return true;
}

TRect TWebScreen::WorkArea() const {
  const Integer top = TitleHeight + FrameWidth;
  return Rect(FrameWidth, top, std::max(FrameWidth + 1, Impl().Page->Width() - FrameWidth),
              std::max(top + 1, Impl().Page->Height() - FrameWidth));
}

void TWebScreen::SetCursor(TCustomForm* /*Form*/, TCursor Cursor) { Impl().ShowCursor(Cursor); }

// ------------------------------------------------------- registration ---

namespace {
// Linked into a program for the browser (target orv_screen), this is the
// screen Application->Initialize() takes in a page; under node there is no
// page, and the headless screen is taken.
const bool Registered = RegisterScreen({
    .Name = "web",
    .Rank = 20,
    .Obstacle = []() -> const char* { return orv_web_in_page() ? nullptr : "ORV_SCREEN=web: no web page to show it in"; },
    .Open = []() -> TScreenDriver* { return TWebScreen::Open(); },
    .OpenFailure = "the web screen needs a canvas with the id \"canvas\" in the page",
});
}  // namespace
