// The control object: construction, clamps, Resize, rendering on every
// write, the focus button, image-list removal, Homepage and Assign.
#include <functional>

#include "OrvekTabControl/Settings.h"
#include "TabFixture.h"
#include "platform/imagelist/ImgList.h"

using ModelTest = TabFixture;

// The defaults checked here are the base for figures further down. For instance, a tab width of
// 264 is the default width of 289 less 25, and a tab height of 168 is the default height of 193
// less 25.
TEST_F(ModelTest, NewControlState) {
  EXPECT_EQ(Tab->Width(), 289);
  EXPECT_EQ(Tab->Height(), 193);
  EXPECT_TRUE(Tab->TabStop());
  EXPECT_EQ(Tab->ControlStyle(), TControlStyle{csDoubleClicks});
  EXPECT_EQ(Tab->ColorScheme(), csWindows);
  EXPECT_EQ(Tab->PageCount(), 0);
  // With no pages there is nothing to select, and the index reads -1 rather than 0.
  EXPECT_EQ(Tab->TabIndex(), -1);
  // Rect takes edges, not sizes. The right edge 279 is 289 less 10, the bottom edge 183 is 193
  // less 10, and the top edge 49 is the 40 high strip plus 9.
  EXPECT_EQ(Tab->PageRect(), Rect(9, 49, 279, 183));
  // The only child is the hidden 8 x 8 focus button, outside the client area.
  ASSERT_EQ(Tab->ControlCount(), 1);
  TButton* b = FocusButtonOf(Tab);
  // ASSERT ends the test on null, so the two checks below never dereference a missing button.
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->Visible());
  // Bounds takes left, top, width and height, so the button spans -10 to -2 on both axes and stays
  // clear of the client area even when it is made visible.
  EXPECT_EQ(b->BoundsRect(), Bounds(-10, -10, 8, 8));
}

// One row of the clamp table. Prepare brings a fresh control into the state the limit depends on,
// Write makes the single write under test, and Read fetches the stored value. Read returns a
// signed Integer because some properties are Cardinal, and a negative result such as -16 could not
// be compared otherwise.
struct ClampCase {
  const char* Name;
  std::function<void(TOrvekTabControl*)> Prepare;
  std::function<void(TOrvekTabControl*)> Write;
  std::function<Integer(TOrvekTabControl*)> Read;
  Integer Expected;
};

