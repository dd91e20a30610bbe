// install_checks.h: whether a control is installed in the program folder: its file (found without
// regard to case), its version by the version rule and its class registration; a present control
// that is not registered registers itself in place. When the answer is no, the cabinet the main
// client must fetch is named. The browser host first chooses the build that suits the installed
// browser and copies it into place.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class CMenuItem;

namespace panehost {

// TRUE when the control of that row is installed and registered; else FALSE with the row's cabinet.
BOOL CheckRow(int row, const std::string& exeDir, std::string* cab);
// The browser host: cab names its cabinet whatever the answer.
BOOL CheckBrowser(const std::string& exeDir, std::string* cab);
// The control a CreateServiceBridge request would create (type, node); sendPage, pageCode and
// pending as the main client acts on them. A null node is a request that names no service.
BOOL CheckExist(int type, const CMenuItem* item, const std::string& exeDir, std::string* cab, BOOL* sendPage,
                int* pageCode, BOOL* pending);

// Removes the class registration of a control whose creation failed, so that the next check fetches
// it again: the program id's key always, the class id's key only when the program id named a
// well-formed class id.
void RemoveRegistration(const std::string& progId);

// The main client's profile value (section, key) from its registry root.
std::string ReadClientProfile(const std::string& section, const std::string& key);

} // namespace panehost
