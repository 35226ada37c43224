// A client written only against the published tab-control interface, as code
// for the platform's standard tab control is: it knows the window handle, the
// message numbers and the records, and nothing of the control's own API.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/controls/CommCtrl.h"
#include "platform/forms/Forms.h"

namespace client {

// The standard control ignores cchTextMax when text is set; this one takes at
// most cchTextMax bytes, so the client passes the length with the NUL.
int InsertItem(HWND Tab, int Index, const char* Text, int Image) {
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<char*>(Text);
  item.cchTextMax = static_cast<int>(std::strlen(Text)) + 1;
  item.iImage = Image;
  return static_cast<int>(SendMessage(Tab, TCM_INSERTITEM, WPARAM(Index), reinterpret_cast<LPARAM>(&item)));
}

bool SetItemText(HWND Tab, int Index, const char* Text) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(Text);
  item.cchTextMax = static_cast<int>(std::strlen(Text)) + 1;
  return SendMessage(Tab, TCM_SETITEM, WPARAM(Index), reinterpret_cast<LPARAM>(&item)) != 0;
}

// The item's text and image as "text/image", or "?" when the index is bad.
std::string GetItem(HWND Tab, int Index) {
  char text[64] = {};
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  if (!SendMessage(Tab, TCM_GETITEM, WPARAM(Index), reinterpret_cast<LPARAM>(&item))) return "?";
  return std::string(text) + "/" + std::to_string(item.iImage);
}

int Count(HWND Tab) { return static_cast<int>(SendMessage(Tab, TCM_GETITEMCOUNT, 0, 0)); }
int GetCurSel(HWND Tab) { return static_cast<int>(SendMessage(Tab, TCM_GETCURSEL, 0, 0)); }
int SetCurSel(HWND Tab, int Index) { return static_cast<int>(SendMessage(Tab, TCM_SETCURSEL, WPARAM(Index), 0)); }

bool GetItemRect(HWND Tab, int Index, RECT& R) {
  return SendMessage(Tab, TCM_GETITEMRECT, WPARAM(Index), reinterpret_cast<LPARAM>(&R)) != 0;
}

int HitTest(HWND Tab, LONG X, LONG Y, UINT& Flags) {
  TCHITTESTINFO info{};
  info.pt = {X, Y};
  int code = static_cast<int>(SendMessage(Tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  Flags = info.flags;
  return code;
}

void AdjustRect(HWND Tab, bool Larger, RECT& R) {
  SendMessage(Tab, TCM_ADJUSTRECT, Larger ? 1 : 0, reinterpret_cast<LPARAM>(&R));
}

}  // namespace client

TEST(MessagesClientTest, DrivesTheControlThroughItsWindow) {
  TOwnedPtr<TForm> form(new TForm(nullptr));
  auto* control = new TOrvekTabControl(form.get());
  control->SetParent(form.get());
  const HWND tab = control->Handle();

  // Insert, out of order.
  EXPECT_EQ(client::InsertItem(tab, 0, "One", 0), 0);
  EXPECT_EQ(client::InsertItem(tab, 1, "Three", 2), 1);
  EXPECT_EQ(client::InsertItem(tab, 1, "Two", 1), 1);
  EXPECT_EQ(client::InsertItem(tab, 9, "Nine", 9), -1);
  ASSERT_EQ(client::Count(tab), 3);
  EXPECT_EQ(client::GetItem(tab, 0), "One/0");
  EXPECT_EQ(client::GetItem(tab, 1), "Two/1");
  EXPECT_EQ(client::GetItem(tab, 2), "Three/2");
  EXPECT_EQ(client::GetItem(tab, 3), "?");

  // Select.
  EXPECT_EQ(client::GetCurSel(tab), -1);
  EXPECT_EQ(client::SetCurSel(tab, 1), -1);
  EXPECT_EQ(client::SetCurSel(tab, 2), 1);
  EXPECT_EQ(client::GetCurSel(tab), 2);

  // Set.
  EXPECT_TRUE(client::SetItemText(tab, 2, "Four"));
  EXPECT_FALSE(client::SetItemText(tab, 3, "Five"));
  EXPECT_EQ(client::GetItem(tab, 2), "Four/2");

  // Narrower tabs, so that all three fit the strip; the old size comes back.
  EXPECT_EQ(SendMessage(tab, TCM_SETITEMSIZE, 0, MakeLParam(60, 30)), MakeLParam(150, 40));

  // Item rectangles and the hit test agree: the middle of each tab hits it.
  for (int i = 0; i < 3; ++i) {
    RECT r;
    ASSERT_TRUE(client::GetItemRect(tab, i, r));
    EXPECT_EQ(r.right - r.left, 60);
    UINT flags = 0;
    EXPECT_EQ(client::HitTest(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2, flags), i);
    EXPECT_EQ(flags, TCHT_ONITEM);
  }
  UINT flags = 0;
  EXPECT_EQ(client::HitTest(tab, 150, 150, flags), -1);
  EXPECT_EQ(flags, TCHT_NOWHERE);

  // The display area of the window and back.
  RECT r{0, 0, 289, 193};
  client::AdjustRect(tab, false, r);
  EXPECT_EQ(r, (RECT{9, 39, 280, 184}));
  client::AdjustRect(tab, true, r);
  EXPECT_EQ(r, (RECT{0, 0, 289, 193}));

  // Delete another item, then the selected one (the one after it takes
  // over), then everything.
  EXPECT_EQ(SendMessage(tab, TCM_DELETEITEM, 1, 0), 1);
  EXPECT_EQ(client::SetCurSel(tab, 0), 1);
  EXPECT_EQ(SendMessage(tab, TCM_DELETEITEM, 0, 0), 1);
  EXPECT_EQ(client::Count(tab), 1);
  EXPECT_EQ(client::GetCurSel(tab), 0);
  EXPECT_EQ(client::GetItem(tab, 0), "Four/2");
  EXPECT_EQ(SendMessage(tab, TCM_DELETEALLITEMS, 0, 0), 1);
  EXPECT_EQ(client::Count(tab), 0);
  EXPECT_EQ(client::GetCurSel(tab), -1);

  form.reset();
  // The window is gone with the control: the handle answers nothing.
  EXPECT_EQ(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0), 0);
}
