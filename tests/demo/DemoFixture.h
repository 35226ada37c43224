// The demonstration window, shown on the headless screen and driven as a user
// drives it: pointer and keys injected into the form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "demo/Unit1.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/controls/CommCtrl.h"
#include "platform/stdctrls/StdCtrls.h"

using Strings = std::vector<String>;

using BitmapPtr = TOwnedPtr<TBitmap>;

class DemoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen().ClearPosted();
    Form = new TForm1(nullptr);
    Form->Show();
    Application->ProcessMessages();
    Tab = Form->OrvekTabControl1;
  }
  void TearDown() override {
    if (Form) Form->Free();
  }

  THeadlessScreen& Screen() { return HeadlessScreen(); }

  // A point of a control (its client coordinates) in the form's.
  TPoint OnForm(const TControl* Control, TPoint P) const { return Form->ScreenToClient(Control->ClientToScreen(P)); }
  TPoint CentreOf(const TControl* Control) const {
    return OnForm(Control, {Control->Width() / 2, Control->Height() / 2});
  }
  void Click(const TControl* Control) { ClickOn(Form, Control); }
  // Clicks the centre of a control of another form (a dialog).
  void ClickOn(TCustomForm* On, const TControl* Control) {
    const TPoint p = On->ScreenToClient(Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2}));
    Screen().Click(On, p.X, p.Y);
  }
  // Clicks at a point of the tab control.
  void ClickTab(TPoint P) {
    const TPoint p = OnForm(Tab, P);
    Screen().Click(Form, p.X, p.Y);
  }
  void MoveTo(TPoint TabPoint) {
    const TPoint p = OnForm(Tab, TabPoint);
    Screen().MouseMove(Form, p.X, p.Y);
  }
  // Focuses the edit, selects its text and types Text over it (an empty Text
  // deletes the selection).
  void Retype(TEdit* Edit, const String& Text) {
    Click(Edit);
    Screen().PressKey(Form, 'A', {ssCtrl});
    if (Text.empty()) Screen().PressKey(Form, VK_BACK);
    else Screen().TypeText(Form, Text);
  }

  // The tab of page Index, in the control's client coordinates, as the
  // tab-control message answers it.
  TRect TabRect(Integer Index) {
    RECT r{};
    SendMessage(Tab->Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
    return Rect(r.left, r.top, r.right, r.bottom);
  }
  // Focuses the control by a press on its active tab, then moves the focus
  // to the close button with Tab.
  void FocusCloseButton() {
    const TRect tab = TabRect(Tab->TabIndex());
    ClickTab({tab.Left + 4, (tab.Top + tab.Bottom) / 2});
    Screen().PressKey(Form, VK_TAB);
  }

  static std::vector<String> ItemsOf(TComboBox* Combo) {
    std::vector<String> items;
    for (Integer i = 0; i < Combo->Items()->Count(); ++i) items.push_back(Combo->Items()->Strings(i));
    return items;
  }
  std::vector<String> PageCaptions() const {
    std::vector<String> captions;
    for (Integer i = 0; i < Tab->PageCount(); ++i) captions.push_back(Tab->Pages(i)->Caption());
    return captions;
  }
  // The page list mirrors the pages and selects the active one.
  void ExpectPageListInStep() {
    EXPECT_EQ(ItemsOf(Form->ComboBox3), PageCaptions());
    EXPECT_EQ(Form->ComboBox3->ItemIndex(), Tab->TabIndex());
  }

  TForm1* Form = nullptr;
  TOrvekTabControl* Tab = nullptr;
};
