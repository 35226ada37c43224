// The standard tab-control messages: code written against the platform's tab
// control drives this one through its window. An item is a page, its index
// the page index, the selection ActiveTab / TabIndex, the item size TabsWidth
// and TabsHeight, the image list Images.
//
// Sections: reading the message; text from and to a caller's TCITEM; the
// dispatch table; items; selection; hit test and rectangles; image lists and
// item size.
#include <algorithm>

#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"
#include "platform/controls/CommCtrl.h"

namespace {

// ------------------------------------------------- reading the message ---

// Indices travel in WPARAM; only their low 32 bits count, read signed.
Integer IndexParam(WPARAM W) { return static_cast<Integer>(static_cast<uint32_t>(W)); }

// Results are 32-bit values widened with their sign, so -1 stays -1.
LRESULT Answer(Integer Value) { return static_cast<LRESULT>(Value); }

template <class T>
T* RecordParam(LPARAM L) {
  return reinterpret_cast<T*>(L);
}

LRESULT HandleAnswer(HIMAGELIST Handle) { return reinterpret_cast<LRESULT>(Handle); }

// ------------------------------------------ text from and to a TCITEM ---

// Text given through a 256-byte buffer: a caption set by message has at most
// this many bytes.
constexpr Integer MaxItemText = 256;

// The caption a caller hands over: up to the NUL, at most cchTextMax and at
// most 256 bytes. Bytes are read one at a time, so nothing past the NUL or
// the limit is touched. A null text gives an empty caption.
String TakeItemText(const TCITEMA& Item) {
  String text;
  if (!Item.pszText) return text;
  const Integer limit = std::min<Integer>(Item.cchTextMax, MaxItemText);
  for (Integer i = 0; i < limit && Item.pszText[i] != '\0'; ++i) text.push_back(Item.pszText[i]);
  return text;
}

// Copies the caption and its NUL into the caller's buffer, but at most
// cchTextMax bytes: a buffer too short for the whole caption ends without a
// NUL. Nothing is written for a null buffer or a cchTextMax of 0 or less.
void GiveItemText(const String& Caption, TCITEMA& Item) {
  if (!Item.pszText || Item.cchTextMax <= 0) return;
  const size_t n = std::min<size_t>(Caption.size() + 1, static_cast<size_t>(Item.cchTextMax));
  std::copy_n(Caption.c_str(), n, Item.pszText);
}

}  // namespace

// ---------------------------------------------------- the dispatch table ---

bool TOrvekTabControl::TPrivate::TabControlMessage(TMessage& Message) {
  switch (Message.Msg) {
    case TCM_GETIMAGELIST: TCMGetImageList(Message); return true;
    case TCM_SETIMAGELIST: TCMSetImageList(Message); return true;
    case TCM_GETITEMCOUNT: Message.Result = Answer(FControl->GetPageCount()); return true;
    case TCM_GETITEMA: TCMGetItem(Message); return true;
    case TCM_SETITEMA: TCMSetItem(Message); return true;
    case TCM_INSERTITEMA: TCMInsertItem(Message); return true;
    case TCM_DELETEITEM: TCMDeleteItem(Message); return true;
    case TCM_DELETEALLITEMS: TCMDeleteAllItems(Message); return true;
    case TCM_GETITEMRECT: TCMGetItemRect(Message); return true;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: Message.Result = Answer(FControl->GetTabIndex()); return true;
    case TCM_SETCURSEL: TCMSetCurSel(Message); return true;
    case TCM_SETCURFOCUS: TCMSetCurFocus(Message); return true;
    case TCM_HITTEST: TCMHitTest(Message); return true;
    case TCM_ADJUSTRECT: TCMAdjustRect(Message); return true;
    case TCM_SETITEMSIZE: TCMSetItemSize(Message); return true;
    case TCM_REMOVEIMAGE: TCMRemoveImage(Message); return true;
    case TCM_GETROWCOUNT: Message.Result = 1; return true;
    // Answered with 0 and nothing else: there is no item extra, padding,
    // tooltip, minimum width, multi-selection, highlight or extended style;
    // CCM_GETUNICODEFORMAT's 0 reports the ANSI format.
    case TCM_SETITEMEXTRA:
    case TCM_SETPADDING:
    case TCM_GETTOOLTIPS:
    case TCM_SETTOOLTIPS:
    case TCM_SETMINTABWIDTH:
    case TCM_DESELECTALL:
    case TCM_HIGHLIGHTITEM:
    case TCM_SETEXTENDEDSTYLE:
    case TCM_GETEXTENDEDSTYLE:
    case CCM_SETUNICODEFORMAT:
    case CCM_GETUNICODEFORMAT: Message.Result = 0; return true;
    default: return false;
  }
}

