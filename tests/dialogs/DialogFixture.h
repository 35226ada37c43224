// Shared by the dialog suites: runs a dialog's Execute with input posted to
// its modal loop, finds its controls by name, and compares reference
// pictures (ORV_UPDATE_FIXTURES=1 rewrites them).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FixturePictures.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/StdCtrls.h"

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen = &HeadlessScreen();
    Screen->ClearPosted();
  }
  void TearDown() override { Screen->ClearPosted(); }

  // Runs Dialog->Execute(); Input runs inside its loop with the dialog's
  // form. Answers Execute's result.
  bool Run(TCommonDialog* Dialog, const std::function<void(TCustomForm*)>& Input) {
    bool ran = false;
    Screen->Post([&] {
      ran = true;
      ASSERT_NE(Dialog->Form(), nullptr);
      ASSERT_EQ(Application->ModalForm(), Dialog->Form());
      Input(Dialog->Form());
    });
    bool result = Dialog->Execute();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Dialog->Form(), nullptr);
    return result;
  }

  template <class T>
  static T* Find(TCustomForm* Form, const char* Name) {
    auto* c = dynamic_cast<T*>(Form->FindComponent(Name));
    if (!c) ADD_FAILURE() << "no " << Name;
    return c;
  }

  // Replaces an edit's text by typing it, as a user does.
  void TypeInto(TCustomForm* Form, TEdit* Edit, const String& Text) {
    Edit->SetFocus();
    Edit->SelectAll();
    if (Text.empty()) Screen->PressKey(Form, VK_DELETE);
    else Screen->TypeText(Form, Text);
  }

  void ClickAt(TControl* C, Integer X, Integer Y) {
    TCustomForm* form = GetParentForm(C);
    TPoint p = C->ClientToParent({X, Y}, form);
    Screen->Click(form, p.X, p.Y);
  }

  // The composed form against tests/dialogs/fixtures/<Name>.png; pixels in
  // Skip (form coordinates) are left out of the comparison.
  void ExpectPicture(TCustomForm* Form, const std::string& Name, TRect Skip = TRect()) {
    TOwnedPtr<TBitmap> shot(new TBitmap());
    Screen->Compose(Form, *shot);
    ExpectFixturePicture(shot.get(), "tests/dialogs/fixtures", Name, Skip);
  }

  THeadlessScreen* Screen = nullptr;
};
