// The standard controls in the accessible model: push button, label, check
// box, edit (with its text), combo box (with its list and items), image.
//
// Sections: helpers; push button; label; check box; edit; combo box; image.
#include "platform/controls/Accessible.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/Draw3D.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"

using namespace orv_stdctrls;

namespace {

// ------------------------------------------------------------ helpers ---


void CollectLabels(TWinControl* Parent, const TControl* Target, std::vector<TLabel*>& List) {
  // Goes depth first, so the labels inside a panel are listed at the panel's place among its
  // siblings. Matches are appended, and what List already holds stays.
  for (Integer i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (auto* l = dynamic_cast<TLabel*>(c); l && l->FocusControl() == Target) List.push_back(l);
    if (auto* w = dynamic_cast<TWinControl*>(c)) CollectLabels(w, Target, List);
  }
}

// The labels whose FocusControl is the control, in the window's order.
std::vector<TLabel*> LabelsOf(const TControl* Control) {
  std::vector<TLabel*> list;
  // The search starts from the topmost parent, because a label may sit in another panel than the
  // control it names. A control without a parent has no window to search and gets an empty list.
  TWinControl* top = Control->Parent();
  if (!top) return list;
  while (top->Parent()) top = top->Parent();
  CollectLabels(top, Control, list);
  return list;
}

// The accelerator mark is taken out only where the label treats it as one. With ShowAccelChar off
// the same character is plain text and stays in the name.
String LabelText(const TLabel* Label) {
  return Label->ShowAccelChar() ? StripAccelerator(Label->Caption()) : Label->Caption();
}

// A control named by the labels that name it (an edit's caption is its text).
class TLabelledAccessible : public TControlAccessible {
 public:
  using TControlAccessible::TControlAccessible;
  String Name() const override {
    String name;
    // Several labels may name one control: "Width" and "(mm)" give "Width (mm)". Without a label
    // the name is empty. It is put together anew at each call, so a changed caption shows at once.
    for (TLabel* l : LabelsOf(FControl)) {
      if (!name.empty()) name += ' ';
      name += LabelText(l);
    }
    return name;
  }
  void GetRelations(std::vector<TAccessibleRelation>& List) override {
    // The other end of the rtLabelFor relation that TLabelAccessible reports. A label for which
    // NodeOf finds no node is left out, so no null target gets into List.
    for (TLabel* l : LabelsOf(FControl))
      if (TAccessible* n = Owner()->NodeOf(l)) List.push_back({rtLabelledBy, n});
  }
};

// ------------------------------------------------------- push button ---

class TButtonAccessible : public TControlAccessible {
 public:
  TButtonAccessible(TAccessibility* Owner, TButton* Button)
      : TControlAccessible(Owner, Button, arPushButton), FButton(Button) {}
  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    if (FButton->Default()) s.Include(asDefault);
    return s;
  }
  std::vector<TAccessibleAction> Actions() const override { return {{"press", "Presses the button"}}; }
  bool DoAction(Integer Index) override {
    // Index counts the entries of Actions(), which has just one. A button that is not reachable is
    // refused with false and not clicked.
    if (Index != 0 || !Reachable(FButton)) return false;
    // Goes through TButton::Click, so a button with a modal result also sends it to its top
    // window. Handlers may run in there, so FButton is not used after the call.
    FButton->Click();
    return true;
  }

 private:
  TButton* FButton;
};

// ------------------------------------------------------------- label ---

class TLabelAccessible : public TControlAccessible {
 public:
  TLabelAccessible(TAccessibility* Owner, TLabel* Label) : TControlAccessible(Owner, Label, arLabel), FLabel(Label) {}
  String Name() const override { return LabelText(FLabel); }
  void GetRelations(std::vector<TAccessibleRelation>& List) override {
    // Added only when NodeOf finds a node for the FocusControl.
    if (TAccessible* n = Owner()->NodeOf(FLabel->FocusControl())) List.push_back({rtLabelFor, n});
  }

 private:
  TLabel* FLabel;
};

// --------------------------------------------------------- check box ---

