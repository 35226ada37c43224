// Sheets and the page collection: binding, counting, reordering by
// PageIndex, tab visibility with OnShow / OnHide, showing a sheet, design mode.
#include "TabFixture.h"

using PagesTest = TabFixture;

// Pages come from the control's children, whose first slot is held by the focus button. The test
// checks that this button stays in front and out of the page list however the sheets are moved.
TEST_F(PagesTest, PagesAreTheSheetsInChildOrder) {
  EXPECT_EQ(Tab->PageCount(), 0);
  auto pages = AddSheets("ABC");
  ASSERT_EQ(Tab->PageCount(), 3);
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(Tab->Pages(i), pages[size_t(i)]);
    EXPECT_EQ(Tab->GetPage(i), pages[size_t(i)]);
    EXPECT_EQ(pages[size_t(i)]->PageIndex(), i);
    EXPECT_EQ(pages[size_t(i)]->TabControl(), Tab);
  }
  // The focus button is never a page, even after a sheet went to the back.
  pages[2]->SendToBack();
  EXPECT_EQ(Tab->Controls(0), FocusButtonOf(Tab));  // before any query could put it back
  // C went to the back of the children and so now reads as page 0.
  EXPECT_EQ(Tab->Pages(0), pages[2]);
  EXPECT_EQ(Tab->Controls(0), FocusButtonOf(Tab));
  // With three pages the valid indexes are 0 to 2, so 3 and -1 are the nearest values outside on
  // each side.
  EXPECT_THROW(Tab->Pages(3), EListError);
  EXPECT_THROW(Tab->Pages(-1), EListError);
}

TEST_F(PagesTest, NewSheetDefaults) {
  auto* s = new TOrvekTabSheet(Form);
  EXPECT_EQ(s->Align(), alClient);
  EXPECT_TRUE(s->ControlStyle().Contains(csAcceptsControls));
  EXPECT_TRUE(s->ControlStyle().Contains(csNoDesignVisible));
  EXPECT_FALSE(s->Visible());
  EXPECT_FALSE(s->TabStop());
  EXPECT_TRUE(s->TabVisible());
  EXPECT_EQ(s->ImageIndex(), -1);
  EXPECT_EQ(s->TabControl(), nullptr);
  // The background picture is the sheet's first child.
  ASSERT_EQ(s->ControlCount(), 1);
  EXPECT_EQ(s->Controls(0), s->BackgroundImage());
  s->Free();
}

TEST_F(PagesTest, UnboundSheetOnlyStores) {
  auto* s = new TOrvekTabSheet(Form);
  int hidden = 0;
  s->SetOnHide([&](TObject*) { ++hidden; });
  s->SetCaption("x");
  s->SetImageIndex(5);
  s->SetTabVisible(false);
  EXPECT_EQ(s->Caption(), "x");
  EXPECT_EQ(s->ImageIndex(), 5);
  // OnHide runs even with no tab control bound, as the change of the flag alone is enough.
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(s->PageIndex(), -1);
  s->SetPageIndex(3);  // ignored
  EXPECT_EQ(s->TabControl(), nullptr);
  s->Free();
}

TEST_F(PagesTest, BindingToAnotherKindOfParentRaisesInvalidCast) {
  auto* s = new TOrvekTabSheet(Form);
  // Setting the parent does not raise. The wrong kind of parent only shows when a setter next
  // tries to bind.
  s->SetParent(Form);
  EXPECT_THROW(s->SetCaption("x"), EInvalidCast);
  EXPECT_EQ(s->Caption(), "x");  // stored before the binding failed
}

// A child that is no sheet makes the pages raise EInvalidCast; freeing a
// sheet then must still free it (its removal re-clamps the scroll position,
// which counts the tabs).
TEST_F(PagesTest, ASheetIsFreedBesideAChildThatIsNoSheet) {
  AddSheet("A");
  auto* b = AddSheet("B");
  auto* other = new TWinControl(Form);
  try {
    other->SetParent(Tab);
  } catch (const EInvalidCast&) {
  }
  ASSERT_EQ(other->Parent(), Tab);
  const Integer children = Tab->ControlCount();
  EXPECT_NO_THROW(b->Free());
  EXPECT_EQ(Tab->ControlCount(), children - 1);
}

TEST_F(PagesTest, BindingGivesTheSheetThePageBackground) {
  Tab->SetColorScheme(csRed);
  auto* s = AddSheet("A");
  TBitmap* bg = s->BackgroundImage()->Picture()->Bitmap();
  EXPECT_EQ(bg->Width(), Tab->PageRect().Width());
  EXPECT_EQ(bg->Height(), Tab->PageRect().Height());
}

