// newsctrl.h: CNewsCtrl, the news control (BOARDKIT.NewsCtrl.3, service type 29): the keyword
// control's protocol with the list of articles on top, the chosen article's text always shown below
// it (with its picture at the left in a sunken frame, or the picture buttons when pictures are not
// loaded at once), a splitter between list and text whose position is kept in the
// host's profile ("List Height"/"List Control"), and an automatic refresh of the list every 1 to 60
// minutes on the platform clock. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/kwd/kwdctrl.h"

class CNewsCtrl : public CKwdCtrl {
public:
    static constexpr UINT_PTR kRefreshTimer = 1;

    CNewsCtrl();
    ~CNewsCtrl() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommandId(UINT id) override;
    void RequestItem(int step) override;
    void CreateTextView() override;
    void ResetTextView(int pictureCount) override;
    void ShowTextWindows(BOOL show) override;
    void Relayout() override;
    void LayoutList() override;
    void Copy() override;
    void SelAll() override;
    void CloseService() override;
    void OnListOpen() override { ViewSelected(FALSE); }
    void AdjustListToolbar() override;
    void AdjustTextToolbar() override {}
    void UpdateToolbars() override;
    // The article's text is complete: the base's picture request or buttons; a bundle of several
    // articles shows no picture.
    void AfterTextShown() override;
    // The cell of the current row (the article shown), not of the selection: the list stays
    // selectable while an article is read.
    void GetCurrentKey(CSortListCtrl* list, int& row, int keyColumn, std::string& key,
                       std::size_t size) override;
    // The service window starts the news without CmdLineMsg: its page name, temporary folder (where
    // its pictures and cached texts go) and read marks are read when its page first opens.
    void OnSvcData(WPARAM letter, LPARAM lParam) override;

    void SetRefreshInterval();

    // State the tests read.
    int ListHeight() const { return m_nListHeight; }
    unsigned RefreshMinutes() const { return m_nRefreshMinutes; }
    const QRect& Band() const { return m_rcBand; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The panes' drawing: the sunken frame round the picture pane, or, without pictures, the
    // picture no longer counted as shown.
    void DrawPanes(QPainter& painter);
    void PlaceBandOverlay();
    // The text pane alone, read-only, without the text tool bar and header pane.
    void MakeTextPane();

    int m_nListHeight = 163;
    unsigned m_nRefreshMinutes = 0;
    bool m_bBandDragging = false;
    QRect m_rcBand;
    QWidget* m_pBandOverlay = nullptr;
};