// An upper limit depends on the other sizes along the same axis, and which sizes count depends on
// where the strip lies. With the strip on top, MarginLeft stops at 278, which is 289 less 11. With
// the strip on the left, the 150 wide tabs come off as well, leaving 128. MarginTop goes the other
// way: 142 under a top strip, and 182 beside a side strip, because the 40 high tabs no longer take
// room there.
TEST_F(ModelTest, SettersClampWhatDoesNotFit) {
  // Stands in for Prepare in rows that start from the defaults. An empty std::function would throw
  // when called.
  auto none = [](TOrvekTabControl*) {};
  // Lower limits differ by property. Tab sizes rise to the sum of the text margins but at least to
  // 10, so margins of 2 and 3 give 10, not 5. Margins may be negative, down to minus the control's
  // extent, and text margins down to minus the tab size, hence -289, -193, -150 and -40. The rows
  // near 2^31 guard the fit tests themselves: adding another size to such a value in 32 bits would
  // wrap to a negative number and let it pass as fitting.
  const ClampCase cases[] = {
      {"TabsWidth above the room", none, [](auto* t) { t->SetTabsWidth(1000); },
       [](auto* t) { return Integer(t->TabsWidth()); }, 264},
      {"TabsHeight above the room", none, [](auto* t) { t->SetTabsHeight(1000); },
       [](auto* t) { return Integer(t->TabsHeight()); }, 168},
      {"TabsWidth 0 rises to the text margins", none, [](auto* t) { t->SetTabsWidth(0); },
       [](auto* t) { return Integer(t->TabsWidth()); }, 80},
      {"TabsHeight 0 rises to 10, above the text margins", [](auto* t) { t->SetTextMarginTop(2); t->SetTextMarginBottom(3); },
       [](auto* t) { t->SetTabsHeight(0); }, [](auto* t) { return Integer(t->TabsHeight()); }, 10},
      {"TabsWidth of a rotated side strip fits the height", [](auto* t) { t->SetTabsPosition(bpLeft); t->SetRotateTabs(true); },
       [](auto* t) { t->SetTabsWidth(1000); }, [](auto* t) { return Integer(t->TabsWidth()); }, 168},
      {"MarginLeft", none, [](auto* t) { t->SetMarginLeft(500); }, [](auto* t) { return Integer(t->MarginLeft()); }, 278},
      {"MarginRight", none, [](auto* t) { t->SetMarginRight(500); }, [](auto* t) { return Integer(t->MarginRight()); }, 278},
      {"MarginTop leaves the strip", none, [](auto* t) { t->SetMarginTop(500); }, [](auto* t) { return Integer(t->MarginTop()); }, 142},
      {"MarginBottom", none, [](auto* t) { t->SetMarginBottom(500); }, [](auto* t) { return Integer(t->MarginBottom()); }, 142},
      {"MarginLeft leaves a side strip", [](auto* t) { t->SetTabsPosition(bpLeft); },
       [](auto* t) { t->SetMarginLeft(500); }, [](auto* t) { return Integer(t->MarginLeft()); }, 128},
      {"MarginTop beside a side strip", [](auto* t) { t->SetTabsPosition(bpRight); },
       [](auto* t) { t->SetMarginTop(500); }, [](auto* t) { return Integer(t->MarginTop()); }, 182},
      {"TextMarginLeft", [](auto* t) { t->SetTabsWidth(150); },
       [](auto* t) { t->SetTextMarginLeft(200); }, [](auto* t) { return t->TextMarginLeft(); }, 109},
      {"TextMarginRight", none, [](auto* t) { t->SetTextMarginRight(200); }, [](auto* t) { return t->TextMarginRight(); }, 109},
      {"TextMarginTop", none, [](auto* t) { t->SetTextMarginTop(100); }, [](auto* t) { return t->TextMarginTop(); }, 34},
      {"TextMarginBottom", none, [](auto* t) { t->SetTextMarginBottom(100); }, [](auto* t) { return t->TextMarginBottom(); }, 24},
      // Sizes and margins are Cardinal but compared as signed values.
      {"TabsWidth 2^32 - 1 reads as -1 and rises to the text margins", none,
       [](auto* t) { t->SetTabsWidth(0xFFFFFFFFu); }, [](auto* t) { return Integer(t->TabsWidth()); }, 80},
      {"MarginLeft 2^32 - 16 reads as -16 and is kept", none, [](auto* t) { t->SetMarginLeft(0xFFFFFFF0u); },
       [](auto* t) { return Integer(t->MarginLeft()); }, -16},
      // Further out than the control's extent, a negative margin would wrap the page box.
      {"MarginLeft 2^31 reads as negative and stops at minus the width", none,
       [](auto* t) { t->SetMarginLeft(0x80000000u); }, [](auto* t) { return Integer(t->MarginLeft()); }, -289},
      {"MarginTop -2000000000 stops at minus the height", none,
       [](auto* t) { t->SetMarginTop(Cardinal(-2000000000)); }, [](auto* t) { return Integer(t->MarginTop()); }, -193},
      {"TextMarginRight -2^31 stops at minus the tab width", none,
       [](auto* t) { t->SetTextMarginRight(INT32_MIN); }, [](auto* t) { return t->TextMarginRight(); }, -150},
      {"TextMarginTop -2^31 stops at minus the tab height", none,
       [](auto* t) { t->SetTextMarginTop(INT32_MIN); }, [](auto* t) { return t->TextMarginTop(); }, -40},
      // The fit tests do not wrap: the largest values are clamped like 500.
      {"MarginBottom 2^31 - 1 is clamped", none, [](auto* t) { t->SetMarginBottom(0x7FFFFFFFu); },
       [](auto* t) { return Integer(t->MarginBottom()); }, 142},
      {"MarginRight 2^31 - 1 is clamped", none, [](auto* t) { t->SetMarginRight(0x7FFFFFFFu); },
       [](auto* t) { return Integer(t->MarginRight()); }, 278},
      {"TextMarginLeft 2^31 - 1 is clamped", none, [](auto* t) { t->SetTextMarginLeft(0x7FFFFFFF); },
       [](auto* t) { return t->TextMarginLeft(); }, 109},
      {"TextMarginBottom 2^31 - 1 is clamped", none, [](auto* t) { t->SetTextMarginBottom(0x7FFFFFFF); },
       [](auto* t) { return t->TextMarginBottom(); }, 24},
      {"a fitting value is kept", none, [](auto* t) { t->SetTabsWidth(120); }, [](auto* t) { return Integer(t->TabsWidth()); }, 120},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each row gets its own control, since a clamped value left behind by one row would shift the
    // limits of the next.
    auto* t = new TOrvekTabControl(Form);
    t->SetParent(Form);
    c.Prepare(t);
    c.Write(t);
    EXPECT_EQ(c.Read(t), c.Expected);
    t->Free();
  }
}

