// profile_links.cpp: the hand-over to the modem search, LAN settings and member-ID delete dialogs,
// or to what a test plugged in.
#include "client/connect/profiles/profile_links.h"

#include "client/connect/modem/delete_id_dlg.h"
#include "client/connect/modem/lan_setup_dlg.h"
#include "client/connect/modem/modem_search_dlg.h"
#include "client/connect/profiles/profile_folders.h"

// The one set of plugs that the three functions below look at on each call; it is made on first
// use with empty entries and lasts until the program ends.
ProfileLinks& TheProfileLinks() {
    static ProfileLinks links;
    return links;
}

int RunModemSearch(QWidget* parent, int& port) {
    if (const auto& plugged = TheProfileLinks().modemSearch) {
        return plugged(parent, port);
    }
    CModemSearchDlg search(parent);
    const int result = search.DoModal();
    // Read whatever the result is, so port is overwritten after a cancel too; callers look at the
    // result first.
    port = search.GetPort();
    return result;
}

int RunLanSetup(QWidget* parent) {
    if (const auto& plugged = TheProfileLinks().lanSetup) {
        return plugged(parent);
    }
    // The script folder is looked up anew for each run.
    return CLanSetupDlg(ProfileFolder("ScriptDir"), parent).DoModal();
}

int RunDeleteIds(QWidget* parent) {
    if (const auto& plugged = TheProfileLinks().deleteIds) {
        return plugged(parent);
    }
    return CDeleteIdDlg(parent).DoModal();
}