// ----------------------------------------------------------------- items ---

void TOrvekTabControl::TPrivate::TCMGetItem(TMessage& Message) {
  const Integer index = IndexParam(Message.WParam);
  auto* item = RecordParam<TCITEMA>(Message.LParam);
  Message.Result = 0;
  if (index < 0 || index >= FControl->GetPageCount() || !item) return;
  TOrvekTabSheet* page = FControl->GetPage(index);
  if (item->mask & TCIF_TEXT) GiveItemText(page->Caption(), *item);
  if (item->mask & TCIF_IMAGE) item->iImage = page->ImageIndex();
  Message.Result = 1;
}

void TOrvekTabControl::TPrivate::TCMSetItem(TMessage& Message) {
  const Integer index = IndexParam(Message.WParam);
  const auto* item = RecordParam<const TCITEMA>(Message.LParam);
  Message.Result = 0;
  if (index < 0 || index > FControl->GetPageCount() - 1 || !item) return;
  TOrvekTabSheet* page = FControl->GetPage(index);
  if (item->mask & TCIF_TEXT) page->SetCaption(TakeItemText(*item));
  if (item->mask & TCIF_IMAGE) page->SetImageIndex(item->iImage);
  Message.Result = 1;
}

void TOrvekTabControl::TPrivate::TCMInsertItem(TMessage& Message) {
  const Integer position = IndexParam(Message.WParam);
  const auto* item = RecordParam<const TCITEMA>(Message.LParam);
  Message.Result = -1;
  if (position < 0 || position > FControl->GetPageCount() || !item) return;
  // Owned by the control, so it goes with the control at the latest. It
  // becomes the last page, then moves to its place; it is not selected.
  auto* page = new TOrvekTabSheet(FControl);
  page->SetParent(FControl);
  page->SetTabControl(FControl);
  if (item->mask & TCIF_TEXT) page->SetCaption(TakeItemText(*item));
  if (item->mask & TCIF_IMAGE) page->SetImageIndex(item->iImage);
  page->SetPageIndex(position);
  Message.Result = Answer(page->GetPageIndex());
}

void TOrvekTabControl::TPrivate::TCMDeleteItem(TMessage& Message) {
  const Integer index = IndexParam(Message.WParam);
  Message.Result = 0;
  if (index < 0 || index >= FControl->GetPageCount()) return;
  TOrvekTabSheet* page = FControl->GetPage(index);
  // While the page still belongs to the control, so that the next shown tab
  // after it (else the nearest before it) takes over.
  if (index == FControl->GetTabIndex()) {
    TControlGuard self(FControl);
    ValidateActiveTab();
    if (!self.Alive()) return;
    // The selection's handlers may have removed pages, so the index may now
    // name another page: the page asked for goes, and nothing if it is gone.
    bool stillPage = false;
    for (Integer i = 0; i < FControl->GetPageCount() && !stillPage; ++i) stillPage = FControl->GetPage(i) == page;
    if (!stillPage) page = nullptr;
  }
  // Unbound first: the control's removal handling then leaves the scroll
  // position alone for it.
  if (page) {
    page->SetTabControl(nullptr);
    page->Free();
  }
  Message.Result = 1;
  RedrawBuffer();
}

void TOrvekTabControl::TPrivate::TCMDeleteAllItems(TMessage& Message) {
  const bool wasActive = FActiveTab != nullptr;
  // From the last page to the first. Destroying the active page on the way
  // may select one of the remaining pages (with its events); those handlers
  // may also remove pages, so the index is checked against the count again.
  for (Integer i = FControl->GetPageCount() - 1; i >= 0; --i) {
    if (i >= FControl->GetPageCount()) continue;
    TOrvekTabSheet* page = FControl->GetPage(i);
    page->SetTabControl(nullptr);
    page->Free();
  }
  FActiveTab = nullptr;
  Message.Result = 1;
  if (wasActive && FOnChange.Assigned()) FOnChange(FControl);
  RedrawBuffer();
  UpdatePages();
}

// ------------------------------------------------------------- selection ---

void TOrvekTabControl::TPrivate::TCMSetCurSel(TMessage& Message) {
  const Integer index = IndexParam(Message.WParam);
  if (index > FControl->GetPageCount() - 1) {
    Message.Result = -1;
    return;
  }
  // The previous index, also when OnChanging refuses the change.
  Message.Result = Answer(FControl->GetTabIndex());
  if (index < 0) FControl->SetActiveTab(nullptr);
  else FControl->SetTabIndex(index);
}

