// A tab control on a bare form, its rendering state reachable by the tests,
// with helpers for flat colours, small image lists and reference pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FixturePictures.h"
#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/forms/Forms.h"
#include "tabcontrol/SheetHelpers.h"

// The renderer's state, read and set through the access class.
inline TBitmap* Buffer(const TOrvekTabControl* Tab) { return Access::Buffer(Tab); }
inline TBitmap* PageBackground(const TOrvekTabControl* Tab) { return Access::PageBackground(Tab); }
inline TRect CloseRect(const TOrvekTabControl* Tab) { return Access::CloseButtonRect(Tab); }
inline TColor At(const TOrvekTabControl* Tab, Integer X, Integer Y) { return Buffer(Tab)->GetPixel(X, Y); }
inline void Redraw(TOrvekTabControl* Tab) { Access::RedrawBuffer(Tab); }
// The hover and press state as the mouse would leave it, then a render.
inline void Hover(TOrvekTabControl* Tab, Integer Code, bool LeftDown = false) { Access::SetHover(Tab, Code, LeftDown); }
inline void SetCloseFocused(TOrvekTabControl* Tab, bool Value) { Access::SetCloseFocused(Tab, Value); }

inline TColor Darkened(TColor c, Byte Factor) { return Access::BlendColor(c, clBlack, Factor); }
inline TColor Half(TColor Base, TColor Over) { return Access::BlendColor(Base, Over, 128); }

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Tab = new TOrvekTabControl(Form);
    Tab->SetParent(Form);
    Tab->SetOnPaint([this](TObject*) { ++Paints; });
  }
  void TearDown() override { Form->Free(); }

  TOrvekTabSheet* AddSheet(const String& Caption = "", Integer ImageIndex = -1) {
    TOrvekTabSheet* s = AddSheetTo(Tab, Form, Caption);
    s->SetImageIndex(ImageIndex);
    return s;
  }
  std::vector<TOrvekTabSheet*> AddSheets(int Count) {
    std::vector<TOrvekTabSheet*> v;
    for (int i = 0; i < Count; ++i) v.push_back(AddSheet());
    return v;
  }
  // Flat background and box, so that every shadow and blend is predictable.
  void FlatColors(TColor Back, TColor Box1, TColor Box2) {
    Tab->SetBackColor1(Back);
    Tab->SetBackColor2(Back);
    Tab->SetBoxColor1(Box1);
    Tab->SetBoxColor2(Box2);
  }
  // A list of Count images of W x H, image i filled with Colors[i].
  TCustomImageList* SolidImages(Integer W, Integer H, const std::vector<TColor>& Colors) {
    auto* list = new TCustomImageList(Form, W, H);
    for (TColor c : Colors) {
      TOwnedPtr<TBitmap> b(new TBitmap());
      b->SetSize(W, H);
      b->Canvas()->Brush()->SetColor(c);
      b->Canvas()->FillRect(TRect{0, 0, W, H});
      list->Add(b.get(), nullptr);
    }
    return list;
  }

  TForm* Form = nullptr;
  TOrvekTabControl* Tab = nullptr;
  int Paints = 0;
};

// Compares Picture with tests/tabcontrol/fixtures/<Name>.png pixel for pixel;
// with ORV_UPDATE_FIXTURES=1 in the environment it writes the file instead.
inline void ExpectFixture(const TBitmap* Picture, const std::string& Name) {
  ExpectFixturePicture(Picture, "tests/tabcontrol/fixtures", Name);
}
