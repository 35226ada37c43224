// The control's defaults: what a new control holds, what the streaming
// registration leaves out of a description as the default, and the values
// the control documents, one row per published property with a default.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/streaming/TypInfo.h"

namespace {

struct TDefaultRow {
  const char* Name;
  Int64 Value;
};

// Each row's property has that streaming default, and Object holds it.
// Answers the names of the rows.
std::set<std::string> ExpectDefaults(const char* ClassName, TObject* Object, std::initializer_list<TDefaultRow> Rows) {
  std::set<std::string> named;
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.Name);
    named.insert(r.Name);
    const TPropInfo* info = FindPropInfo(ClassName, r.Name);
    EXPECT_NE(info, nullptr);
    if (!info) continue;
    EXPECT_TRUE(info->DefaultOrd.has_value());
    if (!info->DefaultOrd) continue;
    EXPECT_EQ(*info->DefaultOrd, r.Value) << "the streaming default";
    EXPECT_EQ(info->GetOrd(Object), r.Value) << "a new object's value";
  }
  return named;
}

// A property the class gives a default of its own is in Named; the base
// class's are the base class's to check.
void ExpectEveryOwnDefaultNamed(const char* ClassName, const char* BaseName, const std::set<std::string>& Named) {
  for (const TPropInfo* info : GetPropList(ClassName)) {
    const TPropInfo* inherited = FindPropInfo(BaseName, info->Name);
    const bool own = !inherited || inherited->DefaultOrd != info->DefaultOrd;
    if (info->DefaultOrd && own) {
      EXPECT_TRUE(Named.count(std::string(info->Name))) << info->Name;
    }
  }
}

TEST(DefaultsTest, ANewControlHoldsEveryStreamingDefault) {
  RegisterOrvekTabClasses();
  TOwnedPtr<TOrvekTabControl> tab(new TOrvekTabControl(nullptr));
  const auto named = ExpectDefaults("TOrvekTabControl", tab.get(), {
      {"BackgroundGradientDirection", gdHorizontal},
      {"TabsWidth", 150},
      {"TabsHeight", 40},
      {"MarginLeft", 8},
      {"MarginRight", 8},
      {"MarginTop", 8},
      {"MarginBottom", 8},
      {"TabsPosition", bpAbove},
      {"RotateTabs", false},
      {"TextMarginLeft", 40},
      {"TextMarginRight", 40},
      {"TextMarginTop", 15},
      {"TextMarginBottom", 5},
      {"ImageTangentialPosition", 3},
      {"ImageNormalPosition", 4},
      {"CustomArrow", false},
      {"DrawCloseButton", false},
      {"CloseButtonTangentialPosition", 5},
      {"CloseButtonNormalPosition", 5},
      {"CustomClose", false},
      {"ColorScheme", csWindows},
      {"RTLReading", false},
      {"TabStop", true},
  });
  ExpectEveryOwnDefaultNamed("TOrvekTabControl", "TCustomControl", named);
}

TEST(DefaultsTest, ANewSheetHoldsEveryStreamingDefault) {
  RegisterOrvekTabClasses();
  TOwnedPtr<TOrvekTabSheet> sheet(new TOrvekTabSheet(nullptr));
  const auto named = ExpectDefaults("TOrvekTabSheet", sheet.get(), {{"ImageIndex", -1}, {"TabVisible", true}});
  ExpectEveryOwnDefaultNamed("TOrvekTabSheet", "TWinControl", named);
}

}  // namespace
