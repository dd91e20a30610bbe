// config_set_sheet.h: CConfigSetSheet, the client's settings sheet "환경설정" that the frame runs:
// six pages (fonts, multimedia, search tools, transfer folders, mail, channel) over the client's
// profile, with OK and Cancel only. OK has every page that was shown write its keys; Cancel and the
// pages never shown write nothing.
#pragma once

#include "client/shell/settings/channel_conf.h"
#include "client/shell/settings/dir_conf.h"
#include "client/shell/settings/font_conf.h"
#include "client/shell/settings/mail_conf.h"
#include "client/shell/settings/mm_conf.h"
#include "client/shell/settings/transfer_conf.h"

class CConfigSetSheet : public CPropertySheet {
public:
    // caption CP949; initialPage 0 to 5 in the order of the pages below.
    CConfigSetSheet(const std::string& caption, QWidget* parent = nullptr, UINT initialPage = 0);

    CFontConf m_fontConf;
    CMMConf m_mmConf;
    CDirConf m_dirConf;
    CTransferConf m_transferConf;
    CMailConf m_mailConf;
    CChannelConf m_channelConf;
};
