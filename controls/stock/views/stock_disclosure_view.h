// stock_disclosure_view.h: CStockDisclosureView, view F of the stock control, for the disclosure
// screens 73 and 74: a dark header, the list of disclosure titles and below it a light text pane
// with the text of the title opened, split by a bar the member drags. Pages of titles accumulate in
// the list and pages of text in the pane; the control's last paging command says which one the next
// record carries. User-interface thread only.
#pragma once

#include "controls/stock/stock_view.h"
#include "platform/core/messages.h"

#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class CStockHeaderEdit;
class CStockListCtrl;

constexpr UINT kDisclosureHeaderId = 522;
constexpr UINT kDisclosurePaneId = 523;
constexpr UINT kDisclosureListId = 526;

class CStockDisclosureView : public QWidget, public MessageWindow, public CStockView {
public:
    CStockDisclosureView(CStockCtrl& ctrl, QWidget* parent);
    ~CStockDisclosureView() override;

    QWidget* Window() override { return this; }
    void OnRecord(const char* record, long bodyLength) override;
    void ResetView() override;
    void ClearText() override;
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override;
    void SaveText(const std::string& path) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CStockHeaderEdit* Header() const { return m_pHeader.get(); }
    CStockHeaderEdit* Pane() const { return m_pPane.get(); }
    CStockListCtrl* List() const { return m_pList.get(); }
    int SplitterY() const { return m_nSplitY; }
    bool Dragging() const { return m_bDragging; }
    // Line i of the printed and saved text.
    std::string FormatLine(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int HeaderHeight() const;
    // Region, list with its column widths and pane at the splitter position.
    void PlaceBelowHeader(int cx, int cy);
    void AppendText(const std::vector<std::string>& pieces);
    // Opens the selected title (command 33323).
    void OpenTitle();
    int LineCount() const;

    CStockCtrl* m_pCtrl;
    std::unique_ptr<CStockHeaderEdit> m_pHeader;
    std::unique_ptr<CStockHeaderEdit> m_pPane;
    std::unique_ptr<CStockListCtrl> m_pList;
    QRect m_region;
    int m_nSplitY = 0;
    bool m_bDragging = false;
};
