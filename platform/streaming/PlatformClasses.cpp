// Published properties of the class library's own classes.
//
// Sections: components and fonts; pictures; controls; standard controls;
// forms; image lists. Properties stored only when their control does not take the
// parent's value (Color, Font, ShowHint, BiDiMode) follow the class library:
// the Parent... flag is written after them, so reading a value (which
// clears the flag) and then the flag gives back the same state.
#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/imagelist/ImgList.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Idents.h"
#include "platform/streaming/TypInfo.h"

void RegisterDialogClasses();  // DialogClasses.cpp

namespace {

// ------------------------------------------------- components and fonts ---

void RegisterBaseClasses() {
  RegisterClass<TComponent>({
      Prop::Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0),
  });
}

void RegisterFont() {
  RegisterEnum<TFontStyle>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  RegisterEnum<TFontPitch>({"fpDefault", "fpVariable", "fpFixed"});
  // A form description states a font in full, so that it reads the same
  // whatever TFont's own defaults are.
  RegisterClass<TFont>({
      Prop::Integer("Charset", &TFont::Charset, &TFont::SetCharset).WithIdents(CharsetIdents()),
      Prop::Color("Color", &TFont::Color, &TFont::SetColor),
      Prop::Integer("Height", &TFont::Height, &TFont::SetHeight),
      Prop::String("Name", &TFont::Name, &TFont::SetName).NoDefault(),
      Prop::Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault),
      Prop::Set("Style", &TFont::Style, &TFont::SetStyle).NoDefault(),
  });
}

// ------------------------------------------------------------- pictures ---

// A picture is stored as the PNG of its bitmap; an empty one is not stored.
void RegisterPicture() {
  RegisterClass<TPicture>({
      Prop::Binary<TPicture>(
          "Data",
          [](TPicture& p) {
            if (p.Empty()) return String();
            std::vector<Byte> png = p.Bitmap()->SaveToPNGData();
            return String(png.begin(), png.end());
          },
          [](TPicture& p, const String& data) {
            if (data.empty()) p.SetBitmap(nullptr);
            else p.Bitmap()->LoadFromPNGData(data.data(), data.size());
          }),
  });
}

// ------------------------------------------------------------- controls ---

