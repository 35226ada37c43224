// Forms and the application object.
//
// Sections: form enumerations and events; TCustomForm / TForm; the screen
// driver interface; TApplication (message processing and input routing).
//
// A form is a top-level windowed control. `new TForm(nullptr)` makes a bare
// form (no description is read); it is hidden until Show(). A control can
// take the focus only while its form is showing. When a form is shown and has
// no ActiveControl, the first control in its tab order that can take the
// focus (and is a tab stop) becomes active and receives the focus, as a
// dialog does when it opens; the form then becomes the active form.
//
// Input routing (TApplication, fed by a screen back end; all positions in
// the form's client coordinates):
// - Pointer: the captured control if any, otherwise the topmost showing,
//   enabled control under the pointer (a disabled control's area goes to
//   its parent), receives WM_MOUSEMOVE / WM_xBUTTONDOWN / WM_xBUTTONUP in its
//   own client coordinates. When that control changes, the old one gets
//   CM_MOUSELEAVE and the new one CM_MOUSEENTER, before the move. A press
//   captures the mouse only for controls with csCaptureMouse, until the
//   release; so a release outside a control that does not capture is not
//   reported to it. A double click is the second press with DoubleClick set:
//   it arrives as WM_xBUTTONDBLCLK (which controls without csDoubleClicks
//   see as a plain press). The wheel goes to the focused control and, while
//   unhandled, to its parents.
// - Keys: the focused control of the form (the form itself when none) gets
//   CN_KEYDOWN; a non-zero result ends the key there. Otherwise it goes on as
//   WM_KEYDOWN. TWinControl's CN_KEYDOWN handling offers Tab and the arrow
//   keys to the form as CM_DIALOGKEY: Tab / Shift+Tab move through the tab
//   order (skipping controls that cannot focus or are not tab stops),
//   arrow keys move among the focused control's siblings' tab order without
//   the tab-stop check, forward for right and down, backward for left and
//   up. Key up: CN_KEYUP, then WM_KEYUP.
// - Characters: with Alt held (Space excepted) the character is offered to
//   the form as CM_DIALOGCHAR only. A plain character goes to the focused
//   control as CN_CHAR: if the control does not take characters
//   (WM_GETDLGCODE without DLGC_WANTCHARS) it is offered to the form as
//   CM_DIALOGCHAR, and only if no one answers does it arrive as WM_CHAR.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "platform/controls/Controls.h"

// ---------------------------------------- form enumerations and events ---

// The form's frame: bsNone none (no title bar), bsSingle a fixed-size frame,
// bsSizeable one the user can resize (the default), bsDialog a fixed dialog
// frame, bsToolWindow and bsSizeToolWin a tool window with a small title, fixed
// or resizable.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// The boxes of a form's title bar: biSystemMenu the close box, biMinimize and
// biMaximize; biHelp is kept for descriptions and shows nothing.
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;  // The title-bar boxes a form shows (see BorderIcons).
// Where a form goes when it is first shown (see TCustomForm::Position).
enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter,
};
// What OnClose does with a form that closes: caNone keeps it, caHide hides it
// (the default), caFree frees it, caMinimize minimizes it.
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
// A form's window state: normal, minimized (still Visible) or maximized.
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

// Handler of OnClose: Action starts as caHide and may be changed.
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
// Handler of OnCloseQuery: CanClose starts as true; false keeps the form open.
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

// ------------------------------------------------------ TCustomForm, TForm ---

// What a new form's published properties hold (see TControlDefaults): a
// form has no parent to take its colour, font, hint setting or reading
// order from, and is shown by code.
struct TCustomFormDefaults : TWinControlDefaults {
  static constexpr bool Visible = false;  // Hidden until shown.
  static constexpr TColor Color = clBtnFace;  // The button face colour.
  static constexpr bool ParentColor = false;  // Its own colour.
  static constexpr bool ParentFont = false;  // Its own font.
  static constexpr bool ParentBiDiMode = false;  // Its own reading order.
  static constexpr bool ParentShowHint = false;  // Its own ShowHint.
  static constexpr TFormBorderStyle BorderStyle = bsSizeable;  // A sizeable frame.
  static constexpr TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};  // Menu, minimise and maximise.
  static constexpr TPosition Position = poDesigned;  // Where its bounds put it.
  static constexpr TWindowState WindowState = wsNormal;  // Neither minimised nor maximised.
  static constexpr bool KeyPreview = false;  // Keys go to the focused control first.
};

// A top-level window: a windowed control with no parent, shown, activated and
// closed through the application, with its own border, title-bar boxes and
// placement. TForm is the class to derive from or to make.
class TCustomForm : public TWinControl {
  DECLARE_CLASS(TCustomForm, TWinControl)

