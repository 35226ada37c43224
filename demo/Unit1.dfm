object Form1: TForm1
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'TOrvekTabControl v1.0.1 Demo'
  ClientHeight = 569
  ClientWidth = 745
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  object GroupBox2: TGroupBox
    Left = 8
    Top = 8
    Width = 297
    Height = 153
    Caption = 'Tabs'
    TabOrder = 0
    object ComboBox3: TComboBox
      Left = 8
      Top = 26
      Width = 145
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 0
      OnChange = ComboBox3Change
    end
    object Button5: TButton
      Left = 158
      Top = 24
      Width = 59
      Height = 25
      Caption = 'Add'
      TabOrder = 1
      OnClick = Button5Click
    end
    object Button6: TButton
      Left = 222
      Top = 24
      Width = 59
      Height = 25
      Caption = 'Remove'
      TabOrder = 2
      OnClick = Button6Click
    end
    object Label3: TLabel
      Left = 8
      Top = 64
      Width = 37
      Height = 13
      Caption = 'Position'
      FocusControl = ComboBox1
    end
    object ComboBox1: TComboBox
      Left = 56
      Top = 60
      Width = 97
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      Items.Strings = (
        'bpAbove'
        'bpBelow'
        'bpLeft'
        'bpRight')
      ItemIndex = 2
      TabOrder = 3
      OnChange = ComboBox1Change
    end
    object CheckBox1: TCheckBox
      Left = 160
      Top = 64
      Width = 129
      Height = 17
      Caption = 'Rotate Tabs'
      TabOrder = 4
      OnClick = CheckBox1Click
    end
    object Label4: TLabel
      Left = 8
      Top = 104
      Width = 28
      Height = 13
      Caption = 'Width'
      FocusControl = Edit1
    end
    object Edit1: TEdit
      Left = 56
      Top = 96
      Width = 81
      Height = 21
      TabOrder = 5
      Text = '150'
      OnChange = Edit1Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label5: TLabel
      Left = 160
      Top = 104
      Width = 31
      Height = 13
      Caption = 'Height'
      FocusControl = Edit2
    end
    object Edit2: TEdit
      Left = 208
      Top = 96
      Width = 81
      Height = 21
      TabOrder = 6
      Text = '40'
      OnChange = Edit2Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object CheckBox2: TCheckBox
      Left = 8
      Top = 128
      Width = 129
      Height = 17
      Caption = 'RightToLeft'
      TabOrder = 7
      OnClick = CheckBox2Click
    end
    object CheckBox5: TCheckBox
      Left = 160
      Top = 128
      Width = 129
      Height = 17
      Caption = 'RTL Reading'
      TabOrder = 8
      OnClick = CheckBox5Click
    end
  end
  object GroupBox1: TGroupBox
    Left = 8
    Top = 168
    Width = 297
    Height = 193
    Caption = 'Colors and Font'
    TabOrder = 1
    object Label1: TLabel
      Left = 8
      Top = 32
      Width = 146
      Height = 13
      Caption = 'Background Gradinet Direction'
      FocusControl = ComboBox2
    end
    object ComboBox2: TComboBox
      Left = 160
      Top = 28
      Width = 129
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      Items.Strings = (
        'gdHorizontal'
        'gdVertical')
      ItemIndex = 0
      TabOrder = 0
      OnChange = ComboBox2Change
    end
    object Label2: TLabel
      Left = 8
      Top = 64
      Width = 66
      Height = 13
      Caption = 'Color Scheme'
      FocusControl = ComboBox4
    end
    object ComboBox4: TComboBox
      Left = 80
      Top = 60
      Width = 209
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      Items.Strings = (
        'csWindows'
        'csBlue'
        'csOlive'
        'csSilver'
        'csSky'
        'csBlack'
        'csOrange'
        'csPurple'
        'csGreen'
        'csRed'
        'csCustom')
      ItemIndex = 0
      TabOrder = 1
      OnChange = ComboBox4Change
    end
    object Button1: TButton
      Left = 8
      Top = 96
      Width = 75
      Height = 25
      Caption = 'BackColor1'
      TabOrder = 2
      OnClick = Button1Click
    end
    object Button2: TButton
      Left = 96
      Top = 96
      Width = 75
      Height = 25
      Caption = 'BackColor2'
      TabOrder = 3
      OnClick = Button2Click
    end
    object Button3: TButton
      Left = 8
      Top = 128
      Width = 75
      Height = 25
      Caption = 'BoxColor1'
      TabOrder = 4
      OnClick = Button3Click
    end
    object Button4: TButton
      Left = 96
      Top = 128
      Width = 75
      Height = 25
      Caption = 'BoxColor2'
      TabOrder = 5
      OnClick = Button4Click
    end
    object Button9: TButton
      Left = 8
      Top = 160
      Width = 75
      Height = 25
      Caption = 'Over Color'
      TabOrder = 6
      OnClick = Button9Click
    end
    object Button10: TButton
      Left = 96
      Top = 160
      Width = 75
      Height = 25
      Caption = 'Arrow Color'
      TabOrder = 7
      OnClick = Button10Click
    end
    object Button8: TButton
      Left = 184
      Top = 96
      Width = 105
      Height = 25
      Caption = 'Focus Line Color'
      TabOrder = 8
      OnClick = Button8Click
    end
    object Button7: TButton
      Left = 184
      Top = 128
      Width = 105
      Height = 25
      Caption = 'Close Button Color'
      TabOrder = 9
      OnClick = Button7Click
    end
    object Button11: TButton
      Left = 184
      Top = 160
      Width = 105
      Height = 25
      Caption = 'Font'
      TabOrder = 10
      OnClick = Button11Click
    end
  end
  object GroupBox5: TGroupBox
    Left = 8
    Top = 368
    Width = 297
    Height = 193
    Caption = 'Other'
    TabOrder = 2
    object Label14: TLabel
      Left = 8
      Top = 24
      Width = 122
      Height = 13
      Caption = 'Image Tangential Position'
      FocusControl = Edit11
    end
    object Edit11: TEdit
      Left = 136
      Top = 20
      Width = 153
      Height = 21
      TabOrder = 0
      Text = '3'
      OnChange = Edit11Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label15: TLabel
      Left = 8
      Top = 48
      Width = 105
      Height = 13
      Caption = 'Image Normal Position'
      FocusControl = Edit12
    end
    object Edit12: TEdit
      Left = 136
      Top = 44
      Width = 153
      Height = 21
      TabOrder = 1
      Text = '4'
      OnChange = Edit12Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object CheckBox3: TCheckBox
      Left = 8
      Top = 72
      Width = 169
      Height = 17
      Caption = 'Draw Close Button'
      TabOrder = 2
      OnClick = CheckBox3Click
    end
    object Label16: TLabel
      Left = 8
      Top = 96
      Width = 119
      Height = 13
      Caption = 'Close Tangential Position'
      FocusControl = Edit13
    end
    object Edit13: TEdit
      Left = 136
      Top = 92
      Width = 153
      Height = 21
      TabOrder = 3
      Text = '5'
      OnChange = Edit13Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label17: TLabel
      Left = 8
      Top = 120
      Width = 102
      Height = 13
      Caption = 'Close Normal Position'
      FocusControl = Edit14
    end
    object Edit14: TEdit
      Left = 136
      Top = 116
      Width = 153
      Height = 21
      TabOrder = 4
      Text = '5'
      OnChange = Edit14Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object CheckBox4: TCheckBox
      Left = 8
      Top = 144
      Width = 281
      Height = 17
      Caption = 'Draw Custom Close'
      TabOrder = 5
      OnClick = CheckBox4Click
    end
    object CheckBox6: TCheckBox
      Left = 8
      Top = 168
      Width = 281
      Height = 17
      Caption = 'Draw Custom Arrow'
      TabOrder = 6
      OnClick = CheckBox6Click
    end
  end
  object GroupBox3: TGroupBox
    Left = 312
    Top = 8
    Width = 209
    Height = 153
    Caption = 'Margins'
    TabOrder = 3
    object Label7: TLabel
      Left = 88
      Top = 24
      Width = 19
      Height = 13
      Caption = 'Top'
      FocusControl = Edit5
    end
    object Edit5: TEdit
      Left = 80
      Top = 44
      Width = 41
      Height = 21
      TabOrder = 1
      Text = '8'
      OnChange = Edit5Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label6: TLabel
      Left = 8
      Top = 72
      Width = 18
      Height = 13
      Caption = 'Left'
      FocusControl = Edit3
    end
    object Edit3: TEdit
      Left = 32
      Top = 68
      Width = 41
      Height = 21
      TabOrder = 0
      Text = '8'
      OnChange = Edit3Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Edit4: TEdit
      Left = 128
      Top = 68
      Width = 41
      Height = 21
      TabOrder = 2
      Text = '8'
      OnChange = Edit4Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label8: TLabel
      Left = 176
      Top = 72
      Width = 25
      Height = 13
      Caption = 'Right'
      FocusControl = Edit4
    end
    object Edit6: TEdit
      Left = 80
      Top = 92
      Width = 41
      Height = 21
      TabOrder = 3
      Text = '8'
      OnChange = Edit6Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label9: TLabel
      Left = 83
      Top = 120
      Width = 33
      Height = 13
      Caption = 'Bottom'
      FocusControl = Edit6
    end
  end
  object GroupBox4: TGroupBox
    Left = 528
    Top = 8
    Width = 209
    Height = 153
    Caption = 'Text Margins'
    TabOrder = 4
    object Label11: TLabel
      Left = 88
      Top = 24
      Width = 19
      Height = 13
      Caption = 'Top'
      FocusControl = Edit8
    end
    object Edit8: TEdit
      Left = 80
      Top = 44
      Width = 41
      Height = 21
      TabOrder = 1
      Text = '15'
      OnChange = Edit8Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label10: TLabel
      Left = 8
      Top = 72
      Width = 18
      Height = 13
      Caption = 'Left'
      FocusControl = Edit7
    end
    object Edit7: TEdit
      Left = 32
      Top = 68
      Width = 41
      Height = 21
      TabOrder = 0
      Text = '40'
      OnChange = Edit7Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Edit9: TEdit
      Left = 128
      Top = 68
      Width = 41
      Height = 21
      TabOrder = 2
      Text = '40'
      OnChange = Edit9Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label13: TLabel
      Left = 176
      Top = 72
      Width = 25
      Height = 13
      Caption = 'Right'
      FocusControl = Edit9
    end
    object Edit10: TEdit
      Left = 80
      Top = 92
      Width = 41
      Height = 21
      TabOrder = 3
      Text = '5'
      OnChange = Edit10Change
      OnExit = NumberEditExit
      OnKeyDown = NumberEditKeyDown
    end
    object Label12: TLabel
      Left = 83
      Top = 120
      Width = 33
      Height = 13
      Caption = 'Bottom'
      FocusControl = Edit10
    end
  end
  object OrvekTabControl1: TOrvekTabControl
    Left = 312
    Top = 168
    Width = 425
    Height = 393
    TabsPosition = bpLeft
    ActiveTab = OrvekTabSheet1
    Images = ImageList1
    Font.Charset = ARABIC_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentFont = False
    TabOrder = 5
    OnDrawArrow = OrvekTabControl1DrawArrow
    OnDrawCloseButton = OrvekTabControl1DrawCloseButton
    OnMeasureCloseButton = OrvekTabControl1MeasureCloseButton
    OnMeasureArrow = OrvekTabControl1MeasureArrow
    OnCloseTab = OrvekTabControl1CloseTab
    OnChange = OrvekTabControl1Change
    object OrvekTabSheet1: TOrvekTabSheet
      Caption = 'Pontrel'
      ImageIndex = 0
      object Label20: TLabel
        AutoSize = False
        Left = 8
        Top = 16
        Width = 241
        Height = 24
        Caption = 'OrvekTabControl'
        Alignment = taCenter
        Anchors = [akLeft, akTop, akRight]
        Font.Charset = ARABIC_CHARSET
        Font.Color = clWindowText
        Font.Height = -21
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object Label21: TLabel
        AutoSize = False
        Left = 8
        Top = 40
        Width = 241
        Height = 16
        Caption = 'Version 1.0.1'
        Alignment = taCenter
        Anchors = [akLeft, akTop, akRight]
        Font.Charset = ARABIC_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ParentFont = False
        Transparent = True
      end
      object Label22: TLabel
        Left = 16
        Top = 72
        Width = 110
        Height = 13
        Caption = 'By The Orvek developers'
        Transparent = True
      end
      object Label23: TLabel
        Left = 16
        Top = 88
        Width = 137
        Height = 13
        Caption = 'team@orvek.example'
        Cursor = crHandPoint
        Font.Charset = ARABIC_CHARSET
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = [fsUnderline]
        ParentFont = False
        Transparent = True
        OnClick = Label23Click
      end
      object Label24: TLabel
        Left = 16
        Top = 112
        Width = 48
        Height = 13
        Caption = 'April 2013'
        Transparent = True
      end
      object Label25: TLabel
        Left = 16
        Top = 128
        Width = 113
        Height = 13
        Caption = 'https://www.orvek.example/tabcontrol'
        Cursor = crHandPoint
        Font.Charset = ARABIC_CHARSET
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = [fsUnderline]
        ParentFont = False
        Transparent = True
        OnClick = Label25Click
      end
    end
    object OrvekTabSheet2: TOrvekTabSheet
      Caption = 'Support'
      ImageIndex = 1
      object Label39: TLabel
        Left = 8
        Top = 16
        Width = 146
        Height = 13
        Caption = 'OrvekTabControl Homepage'
        Transparent = True
      end
      object Label38: TLabel
        Left = 8
        Top = 32
        Width = 145
        Height = 13
        Caption = 'https://www.orvek.example/support'
        Cursor = crHandPoint
        Font.Charset = ARABIC_CHARSET
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = [fsUnderline]
        ParentFont = False
        Transparent = True
        OnClick = Label38Click
      end
    end
    object OrvekTabSheet3: TOrvekTabSheet
      Caption = 'Test Tab 1'
      ImageIndex = 2
      object Label19: TLabel
        Left = 8
        Top = 16
        Width = 37
        Height = 13
        Caption = 'Caption'
        FocusControl = Edit15
        Transparent = True
      end
      object Edit15: TEdit
        Left = 8
        Top = 32
        Width = 241
        Height = 21
        Anchors = [akLeft, akTop, akRight]
        Ctl3D = True
        ParentCtl3D = False
        TabOrder = 0
        Text = 'Test Tab 1'
        OnChange = Edit15Change
      end
      object Label18: TLabel
        Left = 8
        Top = 72
        Width = 61
        Height = 13
        Caption = 'Image Index'
        FocusControl = ComboBox5
        Transparent = True
      end
      object ComboBox5: TComboBox
        Left = 8
        Top = 88
        Width = 241
        Height = 21
        Anchors = [akLeft, akTop, akRight]
        Style = csDropDownList
        ItemHeight = 13
        Items.Strings = (
          '0'
          '1'
          '2'
          '3'
          '4'
          '5')
        ItemIndex = 2
        TabOrder = 1
        OnChange = ComboBox5Change
      end
    end
  end
  object ColorD: TColorDialog
  end
  object FontDialog1: TFontDialog
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
  end
  object ImageList1: TImageList
    Height = 32
    Width = 32
    Bitmap = {}
  end
  object ImageList2: TImageList
    Height = 16
    Width = 16
    Bitmap = {}
  end
  object ImageList3: TImageList
    Height = 20
    Width = 20
    Bitmap = {}
  end
end