TEST_F(PagesTest, CaptionAndImageIndexRenderEveryTime) {
  auto* s = AddSheet("A");
  int before = Paints;
  // Both writes repeat values the sheet already has, so the two extra paints show that these
  // setters do not skip an equal value.
  s->SetCaption("A");
  s->SetImageIndex(-1);
  EXPECT_EQ(Paints, before + 2);
}

// Between DisableAlign and EnableAlign (a batch of pages) the control
// renders once, at the end, and the sheets then hold that render's page
// background.
TEST_F(PagesTest, ABatchOfPagesRendersOnceAtItsEnd) {
  // A scheme other than the batch's, so that a page background kept from before the batch could be
  // told from the blue one.
  Tab->SetColorScheme(csRed);
  int before = Paints;
  Tab->DisableAlign();
  AddSheets("ABC");
  Tab->SetColorScheme(csBlue);
  EXPECT_EQ(Paints, before);
  Tab->EnableAlign();
  EXPECT_EQ(Paints, before + 1);
  auto pixel = [&](Integer i) { return Tab->Pages(i)->BackgroundImage()->Picture()->Bitmap()->GetPixel(4, 4); };
  // Read before the next render. If the sheets had been left with an older background, the render
  // below would change the pixel and the comparison would fail.
  const TColor batched = pixel(0);
  Tab->SetColorScheme(csBlue);  // the same scheme, outside a batch
  EXPECT_EQ(pixel(0), batched);
  EXPECT_EQ(pixel(2), batched);
}

// One move starting from ABCDE: the sheet with this letter gets the index To, and Order is the
// page order expected afterwards.
struct MoveCase {
  char Sheet;
  Integer To;
  const char* Order;
};

TEST_F(PagesTest, PageIndexMovesOneSheetAndKeepsTheOthersInOrder) {
  const MoveCase cases[] = {
      {'C', 1, "ACBDE"}, {'B', 3, "ACDBE"}, {'E', 0, "EABCD"}, {'A', 4, "BCDEA"}, {'C', 2, "ABCDE"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Sheet << " to " << c.To);
    auto pages = AddSheets("ABCDE");
    Tab->SetTabIndex(0);
    // The letter gives the index in pages: 'B' is 1. To is the sheet's final index, counted after
    // it was taken out: B to 3 leaves ACDE, then goes in at 3, giving ACDBE.
    pages[size_t(c.Sheet - 'A')]->SetPageIndex(c.To);
    EXPECT_EQ(PageOrder(), c.Order);
    EXPECT_EQ(Tab->ActiveTab(), pages[0]);  // the active page does not change
    EXPECT_EQ(Tab->Controls(0), FocusButtonOf(Tab));
    // Each row needs an empty control; sheets left over would put the next five at indexes 5 to 9.
    for (auto* p : pages) p->Free();
  }
}

TEST_F(PagesTest, PageIndexOutOfRangeRaisesAndMovesNothing) {
  auto pages = AddSheets("ABC");
  const struct {
    Integer Value;
    const char* Message;
  } cases[] = {
      {3, "3 is an invalid PageIndex value.\r\nPageIndex must be between 0 and 2"},
      {-1, "-1 is an invalid PageIndex value.\r\nPageIndex must be between 0 and 2"},
  };
  for (const auto& c : cases) {
    // Written out instead of EXPECT_THROW because the message text is checked too. Its upper bound
    // is the page count less one, here 2.
    try {
      pages[1]->SetPageIndex(c.Value);
      ADD_FAILURE() << "no exception for " << c.Value;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_EQ(PageOrder(), "ABC");
  }
}

TEST_F(PagesTest, PageIndexWithTheCurrentValueDoesNothing) {
  auto pages = AddSheets("ABC");
  int before = Paints;
  pages[1]->SetPageIndex(1);
  EXPECT_EQ(Paints, before);
  // A bound sheet that left the pages reads -1; writing -1 does nothing.
  pages[2]->SetParent(Form);
  // Leaving the parent does not undo the binding, so the sheet still knows its control while it is
  // no longer one of its pages.
  EXPECT_EQ(pages[2]->TabControl(), Tab);
  EXPECT_EQ(pages[2]->PageIndex(), -1);
  // The same -1 raises for a sheet among the pages. Here it equals the current value, and that is
  // enough for it to be accepted.
  pages[2]->SetPageIndex(-1);
  EXPECT_EQ(PageOrder(), "AB");
}

TEST_F(PagesTest, TabVisibleFiresShowAndHideOnChangesOnly) {
  auto pages = AddSheets("AB");
  auto* b = pages[1];
  // A question mark in the log would mean that the handler was given a sender other than the sheet
  // itself.
  b->SetOnShow([&](TObject* s) { Log.push_back(s == b ? "Show" : "Show?"); });
  b->SetOnHide([&](TObject* s) { Log.push_back(s == b ? "Hide" : "Hide?"); });
  b->SetTabVisible(true);  // current value: nothing
  EXPECT_TRUE(Log.empty());
  int before = Paints;
  b->SetTabVisible(false);
  // Repeats the current value. Of the three writes only two are changes, hence two events and two
  // renders.
  b->SetTabVisible(false);
  b->SetTabVisible(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"Hide", "Show"}));
  EXPECT_EQ(Paints, before + 2);
  // Showing the tab again does not select the sheet.
  EXPECT_EQ(Tab->ActiveTab(), nullptr);
}

