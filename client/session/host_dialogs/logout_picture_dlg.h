// logout_picture_dlg.h: CLogoutPictureDlg (dialog 136), the end-of-session picture ("Bye.jpg" of the
// image folder) with the host's lines of text drawn on it, shown for three seconds, after which
// DoModal gives IDOK. Without the picture the box still closes after three seconds. The text is
// CP949.
#pragma once

#include "client/session/host_dialogs/host_dialog.h"

#include <QFont>
#include <QImage>
#include <string>

class CLogoutPictureDlg : public CHostTimedDialog {
public:
    static constexpr UINT IDD = 136;
    static constexpr UINT_PTR kTimerId = 2001;
    static constexpr UINT kShowMs = 3000;
    // Where the text's lines are drawn: the first at this y, each next one kLineStep lower.
    static constexpr int kFirstLineY = 201;
    static constexpr int kLineStep = 13;

    explicit CLogoutPictureDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;

    // Set before DoModal.
    std::string m_strText;

protected:
    void paintEvent(QPaintEvent* event) override;
    int TimeoutResult() const override;

private:
    QImage m_picture;
    QFont m_font;
};
