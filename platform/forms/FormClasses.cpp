// Published properties of the forms, for form descriptions.
#include "platform/forms/Forms.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"
#include "platform/streaming/TypInfo.h"

namespace {

// Names are matched to enum values by position, so each list must keep the order of its enum in
// Forms.h. For example, poScreenCenter is value 4 and stands fifth in its list; a value inserted
// in the enum needs its name inserted at the same place here.
void RegisterForms() {
  RegisterEnum<TFormBorderStyle>({"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  RegisterEnum<TBorderIcon>({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
  RegisterEnum<TPosition>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                           "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
  RegisterEnum<TWindowState>({"wsNormal", "wsMinimized", "wsMaximized"});

  using F = TCustomForm;
  using D = TCustomFormDefaults;
  // Ignores the object it is given, so whether Color and Font are stored does not depend on the
  // form's state.
  auto always = [](TObject*) { return true; };
  // The defaults come from TCustomFormDefaults, which the constructor and the field initialisers
  // also use. A property left out of a description because it holds its default therefore matches
  // what a new form starts with.
  RegisterClass<F>({
      // A form is sized by its client area and shown by code, not by its
      // description.
      Prop::Inherited("Width").NotStored(),
      Prop::Inherited("Height").NotStored(),
      Prop::Inherited("Visible").NotStored(),
      // A form has no parent to take its colour, font, hint setting or
      // reading order from.
      Prop::Inherited("Color").Default(D::Color).StoredIf(always),
      Prop::Inherited("Font").StoredIf(always),
      Prop::Inherited("ParentBiDiMode").Default(D::ParentBiDiMode),
      Prop::Inherited("ParentColor").Default(D::ParentColor),
      Prop::Inherited("ParentFont").Default(D::ParentFont),
      Prop::Inherited("ParentShowHint").Default(D::ParentShowHint),
      Prop::Inherited("TabOrder").NotStored(),
      Prop::Inherited("TabStop").NotStored(),
      Prop::Inherited("Align").NotStored(),
      Prop::Inherited("Anchors").NotStored(),
      Prop::Integer("ClientWidth", &F::ClientWidth, &F::SetClientWidth).Range(0, MaxControlSide),
      Prop::Integer("ClientHeight", &F::ClientHeight, &F::SetClientHeight).Range(0, MaxControlSide),
      Prop::String("Caption", &F::Caption, &F::SetCaption),
      Prop::Set("BorderIcons", &F::BorderIcons, &F::SetBorderIcons, D::BorderIcons),
      Prop::Enum("BorderStyle", &F::BorderStyle, &F::SetBorderStyle, D::BorderStyle),
      Prop::Boolean("KeyPreview", &F::KeyPreview, &F::SetKeyPreview, D::KeyPreview),
      Prop::Enum("Position", &F::Position, &F::SetPosition, D::Position),
      Prop::Enum("WindowState", &F::WindowState, &F::SetWindowState, D::WindowState),
      Prop::Event("OnActivate", &F::OnActivate),
      Prop::Event("OnClose", &F::OnClose),
      Prop::Event("OnCloseQuery", &F::OnCloseQuery),
      Prop::Event("OnCreate", &F::OnCreate),
      Prop::Event("OnDeactivate", &F::OnDeactivate),
      Prop::Event("OnDestroy", &F::OnDestroy),
      Prop::Event("OnHide", &F::OnHide),
      Prop::Event("OnShow", &F::OnShow),
  });
  // TForm adds no properties of its own, so its list is empty.
  RegisterClass<TForm>();
}

// A form's OnCreate runs once its description is in place.
void CreateReadForm(TComponent* Root) {
  // A root that is not a form gives a null cast and is skipped. DoCreate is virtual, so an
  // override in a derived form runs here.
  if (auto* form = dynamic_cast<TCustomForm*>(Root)) form->DoCreate();
}

}  // namespace

void RegisterFormClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made during registration returns at once.
  done = true;
  // Goes first because the forms' table adjusts inherited properties by name.
  RegisterStdCtrlsClasses();
  RegisterForms();
  // The guard above keeps this finisher from being added again by a repeated call.
  AddReadFinisher(CreateReadForm);
}
