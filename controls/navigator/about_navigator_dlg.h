// about_navigator_dlg.h: the navigator's about box (dialog 1, "About Navigator Control"): the
// module's picture, its name and version, and OK.
#pragma once

#include "platform/dialog/dialog.h"

class CAboutNavigatorDlg final : public CDialog {
public:
    static constexpr int kTemplateId = 1;

    // picture: the navigator's node pictures, of which the open menu stands for the module.
    CAboutNavigatorDlg(QWidget* parent, const QPixmap& picture);
    BOOL OnInitDialog() override { return TRUE; }
};
