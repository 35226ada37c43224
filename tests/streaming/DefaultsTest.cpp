// The streaming defaults of the platform's classes are what a new object
// holds: a property a description leaves out reads back as the object was
// made, and writing a new object stores nothing but what its class always
// stores. A default written apart from the field it describes fails here.
#include <gtest/gtest.h>

#include "platform/dialogs/Dialogs.h"
#include "platform/imagelist/ImgList.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/streaming/Streaming.h"

namespace {

// Taken from the object's font when it is made, so a new one holds what this
// machine's fonts give, not the class's default.
bool FromTheFont(const String& Class, const String& Prop) { return Class == "TComboBox" && Prop == "ItemHeight"; }

TEST(StreamingDefaults, EveryDefaultIsWhatANewObjectHolds) {
  RegisterDialogClasses();
  RegisterImageListClasses();
  for (const char* name : {"TButton", "TLabel", "TCheckBox", "TGroupBox", "TEdit", "TComboBox", "TImage", "TForm",
                           "TImageList", "TColorDialog", "TFontDialog"}) {
    SCOPED_TRACE(name);
    const TClassInfo& info = GetClassInfo(name);
    ASSERT_TRUE(info.Create);
    TOwnedPtr<TComponent> object(info.Create(nullptr));
    for (const TPropInfo* p : GetPropList(name)) {
      if (p->NeverStored || (p->Stored && !p->Stored(object.get())) || FromTheFont(name, p->Name)) continue;
      if (p->DefaultOrd && p->GetOrd) {
        EXPECT_EQ(p->GetOrd(object.get()), *p->DefaultOrd) << p->Name;
      }
      if (p->DefaultStr && p->GetStr) {
        EXPECT_EQ(p->GetStr(object.get()), *p->DefaultStr) << p->Name;
      }
    }
  }
}

}  // namespace
