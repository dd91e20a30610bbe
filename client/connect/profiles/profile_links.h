// profile_links.h: the dialogs of the connection settings that the profile dialogs open but that are
// not theirs: the modem search, the LAN settings of a LAN profile and the member-ID delete dialog.
// Each call runs its dialog modally; a test may plug in its own answer in place of a dialog.
#pragma once

#include <functional>

class QWidget;

struct ProfileLinks {
    // The modem search: IDCANCEL, or IDOK with the port where a modem answered (1 to 9), 10 when
    // none did.
    std::function<int(QWidget* parent, int& port)> modemSearch;
    // The LAN settings of the current profile: IDOK after storing them, IDCANCEL.
    std::function<int(QWidget* parent)> lanSetup;
    // The member-ID delete dialog.
    std::function<int(QWidget* parent)> deleteIds;
};
// Empty entries run the real dialogs.
ProfileLinks& TheProfileLinks();

// CModemSearchDlg, CLanSetupDlg and CDeleteIdDlg modally over parent, or what is plugged in.
int RunModemSearch(QWidget* parent, int& port);
int RunLanSetup(QWidget* parent);
int RunDeleteIds(QWidget* parent);