// OnShow and OnHide follow TabVisible, not which page is in front. The steps cover selecting from
// nothing, switching and clearing the selection.
TEST_F(PagesTest, ActivatingOrDeactivatingAPageFiresNeitherShowNorHide) {
  auto pages = AddSheets("AB");
  for (auto* p : pages) {
    p->SetOnShow([&](TObject*) { Log.push_back("Show"); });
    p->SetOnHide([&](TObject*) { Log.push_back("Hide"); });
  }
  Tab->SetTabIndex(0);
  Tab->SetTabIndex(1);
  Tab->SetActiveTab(nullptr);
  EXPECT_TRUE(Log.empty());
}

TEST_F(PagesTest, ShowingASheetSelectsIt) {
  auto pages = AddSheets("ABC");
  RecordSelection();
  pages[1]->Show();
  EXPECT_EQ(Tab->ActiveTab(), pages[1]);
  EXPECT_EQ(VisiblePages(), "B");
  // Changing still sees the old state, no active page, while Change already sees B.
  EXPECT_EQ(Log, (std::vector<std::string>{"Changing(-)", "Change(B)"}));
  // A sheet whose tab is hidden cannot be selected at run time.
  pages[2]->SetTabVisible(false);
  try {
    pages[2]->Show();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Can not activate an invisible TabSheet");
  }
  // The refused Show leaves the earlier selection in place.
  EXPECT_EQ(Tab->ActiveTab(), pages[1]);
}

TEST_F(PagesTest, DesignModeShowsEveryTab) {
  auto pages = AddSheets("ABCD");
  pages[1]->SetTabVisible(false);
  pages[2]->SetTabVisible(false);
  EXPECT_EQ(Tab->GetShownTabCount(), 2);
  // Shown indexes count only visible tabs: with B and C hidden, D is page 3 but the second shown
  // tab, index 1. A hidden tab reads -1.
  EXPECT_EQ(pages[3]->GetShownIndex(), 1);
  EXPECT_EQ(pages[1]->GetShownIndex(), -1);
  EXPECT_FALSE(Tab->IsTabShown(pages[1]));
  // Set on the form, yet it reaches the tab control. TabVisible is not written again, and shown
  // indexes now equal page indexes.
  Form->SetDesigning(true);
  EXPECT_EQ(Tab->GetShownTabCount(), 4);
  for (Integer i = 0; i < 4; ++i) {
    EXPECT_TRUE(Tab->IsTabShown(pages[size_t(i)]));
    EXPECT_EQ(pages[size_t(i)]->GetShownIndex(), i);
  }
}

TEST_F(PagesTest, SheetAssignCopiesCaptionImageAndTabVisible) {
  auto pages = AddSheets("AB");
  pages[0]->SetImageIndex(3);
  pages[0]->SetTabVisible(false);
  int hidden = 0;
  // Attached to the target only, and after the source was hidden, so the count comes from Assign
  // alone.
  pages[1]->SetOnHide([&](TObject*) { ++hidden; });
  pages[1]->Assign(pages[0]);
  EXPECT_EQ(pages[1]->Caption(), "A");
  EXPECT_EQ(pages[1]->ImageIndex(), 3);
  EXPECT_FALSE(pages[1]->TabVisible());
  EXPECT_EQ(hidden, 1);  // through the setter
  EXPECT_FALSE(pages[1]->OnShow().Assigned());
}
