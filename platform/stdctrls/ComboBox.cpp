// TComboBox: a box with a list that drops down in a popup window.
//
// Sections: the items; the editor of a csDropDown box; the list;
// construction and properties; selection; opening and closing; keys; mouse;
// painting.
#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Text.h"
#include "platform/stdctrls/Draw3D.h"
#include "platform/stdctrls/StdCtrls.h"

using namespace orv_stdctrls;

namespace {
// The drop-down button's width, inside the border.
constexpr Integer ButtonWidth = 16;
// The blank left of an item's text (in the box and in the list).
constexpr Integer ItemIndent = 2;
// The width of the list's scroll bar, and the height of its arrow buttons.
constexpr Integer ScrollBarWidth = 16;
// The shortest thumb, however many items the list holds.
constexpr Integer MinThumbLength = 8;

// A raised button face in R, or a pushed-in one.
void DrawButtonFace(TCanvas* c, const TRect& R, bool Down) {
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(R);
  if (Down) {
    Frame3D(c, R, clBtnShadow, clBtnShadow);
  } else {
    Frame3D(c, R, cl3DLight, cl3DDkShadow);
    Frame3D(c, Inset(R, 1), clBtnHighlight, clBtnShadow);
  }
}

// The 7 x 4 arrow of a button in R, pointing up or down, one pixel down and
// right while the button is pushed in.
void DrawButtonArrow(TCanvas* c, const TRect& R, bool Up, bool Down, bool Enabled) {
  // Integer division centres the arrow: in a button from x 127 to 143 it starts at (127 + 143 - 7)
  // / 2 = 131. The extra pixel moves it along with the pushed-in face.
  Integer ax = (R.Left + R.Right - 7) / 2 + (Down ? 1 : 0), ay = (R.Top + R.Bottom - 4) / 2 + (Down ? 1 : 0);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Enabled ? clBtnText : clGrayText);
  for (Integer row = 0; row < 4; ++row) {
    // The inset narrows a row from both sides, so a down arrow's rows are 7, 5, 3 and 1 pixels
    // wide and an up arrow's run the other way.
    Integer inset = Up ? 3 - row : row;
    c->FillRect(Rect(ax + inset, ay + row, ax + 7 - inset, ay + row + 1));
  }
}

// Compares the first Prefix.size() bytes of Item without regard to case. An empty prefix would
// match any item, so TypeAhead returns early when a character encodes to nothing.
bool StartsWithText(const String& Item, const String& Prefix) {
  return Item.size() >= Prefix.size() && SameText(Item.substr(0, Prefix.size()), Prefix);
}
}  // namespace

// ------------------------------------------------------------- the items ---

void TComboBoxStrings::Insert(Integer Index, const String& S) {
  // Index may equal Count(), which appends. The check comes before the insertion, so a failed call
  // leaves the items and the selection as they were.
  if (Index < 0 || Index > Count()) throw EListError(Format("List index out of bounds (%d)", Index));
  FItems.insert(FItems.begin() + Index, S);
  // The selection stays with its item, not its number: with item 2 selected, inserting at 1 or 2
  // makes it 3. An index of -1 is below any valid Index and stays.
  if (FCombo->FItemIndex >= Index) ++FCombo->FItemIndex;
  Changed();
}

// An index out of range is ignored here, where Insert throws.
void TComboBoxStrings::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
  // Deleting the selected item leaves nothing selected; deleting one before it moves the index
  // down, so 3 becomes 2. This must precede Changed, because ItemsChanged copies the item at
  // FItemIndex into the editor.
  if (FCombo->FItemIndex == Index) FCombo->FItemIndex = -1;
  else if (FCombo->FItemIndex > Index) --FCombo->FItemIndex;
  Changed();
}

void TComboBoxStrings::Clear() {
  FItems.clear();
  FCombo->FItemIndex = -1;
  Changed();
}

void TComboBoxStrings::Changed() {
  inherited::Changed();
  FCombo->ItemsChanged();
}

// ------------------------------------------- the editor of a csDropDown box ---

