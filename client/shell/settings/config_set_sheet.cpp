// config_set_sheet.cpp: the settings sheet's pages and buttons.
#include "client/shell/settings/config_set_sheet.h"

#include "client/shell/settings/dialog_font.h"

// Adds its own member pages by address, so pages and sheet live equally long; the order of the
// AddPage calls gives the index that initialPage counts by, so 3 opens the transfer page.
CConfigSetSheet::CConfigSetSheet(const std::string& caption, QWidget* parent, UINT initialPage)
    : CPropertySheet(caption, parent, initialPage) {
    setFont(SettingsDialogFont());
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_fontConf);
    AddPage(&m_mmConf);
    AddPage(&m_dirConf);
    AddPage(&m_transferConf);
    AddPage(&m_mailConf);
    AddPage(&m_channelConf);
}
