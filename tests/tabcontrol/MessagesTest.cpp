// The standard tab-control messages, case by case: insertion positions, the
// text rules in both directions, null records, selection, deletion, hit
// test, rectangles, image lists, item size and the ignored numbers. Sent
// through Perform here; MessagesClientTest.cpp drives the window handle.
#include <cstring>
#include <memory>

#include "TabFixture.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/controls/CommCtrl.h"
#include "platform/graphics/Graphics.h"

namespace {

// Perform carries the address of a record as an integer, so every record sent here passes through
// this cast. The image list tests use it for handles too, which lets them compare a handle
// directly with an LRESULT.
LPARAM L(const void* p) { return reinterpret_cast<LPARAM>(p); }

// Builds a record whose mask names the text alone; the other fields start at zero. The const_cast
// is needed because pszText also serves as an output buffer, so this record suits the set and
// insert messages, which read the text, and not TCM_GETITEMA, which writes through it. Max goes in
// unchecked, so a test can pass zero, a negative length or one longer than the text.
TCITEMA TextItem(const char* Text, int Max) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(Text);
  item.cchTextMax = Max;
  return item;
}

// A heap block of exactly these bytes: reading one byte past it is an error
// the sanitizer build reports.
std::unique_ptr<char[]> Exact(const char* Bytes, size_t N) {
  // No terminator is added. Exact("Hello", 5) holds five letters and no NUL, while Exact("Hi", 3)
  // also copies the literal's own NUL. N must not exceed the literal's length plus one.
  std::unique_ptr<char[]> p(new char[N]);
  std::memcpy(p.get(), Bytes, N);
  return p;
}

}  // namespace

using MessagesTest = TabFixture;

// ---------------------------------------------------------------- insert ---

TEST_F(MessagesTest, InsertPlacesTheNewPageAndKeepsTheActiveSheet) {
  // Each row inserts N into the pages A and B. PageCount is 2, so position 2 still appends, while
  // 3 is refused with -1 and leaves the order alone.
  const struct {
    const char* Name;
    WPARAM Position;
    LRESULT Result;
    const char* Order;
  } cases[] = {
      {"front", 0, 0, "NAB"},
      {"middle", 1, 1, "ANB"},
      {"append at PageCount", 2, 2, "ABN"},
      {"past PageCount", 3, -1, "AB"},
      {"negative", WPARAM(-1), -1, "AB"},
      // Where WPARAM has 32 bits there are no high bits: the value is 1.
      {"only the low 32 bits count", static_cast<WPARAM>((uint64_t(1) << 32) | 1), 1, "ANB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting over gives each row the same two pages with B active, whatever the row before
    // inserted.
    Tab->Perform(TCM_DELETEALLITEMS);
    AddSheets("AB");
    Tab->SetTabIndex(1);
    TCITEMA item = TextItem("N", 2);
    EXPECT_EQ(Tab->Perform(TCM_INSERTITEMA, c.Position, L(&item)), c.Result);
    EXPECT_EQ(PageOrder(), c.Order);
    // Compared by caption because the index moves: N inserted at 0 or 1 pushes B from index 1 to
    // 2, and B must stay active all the same.
    EXPECT_EQ(Tab->ActiveTab()->Caption(), "B");
    EXPECT_EQ(VisiblePages(), "B");
  }
}

TEST_F(MessagesTest, InsertIntoAnEmptyControlSelectsNothing) {
  // The length 5 is the four letters and the NUL. The image index takes effect because its bit is
  // added to the mask below.
  TCITEMA item = TextItem("Only", 5);
  item.mask |= TCIF_IMAGE;
  item.iImage = 7;
  EXPECT_EQ(Tab->Perform(TCM_INSERTITEMA, 0, L(&item)), 0);
  ASSERT_EQ(Tab->PageCount(), 1);
  TOrvekTabSheet* page = Tab->Pages(0);
  EXPECT_EQ(page->Caption(), "Only");
  EXPECT_EQ(page->ImageIndex(), 7);
  EXPECT_EQ(page->Owner(), Tab);
  EXPECT_EQ(page->TabControl(), Tab);
  // Inserting does not select, not even the first page, so the page stays invisible until
  // something activates it.
  EXPECT_EQ(Tab->TabIndex(), -1);
  EXPECT_FALSE(page->Visible());
  // The hidden focus button keeps the first place among the child controls; the new page goes in
  // behind it.
  EXPECT_EQ(Tab->Controls(0), FocusButtonOf(Tab));
}

// ---------------------------------------------------- text from a caller ---

TEST_F(MessagesTest, TextTakenStopsAtNulCchTextMaxAnd256Bytes) {
  // With 300 letters and a cchTextMax of 1000, neither the NUL nor the caller's length ends the
  // copy before the 256-byte limit does.
  const String long300(300, 'x');
  auto exactHello = Exact("Hello", 5);  // no NUL: cchTextMax must stop the read
  auto exactHi = Exact("Hi", 3);        // NUL at the end: nothing after it is read
  const struct {
    const char* Name;
    const char* Text;
    int Max;
    String Caption;
  } cases[] = {
      {"whole text with its NUL", "Support", 8, "Support"},
      {"cut at cchTextMax", "Support", 4, "Supp"},
      {"cchTextMax 0", "Support", 0, ""},
      {"negative cchTextMax", "Support", -5, ""},
      {"at most 256 bytes", long300.c_str(), 1000, String(256, 'x')},
      {"buffer without NUL", exactHello.get(), 5, "Hello"},
      {"NUL before cchTextMax", exactHi.get(), 256, "Hi"},
      {"null text", nullptr, 8, ""},
  };
  AddSheet("old");
  // Every row goes through both TCM_SETITEMA and TCM_INSERTITEMA, which must follow the same text
  // rules. The inserted page is deleted at the end of the round, so position 1 is again the append
  // position for the next row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCITEMA item = TextItem(c.Text, c.Max);
    EXPECT_EQ(Tab->Perform(TCM_SETITEMA, 0, L(&item)), 1);
    EXPECT_EQ(Tab->Pages(0)->Caption(), c.Caption);
    EXPECT_EQ(Tab->Perform(TCM_INSERTITEMA, 1, L(&item)), 1);
    EXPECT_EQ(Tab->Pages(1)->Caption(), c.Caption);
    Tab->Perform(TCM_DELETEITEM, 1);
  }
}

