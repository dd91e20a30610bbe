// resourcehandle.cpp: the process-wide current resource module, and Veskutil's own handle.
#include "veskutil/resourcehandle.h"

namespace {

HINSTANCE g_current = nullptr;
// Its address is Veskutil's handle: unique in the process and constant while the library is loaded.
char g_veskutilModule;

} // namespace

HINSTANCE AfxGetResourceHandle() {
    return g_current;
}

void AfxSetResourceHandle(HINSTANCE instance) {
    g_current = instance;
}

HINSTANCE VeskutilInstance() {
    return reinterpret_cast<HINSTANCE>(&g_veskutilModule);
}
