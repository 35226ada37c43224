// The clipboard service: the in-process default and an installed back end.
#include <gtest/gtest.h>

#include "platform/controls/Clipboard.h"

namespace {

class TRecordingBackend : public TClipboardBackend {
 public:
  String GetText() override { return Text; }
  void SetText(const String& Value) override { Text = Value; ++Sets; }
  String Text;
  int Sets = 0;
};

TEST(ClipboardTest, KeepsTextInProcessAndDelegatesToAnInstalledBackend) {
  Clipboard()->SetAsText("caf\xC3\xA9");
  EXPECT_EQ(Clipboard()->AsText(), "caf\xC3\xA9");
  EXPECT_TRUE(Clipboard()->HasText());

  TRecordingBackend backend;
  SetClipboardBackend(&backend);
  EXPECT_FALSE(Clipboard()->HasText());  // the system clipboard holds nothing yet
  Clipboard()->SetAsText("system");
  EXPECT_EQ(backend.Text, "system");
  EXPECT_EQ(backend.Sets, 1);
  backend.Text = "changed outside";
  EXPECT_EQ(Clipboard()->AsText(), "changed outside");

  // Taking the back end away puts the in-process text back, untouched.
  SetClipboardBackend(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), "caf\xC3\xA9");
  Clipboard()->SetAsText("");
  EXPECT_FALSE(Clipboard()->HasText());
}

}  // namespace
