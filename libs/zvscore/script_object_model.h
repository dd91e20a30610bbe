// script_object_model.h: where the object base finds the automation objects a script sees: the
// object's own ("this"), its frame's engine object ("system") and the frame's own ("frame"). The
// engine's script classes are the model in use unless a test sets another; without a model an
// object's script runs with none of the three, as the object base adds them only when the object has
// a script object.
#pragma once

#include <memory>

class CFrameObj;
class CZVMLObj;
class IDispatch;

class IScriptObjectModel {
public:
    virtual ~IScriptObjectModel() = default;
    // The script object for an engine object, chosen by its class; null when its class has none.
    virtual std::shared_ptr<IDispatch> CreateObjectInf(CZVMLObj* obj) = 0;
    // The frame's engine object and the frame's own object, which the frame holds for its life.
    virtual std::shared_ptr<IDispatch> GetISysInf(CFrameObj* frame) = 0;
    virtual std::shared_ptr<IDispatch> GetIFrmInf(CFrameObj* frame) = 0;
};

// The engine's own model (script_inf_factory.cpp), in use until another is set.
IScriptObjectModel* EngineScriptObjectModel();
// The model in use (not owned; null for none) and the one it replaces.
IScriptObjectModel* SetScriptObjectModel(IScriptObjectModel* model);
IScriptObjectModel* GetScriptObjectModel();
