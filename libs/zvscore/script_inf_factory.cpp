// script_inf_factory.cpp: the script class of an engine object by its type code, and the engine's
// script object model, which is the one in use unless another is set.
#include "zvscore/frame_inf.h"
#include "zvscore/list_box_inf.h"
#include "zvscore/script_object_model.h"
#include "zvscore/system_inf.h"
#include "zvscore/text_inf.h"
#include "zvscore/text_pane_inf.h"

#include "zvscore/frame_obj.h"

// Maps an engine object to the script class that exposes it and supplies the default script object
// model built on that map. Several type codes share one class, and a code without a case gives
// null, so a new engine type stays invisible to scripts until it is listed here. The object
// returned is new on each call and holds the engine object as its owner. The model below forwards
// to this function and makes the system and frame objects directly from the frame.
std::shared_ptr<IDispatch> CreateObjectInf(CZVMLObj* obj) {
    if (obj == nullptr) {
        return nullptr;
    }
    switch (obj->GetType()) {
    case 0x0005:
    case 0x0006:
    case 0x100C:
    case 0x100D:
        return std::make_shared<CPolyInf>(obj);
    case 0x0007:
    case 0x1008:
    case 0x100A:
    case 0x100B:
    case 0x100E:
        return std::make_shared<CContentInf>(obj);
    case 0x1009:
        return std::make_shared<CRoundRectInf>(obj);
    case 0x100F:
        return std::make_shared<CTextInf>(obj);
    case 0x1010:
        return std::make_shared<CFxTextInf>(obj);
    case ZVML_ANIMATEDTEXT:
        return std::make_shared<CAnimatedTextInf>(obj);
    case ZVML_FRAME:
        return std::make_shared<CFrameInf>(obj);
    case ZVML_IMAGE:
        return std::make_shared<CImageInf>(obj);
    case 0x5012:
    case 0x5013:
    case 0x5014:
        return std::make_shared<CButtonInf>(obj);
    case 0x5017:
        return std::make_shared<CEditBoxInf>(obj);
    case 0x7116:
        return std::make_shared<CFieldInf>(obj);
    case 0x7118:
        return std::make_shared<CListBoxInf>(obj);
    case 0x7415:
        return std::make_shared<CBitmapButtonInf>(obj);
    case ZVML_GROUP:
        return std::make_shared<CGroupInf>(obj);
    case ZVML_PAGE:
        return std::make_shared<CPageInf>(obj);
    case ZVML_BACK:
        return std::make_shared<CBackInf>(obj);
    default:
        return nullptr;
    }
}

namespace {

class CEngineScriptModel : public IScriptObjectModel {
public:
    // The leading :: is needed: without it the name would find this member again and recurse
    // without end.
    std::shared_ptr<IDispatch> CreateObjectInf(CZVMLObj* obj) override { return ::CreateObjectInf(obj); }
    std::shared_ptr<IDispatch> GetISysInf(CFrameObj* frame) override {
        return std::make_shared<CSystemInf>(frame);
    }
    std::shared_ptr<IDispatch> GetIFrmInf(CFrameObj* frame) override {
        return std::make_shared<CFrameInf>(frame);
    }
};

} // namespace

IScriptObjectModel* EngineScriptObjectModel() {
    // Built on the first call, so another file's static initialiser can ask for it whatever the
    // initialisation order.
    static CEngineScriptModel model;
    return &model;
}
