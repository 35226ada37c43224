// Registration of the control and its sheet for form descriptions: the
// enumerations' names and the published properties with their defaults and
// storage rules, in declaration order (which is also the order they are
// written and read back in).
#include "OrvekTabControl/OrvekTabControl.h"
#include "OrvekTabControl/Private.h"
#include "platform/streaming/TypInfo.h"

// Describes the tab control and its sheets to the form reader and writer as tables of named
// properties, each tied to a getter and setter or taken over from a base class by name.
// Enumeration names go in first, then the sheet's table, then the control's. Reading a form
// therefore runs the ordinary setters, with their checks and side effects: an ActiveTab that is
// read goes through SetActiveTab. The work is done once per process and later calls return at
// once, so code about to read a form can simply call this first, as the loading benchmark does
// before ReadComponentFromText.
void RegisterOrvekTabClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work, not after it: a nested call during registration returns at once instead
  // of starting over. It also stays set if a registration throws, so a later call does not try
  // again.
  done = true;
  // Goes first because the inherited properties below are given by name alone, without accessors;
  // what they refer to has to come from the platform's own classes.
  RegisterPlatformClasses();

  // No values are passed, so a name's position stands for its value and each list must follow its
  // enum in Types.h: gdHorizontal is 0, gdVertical is 1. An enumerator inserted there needs its
  // name at the same place here.
  RegisterEnum<TOrvekTabGradientDirection>({"gdHorizontal", "gdVertical"});
  RegisterEnum<TOrvekTabButtonsPosition>({"bpAbove", "bpBelow", "bpLeft", "bpRight"});
  RegisterEnum<TOrvekTabArrowDirection>({"adUp", "adDown", "adLeft", "adRight"});
  RegisterEnum<TOrvekTabButtonState>({"bsNormal", "bsOver", "bsPressed"});
  // csCustom (10) needs a name too, since any single colour setter leaves the control in that
  // state. Reading it back is harmless to the colours: GetOrvekTabSchemeColors answers false for
  // it, so SetColorScheme keeps the eight fields as they are.
  RegisterEnum<TOrvekTabColorScheme>({"csWindows", "csBlue", "csOlive", "csSilver", "csSky", "csBlack",
                                      "csOrange", "csPurple", "csGreen", "csRed", "csCustom"});

  {
    using T = TOrvekTabSheet;
    // TabVisible and Visible are different things: TabVisible is the stored setting that
    // SetActiveTab checks, while Visible is switched by UpdatePages as pages change. Left, Top,
    // Width, Height and Visible appear twice on purpose, once for the storage rule and once in the
    // published list.
    RegisterClass<T>({
        Prop::String("Caption", &T::Caption, &T::SetCaption),
        Prop::Integer("ImageIndex", &T::ImageIndex, &T::SetImageIndex, TOrvekTabSheetDefaults::ImageIndex),
        Prop::Boolean("TabVisible", &T::TabVisible, &T::SetTabVisible, TOrvekTabSheetDefaults::TabVisible),
        Prop::Integer("PageIndex", &T::GetPageIndex, &T::SetPageIndex).NotStored(),
        Prop::Event("OnClose", &T::OnClose, &T::SetOnClose),
        Prop::Event("OnShow", &T::OnShow, &T::SetOnShow),
        Prop::Event("OnHide", &T::OnHide, &T::SetOnHide),
        // The control places the sheets and decides which one is visible.
        Prop::Inherited("Left").NotStored(),
        Prop::Inherited("Top").NotStored(),
        Prop::Inherited("Width").NotStored(),
        Prop::Inherited("Height").NotStored(),
        Prop::Inherited("Visible").NotStored(),
    }).PublishInherited({"Constraints", "Cursor", "DragMode", "Enabled", "Font", "Height", "HelpContext",
                         "HelpKeyword", "HelpType", "Hint", "Left", "Name", "ParentBiDiMode", "ParentFont",
                         "ParentShowHint", "PopupMenu", "ShowHint", "Tag", "Top", "Visible", "Width",
                         "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                         "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag"});
  }

  {
    using T = TOrvekTabControl;
    using D = TOrvekTabDefaults;
    // One predicate serves all eight colours, so they are written or left out together, as the set
    // a scheme fills. No default value is given; the predicate alone decides.
    auto colour = [](const char* name, TColor (T::*get)() const, void (T::*set)(TColor)) {
      return Prop::Color(name, get, set).StoredIf(&T::IsBackColor1Stored);
    };
    // The order matters for colours. ColorScheme follows seven of them, so a named scheme read
    // there overwrites those seven, while csCustom keeps them. FocusLineColor comes after it, and
    // reading one marks the control csCustom again. ActiveTab can only be set once the sheet has
    // this control as parent, or SetActiveTab throws. TabIndex is derived from ActiveTab and is
    // not stored; with no active page it is -1, which SetTabIndex would refuse.
    RegisterClass<T>({
        colour("BackColor1", &T::BackColor1, &T::SetBackColor1),
        colour("BackColor2", &T::BackColor2, &T::SetBackColor2),
        Prop::Enum("BackgroundGradientDirection", &T::BackgroundGradientDirection,
                   &T::SetBackgroundGradientDirection, D::BackgroundGradientDirection),
        Prop::Cardinal("TabsWidth", &T::TabsWidth, &T::SetTabsWidth, D::TabsWidth),
        Prop::Cardinal("TabsHeight", &T::TabsHeight, &T::SetTabsHeight, D::TabsHeight),
        Prop::Cardinal("MarginLeft", &T::MarginLeft, &T::SetMarginLeft, D::MarginLeft),
        Prop::Cardinal("MarginRight", &T::MarginRight, &T::SetMarginRight, D::MarginRight),
        Prop::Cardinal("MarginTop", &T::MarginTop, &T::SetMarginTop, D::MarginTop),
        Prop::Cardinal("MarginBottom", &T::MarginBottom, &T::SetMarginBottom, D::MarginBottom),
        Prop::Enum("TabsPosition", &T::TabsPosition, &T::SetTabsPosition, D::TabsPosition),
        Prop::Boolean("RotateTabs", &T::RotateTabs, &T::SetRotateTabs, D::RotateTabs),
        colour("BoxColor1", &T::BoxColor1, &T::SetBoxColor1),
        colour("BoxColor2", &T::BoxColor2, &T::SetBoxColor2),
        Prop::Component("ActiveTab", &T::ActiveTab, &T::SetActiveTab),
        Prop::Integer("TabIndex", &T::GetTabIndex, &T::SetTabIndex).NotStored(),
        Prop::Integer("TextMarginLeft", &T::TextMarginLeft, &T::SetTextMarginLeft, D::TextMarginLeft),
        Prop::Integer("TextMarginRight", &T::TextMarginRight, &T::SetTextMarginRight, D::TextMarginRight),
        Prop::Integer("TextMarginTop", &T::TextMarginTop, &T::SetTextMarginTop, D::TextMarginTop),
        Prop::Integer("TextMarginBottom", &T::TextMarginBottom, &T::SetTextMarginBottom, D::TextMarginBottom),
        Prop::Component("Images", &T::Images, &T::SetImages),
        Prop::Integer("ImageTangentialPosition", &T::ImageTangentialPosition, &T::SetImageTangentialPosition,
                      D::ImageTangentialPosition),
        Prop::Integer("ImageNormalPosition", &T::ImageNormalPosition, &T::SetImageNormalPosition,
                      D::ImageNormalPosition),
        colour("ArrowColor", &T::ArrowColor, &T::SetArrowColor),
        colour("OverColor", &T::OverColor, &T::SetOverColor),
        Prop::Boolean("CustomArrow", &T::CustomArrow, &T::SetCustomArrow, D::CustomArrow),
        colour("CloseButtonColor", &T::CloseButtonColor, &T::SetCloseButtonColor),
        Prop::Boolean("DrawCloseButton", &T::DrawCloseButton, &T::SetDrawCloseButton, D::DrawCloseButton),
        Prop::Integer("CloseButtonTangentialPosition", &T::CloseButtonTangentialPosition,
                      &T::SetCloseButtonTangentialPosition, D::CloseButtonTangentialPosition),
        Prop::Integer("CloseButtonNormalPosition", &T::CloseButtonNormalPosition, &T::SetCloseButtonNormalPosition,
                      D::CloseButtonNormalPosition),
        Prop::Boolean("CustomClose", &T::CustomClose, &T::SetCustomClose, D::CustomClose),
        Prop::Enum("ColorScheme", &T::ColorScheme, &T::SetColorScheme, D::ColorScheme),
        Prop::String("Homepage", &T::Homepage, &T::SetHomepage).NotStored(),
        colour("FocusLineColor", &T::FocusLineColor, &T::SetFocusLineColor),
        Prop::Boolean("RTLReading", &T::RTLReading, &T::SetRTLReading, D::RTLReading),
        Prop::Event("OnDrawArrow", &T::OnDrawArrow, &T::SetOnDrawArrow),
        Prop::Event("OnDrawCloseButton", &T::OnDrawCloseButton, &T::SetOnDrawCloseButton),
        Prop::Event("OnMeasureCloseButton", &T::OnMeasureCloseButton, &T::SetOnMeasureCloseButton),
        Prop::Event("OnMeasureArrow", &T::OnMeasureArrow, &T::SetOnMeasureArrow),
        Prop::Event("OnCloseTab", &T::OnCloseTab, &T::SetOnCloseTab),
        Prop::Event("OnChanging", &T::OnChanging, &T::SetOnChanging),
        Prop::Event("OnChange", &T::OnChange, &T::SetOnChange),
        Prop::Event("OnPaint", &T::OnPaint, &T::SetOnPaint),
        Prop::Inherited("TabStop").Default(D::TabStop),
    }).PublishInherited({"Align", "Anchors", "BiDiMode", "Constraints", "Cursor", "DockSite", "DragCursor",
                         "DragKind", "DragMode", "Enabled", "Font", "Height", "HelpContext", "HelpKeyword",
                         "HelpType", "Hint", "Left", "Name", "ParentBiDiMode", "ParentFont", "ParentShowHint",
                         "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Tag", "Top", "Visible", "Width",
                         "OnContextPopup", "OnDockDrop", "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock",
                         "OnEndDrag", "OnEnter", "OnExit", "OnGetSiteInfo", "OnMouseDown", "OnMouseMove",
                         "OnMouseUp", "OnResize", "OnStartDock", "OnStartDrag", "OnUnDock", "OnKeyDown",
                         "OnKeyPress", "OnKeyUp"});
  }
}
