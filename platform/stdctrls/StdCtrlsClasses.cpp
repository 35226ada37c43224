// Published properties of the standard controls, for form descriptions.
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/TypInfo.h"

namespace {

// Tells the streaming registry which properties of the buttons, labels, check boxes, group boxes,
// edits, combo boxes and images a form description can hold. An entry pairs a property name with
// its accessors and, where one is given, a default or a condition that decides whether the value
// is stored. Check boxes, group boxes, edits and combo boxes share the Ctl3D pair through a local
// helper whose entries are appended to their tables. The entry point at the end does the work once
// and registers the base control classes first.
void RegisterStandardControls() {
  RegisterClass<TButtonControl>();
  using B = TButton;
  // TabStop comes with no accessors here: Prop::Inherited names an existing property and changes
  // only its default for this class.
  RegisterClass<B>({
      Prop::String("Caption", &B::Caption, &B::SetCaption),
      Prop::Boolean("Cancel", &B::Cancel, &B::SetCancel, TButtonDefaults::Cancel),
      Prop::Boolean("Default", &B::Default, &B::SetDefault, TButtonDefaults::Default),
      Prop::Integer("ModalResult", &B::ModalResult, &B::SetModalResult, TButtonDefaults::ModalResult),
      Prop::Inherited("TabStop").Default(TButtonDefaults::TabStop),
  }).Hide({"Color", "ParentColor", "OnDblClick"});  // a button is drawn in the button face colour

  // The names carry no numbers, so their position is what ties them to the enumerators: taCenter
  // comes third, after taRightJustify, and must stay there.
  RegisterEnum<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
  RegisterEnum<TTextLayout>({"tlTop", "tlCenter", "tlBottom"});
  RegisterEnum<TCheckBoxState>({"cbUnchecked", "cbChecked", "cbGrayed"});

  // Ctl3D is stored whenever the control does not take its parent's (also
  // when on: read under a flat parent, the value must not come from there).
  auto notParentCtl3D = [](TObject* o) { return !dynamic_cast<TWinControl&>(*o).ParentCtl3D(); };
  // Builds a fresh vector on each call, so callers may move the entries out. The condition casts
  // to TWinControl by reference, which throws std::bad_cast for another kind of object; add the
  // pair only to windowed controls.
  auto ctl3D = [&] {
    return std::vector<TPropInfo>{
        Prop::Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).StoredIf(notParentCtl3D),
        Prop::Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D,
                      TWinControlDefaults::ParentCtl3D),
    };
  };

  using L = TLabel;
  using LD = TLabelDefaults;
  RegisterClass<L>({
      Prop::Enum("Alignment", &L::Alignment, &L::SetAlignment, LD::Alignment),
      Prop::Boolean("AutoSize", &L::AutoSize, &L::SetAutoSize, LD::AutoSize),
      Prop::String("Caption", &L::Caption, &L::SetCaption),
      Prop::Component("FocusControl", &L::FocusControl, &L::SetFocusControl),
      Prop::Enum("Layout", &L::Layout, &L::SetLayout, LD::Layout),
      Prop::Boolean("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, LD::ShowAccelChar),
      Prop::Boolean("Transparent", &L::Transparent, &L::SetTransparent, LD::Transparent),
      Prop::Boolean("WordWrap", &L::WordWrap, &L::SetWordWrap, LD::WordWrap),
  });

  using K = TCheckBox;
  using KD = TCheckBoxDefaults;
  auto grayed = [](TObject* o) { return dynamic_cast<K&>(*o).State() == cbGrayed; };
  // Checked has no default constant of its own. It is derived from the default State, so with
  // cbUnchecked there the comparison gives false and the two defaults cannot drift apart.
  std::vector<TPropInfo> checkBox{
      Prop::Enum("Alignment", &K::Alignment, &K::SetAlignment, KD::Alignment),
      Prop::Boolean("AllowGrayed", &K::AllowGrayed, &K::SetAllowGrayed, KD::AllowGrayed),
      Prop::String("Caption", &K::Caption, &K::SetCaption),
      Prop::Boolean("Checked", &K::Checked, &K::SetChecked, KD::State == cbChecked),
      // A grayed box is stored by its State; the others by Checked.
      Prop::Enum("State", &K::State, &K::SetState, KD::State).StoredIf(grayed),
      Prop::Inherited("TabStop").Default(KD::TabStop),
  };
  // An initializer list cannot take in the elements of another vector, hence the table is a named
  // vector that grows before it is handed over.
  for (auto& p : ctl3D()) checkBox.push_back(std::move(p));
  RegisterClass<K>(std::move(checkBox));

  using G = TGroupBox;
  std::vector<TPropInfo> groupBox{Prop::String("Caption", &G::Caption, &G::SetCaption)};
  for (auto& p : ctl3D()) groupBox.push_back(std::move(p));
  RegisterClass<G>(std::move(groupBox));

  using E = TEdit;
  using ED = TEditDefaults;
  std::vector<TPropInfo> edit{
      Prop::Boolean("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, ED::AutoSelect),
      Prop::Boolean("AutoSize", &E::AutoSize, &E::SetAutoSize, ED::AutoSize),
      Prop::Integer("MaxLength", &E::MaxLength, &E::SetMaxLength, ED::MaxLength),
      Prop::Inherited("ParentColor").Default(ED::ParentColor),
      Prop::Boolean("ReadOnly", &E::ReadOnly, &E::SetReadOnly, ED::ReadOnly),
      Prop::Inherited("TabStop").Default(ED::TabStop),
      Prop::String("Text", &E::Text, &E::SetText),
      Prop::Event("OnChange", &E::OnChange),
  };
  for (auto& p : ctl3D()) edit.push_back(std::move(p));
  RegisterClass<E>(std::move(edit));

  RegisterEnum<TComboBoxStyle>({"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
  using CB = TComboBox;
  using CD = TComboBoxDefaults;
  // A list's text is its selected item; only an editable box stores its own.
  auto editable = [](TObject* o) { return dynamic_cast<CB&>(*o).Style() != csDropDownList; };
  // Entry order matters. With csDropDownList the condition on Text is false, so Text is left out
  // and the selection comes back through ItemIndex, which needs Items filled first. Items has no
  // setter: its accessor gives access to the list, which is filled in place.
  std::vector<TPropInfo> combo{
      Prop::Integer("DropDownCount", &CB::DropDownCount, &CB::SetDropDownCount, CD::DropDownCount),
      Prop::Integer("ItemHeight", &CB::ItemHeight, &CB::SetItemHeight, CD::ItemHeight),
      Prop::Enum("Style", &CB::Style, &CB::SetStyle, CD::Style),
      Prop::Strings("Items", &CB::Items),
      // After the items, which it indexes.
      Prop::Integer("ItemIndex", &CB::ItemIndex, &CB::SetItemIndex, CD::ItemIndex),
      Prop::Inherited("ParentColor").Default(CD::ParentColor),
      Prop::Inherited("TabStop").Default(CD::TabStop),
      Prop::String("Text", &CB::Text, &CB::SetText).StoredIf(editable),
      Prop::Event("OnChange", &CB::OnChange),
      Prop::Event("OnCloseUp", &CB::OnCloseUp),
      Prop::Event("OnDropDown", &CB::OnDropDown),
  };
  for (auto& p : ctl3D()) combo.push_back(std::move(p));
  RegisterClass<CB>(std::move(combo));
  RegisterClass<TComboBoxStrings>();

  using I = TImage;
  using ID = TImageDefaults;
  RegisterClass<I>({
      Prop::Boolean("AutoSize", &I::AutoSize, &I::SetAutoSize, ID::AutoSize),
      Prop::Boolean("Center", &I::Center, &I::SetCenter, ID::Center),
      Prop::Object("Picture", &I::Picture),
      Prop::Boolean("Stretch", &I::Stretch, &I::SetStretch, ID::Stretch),
      Prop::Boolean("Transparent", &I::Transparent, &I::SetTransparent, ID::Transparent),
  });
}

}  // namespace

void RegisterStdCtrlsClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that arrives while registration is running returns at
  // once instead of registering the classes twice.
  done = true;
  RegisterControlClasses();
  RegisterStandardControls();
}