  // A hidden form of 320 x 240 at (0, 0), Color clBtnFace, font "Tahoma"
  // height -11, border bsSizeable.
  explicit TCustomForm(TComponent* AOwner);

  // Shows the form (creating its window), fires OnShow, selects the first
  // control if none is active, and makes it the active form.
  void Show();
  // Hides the form and fires OnHide; the focus leaves it.
  void Hide();
  // Asks OnCloseQuery, then OnClose with caHide. caNone keeps the form.
  // Closing the main form terminates the application; any other form is
  // hidden with caHide, minimized with caMinimize and freed with caFree
  // (once the messages queued before are handled, so that the handler that
  // closed it can return).
  // A modal form is only given ModalResult mrCancel: its modal loop asks
  // the handlers.
  void Close();
  // Shows the form modally and answers its ModalResult. While it is up the
  // application ignores pointer and key input aimed at the forms that were
  // showing when it opened (they still repaint); forms shown later, such
  // as a drop-down list's popup, take input. The loop processes messages
  // and waits for the screen's input until ModalResult is set and the form
  // agrees to close (OnCloseQuery, then OnClose with caHide; caNone or a
  // refusal clears ModalResult and the loop goes on; caFree frees the form
  // after the call returns). An exception escaping a handler inside the
  // loop goes to Application->HandleException and the loop goes on. The
  // loop ends with mrCancel when the screen reports that no more input
  // will come (the headless screen does when nothing is posted) or when
  // the application terminates. EInvalidOperation "Cannot make a visible
  // window modal" for a form that is showing or disabled.
  TModalResult ShowModal();
  // True while the form runs its modal loop.
  bool Modal() const { return FModal; }
  // The answer of the last ShowModal; mrNone while a modal loop has none yet.
  TModalResult ModalResult() const { return FModalResult; }
  // Setting anything but mrNone on a modal form ends its loop once the form
  // agrees to close.
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // True while a modal form keeps the application from routing input here.
  bool InputBlocked() const { return FInputBlocked > 0; }
  // True when the screen lets the user change the form's size
  // (bsSizeable, bsSizeToolWin).
  bool Resizable() const { return FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin; }
  // Frees the form once the messages queued before are handled.
  void Release();
  // True while this is the application's active form.
  bool Active() const;

  // The control that has (or will get when the form is activated) the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  // Makes Control active and, if the form is active, focuses it. Null
  // focuses the form itself. EInvalidOperation "Cannot focus a disabled or
  // invisible window" when Control is not on this form or cannot focus.
  void SetActiveControl(TWinControl* Control);
  // The control at the end of the last CM_ENTER chain (the form itself or a
  // descendant).
  TWinControl* FocusedControl() const { return FFocusedControl; }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }  // bsSizeable by default.
  void SetBorderStyle(TFormBorderStyle Value);  // A showing form's window follows at once.
  // What the screen offers in the title bar: a close box (biSystemMenu),
  // a minimize box, a maximize box (only on a resizable form).
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);  // A showing form's window follows at once.
  // Where the form is placed when it is first shown (Left and Top are
  // screen positions): poScreenCenter and poDesktopCenter centre it on the
  // screen's work area, poMainFormCenter on the main form, poOwnerFormCenter
  // on the form that owns it (each falling back to the screen when there is
  // no such form showing); poDesigned and the others keep Left and Top.
  TPosition Position() const { return FPosition; }
  // Takes effect at the form's first Show; later calls leave it where it is.
  void SetPosition(TPosition Value) { FPosition = Value; }
  // Normal, minimized or maximized, as the screen shows the window (a
  // minimized form stays Visible). The screen is told of a change made by
  // code; one made by the user on a real screen is written back here.
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);  // A showing form's window follows at once.
  // When true, the form's OnKeyDown / OnKeyPress / OnKeyUp see keys before
  // the focused control does.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }  // Read at every key, so it may change at any time.
  // A form that never becomes the active form (a drop-down list): showing it
  // or pressing on it leaves the active form and the focus where they are.
  bool NoActivate() const { return FNoActivate; }
  // The screen reads it when it makes the form's window, at the first Show.
  void SetNoActivate(bool Value) { FNoActivate = Value; }

  // Lists the form's children owned by Root, then (when Root is the form)
  // the owned components that have no parent.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // Its node in the accessible model (see platform/forms/Accessible.h).
  TAccessible* CreateAccessible() override;
  // Fires OnCreate (the reader calls it after loading a description; code
  // that builds a form by hand may call it too).
  virtual void DoCreate();

  TNotifyEvent OnCreate;  // Fired by DoCreate, once a description is loaded (or when code calls it).
  TNotifyEvent OnDestroy;  // Fired first as the form is freed, while its controls still exist.
  // Fired as the form is shown, before its window appears and a control is
  // selected; a handler may hide or free it.
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;  // Fired as the form is hidden, before its window goes and the focus leaves it.
  TNotifyEvent OnActivate;  // Fired when the form becomes the active form (after the previous one's OnDeactivate).
  // Fired when the form stops being the active form (another one activates, or
  // it is hidden).
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;  // Asked by Close after OnCloseQuery agreed; the handler may change Action.
  // Asked first by Close (and by a modal loop before it ends); CanClose false
  // keeps the form.
  TCloseQueryEvent OnCloseQuery;

 protected:
  void WndProc(TMessage& Message) override;
  bool IsFocusRoot() const override { return true; }
  void FocusControl(TWinControl* Control) override;
  void SetFocusedControl(TWinControl* Control) override;
  void DefocusControl(TWinControl* Control, bool Removing) override;
  bool WantsKeyPreview() const override { return FKeyPreview; }
  void Destroy() override;

 private:
  void HandleDialogKey(TMessage& Message);
  void ApplyPosition();
  bool CloseModal();
  void SetWindowFocusHere();
  void VisibleChanged();
  void ControlDestroyed(TControl* Control);
  Integer FFocusCount = 0;

  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  TFormBorderStyle FBorderStyle = TCustomFormDefaults::BorderStyle;
  TBorderIcons FBorderIcons = TCustomFormDefaults::BorderIcons;
  TPosition FPosition = TCustomFormDefaults::Position;
  TWindowState FWindowState = TCustomFormDefaults::WindowState;
  bool FKeyPreview = TCustomFormDefaults::KeyPreview;
  bool FNoActivate = false;
  bool FPositioned = false;
  bool FModal = false;
  Integer FInputBlocked = 0;
  TModalResult FModalResult = mrNone;

  friend class TApplication;
};

