// logo_button.cpp: the logo's clips and its click.
#include "client/shell/toolbars/logo_button.h"

#include "client/shell/toolbars/toolbar_ids.h"
#include "platform/files/file_names.h"

CLogoButton::CLogoButton() {
    setFlat(true);
    // Without this a click on the logo would take the keyboard focus from the control that has it.
    setFocusPolicy(Qt::NoFocus);
}

BOOL CLogoButton::Create(QWidget* parent, const std::filesystem::path& imageFolder, HWND owner) {
    setParent(parent);
    setObjectName(QString::number(IDC_LOGO));
    resize(kLarge);
    m_imageFolder = imageFolder;
    m_hOwner = owner;
    m_wndAnimate.setParent(this);
    m_wndAnimate.setObjectName(QString::number(IDC_LOGO_ANIMATE));
    m_wndAnimate.setGeometry(rect());
    // Clicks go through to the button.
    m_wndAnimate.setAttribute(Qt::WA_TransparentForMouseEvents);
    // The owner is read through this at the time of the click, not captured when connecting.
    QObject::connect(this, &QPushButton::clicked,
                     [this] { ::PostMessage(m_hOwner, WM_COMMAND, IDC_LOGO, 0); });
    return TRUE;
}

void CLogoButton::Open(BOOL large) {
    const char* name = large ? "Logo-L.avi" : "Logo-S.avi";
    // Finds the clip whatever the case of its name on disk. If there is none, the plain path goes
    // on to Open, which fails in the usual way.
    const auto file = platform::FindFileNoCase(m_imageFolder, name).value_or(m_imageFolder / name);
    if (!m_wndAnimate.Open(file)) {
        return;
    }
    // Resized only after the clip has opened, so a failed switch leaves the old clip at its old
    // size.
    m_wndAnimate.setGeometry(QRect(QPoint(0, 0), large ? kLarge : kSmall));
    m_bOpen = TRUE;
}

void CLogoButton::Close() {
    if (m_bOpen) {
        m_wndAnimate.Close();
        m_bOpen = FALSE;
    }
}

void CLogoButton::paintEvent(QPaintEvent*) {}
