// Controls that the colour and font dialogs are built from, beside the
// standard ones: colour swatches, the hue/saturation field, the luminance
// bar, the colour preview, a plain list box and a font sample. Each is
// reached by the mouse and (those that take the focus) the keyboard through
// the application's routing.
#pragma once

#include <vector>

#include "platform/controls/Controls.h"
#include "platform/dialogs/ColorSpace.h"

// KeyPress, which <X11/X.h> defines as a number, is put aside for the
// declarations here (as in Controls.h).
#pragma push_macro("KeyPress")
#undef KeyPress

// A control that takes the focus by a press and repaints when it gains or
// loses it (to show or hide its focus mark).
class TFocusPaintedControl : public TCustomControl {
  DECLARE_CLASS(TFocusPaintedControl, TCustomControl)
  using TCustomControl::TCustomControl;

 protected:
  void WndProc(TMessage& Message) override;
  // Focuses the control if it can; answers false when the focus change's
  // handlers freed it.
  bool TakeFocus();
};

// A control that follows the pointer while the left button is held down on
// it: Track runs on the press and on every move until the release.
class TTrackingControl : public TCustomControl {
  DECLARE_CLASS(TTrackingControl, TCustomControl)
  explicit TTrackingControl(TComponent* AOwner);  // A control that captures the mouse, so the drag goes on outside it.

 protected:
  // Called with the pointer's client position on the press and every move until
  // the release (not clamped to the control).
  virtual void Track(Integer X, Integer Y) = 0;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  bool FTracking = false;
};

// A grid of colour cells; a tab stop. A click or the arrow keys (Home, End:
// the first and last cell) select a cell and fire OnSelect; selecting from
// code does not. The selected cell has a dark frame, and a focus rectangle
// while the grid has the focus.
class TColorSwatches : public TFocusPaintedControl {
  DECLARE_CLASS(TColorSwatches, TFocusPaintedControl)

  // A grid of Columns x Rows white cells (each at least 1), 26 x 22 pixels a
  // cell.
  TColorSwatches(TComponent* AOwner, Integer Columns, Integer Rows);

  Integer Columns() const { return FColumns; }  // The number of cells across.
  Integer Rows() const { return FRows; }  // The number of rows of cells.
  Integer Count() const { return FColumns * FRows; }  // The number of cells.
  // The cell colours, row by row; missing cells are white.
  const std::vector<TColor>& Colors() const { return FColors; }
  // Sets the cells in order; cells beyond Value turn white, values beyond the
  // grid are dropped.
  void SetColors(const std::vector<TColor>& Value);
  void SetCellColor(Integer Index, TColor Value);  // Ignores an index outside the grid.
  // The selected cell, or -1.
  Integer Selected() const { return FSelected; }
  void SetSelected(Integer Index);  // An index outside the grid selects none; fires nothing.
  // The selected cell's colour, or clNone while none is selected.
  TColor SelectedColor() const { return FSelected >= 0 ? FColors[static_cast<size_t>(FSelected)] : clNone; }
  // The cell's rectangle in client coordinates.
  TRect CellRect(Integer Index) const;
  // The cell under a client point, or -1.
  Integer CellAt(Integer X, Integer Y) const;

  TNotifyEvent OnSelect;  // Fired when the user selects a cell (a click or a key), not by SetSelected.

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  void Pick(Integer Index);
  Integer FColumns;
  Integer FRows;
  std::vector<TColor> FColors;
  Integer FSelected = -1;
};

// The hue (left to right) and saturation (top 240 to bottom 0) field at the
// middle luminance, with a cross at the current point. Pressing or dragging
// moves the point and fires OnChange.
class THueSatField : public TTrackingControl {
  DECLARE_CLASS(THueSatField, TTrackingControl)

  explicit THueSatField(TComponent* AOwner);  // A 165 x 165 field at hue 0 and saturation 0.

  Integer Hue() const { return FHue; }  // The hue of the point, 0 to HueSteps - 1.
  Integer Saturation() const { return FSat; }  // The saturation of the point, 0 to HslMax.
  void SetHueSat(Integer Hue, Integer Saturation);  // Moves the point, each value clamped to its range; fires nothing.

