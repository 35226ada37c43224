/*
 * Passes clipboard text to one back end shared by the whole process and looked up at each call, so
 * installing another takes effect at once, without carrying the old text over.
 */
#include "platform/controls/Clipboard.h"

namespace {

class TProcessClipboard : public TClipboardBackend {
 public:
  String GetText() override { return FText; }
  void SetText(const String& Text) override { FText = Text; }

 private:
  String FText;
};

TProcessClipboard& ProcessClipboard() {
  // Built on first use, so it does not depend on the order of static initialisation.
  static TProcessClipboard clipboard;
  return clipboard;
}

TClipboardBackend* InstalledBackend = nullptr;

TClipboardBackend& Backend() { return InstalledBackend ? *InstalledBackend : ProcessClipboard(); }

}  // namespace

void SetClipboardBackend(TClipboardBackend* Backend) { InstalledBackend = Backend; }

String TClipboard::AsText() const { return Backend().GetText(); }

void TClipboard::SetAsText(const String& Value) { Backend().SetText(Value); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
