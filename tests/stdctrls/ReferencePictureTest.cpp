// Reference pictures of the standard controls in their normal, focused and
// disabled states, as the screen shows them (tests/stdctrls/fixtures;
// ORV_UPDATE_FIXTURES=1 rewrites them).
#include <cstdlib>
#include <functional>

#include "platform/stdctrls/Draw3D.h"
#include "stdctrls/Fixture.h"

namespace {

enum class TState { Normal, Focused, Disabled };

struct TCase {
  const char* name;
  TState state;
  // Builds the control on the form; answers the control the state applies to.
  std::function<TWinControl*(StdCtrlsTest&, TForm*)> build;
};

class ReferencePictureTest : public StdCtrlsTest, public ::testing::WithParamInterface<TCase> {
 protected:
  // The composed form around Area against fixtures/<Name>.png.
  void ExpectPicture(const TRect& Area, const std::string& Name) {
    TPicture whole = Picture();
    TBitmap* shot = new TBitmap();
    shot->SetSize(Area.Width(), Area.Height());
    shot->Canvas()->CopyRect(Rect(0, 0, Area.Width(), Area.Height()), whole.Bitmap->Canvas(), Area);
    const std::string path = std::string(ORV_SOURCE_DIR) + "/tests/stdctrls/fixtures/" + Name + ".png";
    const char* update = std::getenv("ORV_UPDATE_FIXTURES");
    if (update && std::string(update) == "1") {
      shot->SaveToPNG(path);
      shot->Free();
      return;
    }
    TBitmap* expected = new TBitmap();
    try {
      expected->LoadFromPNG(path);
      ASSERT_EQ(expected->Width(), shot->Width()) << Name;
      ASSERT_EQ(expected->Height(), shot->Height()) << Name;
      int differ = 0;
      std::string first;
      for (Integer y = 0; y < shot->Height(); ++y)
        for (Integer x = 0; x < shot->Width(); ++x)
          if (expected->GetPixel(x, y) != shot->GetPixel(x, y) && differ++ == 0)
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      EXPECT_EQ(differ, 0) << Name << ": pixels differ, the first at " << first;
    } catch (const Exception& e) {
      ADD_FAILURE() << "cannot read " << path << ": " << e.what();
    }
    expected->Free();
    shot->Free();
  }
};

TWinControl* Edit(StdCtrlsTest&, TForm* f) {
  auto* e = new TEdit(f);
  e->SetParent(f);
  e->SetBounds(8, 8, 121, 21);
  e->SetText("Test Tab 1");
  return e;
}

TWinControl* Combo(StdCtrlsTest&, TForm* f) {
  auto* c = new TComboBox(f);
  c->SetParent(f);
  c->SetBounds(8, 8, 97, 21);
  c->SetStyle(csDropDownList);
  for (const char* s : {"bpAbove", "bpBelow", "bpLeft", "bpRight"}) c->Items()->Add(s);
  c->SetItemIndex(2);
  return c;
}

TWinControl* Check(StdCtrlsTest&, TForm* f) {
  auto* c = new TCheckBox(f);
  c->SetParent(f);
  c->SetBounds(8, 8, 129, 17);
  c->SetCaption("&Rotate Tabs");
  c->SetChecked(true);
  return c;
}

// A group box with a label and a check box; the state goes to the check box
// (a group box itself takes no focus).
TWinControl* Group(StdCtrlsTest&, TForm* f) {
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
  TWinControl* c = tc.build(*this, Form);
  if (tc.state == TState::Disabled) {
    // The whole group is disabled when the group box holds the control.
    TWinControl* top = c->Parent() == Form ? c : c->Parent();
    top->SetEnabled(false);
  }
  auto* other = Add<TButton>(300, 250, 75, 25);
  Show();
  if (tc.state == TState::Focused) c->SetFocus();
  else other->SetFocus();
  TControl* shown = c->Parent() == Form ? static_cast<TControl*>(c) : c->Parent();
  ExpectPicture(orv_stdctrls::Inset(shown->BoundsRect(), -2), tc.name);
}

const TCase Cases[] = {
    {"edit_normal", TState::Normal, Edit},         {"edit_focused", TState::Focused, Edit},
    {"edit_disabled", TState::Disabled, Edit},     {"combo_normal", TState::Normal, Combo},
    {"combo_focused", TState::Focused, Combo},     {"combo_disabled", TState::Disabled, Combo},
    {"check_normal", TState::Normal, Check},       {"check_focused", TState::Focused, Check},
    {"check_disabled", TState::Disabled, Check},   {"group_normal", TState::Normal, Group},
    {"group_focused", TState::Focused, Group},     {"group_disabled", TState::Disabled, Group},
};

INSTANTIATE_TEST_SUITE_P(Controls, ReferencePictureTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
