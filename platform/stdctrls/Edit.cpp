// TEdit: a single-line text box.
//
// Sections: construction and properties; selection and clipboard; editing;
// keys and characters; mouse; painting.
#include <algorithm>

#include "platform/controls/Clipboard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/Draw3D.h"
#include "platform/stdctrls/StdCtrls.h"

using namespace orv_stdctrls;

namespace {

// Space between the border and the text.
constexpr Integer TextMargin = 1;

// Comparing single bytes is enough, since no byte of a multi-byte UTF-8 character equals a space
// or a tab.
bool IsBlank(const String& Text, size_t From, size_t To) {
  for (size_t i = From; i < To; ++i)
    if (Text[i] != ' ' && Text[i] != '\t') return false;
  return true;
}

}  // namespace

// ---------------------------------------------- construction and properties ---

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FTabStop = TEditDefaults::TabStop;
  FColor = TEditDefaults::Color;
  FParentColor = TEditDefaults::ParentColor;
  SetBounds(0, 0, 121, 21);
  FCanvas = new TCanvas();
  // Has to follow the creation of FCanvas, which LineHeight measures with.
  AdjustHeight();
}

void TEdit::Loaded() {
  inherited::Loaded();
  // AdjustHeight does nothing while the edit is loading, so the height is settled here.
  AdjustHeight();
}

void TEdit::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustHeight();
}

Integer TEdit::BorderWidth() const { return FBorderless ? 0 : Ctl3D() ? 2 : 1; }

Integer TEdit::LineHeight() {
  FCanvas->SetFont(Font());
  return FCanvas->TextHeight("0");
}

// With a line of 13 pixels and the 3-D border of 2, the height is 13 + 2 * (2 + 2) = 21.
void TEdit::AdjustHeight() {
  if (!FAutoSize || IsLoading() || IsDestroying()) return;
  // The border, and a margin of two pixels above and below the line (one of
  // them the text rectangle's own).
  SetBounds(Left(), Top(), Width(), LineHeight() + 2 * (BorderWidth() + 2));
}

void TEdit::Destroy() {
  FreeAndNil(FCanvas);
  inherited::Destroy();
}

// A negative value becomes 0, which means no limit. InsertChar and PasteFromClipboard apply the
// limit; SetSelText does not.
void TEdit::SetMaxLength(Integer Value) { FMaxLength = std::max(0, Value); }

// Counts characters, not bytes; the 1 taken off is the end entry of CharOffsets.
Integer TEdit::TextLength() const { return static_cast<Integer>(CharOffsets(Text()).size()) - 1; }

void TEdit::Change() { OnChange(this); }

TRect TEdit::TextRect() const {
  Integer border = BorderWidth();
  return Rect(border + TextMargin, border + TextMargin, Width() - border - TextMargin, Height() - border);
}

// --------------------------------------------- selection and clipboard ---

Integer TEdit::SelStart() const { return std::min(FAnchor, FCaret); }
// FAnchor is the fixed end of the selection and FCaret the moving one. Either may be the larger,
// and both are character indexes.
Integer TEdit::SelLength() const { return std::abs(FCaret - FAnchor); }

void TEdit::SetSelStart(Integer Value) {
  Integer n = TextLength();
  FAnchor = FCaret = std::clamp(Value, 0, n);
  ScrollCaretIntoView();
  Invalidate();
}

// Keeps the start and puts the caret at the far end. SetSelStart drops the selection, so a caller
// sets the start first and the length second. The sum is made in 64 bits because start plus a very
// large Value would overflow an Integer.
void TEdit::SetSelLength(Integer Value) {
  Integer start = SelStart();
  FAnchor = start;
  FCaret = std::clamp(static_cast<Integer>(std::min<Int64>(Int64(start) + Value, INT32_MAX)), 0, TextLength());
  ScrollCaretIntoView();
  Invalidate();
}

String TEdit::SelText() const {
  std::vector<size_t> at = CharOffsets(Text());
  // Both indexes are in range because the anchor and the caret are kept within 0 to TextLength,
  // and the offsets have one entry more than there are characters.
  size_t from = at[SelStart()], to = at[SelStart() + SelLength()];
  return Text().substr(from, to - from);
}

void TEdit::SetSelText(const String& Value) { ReplaceSelection(Value); }

void TEdit::SelectAll() {
  FAnchor = 0;
  FCaret = TextLength();
  ScrollCaretIntoView();
  Invalidate();
}

void TEdit::CopyToClipboard() {
  if (SelLength() > 0) Clipboard()->SetAsText(SelText());
}

