// about_dlg.h: CAboutDlg, the about box (dialog 100, "정보"): the program's icon, its product line,
// the maker and release date, and the notice of the text-to-speech engine in a small font.
#pragma once

#include <QDialog>
#include <QFont>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    QFont m_ttsFont;
};
