// The demonstration window. Sections: creation and close; the property
// panel; page management; links; the control's measuring and drawing
// events; registration for the form description.
#include "demo/Unit1.h"

#include "demo/Resources.h"
#include "platform/base/SysUtils.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ShellApi.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"

TForm1* Form1 = nullptr;

namespace {

// The link targets of the about and support pages (the labels' captions in
// Unit1.dfm show the same addresses).
constexpr const char* AuthorMail = "team@orvek.example";
constexpr const char* SupportPage = "https://www.orvek.example/support";

// Pictures of ImageList2 and ImageList3, and the size the handlers give them.
constexpr Integer CloseButtonSize = 16;
// Serves both as the size reported to the control and as the size used for centring, so it has to
// match the pictures in ImageList3.
constexpr Integer ArrowSize = 20;
constexpr Integer HighlightedArrows = 4;  // ImageList3: 4 to 7 repeat 0 to 3 on a yellow disc
// The overlay slot that FormCreate fills and the close button's drawing handler reads; both must
// use the same number.
constexpr TOverlay FocusRingOverlay = 0;
constexpr Integer FocusRingImage = 3;

// The page holding a control made for a page (its caption edit or image combo).
TOrvekTabSheet* PageOf(TObject* Sender) {
  // A null sender, a sender that is no control and a control without a parent all end in the same
  // EInvalidCast. Only the direct parent is looked at, so the editors must sit on the page itself,
  // not in a panel on it.
  auto* control = dynamic_cast<TControl*>(Sender);
  TWinControl* parent = control ? control->Parent() : nullptr;
  if (!parent) throw EInvalidCast(SInvalidCast);
  return parent->As<TOrvekTabSheet>();
}

}  // namespace

// ------------------------------------------------------ creation and close ---

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // Must come before the reading: the description refers to handlers and members by name, and
  // those names are known only once they are registered.
  RegisterDemoClasses();
  ReadComponentFromText(Unit1Description(), this);
}

void TForm1::FormCreate(TObject*) {
  // Entries are added in page order, so a list index is also a page index. The page handlers below
  // rely on this when they pass one for the other.
  for (Integer i = 0; i < OrvekTabControl1->PageCount(); ++i)
    ComboBox3->Items()->Add(OrvekTabControl1->Pages(i)->Caption());
  ComboBox3->SetItemIndex(OrvekTabControl1->TabIndex());
  // From here on the ring is addressed by its slot, 0, and no longer by its picture number, 3.
  // Without this step DrawOverlay would have no ring to put over a focused close button.
  ImageList2->Overlay(FocusRingImage, FocusRingOverlay);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  // Freeing the control makes Notification empty the member, so a second close finds null here and
  // does not free it again.
  if (OrvekTabControl1) OrvekTabControl1->Free();
}

// Finds the member through the registered field table instead of a list of comparisons. The match
// goes by name and not by pointer, so a member is emptied only if its component still bears the
// name it was registered under.
void TForm1::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The labels, edits and combos built in Button5Click are given no name and have no member, so
  // they leave here. Insertions leave here too.
  if (Operation != TOperation::opRemove || AComponent->Name().empty()) return;
  if (const TClassInfo* info = FindClassInfo(ClassName()))
    for (const TFieldInfo& field : info->Fields)
      if (SameText(field.Name, AComponent->Name())) field.Set(this, nullptr);
}

// --------------------------------------------------------- property panel ---

void TForm1::ComboBox1Change(TObject*) {
  // The index is cast straight to the enum, so the list's items must stand in the order of the
  // enum's values. The gradient and scheme lists below follow the same rule.
  OrvekTabControl1->SetTabsPosition(static_cast<TOrvekTabButtonsPosition>(ComboBox1->ItemIndex()));
}

void TForm1::CheckBox1Click(TObject*) { OrvekTabControl1->SetRotateTabs(CheckBox1->Checked()); }

// The integer's 32-bit pattern goes to the unsigned property unchanged. The
// text is not written back here: that would replace it under the caret while
// the person types (a first digit below the minimum, a lone "-").
void TForm1::UnsignedEdit(TEdit* Edit, Integer Fallback, void (TOrvekTabControl::*Set)(Cardinal)) {
  (OrvekTabControl1->*Set)(static_cast<Cardinal>(StrToIntDef(Edit->Text(), Fallback)));
}