void RegisterControls() {
  RegisterEnum<TAlign>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
  RegisterEnum<TAnchorKind>({"akLeft", "akTop", "akRight", "akBottom"});
  RegisterEnum<TBiDiMode>({"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});

  using C = TControl;
  auto notParentColor = [](TObject* o) { return !dynamic_cast<C&>(*o).ParentColor(); };
  auto notParentFont = [](TObject* o) { return !dynamic_cast<C&>(*o).ParentFont(); };
  auto notParentShowHint = [](TObject* o) { return !dynamic_cast<C&>(*o).ParentShowHint(); };
  auto notParentBiDiMode = [](TObject* o) { return !dynamic_cast<C&>(*o).ParentBiDiMode(); };
  RegisterClass<C>({
      Prop::Integer("Left", &C::Left, &C::SetLeft),
      Prop::Integer("Top", &C::Top, &C::SetTop),
      // Sizes a control can have; a description asking for more is refused.
      Prop::Integer("Width", &C::Width, &C::SetWidth).Range(0, MaxControlSide),
      Prop::Integer("Height", &C::Height, &C::SetHeight).Range(0, MaxControlSide),
      Prop::Enum("Align", &C::Align, &C::SetAlign, alNone),
      Prop::Set("Anchors", &C::Anchors, &C::SetAnchors, TAnchors{akLeft, akTop}),
      Prop::Enum("BiDiMode", &C::BiDiMode, &C::SetBiDiMode, bdLeftToRight).StoredIf(notParentBiDiMode),
      Prop::Color("Color", &C::Color, &C::SetColor, clWindow).StoredIf(notParentColor),
      Prop::Integer("Cursor", &C::Cursor, &C::SetCursor, crDefault).WithIdents(CursorIdents()),
      Prop::Boolean("Enabled", &C::Enabled, &C::SetEnabled, true),
      Prop::Object("Font", &C::Font).StoredIf(notParentFont),
      Prop::String("Hint", &C::Hint, &C::SetHint),
      Prop::Boolean("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, true),
      Prop::Boolean("ParentColor", &C::ParentColor, &C::SetParentColor, true),
      Prop::Boolean("ParentFont", &C::ParentFont, &C::SetParentFont, true),
      Prop::Boolean("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true),
      Prop::Boolean("ShowHint", &C::ShowHint, &C::SetShowHint, false).StoredIf(notParentShowHint),
      Prop::Boolean("Visible", &C::Visible, &C::SetVisible, true),
      Prop::Event("OnClick", &C::OnClick),
      Prop::Event("OnDblClick", &C::OnDblClick),
      Prop::Event("OnMouseDown", &C::OnMouseDown),
      Prop::Event("OnMouseMove", &C::OnMouseMove),
      Prop::Event("OnMouseUp", &C::OnMouseUp),
      Prop::Event("OnMouseWheel", &C::OnMouseWheel),
      Prop::Event("OnResize", &C::OnResize),
  });

  using W = TWinControl;
  RegisterClass<W>({
      // Set once every sibling exists, lowest first, so that each control
      // lands at its place in the tab order.
      Prop::Integer("TabOrder", &W::TabOrder, &W::SetTabOrder, -1).Deferred(),
      Prop::Boolean("TabStop", &W::TabStop, &W::SetTabStop, false),
      Prop::Event("OnEnter", &W::OnEnter),
      Prop::Event("OnExit", &W::OnExit),
      Prop::Event("OnKeyDown", &W::OnKeyDown),
      Prop::Event("OnKeyPress", &W::OnKeyPress),
      Prop::Event("OnKeyUp", &W::OnKeyUp),
  });
  RegisterClass<TCustomControl>();
  RegisterClass<TGraphicControl>();
}

// ---------------------------------------------------- standard controls ---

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
      Prop::Integer("DropDownCount", &CB::DropDownCount, &CB::SetDropDownCount, 8),
      Prop::Integer("ItemHeight", &CB::ItemHeight, &CB::SetItemHeight, 13),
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

// ---------------------------------------------------------------- forms ---

void RegisterForms() {
  RegisterEnum<TFormBorderStyle>({"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  RegisterEnum<TBorderIcon>({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
  RegisterEnum<TPosition>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                           "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
  RegisterEnum<TWindowState>({"wsNormal", "wsMinimized", "wsMaximized"});

  using F = TCustomForm;
  auto always = [](TObject*) { return true; };
  RegisterClass<F>({
      // A form is sized by its client area and shown by code, not by its
      // description.
      Prop::Inherited("Width").NotStored(),
      Prop::Inherited("Height").NotStored(),
      Prop::Inherited("Visible").NotStored(),
      // A form has no parent to take its colour, font, hint setting or
      // reading order from.
      Prop::Inherited("Color").Default(clBtnFace).StoredIf(always),
      Prop::Inherited("Font").StoredIf(always),
      Prop::Inherited("ParentBiDiMode").Default(false),
      Prop::Inherited("ParentColor").Default(false),
      Prop::Inherited("ParentFont").Default(false),
      Prop::Inherited("ParentShowHint").Default(false),
      Prop::Inherited("TabOrder").NotStored(),
      Prop::Inherited("TabStop").NotStored(),
      Prop::Inherited("Align").NotStored(),
      Prop::Inherited("Anchors").NotStored(),
      Prop::Integer("ClientWidth", &F::ClientWidth, &F::SetClientWidth).Range(0, MaxControlSide),
      Prop::Integer("ClientHeight", &F::ClientHeight, &F::SetClientHeight).Range(0, MaxControlSide),
      Prop::String("Caption", &F::Caption, &F::SetCaption),
      Prop::Set("BorderIcons", &F::BorderIcons, &F::SetBorderIcons, TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
      Prop::Enum("BorderStyle", &F::BorderStyle, &F::SetBorderStyle, bsSizeable),
      Prop::Boolean("KeyPreview", &F::KeyPreview, &F::SetKeyPreview, false),
      Prop::Enum("Position", &F::Position, &F::SetPosition, poDesigned),
      Prop::Enum("WindowState", &F::WindowState, &F::SetWindowState, wsNormal),
      Prop::Event("OnActivate", &F::OnActivate),
      Prop::Event("OnClose", &F::OnClose),
      Prop::Event("OnCloseQuery", &F::OnCloseQuery),
      Prop::Event("OnCreate", &F::OnCreate),
      Prop::Event("OnDeactivate", &F::OnDeactivate),
      Prop::Event("OnDestroy", &F::OnDestroy),
      Prop::Event("OnHide", &F::OnHide),
      Prop::Event("OnShow", &F::OnShow),
  });
  RegisterClass<TForm>();
}

// ---------------------------------------------------------- image lists ---

// The images are stored as one PNG strip (side by side, with alpha), after
// the image size, since a new size clears the list.
void RegisterImageLists() {
  using L = TCustomImageList;
  RegisterClass<L>({
      Prop::Integer("Height", &L::Height, &L::SetHeight, 16),
      Prop::Integer("Width", &L::Width, &L::SetWidth, 16),
      Prop::Boolean("ShareImages", &L::ShareImages, &L::SetShareImages, false),
      Prop::Binary<L>(
          "Bitmap",
          [](L& l) {
            if (l.Count() == 0) return String();
            std::vector<Byte> png = l.SaveToPNGData();
            return String(png.begin(), png.end());
          },
          [](L& l, const String& data) {
            l.Clear();
            if (!data.empty()) l.AddPNGData(data.data(), data.size());
          }),
      Prop::Event("OnChange", &L::OnChange),
  });
  RegisterClass<TImageList>();
}

}  // namespace

void RegisterPlatformClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBaseClasses();
  RegisterFont();
  RegisterPicture();
  RegisterControls();
  RegisterStandardControls();
  RegisterForms();
  RegisterImageLists();
  RegisterDialogClasses();
}