void TEdit::CutToClipboard() {
  if (!Editable() || SelLength() == 0) return;
  CopyToClipboard();
  ReplaceSelection(String());
}

void TEdit::PasteFromClipboard() {
  if (!Editable()) return;
  String text = Clipboard()->AsText();
  // A single-line edit takes the first line.
  size_t stop = text.find_first_of("\r\n");
  if (stop != String::npos) text.resize(stop);
  if (FMaxLength > 0) {
    // The selected characters are about to go, so they count as free room: a limit of 10 with 8
    // characters, 3 of them selected, leaves 10 - (8 - 3) = 5. The cut below falls on a
    // character's offset, so no UTF-8 sequence is split.
    Integer room = FMaxLength - (TextLength() - SelLength());
    std::vector<size_t> at = CharOffsets(text);
    if (room <= 0) return;
    if (static_cast<Integer>(at.size()) - 1 > room) text.resize(at[room]);
  }
  if (text.empty() && SelLength() == 0) return;
  ReplaceSelection(text);
}

// --------------------------------------------------------------- editing ---

bool TEdit::ReplaceSelection(const String& Inserted) {
  const String& old = Text();
  std::vector<size_t> at = CharOffsets(old);
  Integer start = SelStart();
  size_t from = at[start], to = at[start + SelLength()];
  String text = old.substr(0, from) + Inserted + old.substr(to);
  // The caret lands after the inserted characters: replacing characters 1 to 3 of "abcd" with
  // "XYZ" gives "aXYZd" and a caret at 1 + 3 = 4.
  Integer caret = start + static_cast<Integer>(CharOffsets(Inserted).size()) - 1;
  // Taken before SetText, whose change handler may free the edit; afterwards only this local copy
  // can be tested.
  HWND self = Handle();
  FAnchor = FCaret = caret;
  // Typing "b" over a selected "b" changes no text, so only the caret moves and OnChange is not
  // raised. FEditing must stay unset here, or the next text set by code would pass for an edit.
  if (text == old) {
    ScrollCaretIntoView();
    Invalidate();
    return true;
  }
  // The caret stays where the edit put it: CM_TEXTCHANGED sees FEditing (and
  // clears it before OnChange, whose handler may free the edit).
  FEditing = true;
  SetText(text);
  // False means the edit is gone. The callers in this class touch no member after this call, and
  // new ones must check the result first.
  return IsWindow(self);
}

void TEdit::InsertChar(Char Ch) {
  // Backspace, Enter and Ctrl+letter also arrive as WM_CHAR with control codes, which must not be
  // inserted as text; HandleKey has already dealt with the editing keys.
  if (!Editable() || Ch < 0x20 || Ch == 0x7F) return;
  String s = EncodeUtf8(Ch);
  if (s.empty()) return;
  // A full edit still accepts a character that replaces a selection.
  if (FMaxLength > 0 && TextLength() - SelLength() >= FMaxLength) return;
  ReplaceSelection(s);
}

void TEdit::MoveCaret(Integer Pos, bool Extend) {
  // Callers pass FCaret - 1 or FCaret + 1 unchecked and rely on this clamp at the ends of the
  // text.
  FCaret = std::clamp(Pos, 0, TextLength());
  if (!Extend) FAnchor = FCaret;
  ScrollCaretIntoView();
  Invalidate();
}

// A word starts where a non-blank character follows a blank one (or the
// start of the text); Ctrl+Left goes to the previous start, Ctrl+Right to the
// next one (or the end).
Integer TEdit::WordLeft(Integer Pos) const {
  std::vector<size_t> at = CharOffsets(Text());
  auto blank = [&](Integer i) { return IsBlank(Text(), at[i], at[i + 1]); };
  // Blanks are skipped first, then the word before them: in "ab  cd", position 6 goes to 4, and 4
  // goes past the blanks to 0.
  Integer i = Pos;
  while (i > 0 && blank(i - 1)) --i;
  while (i > 0 && !blank(i - 1)) --i;
  return i;
}

Integer TEdit::WordRight(Integer Pos) const {
  std::vector<size_t> at = CharOffsets(Text());
  Integer n = static_cast<Integer>(at.size()) - 1;
  auto blank = [&](Integer i) { return IsBlank(Text(), at[i], at[i + 1]); };
  // The reverse order of WordLeft, the rest of the word and then the blanks: in "ab  cd", position
  // 0 goes to 4, and 4 to the end at 6.
  Integer i = Pos;
  while (i < n && !blank(i)) ++i;
  while (i < n && blank(i)) ++i;
  return i;
}

