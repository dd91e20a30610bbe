// channel_conf.h: CChannelConf, the settings page "채널" (template 247): whether the channel shows
// when the client starts ("Channel"/"Use", 1 by default).
#pragma once

#include "client/shell/widgets/property_sheet.h"

class CChannelConf : public CPropertyPage {
public:
    static constexpr UINT IDD = 247;
    static constexpr UINT IDC_SHOWCHANNEL = 1306;

    CChannelConf();

    BOOL OnInitDialog() override;
    void OnOK() override;
};
