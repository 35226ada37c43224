// Published properties of the controls layer's classes, for form descriptions.
//
// Properties stored only when their control does not take the parent's
// value (Color, Font, ShowHint, BiDiMode) follow the class library: the
// Parent... flag is written after them, so reading a value (which clears the
// flag) and then the flag gives back the same state.

#include "platform/controls/Controls.h"
#include "platform/graphics/Font.h"
#include "platform/streaming/Idents.h"
#include "platform/streaming/Streaming.h"
#include "platform/streaming/TypInfo.h"

namespace {

void RegisterControls() {
  RegisterEnum<TAlign>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
  RegisterEnum<TAnchorKind>({"akLeft", "akTop", "akRight", "akBottom"});
  RegisterEnum<TBiDiMode>({"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});

  using C = TControl;
  using D = TControlDefaults;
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
      Prop::Enum("Align", &C::Align, &C::SetAlign, D::Align),
      Prop::Set("Anchors", &C::Anchors, &C::SetAnchors, D::Anchors),
      Prop::Enum("BiDiMode", &C::BiDiMode, &C::SetBiDiMode, D::BiDiMode).StoredIf(notParentBiDiMode),
      Prop::Color("Color", &C::Color, &C::SetColor, D::Color).StoredIf(notParentColor),
      Prop::Integer("Cursor", &C::Cursor, &C::SetCursor, D::Cursor).WithIdents(CursorIdents()),
      Prop::Boolean("Enabled", &C::Enabled, &C::SetEnabled, D::Enabled),
      Prop::Object("Font", &C::Font).StoredIf(notParentFont),
      Prop::String("Hint", &C::Hint, &C::SetHint),
      Prop::Boolean("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, D::ParentBiDiMode),
      Prop::Boolean("ParentColor", &C::ParentColor, &C::SetParentColor, D::ParentColor),
      Prop::Boolean("ParentFont", &C::ParentFont, &C::SetParentFont, D::ParentFont),
      Prop::Boolean("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, D::ParentShowHint),
      Prop::Boolean("ShowHint", &C::ShowHint, &C::SetShowHint, D::ShowHint).StoredIf(notParentShowHint),
      Prop::Boolean("Visible", &C::Visible, &C::SetVisible, D::Visible),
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
      Prop::Boolean("TabStop", &W::TabStop, &W::SetTabStop, TWinControlDefaults::TabStop),
      Prop::Event("OnEnter", &W::OnEnter),
      Prop::Event("OnExit", &W::OnExit),
      Prop::Event("OnKeyDown", &W::OnKeyDown),
      Prop::Event("OnKeyPress", &W::OnKeyPress),
      Prop::Event("OnKeyUp", &W::OnKeyUp),
  });
  RegisterClass<TCustomControl>();
  RegisterClass<TGraphicControl>();
}

// The reader's test of whether a control it made is still there: a control
// freed while the description was read (by a setter of another) is skipped.
TComponentWatch WatchControl(TComponent* Component) {
  auto* control = dynamic_cast<TControl*>(Component);
  if (!control) return nullptr;
  return [guard = TControlGuard(control)] { return guard.Alive(); };
}

}  // namespace

void RegisterControlClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGraphicsClasses();
  RegisterControls();
  AddComponentWatch(WatchControl);
}
