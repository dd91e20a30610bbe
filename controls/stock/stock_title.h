// stock_title.h: CStockTitle, the band at the top of the stock control: the emblem (bitmap 1002)
// and the screen's caption in white on blue, with a raised edge.
#pragma once

#include <QFrame>
#include <string>

class CStockCtrl;

class CStockTitle : public QFrame {
public:
    CStockTitle() = default;
    // A child of the control with that id, no text, empty rectangle.
    void Create(CStockCtrl* owner, int id);
    // Stores the caption (CP949) and repaints.
    void SetTitle(const std::string& text);
    const std::string& Text() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CStockCtrl* m_pOwner = nullptr;
    std::string m_strText;
};