TEST_F(MessagesTest, SetItemChangesOnlyWhatTheMaskNames) {
  auto* page = AddSheet("Keep");
  page->SetImageIndex(2);
  // The record carries a valid text that the next mask leaves out, so a caption still reading Keep
  // shows that the mask decides, not the pointer. The state and parameter bits in that mask do not
  // make the message fail.
  TCITEMA item = TextItem("New", 4);
  item.mask = TCIF_IMAGE | TCIF_STATE | TCIF_PARAM;
  item.iImage = 5;
  EXPECT_EQ(Tab->Perform(TCM_SETITEMA, 0, L(&item)), 1);
  EXPECT_EQ(page->Caption(), "Keep");
  EXPECT_EQ(page->ImageIndex(), 5);
  item.mask = TCIF_TEXT;
  // The reverse case: 9 is in the record but not in the mask, so the image index stays at 5.
  item.iImage = 9;
  EXPECT_EQ(Tab->Perform(TCM_SETITEMA, 0, L(&item)), 1);
  EXPECT_EQ(page->Caption(), "New");
  EXPECT_EQ(page->ImageIndex(), 5);
  // There is one page, so index 1 equals PageCount and is already out of range.
  EXPECT_EQ(Tab->Perform(TCM_SETITEMA, 1, L(&item)), 0);
  EXPECT_EQ(Tab->Perform(TCM_SETITEMA, WPARAM(-1), L(&item)), 0);
}

// ------------------------------------------------------ text to a caller ---

TEST_F(MessagesTest, GetItemCopiesAtMostCchTextMaxBytes) {
  // The NUL is written when it fits within cchTextMax. Support has seven letters: a limit of 8
  // gives text and NUL, 7 gives the text alone, and 3 gives Sup. Each Expected literal must spell
  // out all ten bytes, because the comparison reads that many.
  const struct {
    const char* Name;
    int Max;
    const char* Expected;  // the 10-byte buffer afterwards, '#' untouched
  } cases[] = {
      {"room for the NUL", 8, "Support\0##"},
      {"exactly the text", 7, "Support###"},
      {"too short: no NUL", 3, "Sup#######"},
      {"cchTextMax 0", 0, "##########"},
      {"negative cchTextMax", -1, "##########"},
  };
  auto* page = AddSheet("Support");
  page->SetImageIndex(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    char buffer[10];
    std::memset(buffer, '#', sizeof buffer);
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = buffer;
    item.cchTextMax = c.Max;
    EXPECT_EQ(Tab->Perform(TCM_GETITEMA, 0, L(&item)), 1);
    // Both strings are built with an explicit length. Built from a plain char pointer, they would
    // end at the embedded NUL and the untouched bytes behind it would go unchecked.
    EXPECT_EQ(String(buffer, sizeof buffer), String(c.Expected, sizeof buffer));
    // The text is copied into the caller's buffer; the pointer in the record is not exchanged for
    // another.
    EXPECT_EQ(item.pszText, buffer);
    EXPECT_EQ(item.iImage, 4);
  }
}

