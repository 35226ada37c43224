// The dialogs' own controls: swatches, hue/saturation field, luminance bar,
// preview, list box, font sample.
#include "platform/dialogs/DialogControls.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/Draw3D.h"

using orv_stdctrls::Frame3D;
using orv_stdctrls::Inset;
using orv_stdctrls::SunkenBorder;

namespace {

// The value 0..Max that a position 0..Extent-1 stands for (Max at the end).
Integer Scale(Integer Pos, Integer Extent, Integer Max) {
  // One position or none would make the divisor below 0 or negative.
  if (Extent <= 1) return 0;
  Pos = std::clamp<Integer>(Pos, 0, Extent - 1);
  // Half the divisor is added to round to the nearest value, and the product is 64-bit so that it
  // cannot overflow. Position 80 of 161 with Max 240 gives (19200 + 80) / 160 = 120.
  return static_cast<Integer>((static_cast<Int64>(Pos) * Max + (Extent - 1) / 2) / (Extent - 1));
}

// The position 0..Extent-1 of a value 0..Max.
Integer Unscale(Integer Value, Integer Extent, Integer Max) {
  if (Extent <= 1 || Max <= 0) return 0;
  Value = std::clamp<Integer>(Value, 0, Max);
  // The reverse of Scale, rounded the same way: value 120 of 240 over 161 positions gives (19200 +
  // 120) / 240 = 80.
  return static_cast<Integer>((static_cast<Int64>(Value) * (Extent - 1) + Max / 2) / Max);
}

void FillSolid(TCanvas* c, const TRect& r, TColor color) {
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(color);
  c->FillRect(r);
}

}  // namespace

// ------------------------------------------ focus-painted and tracking ---

void TFocusPaintedControl::WndProc(TMessage& Message) {
  if (Message.Msg != WM_SETFOCUS && Message.Msg != WM_KILLFOCUS) {
    inherited::WndProc(Message);
    return;
  }
  // Entering runs OnEnter and OnExit handlers, which may free the control.
  HWND self = Handle();
  inherited::WndProc(Message);
  // The object may be gone by now, so the test uses the local window handle and no member is
  // touched before it succeeds.
  if (IsWindow(self)) Invalidate();
}

// False means only that the window is gone, and the caller must then return without touching a
// member. A control that cannot take the focus, or already has it, still answers true.
bool TFocusPaintedControl::TakeFocus() {
  HWND self = Handle();
  if (CanFocus() && !Focused()) SetFocus();
  return IsWindow(self);
}

TTrackingControl::TTrackingControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(csCaptureMouse);
}

// Track comes before the inherited handling and may run an OnChange handler that frees the
// control, hence the handle kept in a local. FTracking is set first, because after Track the
// object may no longer exist.
void TTrackingControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    FTracking = true;
    HWND self = Handle();
    Track(X, Y);
    if (!IsWindow(self)) return;
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TTrackingControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Moves without a left press on this control before them are passed on without tracking.
  if (FTracking) {
    HWND self = Handle();
    Track(X, Y);
    if (!IsWindow(self)) return;
  }
  inherited::MouseMove(Shift, X, Y);
}

void TTrackingControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Only the left button ends the drag; releasing another one while dragging leaves it running.
  // The flag is cleared before the inherited call, which may run handlers.
  if (Button == mbLeft) FTracking = false;
  inherited::MouseUp(Button, Shift, X, Y);
}

// ------------------------------------------------------- TColorSwatches ---

TColorSwatches::TColorSwatches(TComponent* AOwner, Integer Columns, Integer Rows)
    : TFocusPaintedControl(AOwner), FColumns(std::max<Integer>(1, Columns)), FRows(std::max<Integer>(1, Rows)) {
  FTabStop = true;
  // Count() relies on the columns and rows that the initialisers have already raised to at least
  // 1.
  FColors.assign(static_cast<size_t>(Count()), clWhite);
  SetBounds(0, 0, FColumns * 26, FRows * 22);
}

