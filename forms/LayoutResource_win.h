// A form's layout resource: the layout text (UTF-8) of the form, embedded in
// the program as a resource of type "FORMLAYOUT" named after the form:
//
//     FRMMAIN FORMLAYOUT "frmMain.layout"
#pragma once
#include <string>

#include "forms/FormLayout.h"

// The layout of that name; an empty node when there is no such resource.
LayoutNode LoadLayoutResource(const std::u16string& formName);