class TForm : public TCustomForm {
  DECLARE_CLASS(TForm, TCustomForm)
  using TCustomForm::TCustomForm;
};

// The form a control sits on (the top of its parent chain, if that is a
// form), or null.
TCustomForm* GetParentForm(const TControl* Control);

// ------------------------------------------------------- screen driver ---

// What the application asks of a screen back end (headless or real windows).
class TScreenDriver {
 public:
  virtual ~TScreenDriver() = default;
  virtual void FormShown(TCustomForm* /*Form*/) {}  // A form was shown; the screen makes (or shows) its window.
  virtual void FormHidden(TCustomForm* /*Form*/) {}  // A form was hidden; the screen hides its window.
  virtual void FormDestroyed(TCustomForm* /*Form*/) {}  // A form is being freed; the screen lets its window go.
  // Delivers waiting platform events to the application (waiting for one
  // when Wait). Answers false when no more input will come: the user asked
  // to quit (a real screen then also calls Application->Terminate), or, on
  // the headless screen, nothing is posted. Modal loops then end with
  // mrCancel and Application->Run returns.
  virtual bool PumpEvents(bool /*Wait*/) { return true; }
  // Called after painting, for each showing form whose windows were painted.
  virtual void Present(TCustomForm* /*Form*/) {}
  // A form's caption, border style, border icons or window state changed
  // while shown.
  virtual void FormChanged(TCustomForm* /*Form*/) {}
  // The screen's work area, in screen coordinates, that forms are centred in.
  virtual TRect WorkArea() const { return Rect(0, 0, 1024, 768); }
  // A message box is being shown (the headless screen records its text).
  virtual void MessageShown(const String& /*Caption*/, const String& /*Text*/) {}
  // The cursor to show over Form's window from now on; called whenever the
  // control under the pointer, or the cursor it shows (TControl::ShownCursor),
  // changes.
  virtual void SetCursor(TCustomForm* /*Form*/, TCursor /*Cursor*/) {}
};

// --------------------------------------------------------- TApplication ---

// The application object (Application): the forms it owns, the main form, the
// active form and the modal ones, the screen back end, message processing and
// the routing of raw input to controls (see the file comment).
class TApplication : public TComponent {
  DECLARE_CLASS(TApplication, TComponent)

  // Made once, as Application; a program does not make another.
  explicit TApplication(TComponent* AOwner);

