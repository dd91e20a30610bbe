// badreg_module.cpp: BADREG, a library whose self-registration reports a failure and which has no
// DllUnregisterServer, for the journal's failure paths.
#include "platform/com/hresult.h"

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return E_FAIL;
}
