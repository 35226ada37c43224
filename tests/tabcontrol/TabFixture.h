// A bare form holding one tab control, with helpers to add sheets and to
// record events in the order they fire.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/forms/Forms.h"
#include "tabcontrol/SheetHelpers.h"

class TabFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Tab = new TOrvekTabControl(Form);
    Tab->SetParent(Form);
    Tab->SetOnPaint([this](TObject*) { ++Paints; });
  }
  void TearDown() override { Form->Free(); }

  // A sheet owned by the form and parented to the control, with a caption.
  TOrvekTabSheet* AddSheet(const String& Caption) { return AddSheetTo(Tab, Form, Caption); }
  // Sheets "A", "B", ... one per letter.
  std::vector<TOrvekTabSheet*> AddSheets(const String& Captions) { return AddSheetsTo(Tab, Form, Captions); }
  // The captions of the pages in page order.
  String PageOrder() {
    String s;
    for (Integer i = 0; i < Tab->PageCount(); ++i) s += Tab->Pages(i)->Caption();
    return s;
  }
  // The captions of the visible pages.
  String VisiblePages() {
    String s;
    for (Integer i = 0; i < Tab->PageCount(); ++i)
      if (Tab->Pages(i)->Visible()) s += Tab->Pages(i)->Caption();
    return s;
  }
  // Logs "Changing(<active>)" and "Change(<active>)" with the caption of the
  // active page at that moment ("-" for none).
  void RecordSelection() {
    Tab->SetOnChanging([this](TObject*, bool& Allow) {
      Log.push_back("Changing(" + ActiveName() + ")");
      Allow = AllowChange;
    });
    Tab->SetOnChange([this](TObject*) { Log.push_back("Change(" + ActiveName() + ")"); });
  }
  String ActiveName() { return Tab->ActiveTab() ? Tab->ActiveTab()->Caption() : String("-"); }

  TForm* Form = nullptr;
  TOrvekTabControl* Tab = nullptr;
  int Paints = 0;
  bool AllowChange = true;
  std::vector<std::string> Log;
};
