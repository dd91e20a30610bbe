// logout_picture_dlg.h: CLogoutPictureDlg (dialog 136), the end-of-session picture ("Bye.jpg" of the
// image folder) with the host's lines of text drawn on it, shown for three seconds. Without the
// picture the box still closes after three seconds. The text is CP949.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <string>

class CLogoutPictureDlg : public QDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 136;
    static constexpr UINT_PTR kTimerId = 2001;
    static constexpr UINT kShowMs = 3000;
    // Where the text's lines are drawn: the first at this y, each next one kLineStep lower.
    static constexpr int kFirstLineY = 201;
    static constexpr int kLineStep = 13;

    explicit CLogoutPictureDlg(QWidget* parent = nullptr);
    ~CLogoutPictureDlg() override;

    // IDOK once the three seconds have passed.
    int DoModal();
    BOOL OnInitDialog();
    void OnTimer(UINT_PTR id);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Set before DoModal.
    std::string m_strText;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage m_picture;
    QFont m_font;
    bool m_bInitDone = false;
};