void TColorSwatches::SetColors(const std::vector<TColor>& Value) {
  // FColors keeps exactly Count() entries however long Value is; Paint and SelectedColor index it
  // without a check.
  for (Integer i = 0; i < Count(); ++i)
    FColors[static_cast<size_t>(i)] = i < static_cast<Integer>(Value.size()) ? Value[static_cast<size_t>(i)] : clWhite;
  Invalidate();
}

void TColorSwatches::SetCellColor(Integer Index, TColor Value) {
  if (Index < 0 || Index >= Count()) return;
  FColors[static_cast<size_t>(Index)] = Value;
  Invalidate();
}

void TColorSwatches::SetSelected(Integer Index) {
  // FSelected is thereby either a valid cell or -1, which the painting and the keys rely on.
  FSelected = Index >= 0 && Index < Count() ? Index : -1;
  Invalidate();
}

// Cells share the size evenly in whole pixels, and any remainder stays unused at the right and
// bottom. The margin of 2 leaves room for the selection frame. With 8 columns and cells of 26 x
// 22, index 9 is column 1, row 1: (28, 24, 50, 42).
TRect TColorSwatches::CellRect(Integer Index) const {
  const Integer cw = Width() / FColumns, ch = Height() / FRows;
  const Integer col = Index % FColumns, row = Index / FColumns;
  return Rect(col * cw + 2, row * ch + 2, col * cw + cw - 2, row * ch + ch - 2);
}

// Growing each cell by its 2-pixel margin closes the gaps, so a click between two swatches still
// hits one. Only points outside the grid, such as in the leftover strip, give -1.
Integer TColorSwatches::CellAt(Integer X, Integer Y) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Inset(CellRect(i), -2).Contains(X, Y)) return i;
  return -1;
}

// The common path of mouse and keys. An index of -1 from CellAt changes nothing and keeps the
// selection. OnSelect comes last because its handler may free the control.
void TColorSwatches::Pick(Integer Index) {
  if (Index < 0 || Index >= Count()) return;
  SetSelected(Index);
  OnSelect(this);
}

void TColorSwatches::Paint() {
  TCanvas* c = Canvas();
  FillSolid(c, ClientRect(), clBtnFace);
  for (Integer i = 0; i < Count(); ++i) {
    TRect r = CellRect(i);
    if (i == FSelected) {
      // Two frames, 2 and 1 pixels outside the cell, make one thick border within the margin.
      c->Brush()->SetColor(clBlack);
      c->FrameRect(Inset(r, -2));
      c->FrameRect(Inset(r, -1));
    }
    Frame3D(c, r, clBtnShadow, clBtnHighlight);
    FillSolid(c, Inset(r, 1), FColors[static_cast<size_t>(i)]);
  }
  // With nothing selected the focus mark goes round cell 0, which is also where KeyDown starts
  // from.
  if (Focused()) c->DrawFocusRect(Inset(CellRect(FSelected >= 0 ? FSelected : 0), -3));
}

void TColorSwatches::WndProc(TMessage& Message) {
  // This answer keeps the arrow keys from being used for dialog navigation, so that they reach
  // KeyDown.
  if (Message.Msg == WM_GETDLGCODE) Message.Result = DLGC_WANTARROWS;
  else inherited::WndProc(Message);
}

// Arrows stop at the edges and do not wrap: with 8 columns, Right on cell 7 stays there and fires
// nothing. With none selected, Left picks cell 0 and Right cell 1.
void TColorSwatches::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  const Integer at = FSelected >= 0 ? FSelected : 0;
  const Integer col = at % FColumns, row = at / FColumns;
  Integer next = -1;
  switch (Key) {
    case VK_LEFT: next = col > 0 ? at - 1 : at; break;
    case VK_RIGHT: next = col + 1 < FColumns ? at + 1 : at; break;
    case VK_UP: next = row > 0 ? at - FColumns : at; break;
    case VK_DOWN: next = row + 1 < FRows ? at + FColumns : at; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = Count() - 1; break;
    default: return;
  }
  // Cleared even when the selection stays put, so the key counts as handled, and before Pick,
  // whose handler may free the control.
  Key = 0;
  if (next != FSelected) Pick(next);
}

void TColorSwatches::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    HWND self = Handle();
    if (!TakeFocus()) return;
    Pick(CellAt(X, Y));
    if (!IsWindow(self)) return;
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

