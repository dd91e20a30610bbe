// chat_module.cpp: the CHAT module and its one class, the chat control. Loading the module makes
// its module object (registered messages, own profile).
#include "controls/chat/chat_app.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "platform/com/com_module.h"

namespace {

void ModuleStart() {
    TheChatApp();
}

platform::ComModule gModule({platform::DeclareClass<CChatCtrl>(CLSID_ChatCtrl, kChatProgId, kChatName)},
                            &ModuleStart);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