// The edit inside a csDropDown box. It is not a tab stop of its own: the box
// is, and hands it the focus. The list keys go to the box; Tab moves on from
// the box, so that Shift+Tab does not land on the box and come back.
class TComboEdit : public TEdit {
  DECLARE_CLASS(TComboEdit, TEdit)
  TComboEdit(TComboBox* Combo) : TEdit(nullptr), FCombo(Combo) {
    FBorderless = true;
    FTabStop = false;
    // With automatic sizing off, TEdit::AdjustHeight returns at once and the bounds given by
    // PlaceEdit stand.
    SetAutoSize(false);
  }

 protected:
  void Change() override {
    inherited::Change();
    FCombo->EditChanged();
  }
  void WndProc(TMessage& Message) override {
    switch (Message.Msg) {
      case WM_GETDLGCODE:
        inherited::WndProc(Message);
        if (FCombo->DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
        return;
      case CN_KEYDOWN:
        // Ctrl+Tab is no focus move: it goes on as a dialog key (the page
        // keys of a tab control around the combo box).
        if (Message.WParam == VK_TAB && !KeyboardShiftState().Contains(ssCtrl)) {
          TWinControl* top = FCombo;
          while (top->Parent()) top = top->Parent();
          top->SelectNext(FCombo, !KeyboardShiftState().Contains(ssShift), true);
          Message.Result = 1;
          return;
        }
        inherited::WndProc(Message);
        return;
      case WM_KILLFOCUS:
        inherited::WndProc(Message);
        FCombo->CloseUp(false);
        return;
      default:
        inherited::WndProc(Message);
    }
  }
  void DefaultHandler(TMessage& Message) override {
    if ((Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN) &&
        FCombo->HandleListKey(static_cast<Word>(Message.WParam), KeyDataToShiftState(Message.LParam))) {
      Message.Result = 0;
      return;
    }
    inherited::DefaultHandler(Message);
  }

 private:
  TComboBox* FCombo;
};

// ------------------------------------------------------ the popup list ---

namespace {
// The static is built on the first call, so a factory can be registered while other statics are
// still being set up. While it is empty, SetDroppedDown does not open a list.
TDropDownWindowFactory& DropDownFactory() {
  static TDropDownWindowFactory factory;
  return factory;
}
}  // namespace

void SetDropDownWindowFactory(TDropDownWindowFactory Factory) { DropDownFactory() = std::move(Factory); }

// At least one row, so an empty list opens with a blank one. With FDropDownCount at 8, 3 items
// give 3 rows and 20 items give 8.
Integer TComboBox::ListRows() const { return std::max<Integer>(1, std::min(FItems->Count(), FDropDownCount)); }

// The highest FTopIndex that still fills the rows: 20 items in 8 rows give 12. Zero means that the
// items fit, and then there is no scroll bar.
Integer TComboBox::ListMaxTop() const { return std::max<Integer>(0, FItems->Count() - ListRows()); }

// Works the bar's parts out afresh from the list's size and FTopIndex, so painting, hit tests and
// thumb dragging share the same rectangles. They stay empty when the items fit.
TComboBox::TListScrollBar TComboBox::ListScrollBar() const {
  TListScrollBar s{};
  if (ListMaxTop() == 0) return s;
  Integer w = std::min(ScrollBarWidth, std::max(0, FListWidth - 2));
  s.Bar = UseRightToLeftAlignment() ? Rect(1, 1, 1 + w, FListHeight - 1)
                                    : Rect(FListWidth - 1 - w, 1, FListWidth - 1, FListHeight - 1);
  // Half the bar's height at most, so that the two arrow buttons do not overlap in a short list.
  Integer arrow = std::min(ScrollBarWidth, s.Bar.Height() / 2);
  s.Up = Rect(s.Bar.Left, s.Bar.Top, s.Bar.Right, s.Bar.Top + arrow);
  s.Down = Rect(s.Bar.Left, s.Bar.Bottom - arrow, s.Bar.Right, s.Bar.Bottom);
  s.Track = Rect(s.Bar.Left, s.Up.Bottom, s.Bar.Right, s.Down.Top);
  // The thumb is to the track what the rows shown are to all the items.
  const Integer track = s.Track.Height(), n = FItems->Count();
  if (track <= 0) return s;
  Integer length = std::clamp<Integer>(static_cast<Integer>(Int64(track) * ListRows() / n), MinThumbLength, track);
  // FTopIndex from 0 to ListMaxTop() maps onto the track's free length. With 20 items in 8 rows of
  // 13 pixels the track is 72 high and starts at 17, the thumb is 72 * 8 / 20 = 28 long, and
  // FTopIndex 6 puts it at 17 + 44 * 6 / 12 = 39. The Int64 product cannot overflow.
  Integer top = s.Track.Top + static_cast<Integer>(Int64(track - length) * FTopIndex / ListMaxTop());
  s.Thumb = Rect(s.Bar.Left, top, s.Bar.Right, top + length);
  return s;
}

// The inside of the one-pixel frame less the scroll bar, which lies on the left in a right-to-left
// box.
TRect TComboBox::ListItemsRect() const {
  TRect r = Rect(1, 1, FListWidth - 1, FListHeight - 1);
  TRect bar = ListScrollBar().Bar;
  if (bar.IsEmpty()) return r;
  if (UseRightToLeftAlignment()) r.Left = bar.Right;
  else r.Right = bar.Left;
  return r;
}

Integer TComboBox::ListItemAt(Integer X, Integer Y) const {
  TRect r = ListItemsRect();
  if (X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom) return -1;
  // With rows of 13 pixels, Y = 30 gives (30 - 1) / 13 = 2, the third row shown.
  Integer i = FTopIndex + (Y - r.Top) / FItemHeight;
  // The blank row of an empty list is no item.
  return i < FItems->Count() ? i : -1;
}

// Moves the view and leaves the highlighted item as it is, even when it scrolls out of sight;
// Highlight(-1) serves here to repaint.
void TComboBox::ScrollList(Integer Rows) {
  FTopIndex = std::clamp(FTopIndex + Rows, 0, ListMaxTop());
  Highlight(-1);
}

// Highlights Index (when it is an item) and scrolls the list to it.
void TComboBox::Highlight(Integer Index) {
  const Integer n = FItems->Count(), rows = ListRows();
  // An Index outside the items, such as -1, keeps the old FHighlight; the call then just clamps
  // FTopIndex and repaints, which ScrollList and ListWheel rely on.
  if (Index >= 0 && Index < n) {
    FHighlight = Index;
    if (Index < FTopIndex) FTopIndex = Index;
    // Scrolls just far enough to make the item the last row: with 8 rows, item 10 gives a top of 3
    // and shows 3 to 10.
    if (Index >= FTopIndex + rows) FTopIndex = Index - rows + 1;
  }
  // FTopIndex can be out of range after a wheel turn or when items were removed, so it is clamped
  // on each call.
  FTopIndex = std::clamp(FTopIndex, 0, std::max<Integer>(0, n - rows));
  if (FPopup) FPopup->Invalidate();
}

void TComboBox::ListMouseDown(Integer X, Integer Y) {
  const TListScrollBar s = ListScrollBar();
  const TPoint p{X, Y};
  // A press on an item leaves FListPress alone; the item is picked on release, in ListClick.
  if (!s.Bar.Contains(p)) return;
  const Integer rows = ListRows();
  if (s.Up.Contains(p)) {
    FListPress = lpUp;
    ScrollList(-1);
  } else if (s.Down.Contains(p)) {
    FListPress = lpDown;
    ScrollList(1);
  } else if (s.Thumb.Contains(p)) {
    FListPress = lpThumb;
    // Remembers where on the thumb the press fell, so that the thumb does not jump to the pointer
    // when dragging starts.
    FThumbGrab = Y - s.Thumb.Top;
  } else {
    FListPress = lpTrack;
    // What is left of the bar is the track, so the press is above or below the thumb and scrolls
    // by a full page of rows.
    ScrollList(Y < s.Thumb.Top ? -rows : rows);
  }
  if (FPopup) FPopup->Invalidate();
}

void TComboBox::ListMouseMove(Integer X, Integer Y) {
  if (FListPress == lpThumb) {
    // The thumb follows the pointer; the list shows the rows it stands for.
    const TListScrollBar s = ListScrollBar();
    const Integer room = s.Track.Height() - s.Thumb.Height();
    // A thumb that fills the track has nowhere to go, and the division below needs a room above
    // zero.
    if (room <= 0) return;
    const Int64 offset = std::clamp<Int64>(Int64(Y) - FThumbGrab - s.Track.Top, 0, room);
    // Adding half of room rounds to the nearest row: with 44 pixels of room and a ListMaxTop() of
    // 12, offset 20 gives (240 + 22) / 44 = 5 and offset 21 gives 6.
    const Integer top = static_cast<Integer>((offset * ListMaxTop() + room / 2) / room);
    if (top != FTopIndex) ScrollList(top - FTopIndex);
    return;
  }
  // While an arrow or the track is held, the highlight does not follow the pointer.
  if (FListPress != lpNone) return;
  Integer i = ListItemAt(X, Y);
  if (i >= 0 && i != FHighlight) Highlight(i);
}

void TComboBox::ListClick(Integer X, Integer Y) {
  if (FListPress != lpNone) {
    // The release that ends a press on the scroll bar picks nothing.
    FListPress = lpNone;
    // Draws the released arrow button raised again.
    if (FPopup) FPopup->Invalidate();
    return;
  }
  Integer i = ListItemAt(X, Y);
  // A click on the frame or on a blank row leaves the list open.
  if (i < 0) return;
  // CloseUp(true) picks whatever FHighlight holds, so it has to be set first.
  FHighlight = i;
  CloseUp(true);
}

void TComboBox::ListWheel(Integer Notches) {
  // Positive notches scroll towards the first item. The index may leave its range here;
  // Highlight(-1) clamps it on the next line.
  FTopIndex -= Notches;
  Highlight(-1);
}

void TComboBox::PaintList(TCanvas* c, Integer Width, Integer Height) {
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWindow);
  c->FillRect(Rect(0, 0, Width, Height));
  Frame3D(c, Rect(0, 0, Width, Height), clWindowFrame, clWindowFrame);
  c->SetFont(Font());
  const bool rtl = UseRightToLeftAlignment();
  Cardinal flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rtl ? DT_RIGHT : DT_LEFT);
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  // Rows are laid out from the same rectangle and row height as in ListItemAt, so a click hits the
  // item that is seen there.
  const TRect items = ListItemsRect();
  for (Integer row = 0; row < ListRows(); ++row) {
    Integer i = FTopIndex + row;
    if (i >= FItems->Count()) break;
    TRect r = Rect(items.Left, items.Top + row * FItemHeight, items.Right, items.Top + (row + 1) * FItemHeight);
    bool lit = i == FHighlight;
    // DrawControlText leaves the brush clear, so it must be made solid again before the next row
    // is filled.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(lit ? clHighlight : clWindow);
    c->FillRect(r);
    c->Font()->SetColor(lit ? clHighlightText : Font()->Color());
    DrawControlText(c, FItems->Strings(i), Rect(r.Left + ItemIndent, r.Top, r.Right - ItemIndent, r.Bottom), flags,
                    true);
  }
  PaintListScrollBar(c);
}

