// Test controls that record what reaches them, shared by the control, form
// and screen suites.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"

// One shared log: entries "<name>:<what>" in the order things happened.
using TLog = std::vector<std::string>;

inline std::string MessageName(Cardinal m) {
  switch (m) {
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSCHAR: return "WM_SYSCHAR";
    case CN_KEYDOWN: return "CN_KEYDOWN";
    case CN_CHAR: return "CN_CHAR";
    case CM_DIALOGCHAR: return "CM_DIALOGCHAR";
    case CM_DIALOGKEY: return "CM_DIALOGKEY";
    case CM_MOUSEENTER: return "CM_MOUSEENTER";
    case CM_MOUSELEAVE: return "CM_MOUSELEAVE";
    case CM_VISIBLECHANGED: return "CM_VISIBLECHANGED";
    case CM_FONTCHANGED: return "CM_FONTCHANGED";
    case CM_ENTER: return "CM_ENTER";
    case CM_EXIT: return "CM_EXIT";
    default: return "";
  }
}

// A custom control that logs messages, mouse calls, Resize and Paint, and
// whose AdjustClientRect, CN_KEYDOWN and CM_DIALOGCHAR answers tests choose.
class TProbe : public TCustomControl {
  DECLARE_CLASS(TProbe, TCustomControl)

  TProbe(TComponent* AOwner, TLog* ALog, std::string AName) : TCustomControl(AOwner), Log(ALog), Id(std::move(AName)) {
    SetTabStop(true);
  }

  TLog* Log;
  std::string Id;
  // Insets that AdjustClientRect applies (left, top, right, bottom).
  TRect Inset;
  // CN_KEYDOWN: when set, the probe answers it itself with this result and
  // does not call the inherited handler.
  bool OwnKeyDown = false;
  LRESULT OwnKeyDownResult = 0;
  // CM_DIALOGCHAR: the character this probe takes as its accelerator.
  Char Accel = 0;
  // WM_GETDLGCODE answer.
  LRESULT DlgCode = 0;
  std::function<void()> OnResizeHook;
  Integer ResizeCount = 0;
  Integer PaintCount = 0;
  Integer AlignCount = 0;  // AdjustClientRect calls: one per alignment pass

  // Makes the parent's next alignment look at every child afresh.
  void ForgetAlignment() { AlignMembersChanged(); }

  void Note(const std::string& s) {
    if (Log) Log->push_back(Id + ":" + s);
  }

  using TCustomControl::Paint;

 protected:
  void AdjustClientRect(TRect& R) override {
    ++AlignCount;
    R = Rect(R.Left + Inset.Left, R.Top + Inset.Top, R.Right - Inset.Right, R.Bottom - Inset.Bottom);
  }
  void Resize() override {
    ++ResizeCount;
    if (OnResizeHook) OnResizeHook();
    inherited::Resize();
  }
  void Paint() override { ++PaintCount; }
  void MouseDown(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Note("down " + std::to_string(int(B)) + " " + std::to_string(X) + "," + std::to_string(Y) +
         (S.Contains(ssDouble) ? " double" : ""));
    inherited::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, Integer X, Integer Y) override {
    Note("move " + std::to_string(X) + "," + std::to_string(Y));
    inherited::MouseMove(S, X, Y);
  }
  void MouseUp(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Note("up " + std::to_string(int(B)) + " " + std::to_string(X) + "," + std::to_string(Y));
    inherited::MouseUp(B, S, X, Y);
  }
  void WndProc(TMessage& M) override {
    std::string name = MessageName(M.Msg);
    if (!name.empty()) {
      std::string arg;
      if (M.Msg == WM_KEYDOWN || M.Msg == CN_KEYDOWN || M.Msg == WM_KEYUP) arg = " " + std::to_string(M.WParam);
      if (M.Msg == WM_CHAR || M.Msg == CM_DIALOGCHAR || M.Msg == CN_CHAR || M.Msg == WM_SYSCHAR)
        arg = std::string(" ") + char(M.WParam);
      if (M.Msg == WM_SETFOCUS || M.Msg == WM_KILLFOCUS) arg = Focused() ? " focused" : " unfocused";
      if (M.Msg == CM_VISIBLECHANGED) arg = Visible() ? " visible" : " hidden";
      Note(name + arg);
    }
    if (M.Msg == CN_KEYDOWN && OwnKeyDown) {
      M.Result = OwnKeyDownResult;
      return;
    }
    if (M.Msg == WM_GETDLGCODE) {
      M.Result = DlgCode;
      return;
    }
    if (M.Msg == CM_DIALOGCHAR && Accel && Char(M.WParam) == Accel) {
      M.Result = 1;
      return;
    }
    inherited::WndProc(M);
  }
};