// ---------------------------------------------------- keys and characters ---

bool TEdit::HandleKey(Word Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  if (Shift.Contains(ssAlt)) return false;
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
      // A plain arrow drops the selection at its near edge instead of moving one step: with 2 to 5
      // selected, Left goes to 2 and Right to 5.
      if (!shift && SelLength() > 0 && !ctrl) MoveCaret(SelStart(), false);
      else MoveCaret(ctrl ? WordLeft(FCaret) : FCaret - 1, shift);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      if (!shift && SelLength() > 0 && !ctrl) MoveCaret(SelStart() + SelLength(), false);
      else MoveCaret(ctrl ? WordRight(FCaret) : FCaret + 1, shift);
      return true;
    case VK_HOME: MoveCaret(0, shift); return true;
    case VK_END: MoveCaret(TextLength(), shift); return true;
    case VK_BACK:
      if (!Editable()) return true;
      if (SelLength() == 0) {
        if (FCaret == 0) return true;
        // Moving the anchor alone makes a selection of what is to be deleted, so one
        // ReplaceSelection call serves both cases. With the caret at 3, the anchor goes to 2 and
        // character 2 is removed.
        FAnchor = ctrl ? WordLeft(FCaret) : FCaret - 1;
      }
      ReplaceSelection(String());
      return true;
    case VK_DELETE:
      if (shift) {
        CutToClipboard();
        return true;
      }
      if (!Editable()) return true;
      if (SelLength() == 0) {
        if (FCaret >= TextLength()) return true;
        FAnchor = ctrl ? WordRight(FCaret) : FCaret + 1;
      }
      ReplaceSelection(String());
      return true;
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      else if (shift) PasteFromClipboard();
      return true;
    default: break;
  }
  // The letter shortcuts need Ctrl without Shift; Alt was turned away at the top. Letter key codes
  // equal the capital letters, whatever the Caps Lock state.
  if (!ctrl || shift) return false;
  switch (Key) {
    case 'A': SelectAll(); return true;
    case 'C': CopyToClipboard(); return true;
    case 'X': CutToClipboard(); return true;
    case 'V': PasteFromClipboard(); return true;
    default: return false;
  }
}

void TEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    // Caret movement, deletion and shortcuts act on the key press, while typed text waits for
    // WM_CHAR, which carries the translated character.
    case WM_KEYDOWN:
      Message.Result = 0;
      HandleKey(static_cast<Word>(Message.WParam), KeyDataToShiftState(Message.LParam));
      return;
    case WM_CHAR:
      Message.Result = 0;
      InsertChar(static_cast<Char>(Message.WParam));
      return;
    default: inherited::DefaultHandler(Message);
  }
}

void TEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Asks a dialog to leave the arrow keys and characters to the edit rather than use them for
      // navigation. Tab is not asked for.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      return;
    case CM_TEXTCHANGED: {
      // The flag is read and cleared at once, so a text set from inside the change handler counts
      // as set by code.
      bool user = FEditing;
      FEditing = false;
      FBoundariesValid = false;
      Integer n = TextLength();
      // Text set by code: the caret goes to the start. Set by the edit's own
      // change handler (one that rewrites what was typed), the caret keeps
      // its distance from the end, so typing goes on where it was.
      if (!user) FAnchor = FCaret = FInChange ? std::max(0, n - std::max(0, FLength - FCaret)) : 0;
      // Updated only after the caret was placed, which needs the previous length. If "12345" with
      // the caret at 2 is rewritten by the handler as "12,345", the caret goes to 6 - (5 - 2) = 3.
      FLength = n;
      FAnchor = std::min(FAnchor, n);
      FCaret = std::min(FCaret, n);
      ScrollCaretIntoView();
      Invalidate();
      // A change made from within the handler still reports itself, but leaves FInChange for the
      // outer call to clear.
      if (FInChange) {
        Change();
        return;
      }
      // The handler may free the edit: the flag is cleared only while it lives.
      HWND self = Handle();
      FInChange = true;
      try {
        Change();
      } catch (...) {
        if (IsWindow(self)) FInChange = false;
        throw;
      }
      if (IsWindow(self)) FInChange = false;
      return;
    }
    case CM_FONTCHANGED:
      // The cached widths belong to the old font, so they are dropped before the inherited call or
      // AdjustHeight can lead to a new measurement.
      FBoundariesValid = false;
      inherited::WndProc(Message);
      AdjustHeight();
      return;
    case CM_ENTER:
      // Entered by the keyboard (not by a press in it): select everything.
      if (FAutoSelect && !FMousePress) SelectAll();
      inherited::WndProc(Message);
      return;
    case WM_SETFOCUS: {
      HWND self = Handle();
      inherited::WndProc(Message);
      // The caret and the highlight are painted only with the focus, so both focus messages need a
      // repaint.
      if (IsWindow(self)) Invalidate();
      return;
    }
    case WM_KILLFOCUS:
      FMouseSelecting = false;
      inherited::WndProc(Message);
      Invalidate();
      return;
    case CM_CTL3DCHANGED:
      inherited::WndProc(Message);
      // The border is 2 pixels wide in 3-D and 1 when flat, so an automatic height changes with
      // it.
      AdjustHeight();
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
    case CM_BIDIMODECHANGED:
      inherited::WndProc(Message);
      Invalidate();
      return;
    default: inherited::WndProc(Message);
  }
}

