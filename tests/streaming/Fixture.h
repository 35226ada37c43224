// Small component classes for the streaming tests: a form-like root with
// handler methods and fields, a container that parents its children, and a
// widget with one property of every kind.
#pragma once

#include <vector>

#include "platform/graphics/Font.h"
#include "platform/streaming/Streaming.h"

enum TWidgetShape : uint8_t { wsRound, wsSquare, wsTriangle };
enum TWidgetEdge : uint8_t { weLeft, weTop, weRight, weBottom };
using TWidgetEdges = TSet<TWidgetEdge>;
using TWidgetQuery = TEvent<void(TObject* Sender, bool& Allow)>;

// Records Loaded() calls and the loading state seen by setters, in order.
std::vector<String>& LoadLog();

// A component that can be placed inside another (it has a parent), like a
// control; its children are the components it lists in a description.
class TTestBox : public TComponent {
  DECLARE_CLASS(TTestBox, TComponent)
  explicit TTestBox(TComponent* AOwner) : TComponent(AOwner) { ++Live; }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // Logs "Loaded <name>".
  void Loaded() override;

  // The place among the parent's children in a second order (like a tab
  // order), -1 without parent; writing moves it there, clamped.
  Integer TabPosition() const;
  void SetTabPosition(Integer v);

  Integer Width() const { return FWidth; }
  // Raises EInvalidOperation for a negative width.
  void SetWidth(Integer v);
  const std::vector<TTestBox*>& Children() const { return FChildren; }

  TNotifyEvent OnClick;

  static inline int Live = 0;

 protected:
  void Destroy() override;

 private:
  TTestBox* FParent = nullptr;
  std::vector<TTestBox*> FChildren;
  std::vector<TTestBox*> FTabList;
  Integer FWidth = 100;
};

// One published property of every kind.
class TTestWidget : public TTestBox {
  DECLARE_CLASS(TTestWidget, TTestBox)
  explicit TTestWidget(TComponent* AOwner);

  Integer Count() const { return FCount; }
  void SetCount(Integer v) { FCount = v; }
  Cardinal Size() const { return FSize; }
  void SetSize(Cardinal v) { FSize = v; }
  Byte Level() const { return FLevel; }
  void SetLevel(Byte v) { FLevel = v; }
  bool Active() const { return FActive; }
  void SetActive(bool v) { FActive = v; }
  TWidgetShape Shape() const { return FShape; }
  void SetShape(TWidgetShape v) { FShape = v; }
  TWidgetEdges Edges() const { return FEdges; }
  void SetEdges(TWidgetEdges v) { FEdges = v; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& v) { FCaption = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TColor Accent() const { return FAccent; }
  void SetAccent(TColor v) { FAccent = v; }
  bool IsAccentStored() const { return FShape == wsTriangle; }
  TFont* Font() const { return FFont; }
  TStrings* Items() const { return FItems; }
  TTestBox* Buddy() const { return FBuddy; }
  void SetBuddy(TTestBox* v);
  const String& Data() const { return FData; }
  void SetData(const String& v) { FData = v; }

  TWidgetQuery OnQuery;

  // Logs "Loaded <name> buddy=<name of Buddy>".
  void Loaded() override;

 protected:
  void Destroy() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  Integer FCount = 0;
  Cardinal FSize = 10;
  Byte FLevel = 0;
  bool FActive = true;
  TWidgetShape FShape = wsRound;
  TWidgetEdges FEdges{weLeft, weTop};
  String FCaption;
  TColor FColor = static_cast<TColor>(0x8000000F);  // the button face
  TColor FAccent = 0;
  TFont* FFont;
  TStrings* FItems;
  TTestBox* FBuddy = nullptr;
  String FData;
};

// A widget whose Width is never stored and whose Active defaults to False.
class TTestFixedWidget : public TTestWidget {
  DECLARE_CLASS(TTestFixedWidget, TTestWidget)
  explicit TTestFixedWidget(TComponent* AOwner) : TTestWidget(AOwner) { SetActive(false); }
};

// A box that stores its TabPosition and publishes no inherited property
// but OnClick.
class TTestTabbed : public TTestBox {
  DECLARE_CLASS(TTestTabbed, TTestBox)
  using TTestBox::TTestBox;
};

// A form-like root: lists its owned boxes that have no parent box.
class TTestForm : public TTestBox {
  DECLARE_CLASS(TTestForm, TTestBox)
  explicit TTestForm(TComponent* AOwner) : TTestBox(AOwner) {}
  bool HasParent() const override { return false; }
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

  void Button1Click(TObject* Sender) { Clicks.push_back(Sender); }
  void Widget1Query(TObject*, bool& Allow) { Allow = false; }

  TTestWidget* Widget1 = nullptr;
  std::vector<TObject*> Clicks;
};

// Registers the classes above (idempotent).
void RegisterTestClasses();