// Resize first enlarges the control across the strip, then lowers the tab sizes to what is left.
// The requested height of 50 grows to 59, which is the old tab height of 40 plus 19. The tabs then
// shrink to 59 less 25, giving 34. Along the strip the width stays at 50, and the tab width drops
// to 50 less 25.
TEST_F(ModelTest, ResizeGrowsTheControlAndLowersTheTabSizes) {
  Tab->SetBounds(0, 0, 50, 50);
  EXPECT_EQ(Tab->Width(), 50);
  EXPECT_EQ(Tab->Height(), 59);
  // Below the text-margin floor that the setter would apply.
  EXPECT_EQ(Tab->TabsWidth(), 25u);
  EXPECT_EQ(Tab->TabsHeight(), 34u);
  // The page follows the lowered strip: its top is 34 plus 9, its right edge 50 less 10 and its
  // bottom 59 less 10, so 6 pixels of height remain.
  EXPECT_EQ(Tab->PageRect(), Rect(9, 43, 40, 49));

  auto* left = new TOrvekTabControl(Form);
  left->SetParent(Form);
  left->SetTabsPosition(bpLeft);
  // With a side strip the width is the dimension that grows. 100 becomes 169, the old tab width of
  // 150 plus 19, and the tab width then falls to 169 less 25.
  left->SetWidth(100);
  EXPECT_EQ(left->Width(), 169);
  EXPECT_EQ(left->TabsWidth(), 144u);
  left->Free();
}

TEST_F(ModelTest, ResizeFiresOnResize) {
  int resized = 0;
  Tab->OnResize = [&](TObject*) { ++resized; };
  Tab->SetWidth(300);
  // The lower bound leaves room for SetWidth to reach Resize more than once. The direct call below
  // is held to exactly one event.
  EXPECT_GE(resized, 1);
  resized = 0;
  Tab->SetTabsPosition(bpBelow);  // runs Resize directly
  EXPECT_EQ(resized, 1);
}