// The counterpart of UnsignedEdit for properties that are signed themselves: "-3" arrives as -3
// with no cast, and text that is no number arrives as Fallback.
void TForm1::SignedEdit(TEdit* Edit, Integer Fallback, void (TOrvekTabControl::*Set)(Integer)) {
  (OrvekTabControl1->*Set)(StrToIntDef(Edit->Text(), Fallback));
}

// With an empty edit the width becomes 50, while the edit stays empty until ShowKeptValue runs.
// Each line pairs an edit with its fallback and setter; ShowKeptValue holds the matching getter,
// so a new number edit needs an entry in both places.
void TForm1::Edit1Change(TObject*) { UnsignedEdit(Edit1, 50, &TOrvekTabControl::SetTabsWidth); }
void TForm1::Edit2Change(TObject*) { UnsignedEdit(Edit2, 20, &TOrvekTabControl::SetTabsHeight); }
void TForm1::Edit3Change(TObject*) { UnsignedEdit(Edit3, 8, &TOrvekTabControl::SetMarginLeft); }
void TForm1::Edit4Change(TObject*) { UnsignedEdit(Edit4, 8, &TOrvekTabControl::SetMarginRight); }
void TForm1::Edit5Change(TObject*) { UnsignedEdit(Edit5, 8, &TOrvekTabControl::SetMarginTop); }
void TForm1::Edit6Change(TObject*) { UnsignedEdit(Edit6, 8, &TOrvekTabControl::SetMarginBottom); }
// From here on the properties are signed, so the setters have the other member pointer type and go
// through SignedEdit.
void TForm1::Edit7Change(TObject*) { SignedEdit(Edit7, 4, &TOrvekTabControl::SetTextMarginLeft); }
void TForm1::Edit8Change(TObject*) { SignedEdit(Edit8, 3, &TOrvekTabControl::SetTextMarginTop); }
void TForm1::Edit9Change(TObject*) { SignedEdit(Edit9, 4, &TOrvekTabControl::SetTextMarginRight); }
void TForm1::Edit10Change(TObject*) { SignedEdit(Edit10, 3, &TOrvekTabControl::SetTextMarginBottom); }
void TForm1::Edit11Change(TObject*) { SignedEdit(Edit11, 2, &TOrvekTabControl::SetImageTangentialPosition); }
void TForm1::Edit12Change(TObject*) { SignedEdit(Edit12, 2, &TOrvekTabControl::SetImageNormalPosition); }
void TForm1::Edit13Change(TObject*) { SignedEdit(Edit13, 2, &TOrvekTabControl::SetCloseButtonTangentialPosition); }
void TForm1::Edit14Change(TObject*) { SignedEdit(Edit14, 2, &TOrvekTabControl::SetCloseButtonNormalPosition); }

// Picks the getter by comparing the edit's pointer with the members. Edit1 to Edit14 are covered;
// any other edit, such as a page's caption edit, is left as it is.
void TForm1::ShowKeptValue(TEdit* Edit) {
  TOrvekTabControl* tab = OrvekTabControl1;
  // The control is null once FormClose has freed it, and an edit may still lose the focus after
  // that. The edit is null when the sender was no TEdit.
  if (!tab || !Edit) return;
  // The unsigned properties are shown as the edits read them, signed: a
  // margin of -16 reads "-16", which gives back the same 32-bit pattern (its
  // unsigned decimal, 4294967280, is beyond what the edit reads and would
  // turn into the fallback).
  Integer kept;
  // Undoes the cast made in UnsignedEdit, so what is shown can be read back to the same property
  // value.
  if (Edit == Edit1) kept = Integer(tab->TabsWidth());
  else if (Edit == Edit2) kept = Integer(tab->TabsHeight());
  else if (Edit == Edit3) kept = Integer(tab->MarginLeft());
  else if (Edit == Edit4) kept = Integer(tab->MarginRight());
  else if (Edit == Edit5) kept = Integer(tab->MarginTop());
  else if (Edit == Edit6) kept = Integer(tab->MarginBottom());
  else if (Edit == Edit7) kept = tab->TextMarginLeft();
  else if (Edit == Edit8) kept = tab->TextMarginTop();
  else if (Edit == Edit9) kept = tab->TextMarginRight();
  else if (Edit == Edit10) kept = tab->TextMarginBottom();
  else if (Edit == Edit11) kept = tab->ImageTangentialPosition();
  else if (Edit == Edit12) kept = tab->ImageNormalPosition();
  else if (Edit == Edit13) kept = tab->CloseButtonTangentialPosition();
  else if (Edit == Edit14) kept = tab->CloseButtonNormalPosition();
  else return;
  // The property already holds the value, so the change this makes writes
  // the same value again.
  const String text = IntToStr(kept);
  // An edit that already shows the value is not touched, which spares a needless change event. If
  // Edit3 holds "abc", the margin was set to the fallback 8, and the edit now turns to "8" if the
  // control kept that.
  if (Edit->Text() != text) Edit->SetText(text);
}

