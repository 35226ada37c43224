// TOrvekTabSheet, a page of the owner-drawn tab control (OrvekTabControl.h,
// which includes this header).
//
// The sheet keeps its fields here rather than behind a private pointer: a
// control may hold thousands of pages, and a pointer per page would cost an
// allocation each.
#pragma once

#include <cstdint>

#include "platform/controls/Controls.h"
#include "platform/stdctrls/ExtCtrls.h"

class TOrvekTabControl;

// A page of the tab control: a windowed container whose caption, image and
// visibility feed one tab of the strip. It becomes a page when its parent is
// set to a TOrvekTabControl; the first sheet operation after that binds it to
// the control.
class TOrvekTabSheet : public TWinControl {
  DECLARE_CLASS(TOrvekTabSheet, TWinControl)

  // Client-aligned, accepts controls, hidden, no tab stop, unbound; creates
  // the background picture that lies behind the sheet's own controls.
  explicit TOrvekTabSheet(TComponent* AOwner);

  // The tab's text. Writing stores it and, when bound, renders the control.
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);  // Stores the text; a bound sheet renders its control.
  // Index into the control's Images; -1 for none. No range check.
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);  // Stores the index; a bound sheet renders its control.
  // Whether the sheet has a tab in the strip. Writing the current value does
  // nothing; a change fires OnShow or OnHide first, then (when bound) moves
  // the selection away from a hidden active sheet or renders.
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);  // Shows or hides the tab, as described above.
  // The sheet's position among the control's pages; -1 when unbound or no
  // longer a page. Writing moves the sheet there, keeping the relative order
  // of the others; a value outside 0 to PageCount - 1 raises Exception
  // "%d is an invalid PageIndex value.\r\nPageIndex must be between 0 and %d".
  // An unbound sheet ignores the write.
  Integer PageIndex() { return GetPageIndex(); }
  Integer GetPageIndex();  // PageIndex, computed by a walk over the pages.
  void SetPageIndex(Integer Value);  // Moves the sheet, as described above.
  // The sheet's position among the pages whose tab is shown; -1 when unbound
  // or its tab is hidden. In design mode, the page index.
  Integer GetShownIndex();

  // The control the sheet is bound to; writing sets the binding and does
  // nothing else.
  TOrvekTabControl* TabControl() const { return FTabControl; }
  void SetTabControl(TOrvekTabControl* Value) { FTabControl = Value; }  // Sets the binding only.

  // The picture child that shows the control's page background.
  TImage* BackgroundImage() const { return FBackgroundImage; }

  // Fired by the control's close request, with the control as Sender.
  const TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TNotifyEvent Value) { FOnClose = std::move(Value); }  // Assigns OnClose.
  // Fired when TabVisible turns True / False, with the sheet as Sender.
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }  // Assigns OnShow.
  const TNotifyEvent& OnHide() const { return FOnHide; }  // Fired when TabVisible turns False.
  void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }  // Assigns OnHide.

  // Copies Caption, ImageIndex and TabVisible (through their setters) from
  // another sheet; anything else goes to the base class.
  void Assign(TPersistent* Source) override;

 protected:
  void AssignTo(TPersistent* Dest) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void BoundsChanged(bool SizeChanged) override;
  void Destroy() override;

 private:
  // The control binds its pages and keeps their shown positions; the
  // operations on a sheet's binding are the control's (Private.h).
  friend class TOrvekTabControl;

  String FCaption;
  // Both start as TOrvekTabSheetDefaults (Private.h) gives them.
  Integer FImageIndex;
  bool FTabVisible;
  Integer FShownIndex = -1;
  uint64_t FShownIndexVersion = 0;
  TNotifyEvent FOnClose;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
  TOrvekTabControl* FTabControl = nullptr;
  TImage* FBackgroundImage = nullptr;
};
