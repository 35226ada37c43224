// The control's defaults: what a new control holds, what the streaming
// registration leaves out of a description as the default, and the values
// the control documents, one row per published property with a default.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/streaming/TypInfo.h"

namespace {

TEST(DefaultsTest, ANewControlHoldsEveryStreamingDefault) {
  RegisterOrvekTabClasses();
  const struct {
    const char* Name;
    Int64 Value;
  } rows[] = {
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
  };
  TOwnedPtr<TOrvekTabControl> tab(new TOrvekTabControl(nullptr));
  std::set<std::string> named;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    named.insert(r.Name);
    const TPropInfo* info = FindPropInfo("TOrvekTabControl", r.Name);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->DefaultOrd.has_value());
    EXPECT_EQ(*info->DefaultOrd, r.Value) << "the streaming default";
    EXPECT_EQ(info->GetOrd(tab.get()), r.Value) << "a new control's value";
  }
  // A property the control gives a default of its own is in the table; the
  // base class's are the base class's to check.
  for (const TPropInfo* info : GetPropList("TOrvekTabControl")) {
    const TPropInfo* inherited = FindPropInfo("TCustomControl", info->Name);
    const bool own = !inherited || inherited->DefaultOrd != info->DefaultOrd;
    if (info->DefaultOrd && own) {
      EXPECT_TRUE(named.count(std::string(info->Name))) << info->Name;
    }
  }
}

}  // namespace