class TCheckBoxAccessible : public TControlAccessible {
 public:
  TCheckBoxAccessible(TAccessibility* Owner, TCheckBox* Box) : TControlAccessible(Owner, Box, arCheckBox), FBox(Box) {}
  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    s.Include(asCheckable);
    // The box has three outcomes here: checked gives asChecked, grayed gives asIndeterminate
    // alone, and unchecked gives neither.
    if (FBox->State() == cbChecked) s.Include(asChecked);
    if (FBox->State() == cbGrayed) s.Include(asIndeterminate);
    return s;
  }
  std::vector<TAccessibleAction> Actions() const override { return {{"toggle", "Checks or unchecks the box"}}; }
  bool DoAction(Integer Index) override {
    if (Index != 0 || !Reachable(FBox)) return false;
    FBox->Toggle();
    return true;
  }

 private:
  TCheckBox* FBox;
};

// -------------------------------------------------------------- edit ---

class TEditAccessible : public TLabelledAccessible, public TAccessibleText {
 public:
  TEditAccessible(TAccessibility* Owner, TEdit* Edit) : TLabelledAccessible(Owner, Edit, arEntry), FEdit(Edit) {}
  ~TEditAccessible() override {
    // The canvas is made by XOf at the first measurement, so it is still null if no character
    // position was ever asked for.
    if (FCanvas) FCanvas->Free();
  }
  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    s.Include(asSingleLine);
    // The two states exclude each other, and a disabled edit that is not read-only gets neither.
    // This agrees with Editable(), so change both together.
    if (FEdit->ReadOnly()) s.Include(asReadOnly);
    else if (EnabledUp(FEdit)) s.Include(asEditable);
    return s;
  }
  TAccessibleText* Text() override { return this; }

  String Contents() override { return FEdit->Text(); }
  Integer CaretOffset() override { return FEdit->CaretPos(); }
  bool SetCaretOffset(Integer Offset) override {
    // The text's length itself is a valid offset, because the caret can stand after the last
    // character. An offset out of range is refused, not clamped.
    if (Offset < 0 || Offset > FEdit->TextLength()) return false;
    FEdit->SetSelStart(Offset);
    return true;
  }
  bool GetSelection(Integer& Start, Integer& End) override {
    // With nothing selected, Start and End are left as the caller passed them.
    if (FEdit->SelLength() == 0) return false;
    Start = FEdit->SelStart();
    // End is the offset after the last selected character: SelStart 2 and SelLength 3 give 2 and
    // 5.
    End = Start + FEdit->SelLength();
    return true;
  }
  bool SetSelection(Integer Start, Integer End) override {
    Integer n = FEdit->TextLength();
    if (Start < 0 || End < 0 || Start > n || End > n) return false;
    // The ends may come in either order: (7, 3) selects 4 characters from offset 3, as (3, 7)
    // does.
    FEdit->SetSelStart(std::min(Start, End));
    FEdit->SetSelLength(std::abs(End - Start));
    return true;
  }
  TRect CharacterExtents(Integer Offset) override {
    Integer n = FEdit->TextLength();
    // Unlike a caret offset, Offset must name a character, so the text's length is already out of
    // range. XOf(Offset + 1) below relies on this.
    if (Offset < 0 || Offset >= n) return TRect{};
    Integer origin = Origin();
    TRect text = FEdit->TextRect();
    // A character spans the gap between two prefix widths: with the origin at 2 and prefixes 12
    // and 20 wide, it runs from 14 to 22.
    TRect r = Rect(origin + XOf(Offset), text.Top, origin + XOf(Offset + 1), text.Bottom);
    // Up to here the rectangle is in the edit's own coordinates; adding this corner moves it into
    // those of Extents().
    TPoint s = Extents().TopLeft();
    return Rect(r.Left + s.X, r.Top + s.Y, r.Right + s.X, r.Bottom + s.Y);
  }
  Integer OffsetAtPoint(TPoint Point) override {
    // Tries the characters one by one, and each try measures the text again, so the cost climbs
    // steeply with long text. A point on no character, or an empty edit, gives -1.
    for (Integer i = 0; i < FEdit->TextLength(); ++i)
      if (CharacterExtents(i).Contains(Point)) return i;
    return -1;
  }
  // InsertText, DeleteText and SetTextContents refuse with false when this does not hold.
  bool Editable() override { return !FEdit->ReadOnly() && EnabledUp(FEdit); }
  bool InsertText(Integer Position, const String& Value) override {
    if (!Editable() || Position < 0 || Position > FEdit->TextLength()) return false;
    String text = FirstLine(Value);
    if (FEdit->MaxLength() > 0) {
      // The limit counts characters, while resize counts bytes, so CharOffsets translates: its
      // last entry is the end of the text, and size minus one is the number of characters. With
      // MaxLength 10 and 8 characters present, room is 2, and "abcd" is cut at at[2] to "ab".
      Integer room = FEdit->MaxLength() - FEdit->TextLength();
      // In a full edit only an insertion of nothing succeeds.
      if (room <= 0) return text.empty();
      std::vector<size_t> at = CharOffsets(text);
      if (static_cast<Integer>(at.size()) - 1 > room) text.resize(at[room]);
    }
    if (text.empty()) return true;
    FEdit->SetSelStart(Position);
    FEdit->SetSelText(text);
    return true;
  }
  bool DeleteText(Integer Start, Integer End) override {
    Integer n = FEdit->TextLength();
    if (!Editable()) return false;
    // Out-of-range ends are clamped here, not refused, and a negative End means the end of the
    // text. With 5 characters, (2, -1) deletes the last three; (4, 2) deletes nothing and still
    // returns true.
    Start = std::clamp(Start, 0, n);
    End = End < 0 ? n : std::clamp(End, 0, n);
    if (Start >= End) return true;
    FEdit->SetSelStart(Start);
    FEdit->SetSelLength(End - Start);
    FEdit->SetSelText(String());
    return true;
  }
  bool SetTextContents(const String& Value) override {
    if (!Editable()) return false;
    String text = FirstLine(Value);
    if (FEdit->MaxLength() > 0) {
      std::vector<size_t> at = CharOffsets(text);
      // Compared with the whole MaxLength, not with the room left as in InsertText, because the
      // old text is replaced.
      if (static_cast<Integer>(at.size()) - 1 > FEdit->MaxLength()) text.resize(at[FEdit->MaxLength()]);
    }
    FEdit->SelectAll();
    FEdit->SetSelText(text);
    return true;
  }

 private:
  // Keeps a single-line edit to one line: "ab\r\ncd" gives "ab". A value that begins with a line
  // break gives an empty string, with which SetTextContents clears the edit and InsertText changes
  // nothing.
  static String FirstLine(const String& Value) {
    size_t stop = Value.find_first_of("\r\n");
    return stop == String::npos ? Value : Value.substr(0, stop);
  }
  // The width of the first Index characters. Index may run from 0 to the text's length and is not
  // checked here, so callers must keep it in range. The font is set at each call, because the
  // edit's may have changed since the last one.
  Integer XOf(Integer Index) {
    if (!FCanvas) FCanvas = new TCanvas();
    FCanvas->SetFont(FEdit->Font());
    std::vector<size_t> at = CharOffsets(FEdit->Text());
    return FCanvas->TextWidth(FEdit->Text().substr(0, at[static_cast<size_t>(Index)]));
  }
  // Where the first character is drawn, as the edit draws it.
  Integer Origin() {
    TRect r = FEdit->TextRect();
    Integer width = XOf(FEdit->TextLength());
    // Right-aligned text that fits ends at the right edge: a right edge of 100 and a width of 30
    // give 70. Otherwise the text starts at the left edge less the scrolled part, so the origin
    // can be negative.
    if (FEdit->UseRightToLeftAlignment() && width < r.Width()) return r.Right - width;
    return r.Left - FEdit->ScrollOffset();
  }
  TEdit* FEdit;
  TCanvas* FCanvas = nullptr;
};