  TNotifyEvent OnChange;  // Fired when the user moves the point.

 protected:
  void Paint() override;
  // Moves the point to the hue and saturation under the pointer (clamped) and
  // fires OnChange.
  void Track(Integer X, Integer Y) override;

 private:
  Integer FHue = 0;
  Integer FSat = 0;
};

// A vertical bar of the luminances (top 240 to bottom 0) of one hue and
// saturation, with a marker beside it. Pressing or dragging sets the
// luminance and fires OnChange.
class TLuminanceBar : public TTrackingControl {
  DECLARE_CLASS(TLuminanceBar, TTrackingControl)

  // A bar of BarWidth plus room for the marker, 165 high.
  explicit TLuminanceBar(TComponent* AOwner);

  Integer Luminance() const { return FLum; }  // The luminance marked, 0 to HslMax.
  // The hue and saturation the bar shows, and the luminance marked (clamped);
  // fires nothing.
  void SetHsl(const THsl& Value);

  TNotifyEvent OnChange;  // Fired when the user moves the marker.

  // The width of the bar itself; the marker is drawn right of it.
  static constexpr Integer BarWidth = 14;

 protected:
  void Paint() override;
  void Track(Integer X, Integer Y) override;  // Sets the luminance under the pointer (clamped) and fires OnChange.

 private:
  THsl FHsl;
  Integer FLum = 0;
};

// Two colours side by side in a sunken frame: the old one left, the new one
// right.
class TColorPreview : public TGraphicControl {
  DECLARE_CLASS(TColorPreview, TGraphicControl)

  explicit TColorPreview(TComponent* AOwner);  // A 60 x 40 preview, both colours black.
  TColor OldColor() const { return FOld; }  // The colour shown on the left.
  TColor NewColor() const { return FNew; }  // The colour shown on the right.
  void SetColors(TColor Old, TColor New);  // Sets both colours and repaints.

 protected:
  void Paint() override;

 private:
  TColor FOld = clBlack;
  TColor FNew = clBlack;
};

// A list of texts in a sunken white box, one selected; a tab stop. Up, Down,
// Page Up, Page Down, Home and End move the selection, a typed character
// selects the next item that begins with it, a click selects the item under
// the pointer and the wheel scrolls; each of these fires OnChange when the
// selection changed. Selecting from code does not fire it.
class TDialogListBox : public TFocusPaintedControl {
  DECLARE_CLASS(TDialogListBox, TFocusPaintedControl)

  explicit TDialogListBox(TComponent* AOwner);  // An empty 120 x 100 list on the window colour, nothing selected.

  const std::vector<String>& Items() const { return FItems; }  // The texts, in the order shown.
  // Replaces the items; the selection becomes -1 and the list scrolls to its
  // top.
  void SetItems(std::vector<String> Value);
  Integer ItemIndex() const { return FItemIndex; }  // The selected item, or -1.
  // Selects an item (-1: none; others clamped to the list) and scrolls it
  // into view.
  void SetItemIndex(Integer Value);
  // Selects the first item equal to Text without regard to case; answers
  // whether there was one (the selection is left alone when not).
  bool SelectText(const String& Text);
  // The selected item's text, or an empty string while none is selected.
  String SelectedText() const { return FItemIndex >= 0 ? FItems[static_cast<size_t>(FItemIndex)] : String(); }
  Integer TopIndex() const { return FTopIndex; }  // The first item shown.
  Integer ItemHeight() const;  // The height of a row in the list's font (at least 13 pixels).
  Integer VisibleCount() const;  // How many whole rows fit in the box (at least 1).

  TNotifyEvent OnChange;  // Fired when the user changes the selection, not when code does.

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

 private:
  void UserSelect(Integer Index);
  void ScrollTo(Integer Top);
  std::vector<String> FItems;
  Integer FItemIndex = -1;
  Integer FTopIndex = 0;
};

// A sample text drawn centred in a font, in a sunken frame.
class TFontSample : public TGraphicControl {
  DECLARE_CLASS(TFontSample, TGraphicControl)

  explicit TFontSample(TComponent* AOwner);  // A 180 x 50 sample with a font of its own (not ParentFont).

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
};

#pragma pop_macro("KeyPress")
