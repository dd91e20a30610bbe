// memo_tooltip.h: CMemoToolTip, the tip of one command button of the messenger, shown in its own
// font (굴림, 12 pixels, normal weight) whatever the application's tips use. The caller keeps the
// tip text (CP949) alive; a new text replaces the pointer.
#pragma once

#include <QLabel>

class CMemoToolTip : public QLabel {
public:
    explicit CMemoToolTip(QWidget* owner);

    // Registers control as the tool: its tip events show this tip with text.
    void AddTool(QWidget* control, const char* text);
    void UpdateTipText(const char* text);
    const char* TipText() const { return m_pText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pTool = nullptr;
    const char* m_pText = "";
};