TEST_F(MessagesTest, GetItemLeavesTheRecordAloneForABadIndexOrWhatTheMaskOmits) {
  AddSheet("A")->SetImageIndex(3);
  char buffer[4] = {'#', '#', '#', '#'};
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = buffer;
  item.cchTextMax = 4;
  // A marker value: 42 is not the page's image index, so finding it after the two failed calls
  // shows that nothing was written.
  item.iImage = 42;
  EXPECT_EQ(Tab->Perform(TCM_GETITEMA, 1, L(&item)), 0);
  EXPECT_EQ(Tab->Perform(TCM_GETITEMA, WPARAM(-1), L(&item)), 0);
  EXPECT_EQ(item.iImage, 42);
  EXPECT_EQ(String(buffer, 4), "####");
  item.mask = TCIF_IMAGE;
  EXPECT_EQ(Tab->Perform(TCM_GETITEMA, 0, L(&item)), 1);
  EXPECT_EQ(String(buffer, 4), "####");
  EXPECT_EQ(item.iImage, 3);
  // A null buffer takes no text; the image index still arrives.
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = nullptr;
  // Reset first, because the call before already left 3 here and the check below would pass
  // without a write.
  item.iImage = 0;
  EXPECT_EQ(Tab->Perform(TCM_GETITEMA, 0, L(&item)), 1);
  EXPECT_EQ(item.iImage, 3);
}

// ---------------------------------------------------------- null records ---

TEST_F(MessagesTest, NullRecordsAreAnsweredWithoutTouchingThem) {
  auto* hover = new TOrvekTabControl(Form);
  hover->SetParent(Form);
  // The fixture's helpers work on Tab, so it is pointed at the new control before any sheets are
  // added.
  Tab = hover;
  AddSheets("AB");
  Tab->SetTabIndex(0);
  // Column 163 is the first of the second tab, so page 1 is hovered before the messages are sent.
  // A TCM_HITTEST without a record must leave that hover as it is.
  hover->Perform(WM_MOUSEMOVE, 0, PointToLParam(163, 20));
  const struct {
    const char* Name;
    Cardinal Msg;
    LRESULT Result;
  } cases[] = {
      {"TCM_GETITEMA", TCM_GETITEMA, 0},   {"TCM_SETITEMA", TCM_SETITEMA, 0},
      {"TCM_INSERTITEMA", TCM_INSERTITEMA, -1}, {"TCM_GETITEMRECT", TCM_GETITEMRECT, 0},
      {"TCM_HITTEST", TCM_HITTEST, -1},    {"TCM_ADJUSTRECT", TCM_ADJUSTRECT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Index 0 is valid, so the failure answers come from the null record and not from a bad index.
    EXPECT_EQ(Tab->Perform(c.Msg, 0, 0), c.Result);
    EXPECT_EQ(PageOrder(), "AB");
    EXPECT_EQ(Access::HotItem(hover), 1);
  }
}

// ------------------------------------------------------------- selection ---

TEST_F(MessagesTest, SetCurSelAndSetCurFocus) {
  // TCM_SETCURSEL answers the previous index, here 2, or -1 when the index is out of range.
  // TCM_SETCURFOCUS answers 0 in every case, so its effect shows only in the selection afterwards.
  const struct {
    const char* Name;
    Cardinal Msg;
    WPARAM Index;
    LRESULT Result;
    Integer After;
  } cases[] = {
      {"SETCURSEL -1 clears", TCM_SETCURSEL, WPARAM(-1), 2, -1},
      {"SETCURSEL low 32 bits -1", TCM_SETCURSEL, 0xFFFFFFFFu, 2, -1},
      {"SETCURSEL PageCount", TCM_SETCURSEL, 3, -1, 2},
      {"SETCURSEL selects", TCM_SETCURSEL, 0, 2, 0},
      {"SETCURFOCUS -1 clears", TCM_SETCURFOCUS, WPARAM(-1), 0, -1},
      {"SETCURFOCUS selects", TCM_SETCURFOCUS, 1, 0, 1},
      {"SETCURFOCUS PageCount", TCM_SETCURFOCUS, 3, 0, 2},
  };
  AddSheets("ABC");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Page 2 is selected anew for each row, so an After of 2 means the message left the selection
    // alone.
    Tab->SetTabIndex(2);
    EXPECT_EQ(Tab->Perform(c.Msg, c.Index), c.Result);
    EXPECT_EQ(Tab->TabIndex(), c.After);
    EXPECT_EQ(Tab->Perform(TCM_GETCURSEL), c.After);
    EXPECT_EQ(Tab->Perform(TCM_GETCURFOCUS), c.After);
  }
}

