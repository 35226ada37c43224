// Reference pictures of the standard controls in their normal, focused and
// disabled states, as the screen shows them (tests/stdctrls/fixtures;
// ORV_UPDATE_FIXTURES=1 rewrites them).
#include <functional>

#include "FixturePictures.h"
#include "platform/stdctrls/Draw3D.h"
#include "stdctrls/Fixture.h"

namespace {

enum class TState { Normal, Focused, Disabled };

struct TCase {
  const char* name;
  TState state;
  // Builds the control on the form; answers the control the state applies to.
  std::function<TControl*(StdCtrlsTest&, TForm*)> build;
};

class ReferencePictureTest : public StdCtrlsTest, public ::testing::WithParamInterface<TCase> {
 protected:
  // The composed form around Area against fixtures/<Name>.png.
  void ExpectPicture(const TRect& Area, const std::string& Name) {
    TPicture whole = Picture();
    TOwnedPtr<TBitmap> shot(new TBitmap());
    shot->SetSize(Area.Width(), Area.Height());
    shot->Canvas()->CopyRect(Rect(0, 0, Area.Width(), Area.Height()), whole.Bitmap->Canvas(), Area);
    ExpectFixturePicture(shot.get(), "tests/stdctrls/fixtures", Name);
  }
};

TControl* Edit(StdCtrlsTest&, TForm* f) {
  auto* e = new TEdit(f);
  e->SetParent(f);
  e->SetBounds(8, 8, 121, 21);
  e->SetText("Test Tab 1");
  return e;
}

TControl* Combo(StdCtrlsTest&, TForm* f) {
  auto* c = new TComboBox(f);
  c->SetParent(f);
  c->SetBounds(8, 8, 97, 21);
  c->SetStyle(csDropDownList);
  for (const char* s : {"bpAbove", "bpBelow", "bpLeft", "bpRight"}) c->Items()->Add(s);
  c->SetItemIndex(2);
  return c;
}

TControl* Check(StdCtrlsTest&, TForm* f) {
  auto* c = new TCheckBox(f);
  c->SetParent(f);
  c->SetBounds(8, 8, 129, 17);
  c->SetCaption("&Rotate Tabs");
  c->SetChecked(true);
  return c;
}

TControl* Label(StdCtrlsTest&, TForm* f) {
  auto* l = new TLabel(f);
  l->SetParent(f);
  l->SetBounds(8, 8, 0, 0);
  l->SetCaption("&Width");
  return l;
}

// The mirrored look: the same controls under bdRightToLeft.
template <TControl* (*Build)(StdCtrlsTest&, TForm*)>
TControl* Mirrored(StdCtrlsTest& t, TForm* f) {
  f->SetBiDiMode(bdRightToLeft);
  return Build(t, f);
}

// A group box with a label and a check box; the state goes to the check box
// (a group box itself takes no focus).
TControl* Group(StdCtrlsTest&, TForm* f) {
  auto* g = new TGroupBox(f);
  g->SetParent(f);
  g->SetBounds(8, 8, 150, 60);
  g->SetCaption("&Tabs");
  auto* l = new TLabel(f);
  l->SetParent(g);
  l->SetBounds(8, 20, 40, 13);
  l->SetCaption("Position");
  auto* c = new TCheckBox(f);
  c->SetParent(g);
  c->SetBounds(8, 38, 100, 17);
  c->SetCaption("RightToLeft");
  return c;
}

TEST_P(ReferencePictureTest, MatchesTheReference) {
  const TCase& tc = GetParam();
  TControl* c = tc.build(*this, Form);
  // The control shown: the group box when it holds the control.
  TControl* shown = c->Parent() == Form ? c : c->Parent();
  if (tc.state == TState::Disabled) shown->SetEnabled(false);
  auto* other = Add<TButton>(300, 250, 75, 25);
  Show();
  if (tc.state == TState::Focused) dynamic_cast<TWinControl*>(c)->SetFocus();
  else other->SetFocus();
  ExpectPicture(orv_stdctrls::Inset(shown->BoundsRect(), -2), tc.name);
}

const TCase Cases[] = {
    {"edit_normal", TState::Normal, Edit},         {"edit_focused", TState::Focused, Edit},
    {"edit_disabled", TState::Disabled, Edit},     {"combo_normal", TState::Normal, Combo},
    {"combo_focused", TState::Focused, Combo},     {"combo_disabled", TState::Disabled, Combo},
    {"check_normal", TState::Normal, Check},       {"check_focused", TState::Focused, Check},
    {"check_disabled", TState::Disabled, Check},   {"group_normal", TState::Normal, Group},
    {"group_focused", TState::Focused, Group},     {"group_disabled", TState::Disabled, Group},
    {"label_normal", TState::Normal, Label},       {"label_disabled", TState::Disabled, Label},
    {"edit_rtl_focused", TState::Focused, Mirrored<Edit>},
    {"combo_rtl_normal", TState::Normal, Mirrored<Combo>},
    {"check_rtl_focused", TState::Focused, Mirrored<Check>},
    {"group_rtl_normal", TState::Normal, Mirrored<Group>},
};

INSTANTIATE_TEST_SUITE_P(Controls, ReferencePictureTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The colour-scheme list of the demo, open, with its scroll bar: eleven
// items of which eight show, the selected one highlighted.
TEST_F(StdCtrlsTest, OpenListWithScrollBarMatchesTheReference) {
  auto* c = Add<TComboBox>(8, 8, 209, 21);
  c->SetStyle(csDropDownList);
  for (const char* s : {"csWindows", "csBlue", "csOlive", "csSilver", "csSky", "csBlack", "csOrange", "csPurple",
                        "csGreen", "csRed", "csCustom"})
    c->Items()->Add(s);
  c->SetItemIndex(9);
  Show();
  ClickOn(c);
  auto* popup = dynamic_cast<TCustomForm*>(c->PopupForm());
  ASSERT_NE(popup, nullptr);
  TOwnedPtr<TBitmap> shot(new TBitmap());
  Screen->Compose(popup, *shot);
  ExpectFixturePicture(shot.get(), "tests/stdctrls/fixtures", "combo_list_scrollbar");
}

}  // namespace
