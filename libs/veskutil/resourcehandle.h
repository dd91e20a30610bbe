// resourcehandle.h: the class library's current resource module. A library that shows its own
// dialogs makes its handle current while they run and gives the caller's back afterwards; callers
// hand their current handle to such functions. A handle only names a module; it is never read.
#pragma once

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);

// Veskutil's own module handle.
HINSTANCE VeskutilInstance();
