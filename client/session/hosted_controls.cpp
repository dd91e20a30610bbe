// hosted_controls.cpp: creating and destroying the hosted controls.
#include "client/session/hosted_controls.h"

#include "client/shell/window_styles.h"

CHostedControl::~CHostedControl() = default;

BOOL CHostedControl::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id,
                            platform::ControlEvents& container) {
    // Drops an existing control first, so calling Create again replaces it rather than leaving
    // two.
    DestroyWindow();
    m_pSite = std::make_unique<platform::ControlSite>(container, id);
    if (FAILED(m_pSite->CreateControl(m_clsid, parent, rect, style & WS_VISIBLE))) {
        // Without the reset a failed creation would leave a site behind; with it GetControl gives
        // null and Call returns its zero value.
        m_pSite.reset();
        return FALSE;
    }
    m_pSite->GetControl()->setObjectName(QString::number(id));
    return TRUE;
}

void CHostedControl::DestroyWindow() {
    m_pSite.reset();
}
