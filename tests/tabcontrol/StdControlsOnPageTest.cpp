// Standard controls on a page of the tab control: a transparent label shows
// the page background that the control gives its sheets.
#include <gtest/gtest.h>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/stdctrls/StdCtrls.h"
#include "tabcontrol/SheetHelpers.h"

namespace {

TEST(StdControlsOnPage, TransparentLabelShowsThePageBackgroundOpaqueOneItsColor) {
  TOwnedPtr<TForm> form(new TForm(nullptr));
  form->SetBounds(0, 0, 500, 450);
  auto* tab = new TOrvekTabControl(form.get());
  tab->SetParent(form.get());
  tab->SetBounds(10, 10, 425, 393);
  tab->SetTabsPosition(bpLeft);
  TOrvekTabSheet* sheet = AddSheetTo(tab, form.get(), "Page");
  auto* clear = new TLabel(form.get());
  clear->SetParent(sheet);
  clear->SetAutoSize(false);
  clear->SetBounds(8, 16, 60, 13);
  clear->SetTransparent(true);
  auto* opaque = new TLabel(form.get());
  opaque->SetParent(sheet);
  opaque->SetAutoSize(false);
  opaque->SetBounds(8, 40, 60, 13);
  opaque->SetColor(clYellow);
  tab->SetActiveTab(sheet);
  form->Show();

  // The page background where the labels will get captions, without text.
  TPoint origin = sheet->ClientToParent({0, 0}, form.get());
  auto at = [&](TControl* c, Integer dx, Integer dy) {
    return HeadlessScreen().Pixel(form.get(), origin.X + c->Left() + dx, origin.Y + c->Top() + dy);
  };
  TColor behindClear = at(clear, 1, 1), behindClearRight = at(clear, 50, 10);
  // The background is a gradient: the two places differ, and neither is the
  // sheet's own colour.
  EXPECT_NE(behindClear, behindClearRight);
  EXPECT_NE(behindClear, ColorToRGB(sheet->Color()) & 0xFFFFFF);

  clear->SetCaption("W");
  opaque->SetCaption("W");
  EXPECT_EQ(at(clear, 50, 10), behindClearRight) << "beside the text the page shows through";
  EXPECT_EQ(at(opaque, 50, 10), clYellow);
  bool drawn = false;
  for (Integer y = 0; y < clear->Height(); ++y)
    for (Integer x = 0; x < clear->Width(); ++x) drawn = drawn || at(clear, x, y) == clBlack;
  EXPECT_TRUE(drawn) << "the caption is drawn over the background";
}

}  // namespace
