// memo_line_tip.h: CMemoLineTip, the borderless topmost popup that shows a memo line whole when the
// mouse rests on a line wider than its list: the line as the list draws it, with its icon and
// colours. A click on it goes to the list beneath; it hides itself when the cursor leaves it
// (checked every 200 ms on the process clock). Texts are CP949 bytes.
#pragma once

#include "platform/core/messages.h"

#include <QColor>
#include <QWidget>
#include <string>

class QListWidget;

class CMemoLineTip : public QWidget, public MessageWindow {
public:
    static constexpr UINT kCheckMs = 200;

    explicit CMemoLineTip(QListWidget& list);

    struct Look {
        std::string text;
        QColor background;
        QColor textColour;
        int icon = 0;
        bool selected = false;
        bool focused = false;
        bool large = false;
        bool icons = true;
    };
    void ShowLine(const QRect& globalRect, const Look& look);
    const std::string& Text() const { return m_look.text; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QListWidget& m_list;
    Look m_look;
};
