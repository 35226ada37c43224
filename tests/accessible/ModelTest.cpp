// The standard controls, forms and the application in the accessible model,
// headless: what each kind answers, what its actions and text do, and the
// events raised as a user works the form.
#include "AccessFixture.h"

#include "platform/stdctrls/ExtCtrls.h"

namespace {

using Lines = std::vector<std::string>;

// Accepts both kinds of focus line the sink writes: the rfind at position 0 matches only a line
// that starts with "focus ", and " focused " with its spaces finds state lines such as "state Wrap
// focused off".
bool IsFocusOrFocused(const std::string& l) {
  return l.rfind("focus ", 0) == 0 || l.find(" focused ") != std::string::npos;
}

}  // namespace

// Role, name, the states that set kinds apart, and the actions, one row per
// kind of control (and per state that changes what it answers).
TEST_F(AccessTest, EachKindAnswersItsRoleNameStatesAndActions) {
  auto* button = Add<TButton>(10, 10, 75, 25);
  // A single ampersand marks the access key and is dropped from the accessible name, a doubled one
  // stands for itself: the row below expects "Save & close".
  button->SetCaption("&Save && close");
  button->SetDefault(true);
  auto* disabled = Add<TButton>(90, 10, 75, 25);
  disabled->SetCaption("Off");
  disabled->SetEnabled(false);
  auto* label = Add<TLabel>(10, 40, 60, 17);
  label->SetCaption("&Name:");
  auto* edit = Add<TEdit>(80, 40, 100, 21);
  edit->SetText("hello");
  // The edit has no caption, so its name has to come from the label that points at it; the
  // read-only edit and the combo box have no such label and answer an empty name.
  label->SetFocusControl(edit);
  auto* readOnly = Add<TEdit>(80, 70, 100, 21);
  readOnly->SetReadOnly(true);
  auto* check = Add<TCheckBox>(10, 100, 90, 17);
  check->SetCaption("&Wrap");
  check->SetChecked(true);
  auto* grey = Add<TCheckBox>(10, 120, 90, 17);
  grey->SetCaption("Mixed");
  grey->SetAllowGrayed(true);
  grey->SetState(cbGrayed);
  auto* group = Add<TGroupBox>(200, 10, 150, 100);
  group->SetCaption("&Colours");
  auto* combo = Add<TComboBox>(210, 30, 120, 21, group);
  auto* image = Add<TImage>(200, 120, 32, 32);
  image->SetHint("Logo");
  auto* hidden = Add<TButton>(10, 150, 75, 25);
  hidden->SetCaption("Hidden");
  // Hidden before the form is shown: it still has a node and stays enabled, but is neither visible
  // nor showing.
  hidden->Hide();
  Show();

  using S = TAccessibleStates;
  // States listed in neither present nor absent are not checked, so a row names just those that
  // set its control apart; actions, in contrast, is the full list in order.
  struct Row {
    const char* what;
    TControl* control;
    TAccessibleRole role;
    std::string name;
    S present, absent;
    std::vector<std::string> actions;
  } rows[] = {
      {"default button", button, arPushButton, "Save & close",
       {asEnabled, asSensitive, asFocusable, asShowing, asVisible, asDefault}, {asChecked}, {"press"}},
      {"disabled button", disabled, arPushButton, "Off", {asVisible, asShowing}, {asEnabled, asSensitive, asDefault},
       {"press"}},
      {"label", label, arLabel, "Name:", {asEnabled, asVisible}, {asFocusable}, {}},
      {"labelled edit", edit, arEntry, "Name:", {asEditable, asSingleLine, asFocusable}, {asReadOnly}, {}},
      {"read-only edit", readOnly, arEntry, "", {asReadOnly, asSingleLine}, {asEditable}, {}},
      {"checked box", check, arCheckBox, "Wrap", {asCheckable, asChecked, asFocusable}, {asIndeterminate}, {"toggle"}},
      {"grayed box", grey, arCheckBox, "Mixed", {asCheckable, asIndeterminate}, {asChecked}, {"toggle"}},
      {"group box", group, arPanel, "Colours", {asEnabled, asShowing}, {asFocusable}, {}},
      {"combo box", combo, arComboBox, "", {asExpandable, asEditable, asFocusable}, {asExpanded}, {"press"}},
      {"image", image, arImage, "Logo", {asShowing, asVisible}, {asFocusable}, {}},
      {"hidden button", hidden, arPushButton, "Hidden", {asEnabled}, {asShowing, asVisible}, {"press"}},
      {"active form", Form, arFrame, "Main window", {asActive, asShowing, asResizable}, {asModal}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TAccessible* n = Node(r.control);
    // Stops the whole test, not just this row, because the lines below dereference the node.
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Role(), r.role);
    EXPECT_EQ(n->Name(), r.name);
    S states = n->States();
    // Intersecting with present and getting present back means each listed state is set, whatever
    // else is set; the intersection with absent must come out empty.
    EXPECT_EQ((states * r.present).Bits(), r.present.Bits());
    EXPECT_TRUE((states * r.absent).Empty());
    std::vector<std::string> actions;
    for (auto& a : n->Actions()) actions.push_back(a.Name);
    EXPECT_EQ(actions, r.actions);
  }
  EXPECT_EQ(Node(button)->Description(), "");
}