// --------------------------------------------------------- combo box ---

class TComboAccessible;

// An item of a combo box's list, by its index.
class TComboItemAccessible : public TAccessible {
 public:
  // The node keeps an index, not the item's text. After an insertion or deletion further up it
  // stands for whichever item now has that index.
  TComboItemAccessible(TAccessibility* Owner, TComboBox* Combo, TAccessible* List, Integer Index)
      : TAccessible(Owner), FCombo(Combo), FList(List), FIndex(Index) {}
  TAccessibleRole Role() const override { return arListItem; }
  String Name() const override {
    // The node can outlast its item until the list's GetChildren next trims the nodes, hence the
    // check.
    return FIndex < FCombo->Items()->Count() ? FCombo->Items()->Strings(FIndex) : String();
  }
  TAccessibleStates States() const override {
    TAccessibleStates s = {asSelectable, asVisible};
    if (EnabledUp(FCombo)) s.Include(asEnabled).Include(asSensitive);
    // Selected follows the box's ItemIndex, focused the highlight of the open list. The two differ
    // while the user moves through the list and has not yet accepted an item.
    if (FCombo->ItemIndex() == FIndex) s.Include(asSelected);
    if (FCombo->DroppedDown()) {
      s.Include(asShowing);
      if (FCombo->HighlightIndex() == FIndex) s.Include(asFocused);
    }
    return s;
  }
  TAccessible* Parent() override { return FList; }
  void GetChildren(std::vector<TAccessible*>&) override {}
  TRect Extents() override {
    TWinControl* popup = FCombo->PopupForm();
    if (!popup) return TRect{};
    // With TopIndex 3, item 5 is in row 2. An item scrolled off above gets a negative row and one
    // below the shown rows gets ListRows() or more; both have an empty rectangle.
    Integer row = FIndex - FCombo->TopIndex();
    if (row < 0 || row >= FCombo->ListRows()) return TRect{};
    TPoint o{popup->Left(), popup->Top()};
    Integer h = FCombo->ItemHeight();
    return Rect(o.X, o.Y + row * h, o.X + popup->Width(), o.Y + (row + 1) * h);
  }
  std::vector<TAccessibleAction> Actions() const override { return {{"select", "Selects the item"}}; }
  bool DoAction(Integer Index) override;