// ----------------------------------------------------------------- mouse ---

void TEdit::ValidateMeasures() {
  if (FBoundariesValid) return;
  FOffsets = CharOffsets(Text());
  // -1 marks a boundary not measured yet; XOf fills each in when asked. Both arrays have one entry
  // per character plus the end, so index 0 exists even for an empty text.
  FBoundaries.assign(FOffsets.size(), -1);
  FBoundaries[0] = 0;
  FBoundariesValid = true;
}

Integer TEdit::XOf(Integer Index) {
  ValidateMeasures();
  Index = std::clamp<Integer>(Index, 0, static_cast<Integer>(FBoundaries.size()) - 1);
  // A reference, so the width measured below is stored in the cache. It is the width of the whole
  // text before Index, not a sum of single characters.
  Integer& x = FBoundaries[Index];
  if (x < 0) {
    FCanvas->SetFont(Font());
    x = FCanvas->TextWidth(Text().substr(0, FOffsets[Index]));
  }
  return x;
}

// Where the text's first character is drawn, scrolling included.
Integer TEdit::TextOriginX() {
  TRect r = TextRect();
  Integer width = XOf(TextLength());
  // Only a text that fits is set against the right edge; a longer one starts at the left and
  // scrolls as usual.
  if (UseRightToLeftAlignment() && width < r.Width()) return r.Right - width;
  return r.Left - FScroll;
}

void TEdit::ScrollCaretIntoView() {
  if (IsDestroying()) return;
  TRect r = TextRect();
  Integer caretX = XOf(FCaret);
  // One pixel is kept for the caret itself. In a text area 115 wide, room is 114, so a caret at
  // 150 scrolls by 36 and shows in the last column.
  Integer room = std::max(1, r.Width() - 1);
  if (caretX - FScroll > room) FScroll = caretX - room;
  if (caretX < FScroll) FScroll = caretX;
  // Never scroll further than the text needs.
  FScroll = std::clamp(FScroll, 0, std::max(0, XOf(TextLength()) - room));
}

Integer TEdit::CharAtX(Integer X) {
  // The boundary nearest X: the first at or right of it, or the one before.
  Integer x = X - TextOriginX();
  // A binary search, which relies on XOf not falling as the index grows, and measures only the
  // boundaries it visits. An X past the text ends at TextLength.
  Integer lo = 0, hi = TextLength();
  while (lo < hi) {
    Integer mid = lo + (hi - lo) / 2;
    if (XOf(mid) < x) lo = mid + 1;
    else hi = mid;
  }
  // With boundaries at 0, 8 and 16, x = 11 stops at 16 and steps back to 8, being 3 away against
  // 5. A tie goes to the left.
  if (lo > 0 && x - XOf(lo - 1) <= XOf(lo) - x) --lo;
  return lo;
}

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    HWND self = Handle();
    // Tells CM_ENTER, raised while the focus is moving, not to select everything, as the press is
    // about to place the caret.
    FMousePress = true;
    if (CanFocus() && !Focused()) SetFocus();
    if (!IsWindow(self)) return;  // freed by the OnExit or OnEnter handlers of the focus change
    FMousePress = false;
    Integer at = CharAtX(X);
    if (Shift.Contains(ssDouble)) {
      // The word (or the run of blanks) under the pointer.
      std::vector<size_t> off = CharOffsets(Text());
      Integer n = static_cast<Integer>(off.size()) - 1;
      // A press beyond the last character gives n, where no character starts, so the last one is
      // taken.
      Integer hit = std::min(at, std::max(0, n - 1));
      if (at > 0 && at == n) hit = n - 1;
      if (n > 0) {
        bool blank = IsBlank(Text(), off[hit], off[hit + 1]);
        Integer from = hit, to = hit + 1;
        while (from > 0 && IsBlank(Text(), off[from - 1], off[from]) == blank) --from;
        while (to < n && IsBlank(Text(), off[to], off[to + 1]) == blank) ++to;
        FAnchor = from;
        // Extending keeps the anchor just set, so the whole run is selected: in "foo bar", a hit
        // on character 5 selects 4 to 7.
        MoveCaret(to, true);
      }
      FMouseSelecting = false;
    } else {
      MoveCaret(at, Shift.Contains(ssShift));
      FMouseSelecting = true;
    }
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // The button is tested as well, so a selection does not go on growing if its release never
  // reached the edit.
  if (FMouseSelecting && Shift.Contains(ssLeft)) MoveCaret(CharAtX(X), true);
  inherited::MouseMove(Shift, X, Y);
}

void TEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) FMouseSelecting = false;
  inherited::MouseUp(Button, Shift, X, Y);
}

// -------------------------------------------------------------- painting ---

void TEdit::PaintWindow() {
  TBitmap* surface = Surface();
  if (!surface) return;
  FCanvas->SetTarget(surface);
  TCanvas* c = FCanvas;
  TRect all = Rect(0, 0, Width(), Height());
  TRect inner = all;
  // SunkenBorder always takes off two pixels, but BorderWidth counts one for the flat style.
  // Growing the result by one lets the background cover the inner ring: 121 by 21 gives (1, 1,
  // 120, 20).
  if (!FBorderless) inner = Ctl3D() ? SunkenBorder(c, all, true) : Inset(SunkenBorder(c, all, false), -1);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  c->FillRect(inner);

  TRect r = TextRect();
  Integer x0 = TextOriginX();
  TRect clip = IntersectRect(r, inner);
  // A box too short for its font shows the middle of the line.
  Integer line = LineHeight();
  TRect band = r;
  if (line > r.Height()) {
    // A line of 20 in a height of 14 starts 3 pixels above the rectangle and ends 3 below; the
    // clip takes off both.
    band.Top = r.Top + (r.Height() - line) / 2;
    band.Bottom = band.Top + line;
  }
  c->SetFont(Font());
  c->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
  c->Brush()->SetStyle(bsClear);
  Cardinal flags = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  auto drawPart = [&](Integer fromChar, Integer toChar) {
    ValidateMeasures();
    String part = Text().substr(FOffsets[fromChar], FOffsets[toChar] - FOffsets[fromChar]);
    // Each part is placed by the width of all the text before it, so the parts stay where they
    // would be in one piece.
    TRect place = Rect(x0 + XOf(fromChar), band.Top, x0 + XOf(toChar) + 1, band.Bottom);
    TRect shown = IntersectRect(place, clip);
    if (shown.IsEmpty()) return;
    c->SelectClipRgn(nullptr);
    TRegion region(shown);
    c->SelectClipRgn(&region);
    DrawText(c, part, place, flags);
    // Lifted again so that the highlight and caret fills are not cut to this part.
    c->SelectClipRgn(nullptr);
  };
  bool focused = Focused();
  Integer n = TextLength();
  if (focused && SelLength() > 0 && Enabled()) {
    Integer s = SelStart(), e = s + SelLength();
    drawPart(0, s);
    drawPart(e, n);
    // The highlight is filled after the unselected parts and before the selected text, which it
    // would otherwise cover.
    TRect sel = IntersectRect(Rect(x0 + XOf(s), r.Top, x0 + XOf(e), r.Bottom), clip);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clHighlight);
    c->FillRect(sel);
    c->Brush()->SetStyle(bsClear);
    // The calls above have already measured both ends of the selection, so XOf does not set the
    // canvas font again after this colour is chosen.
    c->Font()->SetColor(clHighlightText);
    drawPart(s, e);
  } else {
    drawPart(0, n);
  }
  if (focused) {
    Integer x = x0 + XOf(std::min(FCaret, n));
    // The clip is widened by one pixel because right-aligned text ends exactly at the right edge,
    // and a caret after its last character would otherwise vanish.
    TRect caret = IntersectRect(Rect(x, r.Top, x + 1, r.Bottom - 1), Rect(clip.Left, clip.Top, clip.Right + 1, clip.Bottom));
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWindowText);
    c->FillRect(caret);
  }
}