// A sender of another type becomes null in the cast, which ShowKeptValue accepts.
void TForm1::NumberEditExit(TObject* Sender) { ShowKeptValue(dynamic_cast<TEdit*>(Sender)); }

void TForm1::NumberEditKeyDown(TObject* Sender, Word& Key, TShiftState) {
  // Other keys pass through untouched, and Key is not changed for Enter either.
  if (Key != VK_RETURN) return;
  auto* edit = dynamic_cast<TEdit*>(Sender);
  // Has to come before the caret is moved, because the new text may have another length than the
  // typed one.
  ShowKeptValue(edit);
  // Still in the edit: the caret goes after the value, ready for more typing.
  if (edit && edit == ActiveControl()) edit->SetSelStart(edit->TextLength());
}

void TForm1::CheckBox2Click(TObject*) {
  // AddPageLabel reads this mode when it places a label, so pages added later follow the setting
  // in force at that moment.
  OrvekTabControl1->SetBiDiMode(CheckBox2->Checked() ? bdRightToLeft : bdLeftToRight);
}

void TForm1::CheckBox5Click(TObject*) { OrvekTabControl1->SetRTLReading(CheckBox5->Checked()); }

void TForm1::ComboBox2Change(TObject*) {
  OrvekTabControl1->SetBackgroundGradientDirection(static_cast<TOrvekTabGradientDirection>(ComboBox2->ItemIndex()));
}

void TForm1::ComboBox4Change(TObject*) {
  // PickColor goes the opposite way and uses the scheme's enum value as the list index, so the
  // list needs an entry for csCustom at that value too.
  OrvekTabControl1->SetColorScheme(static_cast<TOrvekTabColorScheme>(ComboBox4->ItemIndex()));
}

// Confirmed or not, the scheme list follows the control: a colour setter
// switches the scheme to csCustom.
void TForm1::PickColor(void (TOrvekTabControl::*Set)(TColor), TColor (TOrvekTabControl::*Get)() const) {
  // The dialog starts from the property's present colour. When it is cancelled the setter is not
  // called, so the control keeps its colour and its scheme.
  ColorD->SetColor((OrvekTabControl1->*Get)());
  if (ColorD->Execute()) (OrvekTabControl1->*Set)(ColorD->Color());
  ComboBox4->SetItemIndex(OrvekTabControl1->ColorScheme());
}

// Setter and getter must belong to the same property; otherwise the dialog would open on one
// colour and change another.
void TForm1::Button1Click(TObject*) { PickColor(&TOrvekTabControl::SetBackColor1, &TOrvekTabControl::BackColor1); }
void TForm1::Button2Click(TObject*) { PickColor(&TOrvekTabControl::SetBackColor2, &TOrvekTabControl::BackColor2); }
void TForm1::Button3Click(TObject*) { PickColor(&TOrvekTabControl::SetBoxColor1, &TOrvekTabControl::BoxColor1); }
void TForm1::Button4Click(TObject*) { PickColor(&TOrvekTabControl::SetBoxColor2, &TOrvekTabControl::BoxColor2); }
void TForm1::Button9Click(TObject*) { PickColor(&TOrvekTabControl::SetOverColor, &TOrvekTabControl::OverColor); }
void TForm1::Button10Click(TObject*) { PickColor(&TOrvekTabControl::SetArrowColor, &TOrvekTabControl::ArrowColor); }
void TForm1::Button8Click(TObject*) {
  PickColor(&TOrvekTabControl::SetFocusLineColor, &TOrvekTabControl::FocusLineColor);
}
void TForm1::Button7Click(TObject*) {
  PickColor(&TOrvekTabControl::SetCloseButtonColor, &TOrvekTabControl::CloseButtonColor);
}

void TForm1::Button11Click(TObject*) {
  // The dialog works on its own font object, filled from the control's. The control's font is
  // changed only by the second Assign, after confirmation, so cancelling needs no undo.
  FontDialog1->Font()->Assign(OrvekTabControl1->Font());
  if (FontDialog1->Execute()) OrvekTabControl1->Font()->Assign(FontDialog1->Font());
}

