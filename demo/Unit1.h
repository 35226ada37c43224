// The demonstration program's main window: a TOrvekTabControl with three
// pages beside five group boxes of editors bound to its properties.
//
// Every component is built by the form description (Unit1.dfm, embedded at
// build time) and reached through the public member of its name; the
// handlers are attached to the components' events by the description too.
// Sections of Unit1.cpp: creation and close; the property panel; page
// management; links; the control's measuring and drawing events.
#pragma once

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/forms/Forms.h"

class TLabel;
class TEdit;
class TComboBox;
class TCheckBox;
class TGroupBox;
class TColorDialog;
class TFontDialog;

class TForm1 : public TForm {
  DECLARE_CLASS(TForm1, TForm)

  // Builds the window from its description (which runs FormCreate).
  explicit TForm1(TComponent* AOwner);

  // ---- components, as the description names them
  TGroupBox* GroupBox1 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TGroupBox* GroupBox4 = nullptr;
  TGroupBox* GroupBox5 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TComboBox* ComboBox2 = nullptr;
  TComboBox* ComboBox3 = nullptr;
  TComboBox* ComboBox4 = nullptr;
  TComboBox* ComboBox5 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TEdit* Edit4 = nullptr;
  TEdit* Edit5 = nullptr;
  TEdit* Edit6 = nullptr;
  TEdit* Edit7 = nullptr;
  TEdit* Edit8 = nullptr;
  TEdit* Edit9 = nullptr;
  TEdit* Edit10 = nullptr;
  TEdit* Edit11 = nullptr;
  TEdit* Edit12 = nullptr;
  TEdit* Edit13 = nullptr;
  TEdit* Edit14 = nullptr;
  TEdit* Edit15 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TCheckBox* CheckBox4 = nullptr;
  TCheckBox* CheckBox5 = nullptr;
  TCheckBox* CheckBox6 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button4 = nullptr;
  TButton* Button5 = nullptr;
  TButton* Button6 = nullptr;
  TButton* Button7 = nullptr;
  TButton* Button8 = nullptr;
  TButton* Button9 = nullptr;
  TButton* Button10 = nullptr;
  TButton* Button11 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label16 = nullptr;
  TLabel* Label17 = nullptr;
  TLabel* Label18 = nullptr;
  TLabel* Label19 = nullptr;
  TLabel* Label20 = nullptr;
  TLabel* Label21 = nullptr;
  TLabel* Label22 = nullptr;
  TLabel* Label23 = nullptr;
  TLabel* Label24 = nullptr;
  TLabel* Label25 = nullptr;
  TLabel* Label38 = nullptr;
  TLabel* Label39 = nullptr;
  TOrvekTabControl* OrvekTabControl1 = nullptr;
  TOrvekTabSheet* OrvekTabSheet1 = nullptr;
  TOrvekTabSheet* OrvekTabSheet2 = nullptr;
  TOrvekTabSheet* OrvekTabSheet3 = nullptr;
  TColorDialog* ColorD = nullptr;
  TFontDialog* FontDialog1 = nullptr;
  TImageList* ImageList1 = nullptr;
  TImageList* ImageList2 = nullptr;
  TImageList* ImageList3 = nullptr;

  // ---- creation and close
  // Fills the page list and registers the close button's focus ring as
  // overlay 0 of ImageList2.
  void FormCreate(TObject* Sender);
  // Frees the tab control (its pages and their controls with it) while the
  // window still exists.
  void FormClose(TObject* Sender, TCloseAction& Action);