// Every setter renders, also when it writes the current value again.
TEST_F(ModelTest, EveryWriteRendersAgain) {
  using W = std::function<void(TOrvekTabControl*)>;
  // Needed for the two close button position rows, whose setters do not render while the button is
  // not drawn.
  Tab->SetDrawCloseButton(true);
  const std::pair<const char*, W> writes[] = {
      {"BackColor1", [](auto* t) { t->SetBackColor1(t->BackColor1()); }},
      {"BackColor2", [](auto* t) { t->SetBackColor2(t->BackColor2()); }},
      {"BackgroundGradientDirection", [](auto* t) { t->SetBackgroundGradientDirection(t->BackgroundGradientDirection()); }},
      {"TabsWidth", [](auto* t) { t->SetTabsWidth(t->TabsWidth()); }},
      {"TabsHeight", [](auto* t) { t->SetTabsHeight(t->TabsHeight()); }},
      {"MarginLeft", [](auto* t) { t->SetMarginLeft(t->MarginLeft()); }},
      {"MarginRight", [](auto* t) { t->SetMarginRight(t->MarginRight()); }},
      {"MarginTop", [](auto* t) { t->SetMarginTop(t->MarginTop()); }},
      {"MarginBottom", [](auto* t) { t->SetMarginBottom(t->MarginBottom()); }},
      {"TabsPosition", [](auto* t) { t->SetTabsPosition(t->TabsPosition()); }},
      {"RotateTabs", [](auto* t) { t->SetRotateTabs(t->RotateTabs()); }},
      {"BoxColor1", [](auto* t) { t->SetBoxColor1(t->BoxColor1()); }},
      {"BoxColor2", [](auto* t) { t->SetBoxColor2(t->BoxColor2()); }},
      {"TextMarginLeft", [](auto* t) { t->SetTextMarginLeft(t->TextMarginLeft()); }},
      {"TextMarginRight", [](auto* t) { t->SetTextMarginRight(t->TextMarginRight()); }},
      {"TextMarginTop", [](auto* t) { t->SetTextMarginTop(t->TextMarginTop()); }},
      {"TextMarginBottom", [](auto* t) { t->SetTextMarginBottom(t->TextMarginBottom()); }},
      {"Images", [](auto* t) { t->SetImages(t->Images()); }},
      {"ImageTangentialPosition", [](auto* t) { t->SetImageTangentialPosition(t->ImageTangentialPosition()); }},
      {"ImageNormalPosition", [](auto* t) { t->SetImageNormalPosition(t->ImageNormalPosition()); }},
      {"ArrowColor", [](auto* t) { t->SetArrowColor(t->ArrowColor()); }},
      {"OverColor", [](auto* t) { t->SetOverColor(t->OverColor()); }},
      {"CustomArrow", [](auto* t) { t->SetCustomArrow(t->CustomArrow()); }},
      {"CloseButtonColor", [](auto* t) { t->SetCloseButtonColor(t->CloseButtonColor()); }},
      {"DrawCloseButton", [](auto* t) { t->SetDrawCloseButton(t->DrawCloseButton()); }},
      {"CloseButtonTangentialPosition", [](auto* t) { t->SetCloseButtonTangentialPosition(t->CloseButtonTangentialPosition()); }},
      {"CloseButtonNormalPosition", [](auto* t) { t->SetCloseButtonNormalPosition(t->CloseButtonNormalPosition()); }},
      {"CustomClose", [](auto* t) { t->SetCustomClose(t->CustomClose()); }},
      {"ColorScheme", [](auto* t) { t->SetColorScheme(t->ColorScheme()); }},
      {"FocusLineColor", [](auto* t) { t->SetFocusLineColor(t->FocusLineColor()); }},
      {"RTLReading", [](auto* t) { t->SetRTLReading(t->RTLReading()); }},
      {"OnDrawArrow", [](auto* t) { t->SetOnDrawArrow(t->OnDrawArrow()); }},
      {"OnDrawCloseButton", [](auto* t) { t->SetOnDrawCloseButton(t->OnDrawCloseButton()); }},
      {"OnMeasureCloseButton", [](auto* t) { t->SetOnMeasureCloseButton(t->OnMeasureCloseButton()); }},
      {"OnMeasureArrow", [](auto* t) { t->SetOnMeasureArrow(t->OnMeasureArrow()); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    // The count is taken anew for each row, so a paint caused by an earlier write cannot hide a
    // setter that skips equal values.
    int before = Paints;
    write(Tab);
    EXPECT_GT(Paints, before);
  }
}

// The button is off by default. The values are still stored, so they are in place when the button
// is switched on later.
TEST_F(ModelTest, CloseButtonPositionsRenderOnlyWhileTheButtonIsDrawn) {
  int before = Paints;
  Tab->SetCloseButtonTangentialPosition(7);
  Tab->SetCloseButtonNormalPosition(7);
  EXPECT_EQ(Paints, before);
  EXPECT_EQ(Tab->CloseButtonTangentialPosition(), 7);
  EXPECT_EQ(Tab->CloseButtonNormalPosition(), 7);
}

TEST_F(ModelTest, PaintNeedsAVisibleControlWithAParent) {
  int before = Paints;
  Tab->SetVisible(false);
  Tab->SetBackColor1(clRed);
  EXPECT_EQ(Paints, before);
  // The form owns this control, but ownership alone does not make it paint: without SetParent it
  // has nothing to be shown on. It carries its own counter so that its paints are told apart from
  // those of Tab.
  auto* orphan = new TOrvekTabControl(Form);
  int orphanPaints = 0;
  orphan->SetOnPaint([&](TObject*) { ++orphanPaints; });
  orphan->SetBackColor1(clRed);
  EXPECT_EQ(orphanPaints, 0);
  orphan->Free();
}

TEST_F(ModelTest, DrawCloseButtonShowsTheFocusButton) {
  Tab->SetDrawCloseButton(true);
  EXPECT_TRUE(FocusButtonOf(Tab)->Visible());
  Tab->SetDrawCloseButton(false);
  EXPECT_FALSE(FocusButtonOf(Tab)->Visible());
}

TEST_F(ModelTest, DestroyedImageListReadsEmpty) {
  TOwnedPtr<TCustomImageList> images(new TCustomImageList(nullptr));
  Tab->SetImages(images.get());
  EXPECT_EQ(Tab->Images(), images.get());
  int before = Paints;
  images->Clear();  // a change of the list renders through the change link
  EXPECT_GT(Paints, before);
  // Destroying the list must clear the control's reference, or Images would return a dangling
  // pointer.
  images.reset();
  EXPECT_EQ(Tab->Images(), nullptr);
}

// Assigning a second list must detach the control from the first. Otherwise changes of the old
// list would still cause paints, and its destruction could reset Images although the second list
// is in use.
TEST_F(ModelTest, ReplacedImageListNoLongerRenders) {
  TOwnedPtr<TCustomImageList> first(new TCustomImageList(nullptr));
  TOwnedPtr<TCustomImageList> second(new TCustomImageList(nullptr));
  Tab->SetImages(first.get());
  Tab->SetImages(second.get());
  int before = Paints;
  first->Clear();
  EXPECT_EQ(Paints, before);
  second->Clear();
  EXPECT_GT(Paints, before);
  first.reset();
  EXPECT_EQ(Tab->Images(), second.get());
  second.reset();
}

TEST_F(ModelTest, HomepageAnswersTheFixedAddress) {
  EXPECT_EQ(Tab->Homepage(), OrvekTabHomepage);
  // The setter accepts a value without error and drops it, so the property can be written but
  // never changes.
  Tab->SetHomepage("somewhere else");
  EXPECT_EQ(Tab->Homepage(), OrvekTabHomepage);
}

TEST_F(ModelTest, DestroyingTheControlFiresNoSelectionEvents) {
  AddSheets("ABC");
  // A page is selected before recording starts, so there is a live selection whose loss could
  // raise events while the sheets are torn down.
  Tab->SetTabIndex(1);
  RecordSelection();
  Tab->Free();
  EXPECT_TRUE(Log.empty());
  // The control is already gone, so the fixture's pointer must not be left dangling.
  Tab = nullptr;
}

// ------------------------------------------------------------ Assign ---

TEST_F(ModelTest, AssignNamedSchemeAppliesItsTable) {
  auto* src = new TOrvekTabControl(Form);
  src->SetColorScheme(csBlue);
  src->SetTabsPosition(bpBelow);
  src->SetTabsWidth(120);
  src->SetDrawCloseButton(true);
  auto* dst = new TOrvekTabControl(Form);
  dst->SetColorScheme(csRed);
  dst->SetBackColor2(clLime);  // csCustom now: Assign must replace, not keep
  dst->Assign(src);
  EXPECT_EQ(dst->ColorScheme(), csBlue);
  // TColor holds blue, green and red from the high byte down, so this value is blue E5, green AF
  // and red 8A. It comes from the blue scheme's table, and seeing lime here would mean that the
  // receiver kept its own colour.
  EXPECT_EQ(dst->BackColor2(), 0x00E5AF8A);
  EXPECT_EQ(dst->TabsPosition(), bpBelow);
  EXPECT_EQ(dst->TabsWidth(), 120u);
  EXPECT_TRUE(dst->DrawCloseButton());
  src->Free();
  dst->Free();
}

TEST_F(ModelTest, AssignCustomSchemeCopiesAllEightColours) {
  auto* src = new TOrvekTabControl(Form);
  // Eight distinct values, so that a colour copied into the wrong property shows up as a mismatch.
  const TColor colours[8] = {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606, 0x070707, 0x080808};
  src->SetBackColor1(colours[0]);
  src->SetBackColor2(colours[1]);
  src->SetBoxColor1(colours[2]);
  src->SetBoxColor2(colours[3]);
  src->SetArrowColor(colours[4]);
  src->SetOverColor(colours[5]);
  src->SetCloseButtonColor(colours[6]);
  src->SetFocusLineColor(colours[7]);
  auto* dst = new TOrvekTabControl(Form);
  // The receiver starts from another named scheme, so a colour that Assign missed would still hold
  // its green table value.
  dst->SetColorScheme(csGreen);
  dst->Assign(src);
  EXPECT_EQ(dst->ColorScheme(), csCustom);
  const TColor got[8] = {dst->BackColor1(), dst->BackColor2(), dst->BoxColor1(), dst->BoxColor2(),
                         dst->ArrowColor(), dst->OverColor(), dst->CloseButtonColor(), dst->FocusLineColor()};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], colours[i]) << i;
  // Neither the selection nor the base-class properties are copied.
  AddSheets("AB");
  // The source has no pages and the default width, so a copied selection or width would read -1 or
  // 289 instead of 1 or 300.
  Tab->SetTabIndex(1);
  Tab->SetWidth(300);
  Tab->Assign(src);
  EXPECT_EQ(Tab->TabIndex(), 1);
  EXPECT_EQ(Tab->Width(), 300);
  src->Free();
  dst->Free();
}

TEST_F(ModelTest, AssignClampsAgainstTheReceiver) {
  auto* src = new TOrvekTabControl(Form);
  src->SetWidth(600);
  // 500 fits the source, whose limit is 600 less 25. Assign has to run the value through the
  // receiver's own limit instead of copying it raw, which gives 289 less 25.
  src->SetTabsWidth(500);
  Tab->Assign(src);
  EXPECT_EQ(Tab->TabsWidth(), 264u);  // the receiver is still 289 wide
  src->Free();
}

// A source of a class the receiver does not know ends in the EConvertError that TPersistent raises
// for unsupported assignments. The second check covers the sheet as receiver, where even its own
// tab control is not an accepted source.
TEST_F(ModelTest, AssignFromAnUnrelatedClassRaisesTheAssignmentError) {
  TOwnedPtr<TFont> font(new TFont);
  EXPECT_THROW(Tab->Assign(font.get()), EConvertError);
  font.reset();
  auto* sheet = AddSheet("A");
  EXPECT_THROW(sheet->Assign(Tab), EConvertError);
}
