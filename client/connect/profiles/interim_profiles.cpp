// interim_profiles.cpp: stand-ins for the dialogs of other branches that the profile dialogs open
// (modem search, LAN settings, member-ID delete), until those dialogs are merged. Each ends at once
// as if cancelled.
#include "client/connect/profiles/profile_link_dialogs.h"

#include "platform/prompt/prompt.h"

int RunModemSearchDlg(QWidget*, int&) {
    return platform::IDCANCEL;
}

int RunLanSetupDlg(QWidget*) {
    return platform::IDCANCEL;
}

int RunDeleteIdDlg(QWidget*) {
    return platform::IDCANCEL;
}

// The profile wizard's sheet, built here until the settings dialogs' own list of sources carries it.
#include "client/shell/settings/config_wizard.cpp"
