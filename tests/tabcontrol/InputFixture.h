// A showing form with a push button and a tab control, driven through the
// headless screen as a user drives it. The control sits at the form's origin,
// so form and control coordinates are the same.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "tabcontrol/SheetHelpers.h"

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    // First in the tab order, so it holds the focus when the form opens.
    Other = new TButton(Form);
    Other->SetParent(Form);
    Other->SetBounds(300, 250, 75, 25);
    Tab = new TOrvekTabControl(Form);
    Tab->SetParent(Form);
    Form->Show();
  }
  void TearDown() override { Form->Free(); }

  TOrvekTabSheet* AddSheet(const String& Caption) { return AddSheetTo(Tab, Form, Caption); }
  // One sheet per letter, captioned with the letter.
  void AddSheets(const String& Letters) { AddSheetsTo(Tab, Form, Letters); }
  // Logs "Change <index>", "Close" (the active sheet's OnClose, on every
  // page) and "CloseTab <index>".
  void RecordEvents() {
    Tab->SetOnChange([this](TObject*) { Log.push_back("Change " + std::to_string(Tab->TabIndex())); });
    Tab->SetOnCloseTab(
        [this](TObject*, TOrvekTabSheet*, Integer Index) { Log.push_back("CloseTab " + std::to_string(Index)); });
    for (Integer i = 0; i < Tab->PageCount(); ++i) Tab->Pages(i)->SetOnClose([this](TObject*) { Log.push_back("Close"); });
  }

  THeadlessScreen& Screen() { return HeadlessScreen(); }
  TColor PixelAt(Integer X, Integer Y) { return Screen().Pixel(Form, X, Y); }

  TForm* Form = nullptr;
  TButton* Other = nullptr;
  TOrvekTabControl* Tab = nullptr;
  std::vector<std::string> Log;
};