void TForm1::CheckBox3Click(TObject*) { OrvekTabControl1->SetDrawCloseButton(CheckBox3->Checked()); }
void TForm1::CheckBox4Click(TObject*) { OrvekTabControl1->SetCustomClose(CheckBox4->Checked()); }
void TForm1::CheckBox6Click(TObject*) { OrvekTabControl1->SetCustomArrow(CheckBox6->Checked()); }

// -------------------------------------------------------- page management ---

void TForm1::SelectActivePage() {
  // The control may select its first page while the description is read,
  // before the members are set.
  if (ComboBox3) ComboBox3->SetItemIndex(OrvekTabControl1->TabIndex());
}

// No active page (-1) deletes nothing.
void TForm1::DeletePageItem(Integer Index) {
  // The upper bound covers a page that the list does not hold, as happens while Button5Click has
  // added a page but not yet rebuilt the list.
  if (Index >= 0 && Index < ComboBox3->Items()->Count()) ComboBox3->Items()->Delete(Index);
}

// Passes the list index on as a tab index, which holds only while the list has one entry per page
// in page order.
void TForm1::ComboBox3Change(TObject*) { OrvekTabControl1->SetTabIndex(ComboBox3->ItemIndex()); }

// Keeps the list in step when the active page changes by another way than the list, such as a
// click on a tab.
void TForm1::OrvekTabControl1Change(TObject*) { SelectActivePage(); }

TLabel* TForm1::AddPageLabel(TOrvekTabSheet* Page, Integer Top, const String& Caption) {
  // The form owns the label, but the page is its parent, so freeing the page takes the label with
  // it.
  auto* label = new TLabel(this);
  label->SetParent(Page);
  // Placed once sized: under right-to-left a label keeps its right edge
  // while it takes its caption's size.
  label->SetCaption(Caption);
  label->SetLeft(8);
  label->SetTop(Top);
  // Needs the final width, hence after the caption: a label 40 pixels wide moves from 8 to 48.
  if (OrvekTabControl1->BiDiMode() == bdRightToLeft) label->SetLeft(label->Left() + label->Width());
  label->SetTransparent(true);
  return label;
}

// Works in three stages: the page is attached and made active, its editors are built, and the page
// list is rebuilt. The editors get their values before their handlers, so nothing reaches the list
// before the last stage.
void TForm1::Button5Click(TObject*) {
  auto* page = new TOrvekTabSheet(this);
  page->SetParent(OrvekTabControl1);
  page->SetTabControl(OrvekTabControl1);
  // The number comes from the page count and not from a running counter: a count of 4 gives "Test
  // Tab 2". After pages were removed a caption can therefore occur twice, which is why pages are
  // told apart by index and not by caption.
  page->SetCaption("Test Tab " + IntToStr(OrvekTabControl1->PageCount() - 2));
  page->SetImageIndex(2);
  // Fires OrvekTabControl1Change while the page list lacks the new page;
  // the list is rebuilt below.
  OrvekTabControl1->SetActiveTab(page);

  // Leaves 8 pixels free on each side: a page area 300 wide gives editors 284 wide, starting at 8.
  const Integer width = OrvekTabControl1->PageRect().Width() - 16;
  AddPageLabel(page, 16, "Caption");
  auto* edit = new TEdit(this);
  edit->SetParent(page);
  edit->SetBounds(8, 32, width, edit->Height());
  // Anchored left and right, the edit stretches with the page and keeps both margins.
  edit->SetAnchors({akLeft, akTop, akRight});
  edit->SetText(page->Caption());
  // Attached after the text is set. Edit15Change would otherwise run now and write to a list entry
  // that does not exist yet. The handler is shared between pages and finds its page through the
  // sender's parent.
  edit->OnChange = TNotifyEvent(this, &TForm1::Edit15Change, "Edit15Change");

  AddPageLabel(page, 72, "Image Index");
  auto* combo = new TComboBox(this);
  combo->SetParent(page);
  combo->SetBounds(8, 88, width, combo->Height());
  combo->SetAnchors({akLeft, akTop, akRight});
  // Each entry's text equals its index, so ComboBox5Change can use the selected index as the image
  // index without reading the text.
  for (Integer i = 0; i <= 5; ++i) combo->Items()->Add(IntToStr(i));
  // Matches the image index given to the page above, and is set before the handler is attached, so
  // it does not write back to the page.
  combo->SetItemIndex(2);
  combo->OnChange = TNotifyEvent(this, &TForm1::ComboBox5Change, "ComboBox5Change");
  combo->SetStyle(csDropDownList);

  // Built anew from the pages, so the order is right wherever the control put the new page.
  // Clearing also drops the selection, which is why SelectActivePage comes last.
  ComboBox3->Items()->Clear();
  for (Integer i = 0; i < OrvekTabControl1->PageCount(); ++i)
    ComboBox3->Items()->Add(OrvekTabControl1->Pages(i)->Caption());
  SelectActivePage();
}