TEST_F(MessagesTest, SelectionRefusedOrInvalidKeepsTheActivePage) {
  auto pages = AddSheets("ABC");
  Tab->SetTabIndex(2);
  RecordSelection();
  // From here the selection is refused, which TCM_SETCURSEL does not report: its answer is the
  // same 2 as for a change that went through.
  AllowChange = false;
  EXPECT_EQ(Tab->Perform(TCM_SETCURSEL, 0), 2);  // the previous index, though refused
  EXPECT_EQ(Tab->Perform(TCM_SETCURSEL, WPARAM(-1)), 2);
  EXPECT_EQ(Tab->TabIndex(), 2);
  AllowChange = true;
  // Hiding the tab of page 0 turns a valid index into one that cannot be activated. Both messages
  // then raise an exception instead of returning a code, and page 2 must stay active and visible.
  pages[0]->SetTabVisible(false);
  for (Cardinal msg : {TCM_SETCURSEL, TCM_SETCURFOCUS}) {
    try {
      Tab->Perform(msg, 0);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Can not activate an invisible TabSheet");
    }
    EXPECT_EQ(Tab->ActiveTab(), pages[2]);
    EXPECT_EQ(VisiblePages(), "C");
  }
}

// -------------------------------------------------------------- deletion ---

TEST_F(MessagesTest, DeleteItemMovesTheSelectionFirst) {
  // When the active page is deleted, the next page with a shown tab takes over, else the nearest
  // one before it. With B active and C hidden, D follows; with C active and D hidden, it falls
  // back to B.
  const struct {
    const char* Name;
    const char* Hidden;  // captions whose tab is hidden
    Integer Active;
    WPARAM Index;
    LRESULT Result;
    const char* Order;
    const char* ActiveAfter;
  } cases[] = {
      {"next shown tab after it", "", 2, 2, 1, "ABD", "D"},
      {"skips a hidden tab", "C", 1, 1, 1, "ACD", "D"},
      {"else the nearest before it", "D", 2, 2, 1, "ABD", "B"},
      {"another page", "", 2, 0, 1, "BCD", "C"},
      {"index PageCount", "", 2, 4, 0, "ABCD", "C"},
      {"negative index", "", 2, WPARAM(-1), 0, "ABCD", "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Tab->Perform(TCM_DELETEALLITEMS);
    auto pages = AddSheets("ABCD");
    // Selected before tabs are hidden. In no row is the active page itself hidden, so the loop
    // below leaves the selection alone.
    Tab->SetTabIndex(c.Active);
    for (auto* p : pages)
      if (std::strchr(c.Hidden, p->Caption()[0])) p->SetTabVisible(false);
    // The pages are components of the form, so a deleted page lowers this count. The result
    // doubles as the expected drop: 1 for a deletion, 0 for a bad index.
    const Integer components = Form->ComponentCount();
    EXPECT_EQ(Tab->Perform(TCM_DELETEITEM, c.Index), c.Result);
    EXPECT_EQ(PageOrder(), c.Order);
    EXPECT_EQ(ActiveName(), c.ActiveAfter);
    EXPECT_EQ(VisiblePages(), c.ActiveAfter);
    EXPECT_EQ(Form->ComponentCount(), components - Integer(c.Result));  // destroyed, not just removed
  }
}

// The selection's handlers run before the page goes; if they remove pages,
// the page asked for is still the one destroyed.
TEST_F(MessagesTest, DeleteItemDestroysThePageAskedForWhenAHandlerRemovesPages) {
  auto pages = AddSheets("ABC");
  Tab->SetTabIndex(1);
  // The flag makes the handler free page A once. A second run would free a pointer that is already
  // gone.
  bool removeA = true;
  Tab->SetOnChange([&](TObject*) {
    if (removeA) pages[0]->Free();
    removeA = false;
  });
  // Deleting B first moves the selection to C, and the handler then frees A, which shifts B to
  // index 0. Using index 1 again after the handler would destroy C, so the page has to be
  // remembered and not its index.
  EXPECT_EQ(Tab->Perform(TCM_DELETEITEM, 1), 1);
  EXPECT_EQ(PageOrder(), "C");
  EXPECT_EQ(ActiveName(), "C");

  // A handler that removes the page itself leaves nothing more to delete.
  AddSheets("DE");
  // The pages are now C, D and E, so this selects D. The first handler is still installed and runs
  // here, but its flag is already false.
  Tab->SetTabIndex(1);
  Tab->SetOnChange([&](TObject*) {
    // The count of 3 limits this to the first change during the deletion. By then E is active, and
    // page 1 is D, the page being deleted. The message still answers 1.
    if (Tab->PageCount() == 3) Tab->Pages(1)->Free();
  });
  EXPECT_EQ(Tab->Perform(TCM_DELETEITEM, 1), 1);
  EXPECT_EQ(PageOrder(), "CE");
  EXPECT_EQ(ActiveName(), "E");
}

TEST_F(MessagesTest, DeleteTheOnlyPage) {
  AddSheet("A");
  Tab->SetTabIndex(0);
  // Recording starts after the selection, so the log holds the events of the deletion alone: with
  // no page left to take over, a single change to no page.
  RecordSelection();
  EXPECT_EQ(Tab->Perform(TCM_DELETEITEM, 0), 1);
  EXPECT_EQ(Tab->PageCount(), 0);
  EXPECT_EQ(Tab->ActiveTab(), nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"Change(-)"}));
}