void TComboBox::PaintListScrollBar(TCanvas* c) {
  const TListScrollBar s = ListScrollBar();
  if (s.Bar.IsEmpty()) return;
  // The track: the classic checker of the button highlight and face.
  for (Integer y = s.Track.Top; y < s.Track.Bottom; ++y)
    for (Integer x = s.Track.Left; x < s.Track.Right; ++x) c->SetPixels(x, y, ((x + y) & 1) ? clBtnFace : clBtnHighlight);
  DrawButtonFace(c, s.Up, FListPress == lpUp);
  DrawButtonArrow(c, s.Up, true, FListPress == lpUp, true);
  DrawButtonFace(c, s.Down, FListPress == lpDown);
  DrawButtonArrow(c, s.Down, false, FListPress == lpDown, true);
  if (!s.Thumb.IsEmpty()) DrawButtonFace(c, s.Thumb, false);
}

// -------------------------------------------- construction and properties ---

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FTabStop = TComboBoxDefaults::TabStop;
  FColor = TComboBoxDefaults::Color;
  FParentColor = TComboBoxDefaults::ParentColor;
  FItems = new TComboBoxStrings(this);
  FCanvas = new TCanvas();
  SetBounds(0, 0, 145, 21);
  FEdit = new TComboEdit(this);
  FEdit->SetParent(this);
  AdjustHeight();
  PlaceEdit();
}

