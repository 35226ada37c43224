// A shown form on the headless screen with the accessible model running,
// and a sink that writes down every event as a line of text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Accessible.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/StdCtrls.h"
#include "stdctrls/Fixture.h"

// One line per event: "<kind> <source name or role>" and what it carries.
struct TRecordingSink : TAccessibleSink {
  std::vector<std::string> Lines;
  std::vector<TAccessibleId> Added, Removed;
  static std::string Label(TAccessible* n) {
    if (!n) return "null";
    std::string name = n->Name();
    return name.empty() ? "#" + std::to_string(static_cast<int>(n->Role())) : name;
  }
  static const char* StateName(TAccessibleState s) {
    switch (s) {
      case asFocused: return "focused";
      case asChecked: return "checked";
      case asIndeterminate: return "indeterminate";
      case asSelected: return "selected";
      case asExpanded: return "expanded";
      case asActive: return "active";
      case asShowing: return "showing";
      case asVisible: return "visible";
      case asEnabled: return "enabled";
      case asSensitive: return "sensitive";
      case asEditable: return "editable";
      case asReadOnly: return "read-only";
      case asModal: return "modal";
      default: return "other";
    }
  }
  void NodeAdded(TAccessible* n) override { Added.push_back(n->Id()); }
  void NodeRemoved(TAccessible* n) override { Removed.push_back(n->Id()); }
  void Event(const TAccessibleEvent& e) override {
    std::string s;
    switch (e.Kind) {
      case aeFocus: s = "focus " + Label(e.Source); break;
      case aeState: s = "state " + Label(e.Source) + " " + StateName(e.State) + (e.On ? " on" : " off"); break;
      case aeName: s = "name " + Label(e.Source); break;
      case aeDescription: s = "description " + Label(e.Source); break;
      case aeChildAdded: s = "child-added " + Label(e.Source) + " " + std::to_string(e.Index) + " " + Label(e.Child); break;
      case aeChildRemoved:
        s = "child-removed " + Label(e.Source) + " " + std::to_string(e.Index) + " " + Label(e.Child);
        break;
      case aeTextInserted: s = "inserted " + Label(e.Source) + " " + std::to_string(e.Index) + " " + e.Text; break;
      case aeTextDeleted: s = "deleted " + Label(e.Source) + " " + std::to_string(e.Index) + " " + e.Text; break;
      case aeCaretMoved: s = "caret " + Label(e.Source) + " " + std::to_string(e.Index); break;
      case aeTextSelectionChanged: s = "text-selection " + Label(e.Source); break;
      case aeSelectionChanged: s = "selection " + Label(e.Source); break;
      case aeWindowActivated: s = "activate " + Label(e.Source); break;
      case aeWindowDeactivated: s = "deactivate " + Label(e.Source); break;
    }
    Lines.push_back(s);
  }
  // The lines recorded so far that Keep accepts; clears the record.
  template <class F>
  std::vector<std::string> Take(F Keep) {
    std::vector<std::string> out;
    for (auto& l : Lines)
      if (Keep(l)) out.push_back(l);
    Lines.clear();
    return out;
  }
  std::vector<std::string> Take() {
    return Take([](const std::string&) { return true; });
  }
};

// The standard controls' form, placed away from the screen's corner so that
// extents show the form's offset, with the model started on it.
class AccessTest : public StdCtrlsTest {
 protected:
  void SetUp() override {
    StdCtrlsTest::SetUp();
    Form->SetCaption("&Main window");
    Form->SetBounds(30, 40, 400, 300);
    Model = StartAccessibility(&Sink);
  }
  void TearDown() override {
    TAccessibility::Stop();
    StdCtrlsTest::TearDown();
  }
  // Lets the application finish its round (the model raises its events).
  void Settle() { Application->ProcessMessages(); }
  TAccessible* Node(TControl* c) { return Model->NodeOf(c); }
  std::vector<TAccessible*> Kids(TAccessible* n) { return Model->Children(n); }
  static bool Has(TAccessible* n, TAccessibleState s) { return n->States().Contains(s); }

  struct TCounter {
    int Count = 0;
    void Fire(TObject*) { ++Count; }
  };
  TNotifyEvent Counting(TCounter& counter) { return TNotifyEvent(&counter, &TCounter::Fire); }

  TAccessibility* Model = nullptr;
  TRecordingSink Sink;
};
