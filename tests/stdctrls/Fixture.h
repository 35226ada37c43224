// A shown form on the headless screen for the standard-control tests, with
// helpers that put controls on it and drive them as a user does.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/StdCtrls.h"

class StdCtrlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen = &HeadlessScreen();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->Font()->SetName("MS Sans Serif");
    Form->Font()->SetHeight(-11);
  }
  void TearDown() override {
    if (Form) Form->Free();
  }

  // A control of class T owned by the form, placed in Parent (the form when
  // null) at the given bounds.
  template <class T>
  T* Add(Integer Left, Integer Top, Integer Width, Integer Height, TWinControl* Parent = nullptr) {
    T* c = new T(Form);
    c->SetParent(Parent ? Parent : Form);
    c->SetBounds(Left, Top, Width, Height);
    return c;
  }
  void Show() {
    Form->Show();
    Application->ProcessMessages();
  }
  // The centre of a control, in the form's client coordinates.
  TPoint Centre(const TControl* c) const {
    TPoint p = c->ClientToParent({c->Width() / 2, c->Height() / 2}, Form);
    return p;
  }
  void ClickOn(const TControl* c) {
    TPoint p = Centre(c);
    Screen->Click(Form, p.X, p.Y);
  }
  void AltChar(Char ch) { Screen->TypeChar(Form, ch, {ssAlt}); }
  // Counts the events it is bound to.
  struct TCounter {
    int Count = 0;
    void Fire(TObject*) { ++Count; }
  };
  TNotifyEvent Counting(TCounter& counter) { return TNotifyEvent(&counter, &TCounter::Fire); }

  THeadlessScreen* Screen = nullptr;
  TForm* Form = nullptr;
};