// AdjustHeight does nothing while properties are loading, so the height is settled here, once the
// font and style are known.
void TComboBox::Loaded() {
  inherited::Loaded();
  AdjustHeight();
}

void TComboBox::AdjustHeight() {
  if (IsLoading() || IsDestroying()) return;
  // The owner-draw styles keep the height given to SetItemHeight; the others take it from the
  // font.
  if (FStyle != csOwnerDrawFixed && FStyle != csOwnerDrawVariable) {
    FCanvas->SetFont(Font());
    FItemHeight = std::max<Integer>(1, FCanvas->TextHeight("0"));
  }
  // The 3-D border's room and two pixels above and below the item, with or
  // without Ctl3D (a flat box is as tall as a sunken one).
  SetBounds(Left(), Top(), Width(), FItemHeight + 8);
}

void TComboBox::Destroy() {
  // Closes the list while the items and the editor still exist. OnCloseUp runs here if the list
  // was open.
  CloseUp(false);
  FreeAndNil(FCanvas);
  inherited::Destroy();  // frees the editor with the other children
  FEdit = nullptr;
  // The items outlive the editor, because EditChanged looks its text up in them.
  FreeAndNil(FItems);
}

void TComboBox::SetItemHeight(Integer Value) {
  FItemHeight = std::max<Integer>(1, Value);
  // For the other styles the box is not resized, and the next AdjustHeight takes the item height
  // from the font again.
  if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) AdjustHeight();
  Invalidate();
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  CloseUp(false);
  FStyle = Value;
  const bool editable = Value != csDropDownList;
  if (editable && !FEdit) {
    FEdit = new TComboEdit(this);
    FEdit->SetParent(this);
    // FSyncing keeps EditChanged from taking this text for typing, which would look the index up
    // again and fire OnChange.
    FSyncing = true;
    FEdit->SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String());
    FSyncing = false;
    PlaceEdit();
  } else if (!editable && FEdit) {
    // Has to be asked before the editor is freed; the box then takes the focus over, so the
    // keyboard stays with the control.
    bool hadFocus = FEdit->Focused();
    FreeAndNil(FEdit);
    if (hadFocus && CanFocus()) SetFocus();
  }
  AdjustHeight();
  Invalidate();
}