  // ---- property panel: each editor writes its property at once
  void ComboBox1Change(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  // Integer edits: the text's value or the edit's fallback (50, 20, 8, 8, 8,
  // 8, 4, 3, 4, 3) goes to the property on every change; the edit keeps the
  // text as typed (a lone "-", an empty text, a number out of range) until
  // the person is done with it (NumberEditExit, NumberEditKeyDown).
  void Edit1Change(TObject* Sender);
  void Edit2Change(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  void CheckBox5Click(TObject* Sender);
  void ComboBox2Change(TObject* Sender);
  void ComboBox4Change(TObject* Sender);
  // Colour buttons: ColorD for one colour; the scheme list then shows the
  // control's scheme (csCustom after a confirmed colour).
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button9Click(TObject* Sender);
  void Button10Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  // FontDialog1 for the control's font.
  void Button11Click(TObject* Sender);
  void Edit3Change(TObject* Sender);
  void Edit4Change(TObject* Sender);
  void Edit5Change(TObject* Sender);
  void Edit6Change(TObject* Sender);
  void Edit7Change(TObject* Sender);
  void Edit8Change(TObject* Sender);
  void Edit9Change(TObject* Sender);
  void Edit10Change(TObject* Sender);
  // The width, height, margin and text margin edits (Sender), when left or
  // on Enter: the edit shows the value the control kept.
  void NumberEditExit(TObject* Sender);
  void NumberEditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // Image and close-button positions: the value, or 2 for other text; the
  // edit keeps what was typed.
  void Edit11Change(TObject* Sender);
  void Edit12Change(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  void Edit13Change(TObject* Sender);
  void Edit14Change(TObject* Sender);
  void CheckBox4Click(TObject* Sender);
  void CheckBox6Click(TObject* Sender);

  // ---- page management. ComboBox3 lists every page's caption in page order
  // and selects the active page.
  void ComboBox3Change(TObject* Sender);
  // "Add": a page like OrvekTabSheet3, captioned "Test Tab " and
  // PageCount - 2, made active.
  void Button5Click(TObject* Sender);
  // "Remove": frees the active page; with none, nothing happens.
  void Button6Click(TObject* Sender);
  // The caption edit of any page (Sender): renames its page and list entry.
  void Edit15Change(TObject* Sender);
  // The image combo of any page (Sender): sets its page's ImageIndex.
  void ComboBox5Change(TObject* Sender);
  void OrvekTabControl1Change(TObject* Sender);
  // The close button's request: frees ATab.
  void OrvekTabControl1CloseTab(TObject* Sender, TOrvekTabSheet* ATab, Integer ATabIndex);

  // ---- links, opened by the desktop's handler
  void Label23Click(TObject* Sender);
  void Label25Click(TObject* Sender);
  void Label38Click(TObject* Sender);

  // ---- custom arrows (ImageList3, 20 x 20) and close button (ImageList2,
  // 16 x 16, with the ring as overlay 0 while focused)
  void OrvekTabControl1MeasureArrow(TObject* Sender, Integer& ASize);
  void OrvekTabControl1DrawArrow(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOrvekTabArrowDirection ADirection,
                                 TOrvekTabButtonState AState);
  void OrvekTabControl1MeasureCloseButton(TObject* Sender, Integer& AWidth, Integer& AHeight);
  void OrvekTabControl1DrawCloseButton(TObject* Sender, TCanvas* ACanvas, Integer ALeft, Integer ATop,
                                       TOrvekTabButtonState AState, bool AFocused);

 protected:
  // A component of the window that is freed leaves its member empty, so no
  // member ever points at a freed component (FormClose frees the control
  // with its pages; "Remove" frees pages).
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void UnsignedEdit(TEdit* Edit, Integer Fallback, void (TOrvekTabControl::*Set)(Cardinal));
  void SignedEdit(TEdit* Edit, Integer Fallback, void (TOrvekTabControl::*Set)(Integer));
  // Writes the value the control kept for the property of Edit (one of
  // Edit1 to Edit10) into it, unless it already shows it.
  void ShowKeptValue(TEdit* Edit);
  void PickColor(void (TOrvekTabControl::*Set)(TColor), TColor (TOrvekTabControl::*Get)() const);
  TLabel* AddPageLabel(TOrvekTabSheet* Page, Integer Top, const String& Caption);
  void SelectActivePage();
  void DeletePageItem(Integer Index);
};

// The main window, set by the main routine.
extern TForm1* Form1;

// Registers TForm1 with its components and handlers for form descriptions
// (and the tab control's classes); repeated calls do nothing.
void RegisterDemoClasses();
