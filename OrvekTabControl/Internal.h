// The tab control's internals, for code that checks or drives it from
// inside: the tests, the fuzz target and the benchmarks. Applications use
// OrvekTabControl.h alone.
#pragma once

#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"
#include "OrvekTabControl/RenderCache.h"

// Reaches the control's private state and operations (as TControlAccess
// does for the controls layer).
class TOrvekTabControlAccess {
 public:
  // ---- hover, press and focus state; rendering
  static Integer HotItem(const TOrvekTabControl* C) { return C->FPrivate->FHotItem; }
  static bool LeftButtonDown(const TOrvekTabControl* C) { return C->FPrivate->FLeftButtonDown; }
  static TRect CloseButtonRect(const TOrvekTabControl* C) { return C->FPrivate->FCloseButtonRect; }
  static TBitmap* Buffer(const TOrvekTabControl* C) { return C->FPrivate->FBuffer; }
  static TBitmap* PageBackground(const TOrvekTabControl* C) { return C->FPrivate->FPageBackground; }
  static TButton* FocusButton(const TOrvekTabControl* C) { return C->FPrivate->FFocusButton; }
  // The hover and press state as the mouse would leave it, then a render.
  static void SetHover(TOrvekTabControl* C, Integer Code, bool LeftDown) {
    C->FPrivate->FHotItem = Code;
    C->FPrivate->FLeftButtonDown = LeftDown;
    C->FPrivate->RedrawBuffer();
  }
  // The close button's focus look as the focus button would set it, then a
  // render.
  static void SetCloseFocused(TOrvekTabControl* C, bool Value) {
    C->FPrivate->FCloseFocused = Value;
    C->FPrivate->RedrawBuffer();
  }
  static void RedrawBuffer(TOrvekTabControl* C) { C->FPrivate->RedrawBuffer(); }
  // The hovered item changed as a mouse move changes it, which redraws only
  // the tabs the change reaches when HoverRedrawsPart answers true.
  static void MoveHover(TOrvekTabControl* C, Integer Code) {
    const Integer old = C->FPrivate->FHotItem;
    C->FPrivate->FHotItem = Code;
    C->FPrivate->RedrawHotChange(old);
  }
  static bool HoverRedrawsPart(const TOrvekTabControl* C) { return C->FPrivate->FRenderCache->HoverReady(); }
  // Renders started so far (hover renders included).
  static Cardinal RenderCount(const TOrvekTabControl* C) { return C->FPrivate->FRenderCache->Serial(); }
  // A render that trusts nothing kept from earlier renders: the base layer,
  // the page background and the window surface are all drawn afresh.
  static void RenderFromNothing(TOrvekTabControl* C) {
    C->FPrivate->FRenderCache->Forget();
    C->FPrivate->RedrawBuffer();
  }
  static void MouseMove(TOrvekTabControl* C, TShiftState Shift, Integer X, Integer Y) { C->MouseMove(Shift, X, Y); }

  // ---- geometry
  static Integer GetArrowSize(const TOrvekTabControl* C) { return C->FPrivate->GetArrowSize(); }
  static Cardinal GetMaxTabOffset(const TOrvekTabControl* C) { return C->FPrivate->GetMaxTabOffset(); }
  static bool CanScrollBack(const TOrvekTabControl* C) { return C->FPrivate->CanScrollBack(); }
  static bool CanScrollForward(const TOrvekTabControl* C) { return C->FPrivate->CanScrollForward(); }
  static Integer TabStep(const TOrvekTabControl* C) { return C->FPrivate->TabStep(); }
  static Integer TabStepDivisor(const TOrvekTabControl* C) { return C->FPrivate->TabStepDivisor(); }
  static TOrvekTabSlot GetTabSlot(const TOrvekTabControl* C, Integer k) { return C->FPrivate->GetTabSlot(k); }
  static TRect GetTabRect(const TOrvekTabControl* C, Integer PageIndex) { return C->GetTabRect(PageIndex); }
  static TOrvekTabArrowCell GetArrowCell(const TOrvekTabControl* C, bool Forward) {
    return C->FPrivate->GetArrowCell(Forward);
  }

  // ---- colour arithmetic and drawing routines
  using TGradient = TColorGradient;
  static Integer ClampColorChannel(double Value) { return TOrvekTabControl::TPrivate::ClampColorChannel(Value); }
  static TColor BlendColor(TColor Base, TColor Over, Byte Alpha) {
    return TOrvekTabControl::TPrivate::BlendColor(Base, Over, Alpha);
  }
  static TColor GradientColor(TColor Color1, TColor Color2, Integer Lines, Integer Line) {
    return TOrvekTabControl::TPrivate::GradientColor(Color1, Color2, Lines, Line);
  }
  static void FillGradient(TColor Color1, TColor Color2, bool Horizontal, TBitmap* Bitmap,
                           const TRegion* Keep = nullptr) {
    TOrvekTabControl::TPrivate::FillGradient(Color1, Color2, Horizontal, Bitmap, Keep);
  }
  static void RotateBitmap(bool Clockwise, TBitmap* Bitmap) {
    TOrvekTabControl::TPrivate::RotateBitmap(Clockwise, Bitmap);
  }
};