void TComboBox::BoundsChanged(bool SizeChanged) {
  inherited::BoundsChanged(SizeChanged);
  // The editor's bounds are relative to the box, so moving the box needs no new placement.
  if (SizeChanged) PlaceEdit();
}

// A box of 145 x 21 with a 3-D border has its button at (127, 2) to (143, 19). In a very narrow
// box the button shrinks, down to no width.
TRect TComboBox::ButtonRect() const {
  Integer b = Ctl3D() ? 2 : 1;
  Integer w = std::min(ButtonWidth, std::max(0, Width() - 2 * b));
  if (UseRightToLeftAlignment()) return Rect(b, b, b + w, Height() - b);
  return Rect(Width() - b - w, b, Width() - b, Height() - b);
}

// Gives the editor the room beside the button less a one-pixel gap: (2, 2) to (126, 19) in a 145 x
// 21 box with a 3-D border.
void TComboBox::PlaceEdit() {
  if (!FEdit) return;
  Integer b = Ctl3D() ? 2 : 1;
  TRect button = ButtonRect();
  TRect r = UseRightToLeftAlignment() ? Rect(button.Right + 1, b, Width() - b, Height() - b)
                                      : Rect(b, b, button.Left - 1, Height() - b);
  FEdit->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
}

// -------------------------------------------------------------- selection ---

String TComboBox::Text() const {
  // Typed text need not be one of the items, so the editor's own text comes before the selected
  // item's.
  if (FEdit) return FEdit->Text();
  return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
}

void TComboBox::SetText(const String& Value) {
  // Without an editor the text lives in FItemIndex alone: a Value that is not among the items
  // leaves the box with no selection and an empty Text().
  FItemIndex = FItems->IndexOf(Value);
  if (FEdit) {
    FSyncing = true;
    FEdit->SetText(Value);
    FSyncing = false;
  }
  Invalidate();
}

