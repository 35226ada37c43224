// Published properties of the standard controls, for form descriptions.
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/TypInfo.h"

namespace {

void RegisterStandardControls() {
  RegisterClass<TButtonControl>();
  using B = TButton;
  RegisterClass<B>({
      Prop::String("Caption", &B::Caption, &B::SetCaption),
      Prop::Boolean("Cancel", &B::Cancel, &B::SetCancel, false),
      Prop::Boolean("Default", &B::Default, &B::SetDefault, false),
      Prop::Integer("ModalResult", &B::ModalResult, &B::SetModalResult, mrNone),
      Prop::Inherited("TabStop").Default(true),
  }).Hide({"Color", "ParentColor", "OnDblClick"});  // a button is drawn in the button face colour

  RegisterEnum<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
  RegisterEnum<TTextLayout>({"tlTop", "tlCenter", "tlBottom"});
  RegisterEnum<TCheckBoxState>({"cbUnchecked", "cbChecked", "cbGrayed"});

  // Ctl3D is stored whenever the control does not take its parent's (also
  // when on: read under a flat parent, the value must not come from there).
  auto notParentCtl3D = [](TObject* o) { return !dynamic_cast<TWinControl&>(*o).ParentCtl3D(); };
  auto ctl3D = [&] {
    return std::vector<TPropInfo>{
        Prop::Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).StoredIf(notParentCtl3D),
        Prop::Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true),
    };
  };

  using L = TLabel;
  RegisterClass<L>({
      Prop::Enum("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify),
      Prop::Boolean("AutoSize", &L::AutoSize, &L::SetAutoSize, true),
      Prop::String("Caption", &L::Caption, &L::SetCaption),
      Prop::Component("FocusControl", &L::FocusControl, &L::SetFocusControl),
      Prop::Enum("Layout", &L::Layout, &L::SetLayout, tlTop),
      Prop::Boolean("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, true),
      Prop::Boolean("Transparent", &L::Transparent, &L::SetTransparent, false),
      Prop::Boolean("WordWrap", &L::WordWrap, &L::SetWordWrap, false),
  });

  using K = TCheckBox;
  auto grayed = [](TObject* o) { return dynamic_cast<K&>(*o).State() == cbGrayed; };
  std::vector<TPropInfo> checkBox{
      Prop::Enum("Alignment", &K::Alignment, &K::SetAlignment, taRightJustify),
      Prop::Boolean("AllowGrayed", &K::AllowGrayed, &K::SetAllowGrayed, false),
      Prop::String("Caption", &K::Caption, &K::SetCaption),
      Prop::Boolean("Checked", &K::Checked, &K::SetChecked, false),
      // A grayed box is stored by its State; the others by Checked.
      Prop::Enum("State", &K::State, &K::SetState, cbUnchecked).StoredIf(grayed),
      Prop::Inherited("TabStop").Default(true),
  };
  for (auto& p : ctl3D()) checkBox.push_back(std::move(p));
  RegisterClass<K>(std::move(checkBox));

  using G = TGroupBox;
  std::vector<TPropInfo> groupBox{Prop::String("Caption", &G::Caption, &G::SetCaption)};
  for (auto& p : ctl3D()) groupBox.push_back(std::move(p));
  RegisterClass<G>(std::move(groupBox));

  using E = TEdit;
  std::vector<TPropInfo> edit{
      Prop::Boolean("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, true),
      Prop::Boolean("AutoSize", &E::AutoSize, &E::SetAutoSize, true),
      Prop::Integer("MaxLength", &E::MaxLength, &E::SetMaxLength, 0),
      Prop::Inherited("ParentColor").Default(false),
      Prop::Boolean("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false),
      Prop::Inherited("TabStop").Default(true),
      Prop::String("Text", &E::Text, &E::SetText),
      Prop::Event("OnChange", &E::OnChange),
  };
  for (auto& p : ctl3D()) edit.push_back(std::move(p));
  RegisterClass<E>(std::move(edit));

  RegisterEnum<TComboBoxStyle>({"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
  using CB = TComboBox;
  // A list's text is its selected item; only an editable box stores its own.
  auto editable = [](TObject* o) { return dynamic_cast<CB&>(*o).Style() != csDropDownList; };
  std::vector<TPropInfo> combo{
      Prop::Integer("DropDownCount", &CB::DropDownCount, &CB::SetDropDownCount, CB::DefaultDropDownCount),
      Prop::Integer("ItemHeight", &CB::ItemHeight, &CB::SetItemHeight, CB::DefaultItemHeight),
      Prop::Enum("Style", &CB::Style, &CB::SetStyle, csDropDown),
      Prop::Strings("Items", &CB::Items),
      // After the items, which it indexes.
      Prop::Integer("ItemIndex", &CB::ItemIndex, &CB::SetItemIndex, -1),
      Prop::Inherited("ParentColor").Default(false),
      Prop::Inherited("TabStop").Default(true),
      Prop::String("Text", &CB::Text, &CB::SetText).StoredIf(editable),
      Prop::Event("OnChange", &CB::OnChange),
      Prop::Event("OnCloseUp", &CB::OnCloseUp),
      Prop::Event("OnDropDown", &CB::OnDropDown),
  };
  for (auto& p : ctl3D()) combo.push_back(std::move(p));
  RegisterClass<CB>(std::move(combo));
  RegisterClass<TComboBoxStrings>();

  using I = TImage;
  RegisterClass<I>({
      Prop::Boolean("AutoSize", &I::AutoSize, &I::SetAutoSize, false),
      Prop::Boolean("Center", &I::Center, &I::SetCenter, false),
      Prop::Object("Picture", &I::Picture),
      Prop::Boolean("Stretch", &I::Stretch, &I::SetStretch, false),
      Prop::Boolean("Transparent", &I::Transparent, &I::SetTransparent, false),
  });
}

}  // namespace

void RegisterStdCtrlsClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterControlClasses();
  RegisterStandardControls();
}
