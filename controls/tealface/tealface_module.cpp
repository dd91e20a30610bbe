// tealface_module.cpp: the TEALFACE module and its one class, the media player's skin control. The
// skin's bitmaps are its resources, in BIN/res/TEALFACE/bitmap-<id>.bmp of the install root.
#include "controls/tealface/tealface_ctrl.h"
#include "controls/tealface/tealface_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule
    gModule({platform::DeclareClass<CTealfaceCtrl>(CLSID_TealfaceCtrl, kTealfaceProgId, kTealfaceName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