// The tree from the application down, the combo box's list with its selected
// item, the label relations, and extents in screen coordinates.
TEST_F(AccessTest, TreeRelationsAndExtents) {
  Application->SetTitle("Orvek demo");
  auto* label = Add<TLabel>(10, 12, 40, 17);
  label->SetCaption("&Side:");
  auto* group = Add<TGroupBox>(60, 10, 200, 80);
  group->SetCaption("Box");
  // Placed relative to the group box, its parent, which is why the extents further down add the
  // group box's own origin.
  auto* combo = Add<TComboBox>(10, 20, 120, 21, group);
  combo->SetStyle(csDropDownList);
  combo->Items()->Add("Top");
  combo->Items()->Add("Bottom");
  combo->SetItemIndex(1);
  label->SetFocusControl(combo);
  Show();

  TAccessible* root = Model->Root();
  EXPECT_EQ(root->Name(), "Orvek demo");
  EXPECT_EQ(root->Role(), arApplication);
  ASSERT_EQ(Kids(root), std::vector<TAccessible*>{Node(Form)});
  EXPECT_EQ(Node(Form)->Parent(), root);
  EXPECT_EQ(Kids(Node(Form)), (std::vector<TAccessible*>{Node(label), Node(group)}));
  EXPECT_EQ(Kids(Node(group)), std::vector<TAccessible*>{Node(combo)});
  EXPECT_EQ(Node(combo)->Parent(), Node(group));
  EXPECT_EQ(Node(combo)->IndexInParent(), 0);
  EXPECT_EQ(Node(combo)->Name(), "Side:");

  // The list is a child of the combo box even while it is closed; it then lacks the showing state,
  // but its items and selection can already be read.
  auto kids = Kids(Node(combo));
  ASSERT_EQ(kids.size(), 1u);
  TAccessible* list = kids[0];
  EXPECT_EQ(list->Role(), arList);
  EXPECT_FALSE(Has(list, asShowing));
  auto items = Kids(list);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->Name(), "Bottom");
  EXPECT_TRUE(Has(items[1], asSelected));
  EXPECT_FALSE(Has(items[0], asSelected));
  ASSERT_NE(list->Selection(), nullptr);
  // Selection counts children from 0, so 1 is "Bottom", the item chosen with SetItemIndex.
  EXPECT_TRUE(list->Selection()->IsChildSelected(1));

  std::vector<TAccessibleRelation> rel;
  Node(label)->GetRelations(rel);
  ASSERT_EQ(rel.size(), 1u);
  EXPECT_EQ(rel[0].Type, rtLabelFor);
  EXPECT_EQ(rel[0].Target, Node(combo));
  // Emptied so that the size check below counts the combo box's relations alone, whether or not
  // GetRelations appends.
  rel.clear();
  Node(combo)->GetRelations(rel);
  ASSERT_EQ(rel.size(), 1u);
  EXPECT_EQ(rel[0].Type, rtLabelledBy);
  EXPECT_EQ(rel[0].Target, Node(label));

  // The form at (30, 40): the group box's client area starts at its own
  // position in the form; the combo box sits inside it.
  EXPECT_EQ(Node(Form)->Extents(), Rect(30, 40, 430, 340));
  // The sums below add the form's 30 and 40 to this point themselves. The combo box's left edge is
  // then 30 + g.X + 10 and its right edge 120 further on; the height is asked of the control
  // instead of assuming the 21 passed to Add.
  TPoint g = group->ClientToScreen({0, 0});
  EXPECT_EQ(Node(combo)->Extents(), Rect(30 + g.X + 10, 40 + g.Y + 20, 30 + g.X + 130, 40 + g.Y + 20 + combo->Height()));
  // The point lies 5 pixels right of and below the combo box's corner, so it is also inside the
  // form and the group box; the innermost node must answer.
  EXPECT_EQ(Node(Form)->AccessibleAtPoint({30 + g.X + 15, 40 + g.Y + 25}), Node(combo));
  EXPECT_EQ(Model->FindNode(Node(combo)->Id()), Node(combo));
  Application->SetTitle("");
}

