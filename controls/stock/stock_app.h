// stock_app.h: CStockApp, the stock module's object: made when the module is first used, it
// registers the five window messages by which the control hands host letters to its own handlers,
// and keeps the module's own profile (HKEY_CURRENT_USER "Software\Orvane\STOCK").
#pragma once

#include "controls/stock/stock_profile.h"
#include "platform/core/wintypes.h"

class CStockApp {
public:
    CStockApp();

    CStockProfile& Profile() { return profile_; }

    UINT WM_INFOEXECSRT; // letter '6'
    UINT WM_INFOCONF;    // letter 'A'
    UINT WM_INFOLIST;    // letter 'L'
    UINT WM_INFODIALOG;  // letter 'Q'
    UINT WM_INFOFILE;    // letter 'M'

private:
    CStockRegistryProfile profile_;
};

CStockApp& TheStockApp();