// An index out of range clears the selection and the editor. OnChange does not fire from here;
// Pick adds it for choices made by the user.
void TComboBox::SetItemIndex(Integer Value) {
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  if (FEdit) {
    FSyncing = true;
    FEdit->SetText(Value >= 0 ? FItems->Strings(Value) : String());
    // Comes after SetText, which puts the caret at the start. With the text selected, the next
    // typed character replaces it.
    FEdit->SelectAll();
    FSyncing = false;
  }
  if (FPopup) Highlight(Value);
  Invalidate();
}

void TComboBox::ItemsChanged() {
  if (IsDestroying()) return;
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  // Falls back to the last item, or to -1 when the list has become empty.
  if (FHighlight >= FItems->Count()) FHighlight = FItems->Count() - 1;
  // With nothing selected the editor keeps its text, so deleting the selected item does not wipe
  // what the box shows.
  if (FEdit && FItemIndex >= 0 && FEdit->Text() != FItems->Strings(FItemIndex)) {
    // A replaced item shows its new text.
    FSyncing = true;
    FEdit->SetText(FItems->Strings(FItemIndex));
    FSyncing = false;
  }
  if (FPopup) {
    FListHeight = ListRows() * FItemHeight + 2;
    // Also brings FTopIndex back into range for the new count and repaints the list.
    Highlight(FHighlight);
  }
  Invalidate();
}

void TComboBox::Change() { OnChange(this); }

// Selects an item for the user and fires OnChange, but not when it is selected already or out of
// range. Answers false when the handler freed the box; the caller must then not touch it.
bool TComboBox::Pick(Integer Index) {
  if (Index < 0 || Index >= FItems->Count() || Index == FItemIndex) return true;
  // The handle is copied because the members cannot be read once the handler has freed the box.
  HWND self = Handle();
  SetItemIndex(Index);
  Change();
  return IsWindow(self);
}

void TComboBox::EditChanged() {
  if (FSyncing) return;
  // Typing the text of an item selects it; other text sets the index to -1.
  FItemIndex = FItems->IndexOf(FEdit->Text());
  Invalidate();
  // Stays last, since an OnChange handler may free the box.
  Change();
}

// ---------------------------------------------------- opening and closing ---

void TComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown()) return;
  if (!Value) {
    CloseUp(false);
    return;
  }
  if (!Showing() || !Enabled() || !DropDownFactory()) return;
  HWND self = Handle();
  // Runs before the rows are counted, so a handler can fill the items just in time.
  OnDropDown(this);
  if (!IsWindow(self) || FPopup || !Showing()) return;  // the handler freed, opened or hid the box
  // The box's bounds on the screen: its top-level parent's position plus its
  // place in that parent's client area.
  const TControl* top = this;
  while (top->Parent()) top = top->Parent();
  TPoint origin = ClientToParent({0, 0}, dynamic_cast<const TWinControl*>(top));
  origin = {top->Left() + origin.X, top->Top() + origin.Y};
  FPopup = DropDownFactory()(this);
  if (!FPopup) return;
  FTopIndex = 0;
  FHighlight = -1;
  // Opens on the selected item, scrolled into view from the top: item 10 with 8 rows starts the
  // list at 3. With nothing selected FHighlight stays -1.
  Highlight(FItemIndex);
  FListWidth = Width();
  FListHeight = ListRows() * FItemHeight + 2;
  FPopup->Open(Bounds(origin.X, origin.Y, Width(), Height()), FListHeight);
  Invalidate();
}

void TComboBox::CloseUp(bool Accept) {
  if (!FPopup) return;
  TDropDownWindow* popup = FPopup;
  Integer picked = FHighlight;
  // The state is cleared before Dismiss and the events, so a CloseUp reached from them, for
  // example by a focus change, finds no popup and returns. The popup and the picked index are
  // saved above for that reason.
  FPopup = nullptr;
  FHighlight = -1;
  FListPress = lpNone;
  popup->Dismiss();
  Invalidate();
  HWND self = Handle();
  // OnChange comes before OnCloseUp. Pick answers true when there was nothing new to pick, so
  // OnCloseUp still fires then.
  if (Accept && !Pick(picked)) return;
  if (IsWindow(self)) OnCloseUp(this);
}

// ------------------------------------------------------------------- keys ---

