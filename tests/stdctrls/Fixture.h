// A shown form on the headless screen for the standard-control tests, with
// helpers that put controls on it and drive them as a user does.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphics.h"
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
  // The form as the screen shows it now.
  struct TPicture {
    TOwnedPtr<TBitmap> Bitmap{new TBitmap()};
    TColor operator()(Integer X, Integer Y) const { return Bitmap->GetPixel(X, Y); }
    // Pixels in [X0, X1) x [Y0, Y1) that Test accepts.
    template <class F>
    int Count(Integer X0, Integer Y0, Integer X1, Integer Y1, F Test) const {
      int n = 0;
      for (Integer y = Y0; y < Y1; ++y)
        for (Integer x = X0; x < X1; ++x) n += Test(Bitmap->GetPixel(x, y)) ? 1 : 0;
      return n;
    }
  };
  TPicture Picture() {
    TPicture p;
    Screen->Compose(Form, *p.Bitmap);
    return p;
  }
  // Dark enough to be text in the window text colour.
  static bool IsInk(TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 240; }

  // Counts the events it is bound to.
  struct TCounter {
    int Count = 0;
    void Fire(TObject*) { ++Count; }
  };
  TNotifyEvent Counting(TCounter& counter) { return TNotifyEvent(&counter, &TCounter::Fire); }

  THeadlessScreen* Screen = nullptr;
  TForm* Form = nullptr;
};
