// script_object_model.cpp: the registered script object model.
#include "zvscore/script_object_model.h"

namespace {

// Filled by a call during static initialisation, so an earlier initialiser in another file may
// still read null.
IScriptObjectModel* g_model = EngineScriptObjectModel();

} // namespace

IScriptObjectModel* SetScriptObjectModel(IScriptObjectModel* model) {
    IScriptObjectModel* previous = g_model;
    g_model = model;
    return previous;
}

IScriptObjectModel* GetScriptObjectModel() {
    return g_model;
}