// -------------------------------------------------------- THueSatField ---

THueSatField::THueSatField(TComponent* AOwner) : TTrackingControl(AOwner) { SetBounds(0, 0, 165, 165); }

void THueSatField::SetHueSat(Integer Hue, Integer Saturation) {
  FHue = std::clamp<Integer>(Hue, 0, HueSteps - 1);
  FSat = std::clamp<Integer>(Saturation, 0, HslMax);
  Invalidate();
}

void THueSatField::Paint() {
  TCanvas* c = Canvas();
  TRect inner = SunkenBorder(c, ClientRect(), true);
  const Integer w = inner.Width(), h = inner.Height();
  if (w <= 0 || h <= 0) return;
  for (Integer y = 0; y < h; ++y) {
    // Saturation is turned over because y grows downwards: the top row gives 240, the bottom row
    // 0.
    const Integer sat = HslMax - Scale(y, h, HslMax);
    for (Integer x = 0; x < w; ++x)
      c->SetPixels(inner.Left + x, inner.Top + y, HSLToRGB({Scale(x, w, HueSteps - 1), sat, HslMax / 2}));
  }
  // The cross: a gap in the middle keeps the colour under it visible.
  const Integer cx = inner.Left + Unscale(FHue, w, HueSteps - 1), cy = inner.Top + Unscale(HslMax - FSat, h, HslMax);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBlack);
  // The right and bottom edges are exclusive, so the arms leave the 5 pixels from cx - 2 to cx + 2
  // free.
  c->FillRect(Rect(cx - 8, cy - 1, cx - 2, cy + 2));
  c->FillRect(Rect(cx + 3, cy - 1, cx + 9, cy + 2));
  c->FillRect(Rect(cx - 1, cy - 8, cx + 2, cy - 2));
  c->FillRect(Rect(cx - 1, cy + 3, cx + 2, cy + 9));
}

// The 2 and 4 take off a border of 2 pixels on each side and must agree with the inner rectangle
// that Paint draws in, or the cross would miss the pointer. At a width of 165, X = 82 is position
// 80 of 161, hue 120. Scale clamps positions outside the field.
void THueSatField::Track(Integer X, Integer Y) {
  const Integer w = Width() - 4, h = Height() - 4;
  SetHueSat(Scale(X - 2, w, HueSteps - 1), HslMax - Scale(Y - 2, h, HslMax));
  OnChange(this);
}

// ------------------------------------------------------- TLuminanceBar ---

TLuminanceBar::TLuminanceBar(TComponent* AOwner) : TTrackingControl(AOwner) { SetBounds(0, 0, BarWidth + 10, 165); }

// Painting takes only the hue and saturation from FHsl; the marked luminance lives in FLum. Track
// changes FLum alone, so read Luminance() for the current value.
void TLuminanceBar::SetHsl(const THsl& Value) {
  FHsl = Value;
  FLum = std::clamp<Integer>(Value.Luminance, 0, HslMax);
  Invalidate();
}

void TLuminanceBar::Paint() {
  TCanvas* c = Canvas();
  FillSolid(c, ClientRect(), clBtnFace);
  TRect inner = SunkenBorder(c, Rect(0, 0, BarWidth, Height()), true);
  const Integer h = inner.Height();
  for (Integer y = 0; y < h; ++y)
    FillSolid(c, Rect(inner.Left, inner.Top + y, inner.Right, inner.Top + y + 1),
              HSLToRGB({FHsl.Hue, FHsl.Saturation, HslMax - Scale(y, h, HslMax)}));
  // A small triangle pointing at the current luminance.
  const Integer my = inner.Top + Unscale(HslMax - FLum, h, HslMax);
  for (Integer i = 0; i < 6; ++i) FillSolid(c, Rect(BarWidth + 1 + i, my - 5 + i, BarWidth + 2 + i, my + 6 - i), clBlack);
}

void TLuminanceBar::Track(Integer, Integer Y) {
  FLum = HslMax - Scale(Y - 2, Height() - 4, HslMax);
  Invalidate();
  OnChange(this);
}

// ------------------------------------------------------- TColorPreview ---

TColorPreview::TColorPreview(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 60, 40); }