// Actions run through the user's paths: OnClick, OnChange; refused where the
// user could not act.
TEST_F(AccessTest, ActionsActAsTheUserDoes) {
  auto* button = Add<TButton>(10, 10, 75, 25);
  TCounter clicks, changes;
  button->OnClick = Counting(clicks);
  auto* check = Add<TCheckBox>(10, 40, 90, 17);
  auto* combo = Add<TComboBox>(10, 70, 120, 21);
  combo->SetStyle(csDropDownList);
  for (const char* s : {"a", "b", "c"}) combo->Items()->Add(s);
  combo->OnChange = Counting(changes);
  Show();

  EXPECT_TRUE(Node(button)->DoAction(0));
  EXPECT_EQ(clicks.Count, 1);
  // A button has one action, index 0, so index 1 is refused.
  EXPECT_FALSE(Node(button)->DoAction(1));
  // Once disabled, the same action is refused and the click count stays at 1. The button remains
  // disabled to the end, which the last focus check relies on.
  button->SetEnabled(false);
  EXPECT_FALSE(Node(button)->DoAction(0));
  EXPECT_EQ(clicks.Count, 1);

  EXPECT_TRUE(Node(check)->DoAction(0));
  EXPECT_TRUE(check->Checked());
  EXPECT_TRUE(Node(check)->DoAction(0));
  EXPECT_FALSE(check->Checked());

  TAccessible* list = Kids(Node(combo))[0];
  // Selecting through the model changes ItemIndex and fires OnChange once without opening the
  // list; the item's own action does the same just below.
  EXPECT_TRUE(list->Selection()->SelectChild(2));
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(Kids(list)[0]->DoAction(0));
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(changes.Count, 2);
  // Three items have indexes 0 to 2, so 3 is out of range.
  EXPECT_FALSE(list->Selection()->SelectChild(3));

  EXPECT_TRUE(Node(combo)->DoAction(0));
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(Has(Node(combo), asExpanded));
  EXPECT_TRUE(Has(list, asShowing));
  // The combo box's press works as a switch: the first opened the list, this one closes it.
  EXPECT_TRUE(Node(combo)->DoAction(0));
  EXPECT_FALSE(combo->DroppedDown());

  EXPECT_TRUE(Node(check)->GrabFocus());
  EXPECT_TRUE(check->Focused());
  EXPECT_FALSE(Node(button)->GrabFocus());
}

