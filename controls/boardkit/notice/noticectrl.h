// noticectrl.h: CNoticeCtrl, the start page that greets the member after login
// (BOARDKIT.NoticeCtrl.3). On the board control it draws a banner of title pictures and five tabs
// (today's tip and four host-chosen destinations), two scrolling lines, a category box over the
// notice board's list, and the counts of new service and internet mail with their animated icons
// and a close picture. The main client hands it the host's start notice record; clicks move the
// member on with Go names and set the host's anchor; tips arrive in 'K' records. Pictures come
// from the image folder and animate into the page's retained image; the page is drawn into that
// image when its layout or texts change, and a paint only copies the exposed part. Texts are CP949.
// User-interface thread only.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/boardkit/notice/notice_record.h"

#include <QImage>
#include <QPointer>
#include <array>

class CAnimatedText;
class QComboBox;

class CNoticeCtrl : public CBbsCtrl, public animimage::PictureWindow {
public:
    // A click on a scrolling line (wParam its id).
    static constexpr UINT WM_LINECLICK = 1121;
    static constexpr UINT IDC_WELCOME = 1;
    static constexpr UINT IDC_SCHEDULE = 2;
    static constexpr UINT IDC_CATEGORY = 3;
    static constexpr int kBannerHeight = 58;

    // The page's parts that answer the mouse.
    enum Region { None = -1, MailRegion, InternetRegion, CloseRegion, TipTab, Tab2, Tab3, Tab4, Tab5 };

    CNoticeCtrl();
    ~CNoticeCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Fills the page from the main client's parsed notice record.
    void CmdLineMsg(const CBufferParser& record);

    // The list base's and the board's operations the page overrides.
    void LayoutList() override;
    void ShowListWindows(BOOL show) override;
    void ViewSelected(BOOL createTextView) override;
    void MoveItemFromText() override;
    void CloseService() override;
    void UpdateToolbars() override;
    void GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;

    // The region under a point of the page (list mode).
    Region RegionAt(const QPoint& at) const;

    // State the tests read.
    CAnimatedText* WelcomeLine() const { return m_pWelcome; }
    CAnimatedText* ScheduleLine() const { return m_pSchedule; }
    QComboBox* CategoryBox() const { return m_pCategory; }
    CInfoBoxDlg* InfoBox() const { return m_pSideWnd.data(); }
    const std::vector<notice::NoticeTab>& Tabs() const { return m_arrTabs; }
    const std::string& MailCount() const { return m_strMailCount; }
    const std::string& InternetCount() const { return m_strInternetCount; }
    const std::string& StatusText() const { return m_strStatus; }
    bool MailIconAnimating() const;
    QRect RegionRect(Region region) const;

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum Picture { Title1, Title2, MailIcon, InternetIcon, ClosePicture, kPictureCount };

    void ReadGoEntry();
    void LoadPictures();
    void ShowPicture(Picture which, const QRect& place);
    struct MailLine {
        Picture icon;
        Region region;
        std::string text;
        std::string extra;
    };
    std::vector<MailLine> MailLines() const;
    // The hot regions for the page's size and texts.
    void PlaceRegions();
    // Draws the page into the retained image (the running animations draw their own parts).
    void DrawPage();
    void ApplyLine(CAnimatedText& window, const notice::ScrollLine& line, std::string& goName);
    void RunAnnualEvent(const notice::AnnualEvent& event);
    void OnLineClick(WPARAM id);
    void OnCategory(int index);
    void OnTipRecord(WPARAM letter, LPARAM lParam);
    void SetStatus(const std::string& text);
    void SetAnchor(const std::string& goName);
    void OpenTips();
    QRect PictureRect(Picture which) const;

    std::string m_strMailGo = "MAIL";
    std::string m_strReadMailGo = "RMAIL";
    std::string m_strInternetGo = "IRMAIL";
    std::string m_strImageDir;
    std::array<animimage::PictureHolder, kPictureCount> m_pictures;
    std::array<QImage, kPictureCount> m_stills;
    std::array<std::string, kPictureCount> m_files;
    QSize m_closeSize{34, 34};
    std::string m_strMailCount = "0";
    std::string m_strInternetCount = "0";
    std::string m_strMailText;
    std::string m_strInternetText;
    std::string m_strExitGo;
    std::vector<notice::NoticeTab> m_arrTabs;
    CAnimatedText* m_pWelcome = nullptr;
    CAnimatedText* m_pSchedule = nullptr;
    bool m_bHasSchedule = true;
    std::string m_strWelcomeGo;
    std::string m_strScheduleGo;
    QComboBox* m_pCategory = nullptr;
    QFont m_pageFont;
    std::array<QRect, 8> m_regions{};
    // The retained image no longer shows the page's layout and texts.
    bool m_bPageStale = true;
    std::string m_strStatus;
};
