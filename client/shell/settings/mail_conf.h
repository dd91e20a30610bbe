// mail_conf.h: CMailConf, the settings page "메일" (template 235): the texts the mail control puts
// at the head and the tail of a letter ("MailHead"/"HeadWord", "TailWord"), whether it adds them by
// itself ("AutoHeadAppend") and whether a reply quotes the letter ("AutoBodyAppend").
#pragma once

#include "client/shell/widgets/property_sheet.h"

class CMailConf : public CPropertyPage {
public:
    static constexpr UINT IDD = 235;
    static constexpr UINT IDC_HEADWORD = 1055;
    static constexpr UINT IDC_AUTOBODY = 1063;
    static constexpr UINT IDC_TAILWORD = 1064;
    static constexpr UINT IDC_AUTOHEAD = 1065;

    CMailConf();

    BOOL OnInitDialog() override;
    void OnOK() override;
};