 private:
  TComboBox* FCombo;
  TAccessible* FList;
  Integer FIndex;
};

// The list of a combo box's items (shown while dropped down).
class TComboListAccessible : public TAccessible, public TAccessibleSelection {
 public:
  TComboListAccessible(TAccessibility* Owner, TComboBox* Combo, TAccessible* ComboNode)
      : TAccessible(Owner), FCombo(Combo), FComboNode(ComboNode) {}
  TAccessibleRole Role() const override { return arList; }
  TAccessibleStates States() const override {
    TAccessibleStates s = {asVisible};
    if (EnabledUp(FCombo)) s.Include(asEnabled).Include(asSensitive);
    if (FCombo->DroppedDown()) s.Include(asShowing);
    return s;
  }
  TAccessible* Parent() override { return FComboNode; }
  void GetChildren(std::vector<TAccessible*>& List) override {
    // Brings the nodes in line with the item count. Both loops work at the back, so FItems[i]
    // stays the node of item i: going from 5 items to 3 discards nodes 4 and 3, and going back
    // adds 3 and 4.
    size_t n = static_cast<size_t>(std::max<Integer>(0, FCombo->Items()->Count()));
    while (FItems.size() > n) {
      Owner()->Discard(FItems.back());
      FItems.pop_back();
    }
    // Adopt takes over the new node, and FItems holds plain pointers. That is why nodes are
    // removed through Discard and not deleted here.
    while (FItems.size() < n)
      FItems.push_back(Owner()->Adopt(std::make_unique<TComboItemAccessible>(
          Owner(), FCombo, this, static_cast<Integer>(FItems.size()))));
    List.insert(List.end(), FItems.begin(), FItems.end());
  }
  TRect Extents() override {
    TWinControl* popup = FCombo->PopupForm();
    if (!popup) return TRect{};
    TPoint o = TPoint{popup->Left(), popup->Top()};
    return Rect(o.X, o.Y, o.X + popup->Width(), o.Y + popup->Height());
  }
  TAccessibleSelection* Selection() override { return this; }
  bool IsChildSelected(Integer ChildIndex) override { return ChildIndex == FCombo->ItemIndex(); }
  bool SelectChild(Integer ChildIndex) override;

 protected:
  void Detach() override {
    // Clearing the vector alone would leave the nodes with the owner, so they are discarded first.
    for (TAccessible* i : FItems) Owner()->Discard(i);
    FItems.clear();
  }
  void PartsChanged() override {
    // Reaches only the nodes GetChildren has made so far.
    for (TAccessible* i : FItems) Owner()->MarkChanged(i);
  }

 private:
  TComboBox* FCombo;
  TAccessible* FComboNode;
  std::vector<TAccessible*> FItems;
};

