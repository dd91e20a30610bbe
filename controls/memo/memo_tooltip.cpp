// memo_tooltip.cpp: showing and hiding a button's tip.
#include "controls/memo/memo_tooltip.h"

#include "platform/text/cp949.h"

#include <QHelpEvent>

// Serves one control at a time by watching its events through an event filter. AddTool installs
// the filter, and each tip event then reads the current text pointer, so UpdateTipText redraws
// only a tip already on screen.
CMemoToolTip::CMemoToolTip(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    setFont(font);
    setMargin(2);
    setStyleSheet(
        QStringLiteral("QLabel { background: rgb(255,255,225); color: black; border: 1px solid black; }"));
    hide();
}

void CMemoToolTip::AddTool(QWidget* control, const char* text) {
    // The old control must lose the filter, or its events would still reach this object.
    if (m_pTool) {
        m_pTool->removeEventFilter(this);
    }
    m_pTool = control;
    m_pText = text ? text : "";
    control->installEventFilter(this);
}

void CMemoToolTip::UpdateTipText(const char* text) {
    m_pText = text ? text : "";
    if (isVisible()) {
        setText(platform::FromCp949(m_pText));
        adjustSize();
    }
}

bool CMemoToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pTool) {
        return false;
    }
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        setText(platform::FromCp949(m_pText));
        adjustSize();
        // Placed 20 pixels below the pointer, so that the cursor does not cover the text.
        move(help->globalPos() + QPoint(0, 20));
        show();
        return true; // the application's own tip stays away
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    // Not consumed: the control still gets its own leave, press and hide events.
    return false;
}