void TForm1::Button6Click(TObject*) {
  // The entry goes first, while TabIndex still names the page to be removed. Once the page is
  // freed, the index belongs to another page and the wrong caption would be deleted.
  DeletePageItem(OrvekTabControl1->TabIndex());
  // Freeing the page makes the control select its first shown page.
  if (TOrvekTabSheet* page = OrvekTabControl1->ActiveTab()) page->Free();
  // Removing an entry and freeing the page both shift indexes, so the selection is read afresh
  // from the control.
  SelectActivePage();
}

// The page closed need not be the active one, so the entry is chosen by the index passed in and
// not by TabIndex. ATab must not be used after the Free.
void TForm1::OrvekTabControl1CloseTab(TObject*, TOrvekTabSheet* ATab, Integer ATabIndex) {
  DeletePageItem(ATabIndex);
  ATab->Free();
  SelectActivePage();
}

void TForm1::Edit15Change(TObject* Sender) {
  TOrvekTabSheet* page = PageOf(Sender);
  const String text = Sender->As<TEdit>()->Text();
  // Taken from the page and not from the list's selection, so the right entry is renamed even if
  // another one is selected.
  const Integer i = page->PageIndex();
  page->SetCaption(text);
  ComboBox3->Items()->SetStrings(i, text);
  // Selects the entry again after its text was replaced, so that the list shows the new caption.
  ComboBox3->SetItemIndex(i);
}

void TForm1::ComboBox5Change(TObject* Sender) {
  // Entries 0 to 5 stand at the same indexes, so no conversion is needed.
  PageOf(Sender)->SetImageIndex(Sender->As<TComboBox>()->ItemIndex());
}

// ------------------------------------------------------------------ links ---

namespace {
// The result is not looked at: a link that no program opens does nothing.
void OpenLink(TForm1* Owner, const String& Target) {
  ShellExecute(Owner->Handle(), "Open", Target, "", "", SW_SHOW);
}
}  // namespace

// The prefix makes a bare mail address into a link that the desktop can hand to a mail program.
void TForm1::Label23Click(TObject*) { OpenLink(this, String("mailto:") + AuthorMail); }
// The address is asked of the control at the time of the click, unlike the other two links, which
// are constants here.
void TForm1::Label25Click(TObject*) { OpenLink(this, OrvekTabControl1->Homepage()); }
void TForm1::Label38Click(TObject*) { OpenLink(this, SupportPage); }

// ---------------------------------------------- measuring and drawing events ---

void TForm1::OrvekTabControl1MeasureArrow(TObject*, Integer& ASize) { ASize = ArrowSize; }

void TForm1::OrvekTabControl1DrawArrow(TObject*, TCanvas* ACanvas, TRect ARect, TOrvekTabArrowDirection ADirection,
                                       TOrvekTabButtonState AState) {
  // The direction picks one of the pictures 0 to 3, and the state then moves to the second set. A
  // down arrow under the mouse is 2 + 4 = 6.
  Integer index = 0;
  switch (ADirection) {
    case adLeft: index = 0; break;
    case adRight: index = 1; break;
    case adDown: index = 2; break;
    case adUp: index = 3; break;
  }
  // Hovered and pressed arrows share the highlighted set; in other states the plain picture stays.
  if (AState == bsOver || AState == bsPressed) index += HighlightedArrows;
  // Centres the picture in the rectangle: from Left 10 to Right 40, x is (50 - 20) / 2 = 15, with
  // 5 pixels on each side.
  const Integer x = (ARect.Left + ARect.Right - ArrowSize) / 2;
  const Integer y = (ARect.Top + ARect.Bottom - ArrowSize) / 2;
  ImageList3->Draw(ACanvas, x, y, index, true);
}

