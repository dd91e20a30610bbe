// about_dlg.cpp: the about box's controls.
#include "client/shell/about_dlg.h"

#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "platform/text/cp949.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Fills the about box in its constructor: texts kept as CP949 bytes go through platform::FromCp949
// to become Qt strings, the controls are created as children of the dialog, and a grid layout then
// places them. Numeric control ids become Qt object names. The class has no handler of its own;
// the button's click goes straight to QDialog::accept.
constexpr int kIdTtsNotice = 1060;

// "정보" (information)
constexpr char kCaption[] = "\xC1\xA4\xBA\xB8";
constexpr char kProduct[] = "Veskaro 98 V.98.20 Plus";
// "Copyright (C) 1998 Orvane. 1998년 12월 출시" (released December 1998)
constexpr char kMaker[] = "Copyright (C) 1998 Orvane. 1998\xB3\xE2 12\xBF\xF9 \xC3\xE2\xBD\xC3";
// "이 프로그램은 음성합성 엔진으로 글을 읽어 줍니다." (this program reads texts aloud with a
// speech-synthesis engine)
constexpr char kTtsNotice[] =
    "\xC0\xCC \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBA \xC0\xBD\xBC\xBA\xC7\xD5\xBC\xBA "
    "\xBF\xA3\xC1\xF8\xC0\xB8\xB7\xCE \xB1\xDB\xC0\xBB \xC0\xD0\xBE\xEE "
    "\xC1\xDD\xB4\xCF\xB4\xD9.";
// "확인" (OK)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
// "굴림"
constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";

QLabel* Static(QWidget* parent, const char* text) {
    // The parent owns the label and deletes it, so callers need not keep the pointer.
    auto* label = new QLabel(platform::FromCp949(text), parent);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(IDD_ABOUTBOX));
    setWindowTitle(platform::FromCp949(kCaption));

    auto* icon = new QLabel(this);
    icon->setPixmap(LoadResIcon(IDR_MAINFRAME));
    icon->setFixedSize(32, 32);

    auto* notice = Static(this, kTtsNotice);
    notice->setObjectName(QString::number(kIdTtsNotice));
    m_ttsFont = QFont(platform::FromCp949(kGulim));
    // The size must be set before setFont: the label keeps its own copy of the font, and a later
    // change to m_ttsFont would not reach it.
    m_ttsFont.setPointSize(7);
    notice->setFont(m_ttsFont);
    notice->setWordWrap(true);

    auto* ok = new QPushButton(platform::FromCp949(kOk), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 to 2 beside the three texts in column 1.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(Static(this, kProduct), 0, 1);
    layout->addWidget(Static(this, kMaker), 1, 1);
    layout->addWidget(notice, 2, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
}