// Neither an empty control nor one with pages but no active page reports a change, so the log is
// still empty after the first two calls.
TEST_F(MessagesTest, DeleteAllItemsNotifiesOnlyWhenAPageWasActive) {
  RecordSelection();
  EXPECT_EQ(Tab->Perform(TCM_DELETEALLITEMS), 1);
  AddSheets("AB");
  EXPECT_EQ(Tab->Perform(TCM_DELETEALLITEMS), 1);
  EXPECT_TRUE(Log.empty());

  AddSheets("ABC");
  Tab->SetTabIndex(2);
  EXPECT_EQ(Tab->Perform(TCM_DELETEALLITEMS), 1);
  EXPECT_EQ(Tab->PageCount(), 0);
  EXPECT_EQ(Tab->TabIndex(), -1);
  // Selecting page 2 has logged entries of its own, so only the last entry is compared. The
  // assertion comes first because back() on an empty vector is undefined.
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "Change(-)");
  EXPECT_EQ(Tab->Controls(0), FocusButtonOf(Tab));
}

// ------------------------------------------------------------- hit test ---

TEST_F(MessagesTest, HitTestAnswersTheElementAndRestoresTheMouseHover) {
  auto* hover = new TOrvekTabControl(Form);
  hover->SetParent(Form);
  Tab = hover;
  AddSheets("ABC");
  Form->Show();
  Tab->SetTabIndex(0);
  Tab->SetDrawCloseButton(true);
  // The point on the close button is taken from the control's own rectangle. It must not be empty,
  // or a point one pixel inside its corner would lie outside it.
  const TRect close = Access::CloseButtonRect(hover);
  ASSERT_FALSE(close.IsEmpty());
  const struct {
    const char* Name;
    POINT Pt;
    LRESULT Result;
    UINT Flags;
  } cases[] = {
      {"first tab", {12, 20}, 0, TCHT_ONITEM},
      {"second tab", {163, 20}, 1, TCHT_ONITEM},
      {"forward arrow", {268, 20}, hiForwardArrow, TCHT_NOWHERE},
      {"below the strip", {100, 49}, hiNone, TCHT_NOWHERE},
      {"close button", {close.Left + 1, close.Top + 1}, hiCloseButton, TCHT_NOWHERE},
  };
  // The move makes (163, 20), on the second tab, the last reported mouse position, and the leave
  // then clears the hover. The assertion fixes that starting state, so a hover on page 1 later can
  // only come from the message.
  HeadlessScreen().MouseMove(Form, 163, 20);
  HeadlessScreen().MouseLeave(Form);
  ASSERT_EQ(Access::HotItem(hover), hiNone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The flags start at 0, which is neither of the expected values, so the value checked must
    // have been written. For an arrow, the close button or empty space the element shows in the
    // result, while the flags say nowhere.
    TCHITTESTINFO info{c.Pt, 0};
    EXPECT_EQ(Tab->Perform(TCM_HITTEST, 0, L(&info)), c.Result);
    EXPECT_EQ(info.flags, c.Flags);
    // The hover is recomputed for the last position the mouse reported,
    // inside the control, even though the mouse has left it since.
    EXPECT_EQ(Access::HotItem(hover), 1);
  }
}