void TForm1::OrvekTabControl1MeasureCloseButton(TObject*, Integer& AWidth, Integer& AHeight) {
  // The drawing handler puts the picture at the given corner without centring it, so the size
  // reported here has to be the picture's own.
  AWidth = CloseButtonSize;
  AHeight = CloseButtonSize;
}

void TForm1::OrvekTabControl1DrawCloseButton(TObject*, TCanvas* ACanvas, Integer ALeft, Integer ATop,
                                             TOrvekTabButtonState AState, bool AFocused) {
  // Pictures 0, 1 and 2 are the normal, hovered and pressed button. Picture 3 is the focus ring,
  // so a picture for a further state cannot take that number.
  const Integer index = AState == bsOver ? 1 : AState == bsPressed ? 2 : 0;
  // The ring is laid over the state's picture, so a focused button still shows whether it is
  // hovered or pressed.
  if (AFocused) ImageList2->DrawOverlay(ACanvas, ALeft, ATop, index, FocusRingOverlay, true);
  else ImageList2->Draw(ACanvas, ALeft, ATop, index, true);
}

// ----------------------------------------------------------- registration ---

void RegisterDemoClasses() {
  static bool done = false;
  if (done) return;
  // Set before the registration begins, so a call made in the course of it returns at once.
  done = true;
  // The description creates a tab control and its pages, so their classes must be known before the
  // form is read.
  RegisterOrvekTabClasses();
  using F = TForm1;
  // The names must match those in the description letter for letter in spelling, as they are the
  // only link between it and the members. A new component needs a member in the header and a Field
  // entry here, and a new event handler a Method entry. Notification walks the same field table,
  // so a member left out of it would keep pointing at its component after that was freed.
  RegisterClass<F>()
      .Method("FormCreate", &F::FormCreate)
      .Method("FormClose", &F::FormClose)
      .Method("ComboBox1Change", &F::ComboBox1Change)
      .Method("ComboBox2Change", &F::ComboBox2Change)
      .Method("ComboBox3Change", &F::ComboBox3Change)
      .Method("ComboBox4Change", &F::ComboBox4Change)
      .Method("ComboBox5Change", &F::ComboBox5Change)
      .Method("CheckBox1Click", &F::CheckBox1Click)
      .Method("CheckBox2Click", &F::CheckBox2Click)
      .Method("CheckBox3Click", &F::CheckBox3Click)
      .Method("CheckBox4Click", &F::CheckBox4Click)
      .Method("CheckBox5Click", &F::CheckBox5Click)
      .Method("CheckBox6Click", &F::CheckBox6Click)
      .Method("Edit1Change", &F::Edit1Change)
      .Method("Edit2Change", &F::Edit2Change)
      .Method("Edit3Change", &F::Edit3Change)
      .Method("Edit4Change", &F::Edit4Change)
      .Method("Edit5Change", &F::Edit5Change)
      .Method("Edit6Change", &F::Edit6Change)
      .Method("Edit7Change", &F::Edit7Change)
      .Method("Edit8Change", &F::Edit8Change)
      .Method("Edit9Change", &F::Edit9Change)
      .Method("Edit10Change", &F::Edit10Change)
      .Method("Edit11Change", &F::Edit11Change)
      .Method("Edit12Change", &F::Edit12Change)
      .Method("Edit13Change", &F::Edit13Change)
      .Method("Edit14Change", &F::Edit14Change)
      .Method("Edit15Change", &F::Edit15Change)
      .Method("NumberEditExit", &F::NumberEditExit)
      .Method("NumberEditKeyDown", &F::NumberEditKeyDown)
      .Method("Button1Click", &F::Button1Click)
      .Method("Button2Click", &F::Button2Click)
      .Method("Button3Click", &F::Button3Click)
      .Method("Button4Click", &F::Button4Click)
      .Method("Button5Click", &F::Button5Click)
      .Method("Button6Click", &F::Button6Click)
      .Method("Button7Click", &F::Button7Click)
      .Method("Button8Click", &F::Button8Click)
      .Method("Button9Click", &F::Button9Click)
      .Method("Button10Click", &F::Button10Click)
      .Method("Button11Click", &F::Button11Click)
      .Method("Label23Click", &F::Label23Click)
      .Method("Label25Click", &F::Label25Click)
      .Method("Label38Click", &F::Label38Click)
      .Method("OrvekTabControl1Change", &F::OrvekTabControl1Change)
      .Method("OrvekTabControl1CloseTab", &F::OrvekTabControl1CloseTab)
      .Method("OrvekTabControl1MeasureArrow", &F::OrvekTabControl1MeasureArrow)
      .Method("OrvekTabControl1DrawArrow", &F::OrvekTabControl1DrawArrow)
      .Method("OrvekTabControl1MeasureCloseButton", &F::OrvekTabControl1MeasureCloseButton)
      .Method("OrvekTabControl1DrawCloseButton", &F::OrvekTabControl1DrawCloseButton)
      .Field("GroupBox1", &F::GroupBox1)
      .Field("GroupBox2", &F::GroupBox2)
      .Field("GroupBox3", &F::GroupBox3)
      .Field("GroupBox4", &F::GroupBox4)
      .Field("GroupBox5", &F::GroupBox5)
      .Field("ComboBox1", &F::ComboBox1)
      .Field("ComboBox2", &F::ComboBox2)
      .Field("ComboBox3", &F::ComboBox3)
      .Field("ComboBox4", &F::ComboBox4)
      .Field("ComboBox5", &F::ComboBox5)
      .Field("Edit1", &F::Edit1)
      .Field("Edit2", &F::Edit2)
      .Field("Edit3", &F::Edit3)
      .Field("Edit4", &F::Edit4)
      .Field("Edit5", &F::Edit5)
      .Field("Edit6", &F::Edit6)
      .Field("Edit7", &F::Edit7)
      .Field("Edit8", &F::Edit8)
      .Field("Edit9", &F::Edit9)
      .Field("Edit10", &F::Edit10)
      .Field("Edit11", &F::Edit11)
      .Field("Edit12", &F::Edit12)
      .Field("Edit13", &F::Edit13)
      .Field("Edit14", &F::Edit14)
      .Field("Edit15", &F::Edit15)
      .Field("CheckBox1", &F::CheckBox1)
      .Field("CheckBox2", &F::CheckBox2)
      .Field("CheckBox3", &F::CheckBox3)
      .Field("CheckBox4", &F::CheckBox4)
      .Field("CheckBox5", &F::CheckBox5)
      .Field("CheckBox6", &F::CheckBox6)
      .Field("Button1", &F::Button1)
      .Field("Button2", &F::Button2)
      .Field("Button3", &F::Button3)
      .Field("Button4", &F::Button4)
      .Field("Button5", &F::Button5)
      .Field("Button6", &F::Button6)
      .Field("Button7", &F::Button7)
      .Field("Button8", &F::Button8)
      .Field("Button9", &F::Button9)
      .Field("Button10", &F::Button10)
      .Field("Button11", &F::Button11)
      .Field("Label1", &F::Label1)
      .Field("Label2", &F::Label2)
      .Field("Label3", &F::Label3)
      .Field("Label4", &F::Label4)
      .Field("Label5", &F::Label5)
      .Field("Label6", &F::Label6)
      .Field("Label7", &F::Label7)
      .Field("Label8", &F::Label8)
      .Field("Label9", &F::Label9)
      .Field("Label10", &F::Label10)
      .Field("Label11", &F::Label11)
      .Field("Label12", &F::Label12)
      .Field("Label13", &F::Label13)
      .Field("Label14", &F::Label14)
      .Field("Label15", &F::Label15)
      .Field("Label16", &F::Label16)
      .Field("Label17", &F::Label17)
      .Field("Label18", &F::Label18)
      .Field("Label19", &F::Label19)
      .Field("Label20", &F::Label20)
      .Field("Label21", &F::Label21)
      .Field("Label22", &F::Label22)
      .Field("Label23", &F::Label23)
      .Field("Label24", &F::Label24)
      .Field("Label25", &F::Label25)
      .Field("Label38", &F::Label38)
      .Field("Label39", &F::Label39)
      .Field("OrvekTabControl1", &F::OrvekTabControl1)
      .Field("OrvekTabSheet1", &F::OrvekTabSheet1)
      .Field("OrvekTabSheet2", &F::OrvekTabSheet2)
      .Field("OrvekTabSheet3", &F::OrvekTabSheet3)
      .Field("ColorD", &F::ColorD)
      .Field("FontDialog1", &F::FontDialog1)
      .Field("ImageList1", &F::ImageList1)
      .Field("ImageList2", &F::ImageList2)
      .Field("ImageList3", &F::ImageList3);
}