void TColorPreview::SetColors(TColor Old, TColor New) {
  FOld = Old;
  FNew = New;
  Invalidate();
}

void TColorPreview::Paint() {
  TCanvas* c = Canvas();
  TRect inner = SunkenBorder(c, ClientRect(), true);
  // With an odd inner width the extra pixel goes to the new colour.
  const Integer mid = inner.Left + inner.Width() / 2;
  FillSolid(c, Rect(inner.Left, inner.Top, mid, inner.Bottom), FOld);
  FillSolid(c, Rect(mid, inner.Top, inner.Right, inner.Bottom), FNew);
}

// ------------------------------------------------------ TDialogListBox ---

TDialogListBox::TDialogListBox(TComponent* AOwner) : TFocusPaintedControl(AOwner) {
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  SetBounds(0, 0, 120, 100);
}

// Measures on a temporary bitmap's canvas, which needs no painting in progress, and frees the
// bitmap even if measuring throws. Nothing is cached, so a changed font counts at once, but
// VisibleCount pays for a measurement on each call too.
Integer TDialogListBox::ItemHeight() const {
  TBitmap* probe = new TBitmap();
  Integer h = 13;
  try {
    probe->Canvas()->SetFont(const_cast<TDialogListBox*>(this)->Font());
    h = std::max<Integer>(h, probe->Canvas()->TextHeight("Ag") + 1);
  } catch (...) {
    probe->Free();
    throw;
  }
  probe->Free();
  return h;
}

// The 4 is the border above and below: a height of 100 with rows of 13 pixels gives 96 / 13 = 7
// rows.
Integer TDialogListBox::VisibleCount() const { return std::max<Integer>(1, (Height() - 4) / ItemHeight()); }

void TDialogListBox::SetItems(std::vector<String> Value) {
  FItems = std::move(Value);
  FItemIndex = -1;
  FTopIndex = 0;
  Invalidate();
}

void TDialogListBox::ScrollTo(Integer Top) {
  const Integer count = static_cast<Integer>(FItems.size());
  // The last page stays full: 20 items with 7 visible allow a top of at most 13, and a list that
  // fits stays at 0.
  FTopIndex = std::clamp<Integer>(Top, 0, std::max<Integer>(0, count - VisibleCount()));
  Invalidate();
}

void TDialogListBox::SetItemIndex(Integer Value) {
  const Integer count = static_cast<Integer>(FItems.size());
  FItemIndex = Value < 0 || count == 0 ? -1 : std::min(Value, count - 1);
  // Scrolls just far enough to show the item: with 7 rows visible from 0, selecting 9 makes 3 the
  // top, leaving 9 in the last row.
  if (FItemIndex >= 0) {
    if (FItemIndex < FTopIndex) ScrollTo(FItemIndex);
    else if (FItemIndex >= FTopIndex + VisibleCount()) ScrollTo(FItemIndex - VisibleCount() + 1);
  }
  Invalidate();
}

bool TDialogListBox::SelectText(const String& Text) {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i], Text)) {
      SetItemIndex(static_cast<Integer>(i));
      return true;
    }
  return false;
}

// Keys and clicks come through here, so that OnChange fires only on a real change. A negative
// index becomes 0: Up on the first item does nothing, while Up with none selected picks the first.
void TDialogListBox::UserSelect(Integer Index) {
  if (FItems.empty()) return;
  const Integer old = FItemIndex;
  SetItemIndex(std::max<Integer>(0, Index));
  if (FItemIndex != old) OnChange(this);
}