void TComboBox::MoveSelection(Word Key) {
  const Integer n = FItems->Count();
  if (n == 0) return;
  // In an open list the keys move just the highlight, and Enter picks it later. In a closed box
  // they change the selection at once and fire OnChange.
  Integer from = FPopup ? FHighlight : FItemIndex;
  // A page is one row less than the list's full height, so that one item stays in view: 7 for a
  // count of 8.
  Integer page = std::max<Integer>(1, FDropDownCount - 1);
  Integer to = from;
  switch (Key) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_PRIOR: to = from < 0 ? 0 : from - page; break;
    case VK_NEXT: to = from < 0 ? page : from + page; break;
    default: return;
  }
  // Stops at both ends without wrapping. From -1, Down gives 0; n is at least 1 here, so the range
  // is valid.
  to = std::clamp(to, 0, n - 1);
  if (FPopup) Highlight(to);
  else Pick(to);
}

// Answers true when the key is used up. A pick or an event may have freed the box by then, so
// callers just set Message.Result and return.
bool TComboBox::HandleListKey(Word Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  // Alt+F4 is left alone, as it is the system's key for closing the window.
  if ((alt && (Key == VK_DOWN || Key == VK_UP)) || (Key == VK_F4 && !alt)) {
    SetDroppedDown(!DroppedDown());
    return true;
  }
  if (alt) return false;
  // Enter picks the highlighted item and Escape drops it. With the list closed both keys are
  // declined.
  if (FPopup && (Key == VK_RETURN || Key == VK_ESCAPE)) {
    CloseUp(Key == VK_RETURN);
    return true;
  }
  switch (Key) {
    case VK_HOME:
    case VK_END:
      if (FEdit && !FPopup) return false;  // the editor's caret keys
      [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // Moving by key ends the typed prefix, so the next character starts a new search.
      FPrefix.clear();
      MoveSelection(Key);
      return true;
    default: return false;
  }
}

void TComboBox::TypeAhead(Char Ch) {
  // Control characters such as Backspace and Enter also arrive as WM_CHAR and are not searched
  // for.
  if (Ch < 0x20 || FItems->Count() == 0) return;
  String typed = EncodeUtf8(Ch);
  if (typed.empty()) return;
  const Integer n = FItems->Count();
  const Integer current = FPopup ? FHighlight : FItemIndex;
  // Characters typed one after another extend the prefix while an item
  // starts with it; otherwise the character alone goes to the next item
  // starting with it.
  if (!FPrefix.empty()) {
    String longer = FPrefix + typed;
    for (Integer k = 0; k < n; ++k) {
      // Starts at the current item, which may match the longer prefix too. With Banana, Beet and
      // Blue, B goes to Banana and a following e makes "Be" and goes to Beet.
      Integer i = ((current < 0 ? 0 : current) + k) % n;
      if (StartsWithText(FItems->Strings(i), longer)) {
        // Set before Pick, whose OnChange handler may free the box.
        FPrefix = longer;
        if (FPopup) Highlight(i);
        else Pick(i);
        return;
      }
    }
  }
  FPrefix = typed;
  for (Integer k = 1; k <= n; ++k) {
    // Starts after the current item and comes to it last: with 3 items and item 2 current the
    // order is 0, 1, 2. Typing the same letter again thus steps through the items that start with
    // it.
    Integer i = ((current < 0 ? -1 : current) + k) % n;
    if (StartsWithText(FItems->Strings(i), typed)) {
      if (FPopup) Highlight(i);
      else Pick(i);
      return;
    }
  }
}

void TComboBox::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (HandleListKey(static_cast<Word>(Message.WParam), KeyDataToShiftState(Message.LParam))) {
        Message.Result = 0;
        return;
      }
      break;
    case WM_CHAR:
      Message.Result = 0;
      TypeAhead(static_cast<Char>(Message.WParam));
      return;
    default: break;
  }
  inherited::DefaultHandler(Message);
}

void TComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // A closed box leaves Enter and Escape to the form; an open one needs them for the list.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FPopup ? DLGC_WANTALLKEYS : 0);
      return;
    case WM_SETFOCUS: {
      HWND self = Handle();
      inherited::WndProc(Message);
      if (!IsWindow(self)) return;
      // A csDropDown box hands the focus to its editor.
      if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
      Invalidate();
      return;
    }
    case WM_KILLFOCUS:
      inherited::WndProc(Message);
      FPrefix.clear();
      // Focus passing to the box's own editor is not a departure, so the list stays open.
      if (!FEdit || !FEdit->Focused()) CloseUp(false);
      Invalidate();
      return;
    case CM_CANCELMODE:
      CloseUp(false);
      return;
    case WM_MOUSEWHEEL:
      // The wheel scrolls the open list (the screen gives it to the focused
      // box also over the list's window).
      if (FPopup) {
        // The high word is signed: 120 is one notch up and -120 one down. Turns of less than a
        // notch divide to zero and scroll nothing.
        ListWheel(static_cast<int16_t>(HiWord(Message.WParam)) / WHEEL_DELTA);
        Message.Result = 1;
        return;
      }
      inherited::WndProc(Message);
      return;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
      if (!Visible() || !Enabled()) CloseUp(false);
      inherited::WndProc(Message);
      Invalidate();
      return;
    case CM_FONTCHANGED:
      inherited::WndProc(Message);
      AdjustHeight();
      Invalidate();
      return;
    case CM_CTL3DCHANGED:
      inherited::WndProc(Message);
      // The border's width changes the room inside but not the box's height, so BoundsChanged
      // would not place the editor.
      PlaceEdit();
      Invalidate();
      return;
    case CM_BIDIMODECHANGED:
      inherited::WndProc(Message);
      // The button changes sides with the reading direction, and the editor has to make room for
      // it.
      PlaceEdit();
      Invalidate();
      return;
    default: inherited::WndProc(Message);
  }
}

// ------------------------------------------------------------------ mouse ---

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    HWND self = Handle();
    // Focus in the editor counts as the box's own; taking it away would close an open list before
    // the toggle below.
    if (CanFocus() && !Focused() && !(FEdit && FEdit->Focused())) SetFocus();
    if (!IsWindow(self)) return;  // freed by the OnExit or OnEnter handlers of the focus change
    SetDroppedDown(!DroppedDown());
    // OnDropDown, OnChange and OnCloseUp handlers may also free the box.
    if (!IsWindow(self)) return;
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

// --------------------------------------------------------------- painting ---

void TComboBox::PaintWindow() {
  TBitmap* surface = Surface();
  if (!surface) return;
  FCanvas->SetTarget(surface);
  TCanvas* c = FCanvas;
  TRect all = Rect(0, 0, Width(), Height());
  // SunkenBorder answers the inside of two rings. A flat box widens it by one pixel, so its colour
  // covers the inner ring and a one-pixel border is left.
  TRect inner = Ctl3D() ? SunkenBorder(c, all, true) : Inset(SunkenBorder(c, all, false), -1);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  c->FillRect(inner);

  // The button: raised, or pushed in while the list is open.
  TRect b = ButtonRect();
  const bool down = FPopup != nullptr;
  DrawButtonFace(c, b, down);
  DrawButtonArrow(c, b, false, down, Enabled());

  if (FEdit) return;  // the editor draws the text
  const bool rtl = UseRightToLeftAlignment();
  TRect text = rtl ? Rect(b.Right + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1)
                   : Rect(inner.Left + 1, inner.Top + 1, b.Left - 1, inner.Bottom - 1);
  // The focus look goes away while the list is open, where the highlight shows in the list
  // instead.
  const bool focused = Focused() && !down;
  if (focused) {
    c->Brush()->SetColor(clHighlight);
    c->FillRect(text);
  }
  c->SetFont(Font());
  c->Font()->SetColor(!Enabled() ? clGrayText : focused ? clHighlightText : Font()->Color());
  Cardinal flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rtl ? DT_RIGHT : DT_LEFT);
  if (UseRightToLeftReading()) flags |= DT_RTLREADING;
  // Passes true even for a disabled box: its text is drawn once in the grey set above, not
  // embossed.
  DrawControlText(c, Text(), Rect(text.Left + ItemIndent, text.Top, text.Right - ItemIndent, text.Bottom), flags, true);
  if (focused) {
    c->Brush()->SetStyle(bsSolid);
    c->DrawFocusRect(text);
  }
}