// An edit's text through the model: caret and selection read and set, and
// editing that keeps to MaxLength and ReadOnly and fires OnChange.
TEST_F(AccessTest, EditTextAndEditing) {
  auto* edit = Add<TEdit>(10, 10, 150, 21);
  // The second character takes two bytes in UTF-8, so the text has 6 bytes but 5 characters.
  // Offsets count characters: 5 is the end and is accepted as a caret position, 6 is refused.
  edit->SetText("h\xc3\xa9llo");
  TCounter changes;
  edit->OnChange = Counting(changes);
  Show();
  TAccessibleText* t = Node(edit)->Text();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Contents(), "h\xc3\xa9llo");
  EXPECT_EQ(t->CaretOffset(), edit->CaretPos());
  EXPECT_TRUE(t->SetCaretOffset(5));
  EXPECT_EQ(edit->CaretPos(), 5);
  EXPECT_FALSE(t->SetCaretOffset(6));
  Integer s = -1, e = -1;
  EXPECT_FALSE(t->GetSelection(s, e));
  // The end offset is exclusive: 1 to 3 covers characters 1 and 2, three bytes in all.
  EXPECT_TRUE(t->SetSelection(1, 3));
  ASSERT_TRUE(t->GetSelection(s, e));
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(edit->SelText(), "\xc3\xa9l");

  // Character boxes run left to right inside the edit, and are found again
  // by their points.
  TRect first = t->CharacterExtents(0), second = t->CharacterExtents(1);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_EQ(first.Right, second.Left);
  EXPECT_TRUE(Node(edit)->Extents().Contains(first.TopLeft()));
  // A point on the edge shared by two boxes belongs to the character on its right.
  EXPECT_EQ(t->OffsetAtPoint({second.Left, second.Top}), 1);
  EXPECT_TRUE(t->CharacterExtents(5).IsEmpty());

  // The cases run in order on one edit, each starting from the text the last one left. With 7 of 8
  // characters used, inserting "ab" takes only "a"; then the edit is full and "z" is refused
  // without an OnChange.
  struct Case {
    const char* what;
    std::function<bool()> act;
    bool answer;
    const char* text;
    int changes;
  };
  edit->SetMaxLength(8);
  Case cases[] = {
      {"insert", [&] { return t->InsertText(5, " w"); }, true, "h\xc3\xa9llo w", 1},
      {"insert cut to MaxLength", [&] { return t->InsertText(0, "ab"); }, true, "ah\xc3\xa9llo w", 1},
      {"no room left", [&] { return t->InsertText(0, "z"); }, false, "ah\xc3\xa9llo w", 0},
      {"delete", [&] { return t->DeleteText(0, 1); }, true, "h\xc3\xa9llo w", 1},
      {"delete to the end", [&] { return t->DeleteText(5, -1); }, true, "h\xc3\xa9llo", 1},
      {"insert past the end", [&] { return t->InsertText(9, "x"); }, false, "h\xc3\xa9llo", 0},
      {"set contents, first line, cut to MaxLength", [&] { return t->SetTextContents("0123456789\nz"); }, true,
       "01234567", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter runs on through all cases, so each one is judged by the difference.
    int before = changes.Count;
    EXPECT_EQ(c.act(), c.answer);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(changes.Count - before, c.changes);
  }
  // Replacing the contents leaves the caret at the end of the new text.
  EXPECT_EQ(edit->CaretPos(), 8);

  edit->SetReadOnly(true);
  EXPECT_FALSE(t->Editable());
  EXPECT_FALSE(t->InsertText(0, "x"));
  EXPECT_FALSE(t->DeleteText(0, 1));
  EXPECT_FALSE(t->SetTextContents(""));
  EXPECT_EQ(edit->Text(), "01234567");
}