void TDialogListBox::Paint() {
  TCanvas* c = Canvas();
  TRect inner = SunkenBorder(c, ClientRect(), true);
  FillSolid(c, inner, Color());
  const Integer ih = ItemHeight();
  c->SetFont(Font());
  for (Integer i = FTopIndex, y = inner.Top; i < static_cast<Integer>(FItems.size()) && y < inner.Bottom;
       ++i, y += ih) {
    // The last row is cut off at the border when it does not fit whole.
    TRect row = Rect(inner.Left, y, inner.Right, std::min(y + ih, inner.Bottom));
    const bool selected = i == FItemIndex;
    if (selected) FillSolid(c, row, clHighlight);
    c->Font()->SetColor(selected ? clHighlightText : clWindowText);
    // Set again for each row, since FillSolid leaves the brush solid and the text would then be
    // drawn on a filled background.
    c->Brush()->SetStyle(bsClear);
    TRect text = Rect(row.Left + 2, row.Top, row.Right - 2, row.Bottom);
    DrawText(c, FItems[static_cast<size_t>(i)], text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (selected && Focused()) c->DrawFocusRect(row);
  }
}

void TDialogListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // The character flag is needed beside the arrows, so that typed letters arrive in KeyPress.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case CM_FONTCHANGED:
      inherited::WndProc(Message);
      // New row heights change how many rows fit, so the top is clamped again, after the inherited
      // call has dealt with the font.
      ScrollTo(FTopIndex);
      return;
    default: inherited::WndProc(Message);
  }
}

void TDialogListBox::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // A page is one row less than is visible, to keep one row in sight: 7 rows make a step of 6.
  // Steps past the end are clamped by SetItemIndex.
  const Integer page = std::max<Integer>(1, VisibleCount() - 1);
  const Integer last = static_cast<Integer>(FItems.size()) - 1;
  switch (Key) {
    case VK_UP: UserSelect(FItemIndex - 1); break;
    case VK_DOWN: UserSelect(FItemIndex + 1); break;
    case VK_PRIOR: UserSelect(FItemIndex - page); break;
    case VK_NEXT: UserSelect(FItemIndex < 0 ? page : FItemIndex + page); break;
    case VK_HOME: UserSelect(0); break;
    case VK_END: UserSelect(last); break;
    default: return;
  }
  Key = 0;
}

void TDialogListBox::KeyPress(Char& Key) {
  inherited::KeyPress(Key);
  if (Key < 0x20 || FItems.empty()) return;
  // The next item after the selected one that begins with the character.
  const String typed = UpperCase(String(1, static_cast<char>(Key < 0x80 ? Key : '?')));
  const Integer n = static_cast<Integer>(FItems.size());
  for (Integer k = 1; k <= n; ++k) {
    // The search starts after the selection, wraps, and tries the selected item last. With 5 items
    // and 3 selected the order is 4, 0, 1, 2, 3; with none selected it starts at 0.
    const Integer i = (std::max<Integer>(FItemIndex, -1) + k + n) % n;
    const String& item = FItems[static_cast<size_t>(i)];
    if (!item.empty() && UpperCase(item.substr(0, 1)) == typed) {
      UserSelect(i);
      break;
    }
  }
  Key = 0;
}

void TDialogListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    HWND self = Handle();
    if (!TakeFocus()) return;
    const Integer i = FTopIndex + (Y - 2) / ItemHeight();
    // Y is tested as well because division truncates towards 0, so a press on the top border would
    // otherwise count as the first row. With rows of 13 and a top of 3, Y = 30 gives item 3 + 28 /
    // 13 = 5. A press below the last item keeps the selection.
    if (Y >= 2 && i < static_cast<Integer>(FItems.size())) UserSelect(i);
    if (!IsWindow(self)) return;
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

bool TDialogListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Three rows for each whole notch: a delta of 120 moves the top from 10 to 7. The selection
  // stays where it is, even out of sight.
  ScrollTo(FTopIndex - WheelDelta / WHEEL_DELTA * 3);
  return true;
}

// --------------------------------------------------------- TFontSample ---

TFontSample::TFontSample(TComponent* AOwner) : TGraphicControl(AOwner) {
  FParentFont = false;
  SetBounds(0, 0, 180, 50);
}

void TFontSample::Paint() {
  TCanvas* c = Canvas();
  TRect inner = SunkenBorder(c, ClientRect(), true);
  FillSolid(c, inner, clBtnFace);
  c->SetFont(Font());
  // Must follow FillSolid, which sets a solid brush.
  c->Brush()->SetStyle(bsClear);
  DrawText(c, Caption(), inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TFontSample::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  // The repaint is asked for after the inherited call has handled the new font or caption.
  if (Message.Msg == CM_FONTCHANGED || Message.Msg == CM_TEXTCHANGED) Invalidate();
}