  // Chooses among the screens the back ends registered and installs it (see
  // platform/forms/ScreenRegistry.h; a program with a screen links them,
  // target orv_screen).
  void Initialize();
  // Creates a form owned by the application (the first one becomes the main
  // form) and stores it in Reference.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (!FMainForm) FMainForm = Reference;
  }
  // Shows the main form and processes messages until Terminate (or the main
  // form closes, or the screen reports that no more input will come), then
  // frees the forms the application owns. An exception escaping a handler
  // goes to HandleException and the loop goes on. Terminated() is false
  // again when Run returns, so that a program may run another loop.
  void Run();
  void Terminate() { FTerminated = true; }  // Asks Run (and every modal loop) to end at its next turn.
  bool Terminated() const { return FTerminated; }  // True from Terminate until Run returns.
  // Delivers posted messages, pending platform events, and paints every
  // queued window; repeats until nothing is left.
  void ProcessMessages();
  // Shows an exception that escaped a handler: records its message in
  // LastExceptionMessage, then fires OnException when assigned, otherwise
  // shows the message in a modal message box (an error icon and OK, titled
  // with Title, or "Error" without one). An exception raised while that box
  // is up is only recorded.
  void HandleException(const std::exception& E);
  // The message of the last exception HandleException was given.
  const String& LastExceptionMessage() const { return FLastExceptionMessage; }
  // A modal message box with Text (wrapped), an icon and buttons chosen by
  // Flags (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL; MB_ICONERROR,
  // MB_ICONWARNING, MB_ICONINFORMATION, MB_ICONQUESTION), titled Caption
  // (the application's Title when empty). Answers IDOK, IDCANCEL, IDYES or
  // IDNO; closed by its close box (or, without input, on the headless
  // screen) it answers IDCANCEL, IDOK for MB_OK and IDNO for MB_YESNO.
  Integer MessageBox(const String& Text, const String& Caption = "", Integer Flags = 0);
  // The drop-down popup showing now (a NoActivate form) and the control it
  // drops from, or null. A press anywhere but on the popup or inside Owner
  // first sends CM_CANCELMODE to Owner, whose handling closes the popup (and
  // calls SetPopup(nullptr, nullptr)); then the press goes on as usual.
  void SetPopup(TCustomForm* Popup, TWinControl* Owner) {
    FPopup = Popup;
    FPopupOwner = Popup ? Owner : nullptr;
  }
  TCustomForm* Popup() const { return FPopup; }  // The drop-down popup showing now, or null.
  // The modal form input goes to (the innermost, when modal forms are stacked),
  // or null.
  TCustomForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }

  // The first form CreateForm made, unless SetMainForm named another; closing
  // it terminates the application.
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Value) { FMainForm = Value; }  // Closing this form then terminates the application.
  // The form last activated (shown or pressed on), holding the focus; null
  // while no form shows.
  TCustomForm* ActiveForm() const { return FActiveForm; }
  // The showing forms, bottom first (the active one last).
  const std::vector<TCustomForm*>& ShownForms() const { return FShownForms; }
  // The program's name: message boxes' default caption, and the name the SDL2
  // screen gives the desktop.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }  // Read by the SDL2 screen in Initialize; set it before.
  // The name the desktop knows the program by: its windows are grouped
  // under it and matched to the desktop entry of that name (X11's WM_CLASS,
  // the Wayland app id). Empty (the default): the program's file name. The
  // SDL2 screen reads it, with Title, in Initialize(): set both before.
  const String& WindowClass() const { return FWindowClass; }
  // Read by the SDL2 screen in Initialize; set it before.
  void SetWindowClass(const String& Value) { FWindowClass = Value; }
  // The application's icon in as many sizes as it has (16, 32, 48 pixels
  // and up; 32-bit pictures keep their alpha), given to the window manager
  // for each window shown from then on. The application keeps copies.
  void SetIcon(const std::vector<const TBitmap*>& Sizes);
  std::vector<const TBitmap*> Icon() const;  // The kept copies, in the order given; empty for none.

  // The screen back end; null means none (nothing is presented).
  TScreenDriver* Driver() const { return FDriver; }
  // Installs the back end; Initialize does this for the screen it chooses.
  void SetDriver(TScreenDriver* Value) { FDriver = Value; }

  // --- raw input, in the form's client coordinates (see the file comment)
  void MouseMove(TCustomForm* Form, Integer X, Integer Y, TShiftState Shift = {});
  // A button went down at (X, Y): a press outside an open popup first closes
  // it; the form becomes active and the press goes to the captured or the
  // pointed control.
  void MouseDown(TCustomForm* Form, TMouseButton Button, Integer X, Integer Y, TShiftState Shift = {},
                 bool DoubleClick = false);
  // A button went up. On a form that a modal form blocks the release reaches
  // no control, but the button counts as up all the same.
  void MouseUp(TCustomForm* Form, TMouseButton Button, Integer X, Integer Y, TShiftState Shift = {});
  // Delta in WHEEL_DELTA steps (positive: away from the user).
  void MouseWheel(TCustomForm* Form, Integer Delta, Integer X, Integer Y, TShiftState Shift = {});
  // The pointer left the form's window.
  void MouseLeave(TCustomForm* Form);
  // Shift in a key event holds the modifiers held during it (added to the
  // keyboard state for the event's duration).
  void KeyDown(TCustomForm* Form, Word Key, TShiftState Shift = {});
  // A key went up: CN_KEYUP to the focused control, then WM_KEYUP (WM_SYSKEYUP
  // with Alt).
  void KeyUp(TCustomForm* Form, Word Key, TShiftState Shift = {});
  // A typed character, routed as the file comment says (CN_CHAR, CM_DIALOGCHAR,
  // WM_CHAR).
  void CharInput(TCustomForm* Form, Char Ch, TShiftState Shift = {});
  // The control under the pointer as last routed, or null.
  TControl* MouseControl() const { return FMouseControl; }

  TNotifyEvent OnIdle;  // Fired by Run each time the queue is empty, before it waits for input.
  // Fired by HandleException instead of the message box when assigned, with the
  // exception that escaped a handler.
  TEvent<void(TObject* Sender, const std::exception& E)> OnException;

 protected:
  void Destroy() override;

 private:
  void ActivateForm(TCustomForm* Form);
  void EndModal(TCustomForm* Form, const std::vector<HWND>& Blocked);
  void FormCreated(TCustomForm* Form);
  void FormShown(TCustomForm* Form);
  void FormDestroyed(TCustomForm* Form);
  void FormHidden(TCustomForm* Form);
  void ControlDestroyed(TControl* Control);
  TControl* RouteTarget(TCustomForm* Form, Integer X, Integer Y) const;
  bool Blocked(TCustomForm* Form) const { return !Form || Form->InputBlocked(); }
  void SetMouseControl(TControl* Control);
  // Tells the driver when the cursor under the pointer changed.
  void UpdateCursor();
  void SendMouse(TControl* Target, Cardinal Msg, TCustomForm* Form, Integer X, Integer Y, WPARAM Keys);
  TWinControl* KeyTarget(TCustomForm* Form);

  TCustomForm* FMainForm = nullptr;
  TCustomForm* FActiveForm = nullptr;
  TScreenDriver* FDriver = nullptr;
  TControl* FMouseControl = nullptr;
  TCustomForm* FPopup = nullptr;
  TWinControl* FPopupOwner = nullptr;
  TCustomForm* FCursorForm = nullptr;
  TCursor FCursor = crDefault;
  std::vector<TCustomForm*> FForms;
  std::vector<TCustomForm*> FShownForms;
  bool FPointerKnown = false;
  TCustomForm* FPointerForm = nullptr;
  TPoint FPointer;
  String FTitle;
  String FWindowClass;
  std::vector<TBitmap*> FIcon;  // owned
  String FLastExceptionMessage;
  std::vector<TCustomForm*> FModalForms;
  bool FTerminated = false;
  bool FShowingException = false;
  WPARAM FButtons = 0;

  friend class TCustomForm;
};

