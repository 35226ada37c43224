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
  explicit TTrackingControl(TComponent* AOwner);

 protected:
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

  TColorSwatches(TComponent* AOwner, Integer Columns, Integer Rows);

  Integer Columns() const { return FColumns; }
  Integer Rows() const { return FRows; }
  Integer Count() const { return FColumns * FRows; }
  // The cell colours, row by row; missing cells are white.
  const std::vector<TColor>& Colors() const { return FColors; }
  void SetColors(const std::vector<TColor>& Value);
  void SetCellColor(Integer Index, TColor Value);
  // The selected cell, or -1.
  Integer Selected() const { return FSelected; }
  void SetSelected(Integer Index);
  TColor SelectedColor() const { return FSelected >= 0 ? FColors[static_cast<size_t>(FSelected)] : clNone; }
  // The cell's rectangle in client coordinates.
  TRect CellRect(Integer Index) const;
  // The cell under a client point, or -1.
  Integer CellAt(Integer X, Integer Y) const;

  TNotifyEvent OnSelect;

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

  explicit THueSatField(TComponent* AOwner);

  Integer Hue() const { return FHue; }
  Integer Saturation() const { return FSat; }
  void SetHueSat(Integer Hue, Integer Saturation);

  TNotifyEvent OnChange;

 protected:
  void Paint() override;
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

  explicit TLuminanceBar(TComponent* AOwner);

  Integer Luminance() const { return FLum; }
  void SetHsl(const THsl& Value);

  TNotifyEvent OnChange;

  // The width of the bar itself; the marker is drawn right of it.
  static constexpr Integer BarWidth = 14;

 protected:
  void Paint() override;
  void Track(Integer X, Integer Y) override;

 private:
  THsl FHsl;
  Integer FLum = 0;
};

// Two colours side by side in a sunken frame: the old one left, the new one
// right.
class TColorPreview : public TGraphicControl {
  DECLARE_CLASS(TColorPreview, TGraphicControl)

  explicit TColorPreview(TComponent* AOwner);
  TColor OldColor() const { return FOld; }
  TColor NewColor() const { return FNew; }
  void SetColors(TColor Old, TColor New);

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

  explicit TDialogListBox(TComponent* AOwner);

  const std::vector<String>& Items() const { return FItems; }
  // Replaces the items; the selection becomes -1 and the list scrolls to its
  // top.
  void SetItems(std::vector<String> Value);
  Integer ItemIndex() const { return FItemIndex; }
  // Selects an item (-1: none; others clamped to the list) and scrolls it
  // into view.
  void SetItemIndex(Integer Value);
  // Selects the first item equal to Text without regard to case; answers
  // whether there was one (the selection is left alone when not).
  bool SelectText(const String& Text);
  String SelectedText() const { return FItemIndex >= 0 ? FItems[static_cast<size_t>(FItemIndex)] : String(); }
  Integer TopIndex() const { return FTopIndex; }
  Integer ItemHeight() const;
  Integer VisibleCount() const;

  TNotifyEvent OnChange;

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

  explicit TFontSample(TComponent* AOwner);

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
};

#pragma pop_macro("KeyPress")
