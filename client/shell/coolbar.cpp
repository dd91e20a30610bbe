// coolbar.cpp: creation, layout sizes and the height-change path of the band bar.
#include "client/shell/coolbar.h"

#include "client/shell/resource.h"
#include "client/shell/window_styles.h"

#include "platform/core/messages.h"

// Creates a band bar and reports its height changes to the parent. Create sets parent, id and
// control style before it calls the subclass's CreateBands, which can therefore rely on them.
BOOL CCoolBar::Create(QWidget* parent, DWORD style, DWORD barStyle, UINT id) {
    m_dwBarStyle = barStyle;
    if (id == AFX_IDW_TOOLBAR) {
        m_dwBarStyle |= CBRS_HIDE_INPLACE;
    }
    setParent(parent);
    setObjectName(QString::number(id));
    SetControlStyle((style & ~CCS_NORESIZE) | CCS_NODIVIDER | CCS_NOPARENTALIGN);
    if (CreateBands() == -1) {
        return FALSE;
    }
    // Changing a widget's parent hides it, so visibility is set explicitly, once the bands exist.
    setVisible(style & WS_VISIBLE);
    return TRUE;
}

QSize CCoolBar::CalcFixedLayout(BOOL stretch, BOOL horz) const {
    // For a bar of 800 by 26, stretch with horz gives 0x7FFF by 26, and stretch without horz 800
    // by 0x7FFF.
    return QSize(stretch && horz ? 0x7FFF : width(), stretch && !horz ? 0x7FFF : height());
}

QSize CCoolBar::CalcDynamicLayout(int, DWORD mode) const {
    return CalcFixedLayout(mode & LM_STRETCH, mode & LM_HORZ);
}

void CCoolBar::OnHeightChange() {
    OnBarHeightChanged(geometry());
}

void CCoolBar::OnBarHeightChanged(const QRect&) {
    QWidget* parent = parentWidget();
    auto* window = dynamic_cast<MessageWindow*>(parent);
    if (!window) {
        return;
    }
    const QSize size = parent->frameGeometry().size();
    window->PostMessage(WM_SIZE, SIZE_RESTORED,
                        MAKELONG(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}