void TOrvekTabControl::TPrivate::TCMSetCurFocus(TMessage& Message) {
  // Focus and selection are the same here; the answer is always 0.
  const Integer index = IndexParam(Message.WParam);
  Message.Result = 0;
  if (index < 0) FControl->SetActiveTab(nullptr);
  else if (index < FControl->GetPageCount()) FControl->SetTabIndex(index);
}

// ----------------------------------------------- hit test and rectangles ---

void TOrvekTabControl::TPrivate::TCMHitTest(TMessage& Message) {
  auto* info = RecordParam<TCHITTESTINFO>(Message.LParam);
  Message.Result = -1;
  if (!info) return;
  UpdateHotItem(info->pt.x, info->pt.y);
  const Integer code = FHotItem;
  info->flags = code >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
  Message.Result = Answer(code);
  // The hover belongs to the mouse: restore it for the last position seen.
  UpdateHotItem(FLastMouseX, FLastMouseY);
}

void TOrvekTabControl::TPrivate::TCMGetItemRect(TMessage& Message) {
  const Integer index = IndexParam(Message.WParam);
  auto* rect = RecordParam<RECT>(Message.LParam);
  Message.Result = 0;
  if (index < 0 || index >= FControl->GetPageCount() || !rect) return;
  *rect = RECTFromRect(FControl->GetTabRect(index));
  Message.Result = 1;
}

void TOrvekTabControl::TPrivate::TCMAdjustRect(TMessage& Message) {
  auto* rect = RecordParam<RECT>(Message.LParam);
  Message.Result = 0;
  if (!rect) return;
  // The frame between a window rectangle and its display area: the margins
  // and the page box's pixel on every side, and the strip on its side.
  const TRect frame = StripLayout().DisplayFrame();
  const Integer l = frame.Left, t = frame.Top, r = frame.Right, b = frame.Bottom;
  // Larger (only the low byte counts): the RECT holds a display area and
  // receives the window rectangle around it.
  const Integer s = (Message.WParam & 0xFF) != 0 ? -1 : 1;
  rect->left = WrapAdd(rect->left, WrapMul(s, l));
  rect->top = WrapAdd(rect->top, WrapMul(s, t));
  rect->right = WrapSub(rect->right, WrapMul(s, r));
  rect->bottom = WrapSub(rect->bottom, WrapMul(s, b));
}

// -------------------------------------------- image lists and item size ---

void TOrvekTabControl::TPrivate::TCMGetImageList(TMessage& Message) {
  Message.Result = FImages ? HandleAnswer(FImages->Handle()) : 0;
}

void TOrvekTabControl::TPrivate::TCMSetImageList(TMessage& Message) {
  const LRESULT previous = FImages ? HandleAnswer(FImages->Handle()) : 0;
  // Adopted before it becomes Images: an unknown handle raises and leaves
  // Images as it was. The list destroys the handle when it goes, with the
  // control; earlier lists made here stay owned by the control till then.
  TOwnedPtr<TImageList> adopted(new TImageList(FControl));
  adopted->SetHandle(reinterpret_cast<HIMAGELIST>(Message.LParam));
  TImageList* list = adopted.release();
  // Directly: the change link stays with a list assigned through Images, and
  // the new list is owned here, so its removal is reported anyway.
  FImages = list;
  Message.Result = previous;
  RedrawBuffer();
}

void TOrvekTabControl::TPrivate::TCMRemoveImage(TMessage& Message) {
  Message.Result = 0;
  if (!FImages) return;
  // Raises "Invalid ImageList Index" for an index not below the count; -1
  // removes every image. Pages keep their ImageIndex.
  FImages->Delete(IndexParam(Message.WParam));
  RedrawBuffer();
}

void TOrvekTabControl::TPrivate::TCMSetItemSize(TMessage& Message) {
  const uint32_t previous = (FTabsWidth & 0xFFFF) | ((FTabsHeight & 0xFFFF) << 16);
  Message.Result = Answer(static_cast<Integer>(previous));
  // Unsigned 16-bit values, written past the setters' floors; Resize lowers
  // what does not fit and lays the control out again.
  FTabsWidth = LoWord(static_cast<uintptr_t>(Message.LParam));
  FTabsHeight = HiWord(static_cast<uintptr_t>(Message.LParam));
  FControl->Resize();
}