// The application object (never null).
extern TApplication* Application;

// Makes combo boxes drop their lists down in borderless NoActivate forms (the
// application object does this when it is made).
void InstallDropDownWindows();

// Flags and answers of Application->MessageBox.
constexpr Integer MB_OK = 0x00000000;
constexpr Integer MB_OKCANCEL = 0x00000001;  // OK and Cancel buttons.
constexpr Integer MB_YESNOCANCEL = 0x00000003;  // Yes, No and Cancel buttons.
constexpr Integer MB_YESNO = 0x00000004;  // Yes and No buttons.
constexpr Integer MB_ICONERROR = 0x00000010;  // An error icon.
constexpr Integer MB_ICONQUESTION = 0x00000020;  // A question-mark icon.
constexpr Integer MB_ICONWARNING = 0x00000030;  // A warning icon.
constexpr Integer MB_ICONINFORMATION = 0x00000040;  // An information icon.
constexpr Integer IDOK = 1;  // OK was chosen.
constexpr Integer IDCANCEL = 2;  // Cancel was chosen, or the box was closed while it had a Cancel button.
constexpr Integer IDYES = 6;  // Yes was chosen.
constexpr Integer IDNO = 7;  // No was chosen.

// Registers the forms (and the standard controls) for form descriptions, after
// those of the layers beneath (see RegisterPlatformClasses,
// platform/streaming/TypInfo.h); repeated calls do nothing.
void RegisterFormClasses();
