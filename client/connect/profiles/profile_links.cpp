// profile_links.cpp: the hand-over to the modem search, LAN settings and member-ID delete dialogs,
// or to what a test plugged in.
#include "client/connect/profiles/profile_links.h"

#include "client/connect/profiles/profile_link_dialogs.h"

ProfileLinks& TheProfileLinks() {
    static ProfileLinks links;
    return links;
}

int RunModemSearch(QWidget* parent, int& port) {
    const auto& plugged = TheProfileLinks().modemSearch;
    return plugged ? plugged(parent, port) : RunModemSearchDlg(parent, port);
}

int RunLanSetup(QWidget* parent) {
    const auto& plugged = TheProfileLinks().lanSetup;
    return plugged ? plugged(parent) : RunLanSetupDlg(parent);
}

int RunDeleteIds(QWidget* parent) {
    const auto& plugged = TheProfileLinks().deleteIds;
    return plugged ? plugged(parent) : RunDeleteIdDlg(parent);
}
