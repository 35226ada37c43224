// A tab control whose rendering state the tests can reach, on a bare form,
// with helpers for flat colours, small image lists and reference pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/forms/Forms.h"
#include "tabcontrol/SheetHelpers.h"

// Opens the renderer's protected state to the tests.
class TRenderTab : public TOrvekTabControl {
  DECLARE_CLASS(TRenderTab, TOrvekTabControl)

  using TOrvekTabControl::TOrvekTabControl;
  using TOrvekTabControl::BlendColor;
  using TOrvekTabControl::ClampColorChannel;
  using TOrvekTabControl::FillGradient;
  using TOrvekTabControl::GradientColor;
  using TOrvekTabControl::TGradient;
  using TOrvekTabControl::RedrawBuffer;
  using TOrvekTabControl::RotateBitmap;

  TBitmap* Buffer() const { return FBuffer; }
  TBitmap* PageBackground() const { return FPageBackground; }
  TRect CloseRect() const { return FCloseButtonRect; }
  TColor At(Integer X, Integer Y) const { return FBuffer->GetPixel(X, Y); }
  // The hover and press state as the mouse would leave it, then a render.
  void Hover(Integer Code, bool LeftDown = false) {
    FHotItem = Code;
    FLeftButtonDown = LeftDown;
    RedrawBuffer();
  }
  void SetCloseFocused(bool Value) {
    FCloseFocused = Value;
    RedrawBuffer();
  }
};

inline TColor Darkened(TColor c, Byte Factor) { return TRenderTab::BlendColor(c, clBlack, Factor); }
inline TColor Half(TColor Base, TColor Over) { return TRenderTab::BlendColor(Base, Over, 128); }

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Tab = new TRenderTab(Form);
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
      TBitmap* b = new TBitmap();
      b->SetSize(W, H);
      b->Canvas()->Brush()->SetColor(c);
      b->Canvas()->FillRect(TRect{0, 0, W, H});
      list->Add(b, nullptr);
      b->Free();
    }
    return list;
  }

  TForm* Form = nullptr;
  TRenderTab* Tab = nullptr;
  int Paints = 0;
};

// Compares Picture with tests/tabcontrol/fixtures/<Name>.png pixel for pixel;
// with ORV_UPDATE_FIXTURES=1 in the environment it writes the file instead.
inline void ExpectFixture(const TBitmap* Picture, const std::string& Name) {
  const std::string path = std::string(ORV_SOURCE_DIR) + "/tests/tabcontrol/fixtures/" + Name + ".png";
  const char* update = std::getenv("ORV_UPDATE_FIXTURES");
  if (update && std::string(update) == "1") {
    Picture->SaveToPNG(path);
    return;
  }
  TBitmap* expected = new TBitmap();
  try {
    expected->LoadFromPNG(path);
  } catch (const Exception& e) {
    expected->Free();
    ADD_FAILURE() << "cannot read " << path << ": " << e.Message();
    return;
  }
  EXPECT_EQ(expected->Width(), Picture->Width()) << Name;
  EXPECT_EQ(expected->Height(), Picture->Height()) << Name;
  if (expected->Width() == Picture->Width() && expected->Height() == Picture->Height()) {
    int differ = 0;
    std::string first;
    for (Integer y = 0; y < Picture->Height(); ++y)
      for (Integer x = 0; x < Picture->Width(); ++x)
        if (expected->GetPixel(x, y) != Picture->GetPixel(x, y) && differ++ == 0)
          first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    EXPECT_EQ(differ, 0) << Name << ": pixels differ, the first at " << first;
  }
  expected->Free();
}
