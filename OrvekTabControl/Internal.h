// The tab control's internals, for code that checks or drives it from
// inside: the tests, the fuzz target and the benchmarks. Applications use
// OrvekTabControl.h alone.
#pragma once

#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/RenderCache.h"

// Reaches the control's private state and operations (as TControlAccess
// does for the controls layer).
class TOrvekTabControlAccess {
 public:
  // ---- hover, press and focus state; rendering
  static Integer HotItem(const TOrvekTabControl* C) { return C->FHotItem; }
  static bool LeftButtonDown(const TOrvekTabControl* C) { return C->FLeftButtonDown; }
  static TRect CloseButtonRect(const TOrvekTabControl* C) { return C->FCloseButtonRect; }
  static TBitmap* Buffer(const TOrvekTabControl* C) { return C->FBuffer; }
  static TBitmap* PageBackground(const TOrvekTabControl* C) { return C->FPageBackground; }
  static TButton* FocusButton(const TOrvekTabControl* C) { return C->FFocusButton; }
  // The hover and press state as the mouse would leave it, then a render.
  static void SetHover(TOrvekTabControl* C, Integer Code, bool LeftDown) {
    C->FHotItem = Code;
    C->FLeftButtonDown = LeftDown;
    C->RedrawBuffer();
  }
  // The close button's focus look as the focus button would set it, then a
  // render.
  static void SetCloseFocused(TOrvekTabControl* C, bool Value) {
    C->FCloseFocused = Value;
    C->RedrawBuffer();
  }
  static void RedrawBuffer(TOrvekTabControl* C) { C->RedrawBuffer(); }
  // The hovered item changed as a mouse move changes it, which redraws only
  // the tabs the change reaches when HoverRedrawsPart answers true.
  static void MoveHover(TOrvekTabControl* C, Integer Code) {
    const Integer old = C->FHotItem;
    C->FHotItem = Code;
    C->RedrawHotChange(old);
  }
  static bool HoverRedrawsPart(const TOrvekTabControl* C) { return C->FRenderCache->HoverReady(); }
  // Renders started so far (hover renders included).
  static Cardinal RenderCount(const TOrvekTabControl* C) { return C->FRenderCache->Serial(); }
  // A render that trusts nothing kept from earlier renders: the base layer,
  // the page background and the window surface are all drawn afresh.
  static void RenderFromNothing(TOrvekTabControl* C) {
    C->FRenderCache->Forget();
    C->RedrawBuffer();
  }
  static void MouseMove(TOrvekTabControl* C, TShiftState Shift, Integer X, Integer Y) { C->MouseMove(Shift, X, Y); }

  // ---- geometry
  static Integer GetArrowSize(const TOrvekTabControl* C) { return C->GetArrowSize(); }
  static Cardinal GetMaxTabOffset(const TOrvekTabControl* C) { return C->GetMaxTabOffset(); }
  static bool CanScrollBack(const TOrvekTabControl* C) { return C->CanScrollBack(); }
  static bool CanScrollForward(const TOrvekTabControl* C) { return C->CanScrollForward(); }
  static Integer TabStep(const TOrvekTabControl* C) { return C->TabStep(); }
  static Integer TabStepDivisor(const TOrvekTabControl* C) { return C->TabStepDivisor(); }
  static TOrvekTabSlot GetTabSlot(const TOrvekTabControl* C, Integer k) { return C->GetTabSlot(k); }
  static TRect GetTabRect(const TOrvekTabControl* C, Integer PageIndex) { return C->GetTabRect(PageIndex); }
  static TOrvekTabArrowCell GetArrowCell(const TOrvekTabControl* C, bool Forward) { return C->GetArrowCell(Forward); }

  // ---- colour arithmetic and drawing routines
  using TGradient = TColorGradient;
  static Integer ClampColorChannel(double Value) { return TOrvekTabControl::ClampColorChannel(Value); }
  static TColor BlendColor(TColor Base, TColor Over, Byte Alpha) { return TOrvekTabControl::BlendColor(Base, Over, Alpha); }
  static TColor GradientColor(TColor Color1, TColor Color2, Integer Lines, Integer Line) {
    return TOrvekTabControl::GradientColor(Color1, Color2, Lines, Line);
  }
  static void FillGradient(TColor Color1, TColor Color2, bool Horizontal, TBitmap* Bitmap,
                           const TRegion* Keep = nullptr) {
    TOrvekTabControl::FillGradient(Color1, Color2, Horizontal, Bitmap, Keep);
  }
  static void RotateBitmap(bool Clockwise, TBitmap* Bitmap) { TOrvekTabControl::RotateBitmap(Clockwise, Bitmap); }
};