// ------------------------------------------------------------ rectangles ---

TEST_F(MessagesTest, GetItemRectGivesTheClampedTabRectangle) {
  auto pages = AddSheets("ABC");
  pages[1]->SetTabVisible(false);
  // Tabs are 150 wide and start 151 apart. Hidden page 1 takes no slot, so page 2 gets the second
  // one at 163, and its right edge of 313 is cut to 281. Slot -1 would span -139 to 11 and is cut
  // to start at 8.
  const struct {
    WPARAM Index;
    LRESULT Result;
    RECT Rect;
  } cases[] = {
      {0, 1, {12, 8, 162, 48}},
      {1, 1, {8, 8, 11, 48}},  // hidden: slot -1 cut at the left margin
      {2, 1, {163, 8, 281, 48}},
      {3, 0, {-7, -7, -7, -7}},
      {WPARAM(-1), 0, {-7, -7, -7, -7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Index));
    // The value -7 marks an untouched record, so the rows with a bad index also show that nothing
    // was written.
    RECT r{-7, -7, -7, -7};
    EXPECT_EQ(Tab->Perform(TCM_GETITEMRECT, c.Index, L(&r)), c.Result);
    EXPECT_EQ(r, c.Rect);
  }
  EXPECT_EQ(Tab->Perform(TCM_GETITEMCOUNT), 3);  // the hidden tab counts
}

