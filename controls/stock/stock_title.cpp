// stock_title.cpp: painting the title band.
#include "controls/stock/stock_title.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "platform/text/cp949.h"

#include <QPainter>

// Paints a blue band with an emblem and a white caption. Create must come first because it stores
// the owner whose bitmap is drawn; SetTitle then keeps the text and asks for a repaint, and
// paintEvent reads both afresh each time.
void CStockTitle::Create(CStockCtrl* owner, int id) {
    m_pOwner = owner;
    setParent(owner);
    setObjectName(QString::number(id));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGeometry(0, 0, 0, 0);
    show();
}

void CStockTitle::SetTitle(const std::string& text) {
    m_strText = text;
    update();
}

void CStockTitle::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    const QColor band(102, 102, 204);
    painter.fillRect(client, band);
    if (m_pOwner != nullptr) {
        painter.drawPixmap(client.topLeft(), m_pOwner->Bitmap(1002), QRect(0, 0, 20, 20));
    }
    painter.setFont(CStockUtil::MakeFont(StockFace(), 11));
    painter.setPen(Qt::white);
    // The text starts 35 pixels in, which clears the 20-pixel emblem and leaves a gap of 15.
    painter.drawText(client.adjusted(35, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     platform::FromCp949(m_strText));
}
