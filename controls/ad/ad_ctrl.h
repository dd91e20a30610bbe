// ad_ctrl.h: CAdCtrl, the advertisement control of the frame's advertisement bar. It shows centred
// lines of text or one picture; a node of the service menu gives it text, one picture or pictures
// that rotate on timer 12. Pictures come from the local picture folder when their date file says
// they are current, else they are requested from the host (letter 'b', owner slot 0 of the host's
// modal lock) and painted while their parts arrive. The host can also push text lines ('R') or
// name a cached picture (ShowStockAdv). Every drawing path paints into the retained image.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "platform/com/control.h"
#include "platform/speech/tts.h"
#include "veskutil/menuitem.h"

#include <QColor>
#include <QFont>
#include <memory>
#include <string>
#include <vector>

class CAdCtrl : public platform::Control, public animimage::PictureWindow {
public:
    // The rotation timer, and the timer that gives up on a requested picture.
    static constexpr UINT_PTR kRotationTimer = 12;
    static constexpr UINT_PTR kRequestTimer = 13;
    // A requested picture that gets no part for this long releases the lock it holds.
    static constexpr UINT kRequestTimeoutMs = 60'000;

    CAdCtrl();
    ~CAdCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DAd.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void ShowStockAdv(std::string name);
    void NotifyTTS();
    void Start(LPARAM item);
    void Reset();
    void AboutBox();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnCreate();
    void OnDestroy();
    void OnRotation();
    void OnRequestTimeout();

    // The host's text block: lines pulled from the advertisement ring until it is empty.
    void PumpHostText();
    void OnPictureRecord();
    void FeedPart(char kind, const std::string& path);

    void StartFirstPicture();
    // The entry at the current index: its date is checked and it is shown, or requested when
    // request is set and the cached copy is stale or missing.
    void ShowOrRequestEntry(bool request);
    void ShowPictureFile(const std::string& name);
    void RequestPicture();
    void ReleaseRequest();
    void DropHolder();
    animimage::PictureHolder& Holder();
    void StopAnimation();

    // Repaints the whole control into the retained image.
    void Redraw();
    void DrawText(QPainter& painter, const QRect& bounds);
    bool IsClickable() const;
    void UpdateCursor();

    std::string Profile(const char* section, const char* key, const char* defaultValue);
    bool StatusQuery(LONG type);
    bool SpeechWanted();

    CMenuItem* pMenuItem = nullptr;
    std::vector<std::string> m_arrTexts;
    std::vector<CAdItem> m_arrAds;
    QColor m_clrBack;
    QColor m_clrText;
    std::string m_strAnimatedImage;
    std::string m_strEntryImage;
    std::unique_ptr<animimage::PictureHolder> m_pHolder;
    std::string m_strImageOnDir;
    std::string m_strTimeDir;
    QFont m_font;
    BOOL m_bLoading = FALSE;
    BOOL m_bRotation = FALSE;
    BOOL m_bPictureMode = FALSE;
    std::unique_ptr<CTts> m_pTts;
    int m_nLoadDepth = 8;
    std::string m_strAdMode;
    int m_nAdCount = 0;
    int m_nInterval = 0;
    int m_nStartOffset = 0;
    BOOL m_bPaused = TRUE;
    int m_nCurrent = 0;
    QSize m_sizeDrawn;

    // A picture request is waiting for its parts (slot 0 and event 617 are held).
    bool m_bRequestPending = false;
    // The host-text pump is running; a second block waits for it.
    bool m_bPumping = false;
    bool m_bTextWaiting = false;
    // Cleared when the control is destroyed, so a pump that outlives it stops.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
