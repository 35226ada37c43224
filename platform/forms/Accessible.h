// Forms and the application in the accessible model: the application is the
// root, its showing windows its children (a frame, a dialog while shown
// modally, an alert for a message box).
#pragma once

#include <memory>

#include "platform/controls/Accessible.h"

class TCustomForm;

// Starts the model (TAccessibility::Start) with the application as its root:
// named by Application->Title (the main form's caption while that is empty),
// with the showing forms as children, drop-down lists left out (a combo box
// holds its list).
TAccessibility* StartAccessibility(TAccessibleSink* Sink);

// The node of a form of the given role (arFrame, arDialog, arAlert): active
// while it is the active form, modal while shown modally.
TAccessible* CreateFormAccessible(TCustomForm* Form, TAccessibleRole Role);
// The node of a control that shows a fixed text under the given role (a
// message box's text as a label, its icon as an image named by its kind).
TAccessible* CreateTextAccessible(TControl* Control, TAccessibleRole Role, const String& Name);
