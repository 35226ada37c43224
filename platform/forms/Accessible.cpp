// Forms and the application in the accessible model.
#include "platform/forms/Accessible.h"

#include <algorithm>

#include "platform/forms/Forms.h"

namespace {

// Supplies the accessible nodes for forms, for fixed texts and for the application at the root.
// The nodes keep pointers to their controls and work out roles and states when asked, so the
// answers follow a form as it changes. The create functions tie a new node to the current model.
class TFormAccessible : public TControlAccessible {
 public:
  TFormAccessible(TAccessibility* Owner, TCustomForm* Form, TAccessibleRole Role)
      : TControlAccessible(Owner, Form, Role), FForm(Form) {}
  // Only arFrame gives way to arDialog; an alert keeps its role while modal.
  TAccessibleRole Role() const override {
    // A form shown modally is a dialog while it is.
    return FRole == arFrame && FForm->Modal() ? arDialog : FRole;
  }
  TAccessibleStates States() const override {
    TAccessibleStates s = TControlAccessible::States();
    if (FForm->Active()) s.Include(asActive);
    if (FForm->Modal()) s.Include(asModal);
    if (FForm->Resizable()) s.Include(asResizable);
    return s;
  }
  TRect Extents() override { return FForm->BoundsRect(); }
  TPoint WindowOrigin() override { return {FForm->Left(), FForm->Top()}; }

 private:
  TCustomForm* FForm;
};

class TTextAccessible : public TControlAccessible {
 public:
  TTextAccessible(TAccessibility* Owner, TControl* Control, TAccessibleRole Role, const String& Name)
      : TControlAccessible(Owner, Control, Role), FName(Name) {}
  // An empty FName stands for the control's caption, read at each call.
  String Name() const override { return FName.empty() ? FControl->Caption() : FName; }

 private:
  String FName;
};

class TApplicationAccessible : public TAccessibleApplication {
 public:
  using TAccessibleApplication::TAccessibleApplication;
  String Name() const override {
    if (!Application->Title().empty()) return Application->Title();
    // The caption loses its accelerator mark; without a main form the name is empty.
    return Application->MainForm() ? StripAccelerator(Application->MainForm()->Caption()) : String();
  }
  void GetChildren(std::vector<TAccessible*>& List) override {
    for (TCustomForm* f : Application->ShownForms())
      if (!f->NoActivate())
        if (TAccessible* n = Owner()->NodeOf(f)) List.push_back(n);
  }
  TControl* ActiveWindow() const override { return Application->ActiveForm(); }
};

}  // namespace

TAccessibility* StartAccessibility(TAccessibleSink* Sink) {
  // The root is made before Start runs, hence without an owner.
  return TAccessibility::Start(std::make_unique<TApplicationAccessible>(nullptr), Sink);
}

TAccessible* CreateFormAccessible(TCustomForm* Form, TAccessibleRole Role) {
  return new TFormAccessible(TAccessibility::Current(), Form, Role);
}

TAccessible* CreateTextAccessible(TControl* Control, TAccessibleRole Role, const String& Name) {
  return new TTextAccessible(TAccessibility::Current(), Control, Role, Name);
}

TAccessible* TCustomForm::CreateAccessible() { return CreateFormAccessible(this, arFrame); }