// The events of a user's work, in order: a focus move by Tab, a check by
// Space, typing, a caption change; and a control freed.
TEST_F(AccessTest, EventsFollowTheUserInOrder) {
  auto* check = Add<TCheckBox>(10, 10, 90, 17);
  check->SetCaption("Wrap");
  auto* edit = Add<TEdit>(10, 40, 100, 21);
  auto* label = Add<TLabel>(10, 70, 60, 17);
  label->SetCaption("Text:");
  label->SetFocusControl(edit);
  Show();
  Kids(Node(Form));
  check->SetFocus();
  // The model raises its events while the application finishes its round, so this must come before
  // Take; otherwise the set-up's events would turn up in the first record checked.
  Settle();
  Sink.Take();

  Screen->PressKey(Form, VK_TAB);
  Settle();
  EXPECT_EQ(Sink.Take(IsFocusOrFocused),
            (Lines{"state Wrap focused off", "state Text: focused on", "focus Text:"}));

  Screen->TypeText(Form, "a");
  Settle();
  Screen->TypeText(Form, "b");
  Settle();
  // An insertion reports the offset where the text went in, the caret line the offset after it:
  // "b" goes in at 1 and the caret ends at 2.
  EXPECT_EQ(Sink.Take(), (Lines{"inserted Text: 0 a", "caret Text: 1", "inserted Text: 1 b", "caret Text: 2"}));
  Screen->PressKey(Form, VK_LEFT, {ssShift});
  Settle();
  EXPECT_EQ(Sink.Take(), (Lines{"caret Text: 1", "text-selection Text:"}));
  // The selected "b" is deleted at offset 1, where Shift+Left had already put the caret, so no
  // caret line follows, just the selection's end.
  Screen->PressKey(Form, VK_BACK);
  Settle();
  EXPECT_EQ(Sink.Take(), (Lines{"deleted Text: 1 b", "text-selection Text:"}));

  Screen->PressKey(Form, VK_TAB, {ssShift});
  Screen->TypeKey(Form, VK_SPACE);
  Screen->KeyUp(Form, VK_SPACE);
  Settle();
  // The filter leaves out the lines about the edit, which loses the focus in the same round.
  EXPECT_EQ(Sink.Take([](const std::string& l) { return l.find("Wrap") != std::string::npos; }),
            (Lines{"state Wrap focused on", "focus Wrap", "state Wrap checked on"}));

  label->SetCaption("Body:");
  Settle();
  // The label, and the edit it names.
  EXPECT_EQ(Sink.Take(), (Lines{"name Body:", "name Body:"}));
  EXPECT_EQ(Node(edit)->Name(), "Body:");

  // The id is taken while the control still exists; afterwards it serves to show that the model no
  // longer finds the node and that the sink was told of its removal.
  TAccessibleId gone = Node(check)->Id();
  check->Free();
  Settle();
  Lines lines = Sink.Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child-removed Main window 0 Wrap"), lines.end());
  EXPECT_EQ(Model->FindNode(gone), nullptr);
  EXPECT_NE(std::find(Sink.Removed.begin(), Sink.Removed.end(), gone), Sink.Removed.end());

  auto* added = Add<TButton>(200, 10, 75, 25);
  added->SetCaption("New");
  Settle();
  lines = Sink.Take();
  // With the check box gone the edit is child 0 and the label child 1, so the button comes in at
  // 2. Its caption was set before the round ended, so the event already carries the name.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child-added Main window 2 New"), lines.end());
}

// A modal dialog is a dialog, modal and active while it runs; a message box
// is an alert with its text and buttons; windows raise activation events.
TEST_F(AccessTest, DialogsAndMessageBoxes) {
  Show();
  Kids(Model->Root());
  Sink.Take();
  TOwnedPtr<TForm> dialog(new TForm(nullptr));
  dialog->SetCaption("Settings");
  dialog->SetBounds(50, 50, 200, 100);
  std::vector<std::string> seen;
  // Posted before ShowModal because that call returns only when the dialog closes; the function
  // runs inside the dialog's loop and ends it by setting the modal result.
  Screen->Post([&] {
    TAccessible* n = Node(dialog.get());
    seen.push_back(std::to_string(n->Role() == arDialog) + std::to_string(Has(n, asModal)) +
                   std::to_string(Has(n, asActive)));
    auto lines = Sink.Take([](const std::string& l) { return l.find("activate") == 0 || l.find("child") == 0 ||
                                                             l.find("deactivate") == 0 || l.find("focus") == 0; });
    seen.insert(seen.end(), lines.begin(), lines.end());
    dialog->SetModalResult(mrOk);
  });
  dialog->ShowModal();
  Settle();
  // "111" is the three checks of role, modal and active. The application has no title here, so the
  // sink writes its role number, "#1"; the dialog is its child 1, after the main form.
  EXPECT_EQ(seen, (Lines{"111", "deactivate Main window", "activate Settings", "child-added #1 1 Settings",
                         "focus Settings"}));
  dialog.reset();
  Settle();

  std::vector<std::string> alert;
  Screen->Post([&] {
    // MessageBox hands out no form, so the box is reached as the active form while it runs.
    TCustomForm* box = Application->ActiveForm();
    TAccessible* n = Node(box);
    alert.push_back(std::to_string(n->Role() == arAlert) + " " + n->Name());
    for (TAccessible* k : Kids(n)) alert.push_back(std::to_string(static_cast<int>(k->Role())) + " " + k->Name());
    box->SetModalResult(mrOk);
  });
  Application->MessageBox("Disk & file", "Note", MB_OK | MB_ICONWARNING);
  // The icon is named after its kind, and the lone ampersand in the message text is kept, not
  // taken as an access key mark.
  EXPECT_EQ(alert, (Lines{"1 Note", std::to_string(arImage) + " Warning", std::to_string(arLabel) + " Disk & file",
                          std::to_string(arPushButton) + " OK"}));
}