TEST_F(MessagesTest, AdjustRectRoundTripsForEveryStrip) {
  // Each display area is the window less 9 pixels on every side and the strip on its own side. An
  // upright side strip takes the tab width, so left starts at 9 + 150 = 159; a rotated one takes
  // the tab height, so it starts at 9 + 40 = 49.
  const struct {
    const char* Name;
    TOrvekTabButtonsPosition Position;
    bool Rotate;
    RECT Display;
  } cases[] = {
      {"above", bpAbove, false, {9, 49, 280, 184}},
      {"below", bpBelow, false, {9, 9, 280, 144}},
      {"left", bpLeft, false, {159, 9, 280, 184}},
      {"left rotated", bpLeft, true, {49, 9, 280, 184}},
      {"right", bpRight, false, {9, 9, 130, 184}},
      {"right rotated", bpRight, true, {9, 9, 240, 184}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Tab->SetTabsPosition(c.Position);
    Tab->SetRotateTabs(c.Rotate);
    const RECT window{0, 0, 289, 193};
    RECT r = window;
    EXPECT_EQ(Tab->Perform(TCM_ADJUSTRECT, 0, L(&r)), 0);
    EXPECT_EQ(r, c.Display);
    // The page rectangle's left and top, one pixel further right and down.
    const TRect page = Tab->PageRect();
    EXPECT_EQ(r, (RECT{page.Left, page.Top, page.Right + 1, page.Bottom + 1}));
    RECT wider = r;
    Tab->Perform(TCM_ADJUSTRECT, 0x101, L(&wider));  // only the low byte counts
    EXPECT_EQ(wider, window);
    // 0x100 is not zero as a whole, but its low byte is, so this converts from window to display
    // area as 0 does.
    RECT narrower = window;
    Tab->Perform(TCM_ADJUSTRECT, 0x100, L(&narrower));
    EXPECT_EQ(narrower, c.Display);
  }
}

// ------------------------------------------------------------- item size ---

TEST_F(MessagesTest, SetItemSizeAnswersTheOldSizesAndResizeFitsTheNew) {
  // Width travels in the low word and height in the high word, both in the request and in the old
  // sizes answered.
  EXPECT_EQ(Tab->Perform(TCM_SETITEMSIZE, 0, MakeLParam(5, 1)), MakeLParam(150, 40));
  // Past the setters' floors of 10 and the text margins.
  EXPECT_EQ(Tab->TabsWidth(), 5u);
  EXPECT_EQ(Tab->TabsHeight(), 1u);
  // Too wide for the control: lowered. Too high: the control grows to hold
  // margins and strip, then the height is lowered to fit that.
  EXPECT_EQ(Tab->Perform(TCM_SETITEMSIZE, 0, MakeLParam(1000, 300)), MakeLParam(5, 1));
  // Both limits lie 25 below the control's size. The width stays 289, so 1000 is lowered to 264.
  // The height first grows to 300 + 19 = 319, and the tab height is then lowered to 294.
  EXPECT_EQ(Tab->TabsWidth(), 264u);
  EXPECT_EQ(Tab->Width(), 289);
  EXPECT_EQ(Tab->Height(), 319);
  EXPECT_EQ(Tab->TabsHeight(), 294u);
  // The page starts one pixel below the strip, at 8 + 294 + 1 = 303, which leaves it six rows
  // high.
  EXPECT_EQ(Tab->PageRect(), Rect(9, 303, 279, 309));
}

TEST_F(MessagesTest, TabSizesOfZeroAndOneStayUsable) {
  auto* hover = new TOrvekTabControl(Form);
  hover->SetParent(Form);
  Tab = hover;
  AddSheets("ABCDE");
  Form->Show();
  Tab->SetTabIndex(4);
  const struct {
    Word W, H;
  } sizes[] = {{0, 0}, {1, 1}, {0, 40}, {150, 0}, {1, 40}};
  for (auto s : sizes) {
    SCOPED_TRACE(testing::Message() << s.W << " x " << s.H);
    for (TOrvekTabButtonsPosition pos : {bpAbove, bpLeft}) {
      Tab->SetTabsPosition(pos);
      Tab->Perform(TCM_SETITEMSIZE, 0, MakeLParam(s.W, s.H));
      // The mouse moves along the diagonal from the corner, so the same loop crosses the edge of a
      // strip at the top and of one at the left.
      for (Integer x = 0; x < 30; x += 3) {
        HeadlessScreen().MouseMove(Form, x, x);
        TCHITTESTINFO info{{x, 10}, 0};
        LRESULT code = Tab->Perform(TCM_HITTEST, 0, L(&info));
        // With tabs this small, which element lies at a point is left open. The answer only has to
        // be a known element code or the index of an existing page.
        EXPECT_GE(code, hiCloseButton);
        EXPECT_LT(code, Tab->PageCount());
      }
      for (Integer i = 0; i < Tab->PageCount(); ++i) {
        RECT r;
        EXPECT_EQ(Tab->Perform(TCM_GETITEMRECT, WPARAM(i), L(&r)), 1);
      }
      // Selecting the first and then the last page changes the selection twice at each size and
      // leaves page 4 active for the next round.
      Tab->Perform(TCM_SETCURSEL, 0);
      Tab->Perform(TCM_SETCURSEL, 4);
    }
  }
}

// ----------------------------------------------------------- image lists ---

TEST_F(MessagesTest, SetImageListAdoptsTheHandle) {
  EXPECT_EQ(Tab->Perform(TCM_GETIMAGELIST), 0);
  auto* assigned = new TImageList(Form);
  Tab->SetImages(assigned);
  const LRESULT assignedHandle = L(assigned->Handle());
  EXPECT_EQ(Tab->Perform(TCM_GETIMAGELIST), assignedHandle);

  HIMAGELIST h = ImageList_Create(24, 20, ILC_COLOR32, 0, 4);
  // The answer is the handle in use before, here that of the assigned list. The new handle is
  // wrapped in another list object owned by the control, and the assigned list is not altered.
  EXPECT_EQ(Tab->Perform(TCM_SETIMAGELIST, 0, L(h)), assignedHandle);
  EXPECT_EQ(Tab->Perform(TCM_GETIMAGELIST), L(h));
  TCustomImageList* adopted = Tab->Images();
  ASSERT_NE(adopted, assigned);
  EXPECT_EQ(adopted->Owner(), Tab);
  EXPECT_EQ(adopted->Width(), 24);
  EXPECT_EQ(adopted->Height(), 20);

  // The change link stays with the list assigned through Images.
  TOwnedPtr<TBitmap> image(new TBitmap);
  image->SetSize(24, 20);
  // Adding an image to the adopted list must cause no paint. Adding one to the assigned list still
  // does, although Images no longer returns it.
  int before = Paints;
  adopted->Add(image.get(), nullptr);
  EXPECT_EQ(Paints, before);
  assigned->Add(image.get(), nullptr);
  EXPECT_GT(Paints, before);
  image.reset();

  // 0: another new list, without images. Earlier lists stay with the control.
  EXPECT_EQ(Tab->Perform(TCM_SETIMAGELIST, 0, 0), L(h));
  EXPECT_EQ(Tab->Images()->Count(), 0);
  // Replacing an adopted list does not destroy its handle. The wrapper stays with the control, so
  // the handle remains valid until the control is freed.
  EXPECT_TRUE(ImageList_IsValid(h));
  Tab->Free();
  Tab = nullptr;
  EXPECT_FALSE(ImageList_IsValid(h));
}

TEST_F(MessagesTest, SetImageListWithAnUnknownHandleChangesNothing) {
  HIMAGELIST h = ImageList_Create(16, 16, ILC_COLOR32, 0, 4);
  // The handle keeps its non-zero value but no longer names a list, so this is not the case of
  // passing 0, which is accepted.
  ImageList_Destroy(h);
  const Integer components = Tab->ComponentCount();
  EXPECT_THROW(Tab->Perform(TCM_SETIMAGELIST, 0, L(h)), EInvalidOperation);
  EXPECT_EQ(Tab->Images(), nullptr);
  // An unchanged count shows that the failed call left no half-made list behind as a component of
  // the control.
  EXPECT_EQ(Tab->ComponentCount(), components);
}

TEST_F(MessagesTest, RemoveImage) {
  EXPECT_EQ(Tab->Perform(TCM_REMOVEIMAGE, 0), 0);  // no Images: nothing
  auto* list = new TImageList(Form);
  TOwnedPtr<TBitmap> strip(new TBitmap);
  // A bitmap 48 wide is split into three images of 16 x 16, which gives the count of 3 below.
  strip->SetSize(48, 16);
  list->Add(strip.get(), nullptr);
  strip.reset();
  Tab->SetImages(list);
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(Tab->Perform(TCM_REMOVEIMAGE, 1), 0);
  EXPECT_EQ(list->Count(), 2);
  try {
    // After the removal two images are left, so index 2 equals the count and raises an exception.
    // An index of -1 is no error: it removes all images.
    Tab->Perform(TCM_REMOVEIMAGE, 2);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid ImageList Index");
  }
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(Tab->Perform(TCM_REMOVEIMAGE, WPARAM(-1)), 0);
  EXPECT_EQ(list->Count(), 0);
}

// ------------------------------------------------------ ignored messages ---

TEST_F(MessagesTest, IgnoredAndUnansweredNumbersChangeNothing) {
  AddSheets("AB");
  Tab->SetTabIndex(1);
  const struct {
    Cardinal Msg;
    LRESULT Result;
  } cases[] = {
      {TCM_SETITEMEXTRA, 0},      {TCM_SETPADDING, 0},        {TCM_GETROWCOUNT, 1},
      {TCM_GETTOOLTIPS, 0},       {TCM_SETTOOLTIPS, 0},       {TCM_SETMINTABWIDTH, 0},
      {TCM_DESELECTALL, 0},       {TCM_HIGHLIGHTITEM, 0},     {TCM_SETEXTENDEDSTYLE, 0},
      {TCM_GETEXTENDEDSTYLE, 0},  {CCM_SETUNICODEFORMAT, 0},  {CCM_GETUNICODEFORMAT, 0},
      // Not answered here: the wide forms and numbers outside the table.
      {TCM_GETITEMW, 0},          {TCM_SETITEMW, 0},          {TCM_INSERTITEMW, 0},
      {TCM_FIRST + 1, 0},
  };
  // A complete text record and the valid index 1 go with every message, so a number wrongly
  // handled as an insert or a set would have something to work with. TCM_INSERTITEMW answers 0 and
  // not the -1 of a refused insert, so it is not handled at all.
  TCITEMA item = TextItem("X", 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Msg);
    // The paint count is taken for each message, so one that changes nothing visible but still
    // renders is noticed too.
    int before = Paints;
    EXPECT_EQ(Tab->Perform(c.Msg, 1, L(&item)), c.Result);
    EXPECT_EQ(PageOrder(), "AB");
    EXPECT_EQ(Tab->TabIndex(), 1);
    EXPECT_EQ(Paints, before);
  }
}
