// channel_conf.cpp: the channel page's one check box.
#include "client/shell/settings/channel_conf.h"

#include "client/shell/settings/page_controls.h"
#include "client/shell/winapp.h"

#include <QCheckBox>

// Loads the check box from the profile integer "Channel"/"Use" when the page opens and writes it
// back in OnOK, so a click alone stores nothing.
CChannelConf::CChannelConf() : CPropertyPage(IDD, "\xC3\xA4\xB3\xCE") { // 채널
    PageControls controls(this, 230, 140);
    controls.Check(IDC_SHOWCHANNEL, "\xBD\xC3\xC0\xDB\xC7\xD2 \xB6\xA7 \xC3\xA4\xB3\xCE \xBA\xB8\xB1\xE2", 15,
                   15, 150, 10); // 시작할 때 채널 보기
}

BOOL CChannelConf::OnInitDialog() {
    // A nonzero number counts as checked; OnOK narrows it, so a stored 5 is saved as 1.
    PageItem<QCheckBox>(this, IDC_SHOWCHANNEL)
        ->setChecked(AfxGetApp()->GetProfileInt("Channel", "Use", 1) != 0);
    return TRUE;
}

void CChannelConf::OnOK() {
    AfxGetApp()->WriteProfileInt("Channel", "Use",
                                 PageItem<QCheckBox>(this, IDC_SHOWCHANNEL)->isChecked() ? 1 : 0);
}
