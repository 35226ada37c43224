/*
 * Keeps a small tree of boxes with two orders per parent, the children as listed and a separate
 * tab order, and publishes its classes to the streaming system. SetParentComponent is where a box
 * enters or leaves both lists, and destruction goes through it too. Loaded and SetWidth append to
 * one shared log, from which the order of loading steps can be read. RegisterTestClasses ties
 * property names and defaults to the accessors.
 */
#include "Fixture.h"

#include <algorithm>

// The log is built on the first call and lives until the program ends, so entries pile up across
// tests until a caller clears it.
std::vector<String>& LoadLog() {
  static std::vector<String> log;
  return log;
}

void TTestBox::SetParentComponent(TComponent* Value) {
  // The box must leave both lists before FParent changes, or the old parent would keep pointers to
  // it.
  if (FParent) {
    std::erase(FParent->FChildren, this);
    std::erase(FParent->FTabList, this);
  }
  // Null, or a component that is not a TTestBox, gives null here and leaves the box without a
  // parent.
  FParent = dynamic_cast<TTestBox*>(Value);
  if (FParent) {
    FParent->FChildren.push_back(this);
    FParent->FTabList.push_back(this);
  }
}

Integer TTestBox::TabPosition() const {
  if (!FParent) return -1;
  auto& l = FParent->FTabList;
  return static_cast<Integer>(std::find(l.begin(), l.end(), this) - l.begin());
}

void TTestBox::SetTabPosition(Integer v) {
  if (!FParent) return;
  auto& l = FParent->FTabList;
  // Taking the box out first makes size() the count of its siblings: with three children, 5 is
  // clamped to 2, which is the last place.
  std::erase(l, this);
  v = std::clamp(v, 0, static_cast<Integer>(l.size()));
  l.insert(l.begin() + v, this);
}

void TTestBox::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TTestBox* c : FChildren)
    if (c->Owner() == Root) Proc(c);
}

void TTestBox::Loaded() {
  inherited::Loaded();
  LoadLog().push_back("Loaded " + Name());
}

void TTestBox::SetWidth(Integer v) {
  // The check comes first, so a refused value changes neither the width nor the log.
  if (v < 0) throw EInvalidOperation("Width must not be negative");
  FWidth = v;
  LoadLog().push_back(Name() + ".Width" + (IsLoading() ? " loading" : ""));
}

// Each freed child removes itself from FChildren through SetParentComponent, so the loop takes
// back() anew until the list is empty.
void TTestBox::Destroy() {
  while (!FChildren.empty()) FChildren.back()->Free();
  SetParentComponent(nullptr);
  --Live;
  inherited::Destroy();
}

TTestWidget::TTestWidget(TComponent* AOwner) : TTestBox(AOwner), FFont(new TFont), FItems(new TStringList) {}

void TTestWidget::Loaded() {
  // Skips TTestBox::Loaded on purpose, which would log a second entry for the same widget.
  TComponent::Loaded();
  LoadLog().push_back("Loaded " + Name() + " buddy=" + (FBuddy ? FBuddy->Name() : String("none")));
}

void TTestWidget::SetBuddy(TTestBox* v) {
  if (FBuddy) FBuddy->RemoveFreeNotification(this);
  FBuddy = v;
  if (FBuddy) FBuddy->FreeNotification(this);
}

void TTestWidget::Destroy() {
  SetBuddy(nullptr);
  FFont->Free();
  FItems->Free();
  inherited::Destroy();
}

void TTestWidget::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // A buddy freed before the widget must be forgotten, or Loaded and Destroy would use a dangling
  // pointer.
  if (Operation == TOperation::opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

void TTestForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (Integer i = 0; i < ComponentCount(); ++i) {
    auto* b = dynamic_cast<TTestBox*>(Components(i));
    // A box with a parent is left to that parent's GetChildren, so it is not listed twice; the
    // inherited call adds those placed directly on the form.
    if (!b || !b->GetParentComponent()) Proc(Components(i));
  }
  inherited::GetChildren(Proc, Root);
}

void RegisterTestClasses() {
  RegisterEnum<TWidgetShape>({"wsRound", "wsSquare", "wsTriangle"});
  RegisterEnum<TWidgetEdge>({"weLeft", "weTop", "weRight", "weBottom"});
  RegisterClass<TTestBox>({
      Prop::Integer("Width", &TTestBox::Width, &TTestBox::SetWidth, 100),
      Prop::Event("OnClick", &TTestBox::OnClick),
  });
  using W = TTestWidget;
  // The defaults repeat the field initialisers in the header, such as 10 for FSize. A value equal
  // to its default is not written, so if the two differed it would be lost on reading.
  RegisterClass<W>({
      Prop::Integer("Count", &W::Count, &W::SetCount, 0),
      Prop::Cardinal("Size", &W::Size, &W::SetSize, 10),
      Prop::Integer("Level", &W::Level, &W::SetLevel),
      Prop::Boolean("Active", &W::Active, &W::SetActive, true),
      Prop::Enum("Shape", &W::Shape, &W::SetShape, wsRound),
      Prop::Set("Edges", &W::Edges, &W::SetEdges, TWidgetEdges{weLeft, weTop}),
      Prop::String("Caption", &W::Caption, &W::SetCaption),
      Prop::Color("Color", &W::Color, &W::SetColor, static_cast<TColor>(0x8000000F)),
      Prop::Color("Accent", &W::Accent, &W::SetAccent).StoredIf(&W::IsAccentStored),
      Prop::Object("Font", &W::Font),
      Prop::Strings("Items", &W::Items),
      Prop::Component("Buddy", &W::Buddy, &W::SetBuddy),
      Prop::Event("OnQuery", &W::OnQuery),
      Prop::Binary<W>("Data", [](W& w) { return w.Data(); }, [](W& w, const String& v) { w.SetData(v); }),
  });
  RegisterClass<TTestFixedWidget>({
      Prop::Inherited("Width").NotStored(),
      Prop::Inherited("Active").Default(false),
  }).Hide({"Count"});
  // SetTabPosition clamps to the siblings present, so the value has to wait until they have been
  // read.
  RegisterClass<TTestTabbed>({
      Prop::Integer("TabPosition", &TTestBox::TabPosition, &TTestBox::SetTabPosition, -1).Deferred(),
  }).PublishInherited({"OnClick"});
  RegisterClass<TTestForm>()
      .Method("Button1Click", &TTestForm::Button1Click)
      .Method("Widget1Query", &TTestForm::Widget1Query)
      .Field("Widget1", &TTestForm::Widget1);
}