// The top of a three-level tree: the box, its list, the list's items. The list node is made at the
// first GetChildren and kept. The box's own action opens or closes the list, while choosing an
// item, from the list or from the item, goes through PickItem.
class TComboAccessible : public TLabelledAccessible {
 public:
  TComboAccessible(TAccessibility* Owner, TComboBox* Combo) : TLabelledAccessible(Owner, Combo, arComboBox), FCombo(Combo) {}
  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    s.Include(asExpandable);
    if (FCombo->DroppedDown()) s.Include(asExpanded);
    // A csDropDownList box has no editor and so is not editable.
    if (FCombo->EditControl()) s.Include(asEditable);
    return s;
  }
  void GetChildren(std::vector<TAccessible*>& List) override {
    TControlAccessible::GetChildren(List);
    // The one list node is reused at later calls, and it comes after the children the base class
    // reports.
    if (!FList) FList = Owner()->Adopt(std::make_unique<TComboListAccessible>(Owner(), FCombo, this));
    List.push_back(FList);
  }
  std::vector<TAccessibleAction> Actions() const override { return {{"press", "Opens or closes the list"}}; }
  bool DoAction(Integer Index) override {
    if (Index != 0 || !Reachable(FCombo)) return false;
    FCombo->SetDroppedDown(!FCombo->DroppedDown());
    return true;
  }

 protected:
  void Detach() override {
    Owner()->Discard(FList);
    // Makes a later GetChildren build a new list node instead of handing out the discarded one.
    FList = nullptr;
  }
  void PartsChanged() override { Owner()->MarkChanged(FList); }

 private:
  TComboBox* FCombo;
  TAccessible* FList = nullptr;
};

// Picks the item as a click in the list does: OnChange when it differs.
bool PickItem(TComboBox* Combo, Integer Index) {
  if (!Reachable(Combo) || Index < 0 || Index >= Combo->Items()->Count()) return false;
  // The current item counts as picked: the list does not open and OnChange does not run.
  if (Index == Combo->ItemIndex()) return true;
  // Opening, moving and closing run handlers that may free the box, so Alive() is asked before
  // each further use of it.
  TControlGuard guard(Combo);
  if (!Combo->DroppedDown()) Combo->SetDroppedDown(true);
  // The list may stay closed, for instance when the box is not showing or its OnDropDown handler
  // hides it.
  if (!guard.Alive() || !Combo->DroppedDown()) return false;
  // Highlight the item as the keyboard does, then accept it.
  while (guard.Alive() && Combo->DroppedDown() && Combo->HighlightIndex() != Index) {
    // One key moves the highlight by one item: from -1 to item 2 takes three VK_DOWN, from 5 to 3
    // two VK_UP. A key that leaves the highlight where it was ends the loop, which would otherwise
    // never finish.
    Integer before = Combo->HighlightIndex();
    Combo->Perform(WM_KEYDOWN, before < Index ? VK_DOWN : VK_UP, 0);
    if (!guard.Alive() || Combo->HighlightIndex() == before) break;
  }
  if (!guard.Alive()) return false;
  // Accepts only when the highlight arrived at Index; otherwise the list closes and the old
  // selection stays.
  if (Combo->DroppedDown()) Combo->CloseUp(Combo->HighlightIndex() == Index);
  // Asks the box again, because an OnChange or OnCloseUp handler may have selected something else
  // or freed it.
  return guard.Alive() && Combo->ItemIndex() == Index;
}

// Index is the number of the action; the item is FIndex.
bool TComboItemAccessible::DoAction(Integer Index) { return Index == 0 && PickItem(FCombo, FIndex); }

// A child's index is also its item's index, as GetChildren keeps the nodes in item order.
bool TComboListAccessible::SelectChild(Integer ChildIndex) { return PickItem(FCombo, ChildIndex); }

// ------------------------------------------------------------- image ---

class TImageAccessible : public TControlAccessible {
 public:
  TImageAccessible(TAccessibility* Owner, TImage* Image) : TControlAccessible(Owner, Image, arImage) {}
  // An image has no caption; its hint is what it shows.
  String Name() const override { return FControl->Hint(); }
  // The hint already serves as the name, so it is not given a second time.
  String Description() const override { return String(); }
};

}  // namespace

// These factories are members of the controls, while the node classes stay private to this file. A
// call makes a new node for the current TAccessibility and keeps no pointer to it, so the caller
// takes it over.
TAccessible* TButton::CreateAccessible() { return new TButtonAccessible(TAccessibility::Current(), this); }
TAccessible* TLabel::CreateAccessible() { return new TLabelAccessible(TAccessibility::Current(), this); }
TAccessible* TCheckBox::CreateAccessible() { return new TCheckBoxAccessible(TAccessibility::Current(), this); }
TAccessible* TEdit::CreateAccessible() { return new TEditAccessible(TAccessibility::Current(), this); }
TAccessible* TComboBox::CreateAccessible() { return new TComboAccessible(TAccessibility::Current(), this); }
TAccessible* TImage::CreateAccessible() { return new TImageAccessible(TAccessibility::Current(), this); }
