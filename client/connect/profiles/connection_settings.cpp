// connection_settings.cpp: the connection-settings command's round trip through the store.
#include "client/connect/profiles/connection_settings.h"

#include "client/connect/profiles/service_setup_dlg.h"
#include "client/connect/services_store.h"
#include "platform/prompt/prompt.h"

// Runs the settings command on the store's shared lists; a failed load still opens the dialog, and
// after Cancel the lists are freed without being saved here.
int RunConnectionSettings(QWidget* parent) {
    LoadSavedLogins();
    LoadConnectionProfiles();
    const int result = CServiceSetupDlg(parent).DoModal();
    if (result == platform::IDOK) {
        SaveSelectedLogin();
        SaveConnectionProfiles();
    }
    FreeProfiles();
    return result;
}
