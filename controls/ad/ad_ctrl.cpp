// ad_ctrl.cpp: the advertisement control: starting a node's advertisements, the rotation, host text
// and host pictures, and drawing.
#include "controls/ad/ad_ctrl.h"

#include "animimage/animated_image_player.h"
#include "animimage/gif_info.h"
#include "animimage/picture_file.h"
#include "animimage/progressive_load.h"
#include "controls/ad/ad_interface.h"
#include "controls/ad/ad_layout.h"
#include "controls/ad/ad_records.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <climits>

using namespace AdEvents;

namespace {

// "굴림체", the fixed Korean face.
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";
constexpr char kDefaultImageOnDir[] = "C:\\LUMOWIN\\IMAGEON";
constexpr char kDefaultTimeDir[] = "C:\\LUMOWIN\\TIME";
constexpr LONG kStatusTerminal = 3;
constexpr LONG kStatusLock = 6;
constexpr LONG kModeTake = 1;
constexpr LONG kModeRelease = 2;
constexpr LONG kModeQuery = 3;
constexpr LPARAM kAdLockSlot = 0;
constexpr WPARAM kPictureLetter = 'b';

// Event arguments carry pointers as integers. The object behind the pointer has to stay alive
// until Fire returns.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

const platform::DispatchMap<CAdCtrl> kDispatch{
    platform::DispProperty<&CAdCtrl::GetMenuItem, &CAdCtrl::SetMenuItem>(dispidAdMenuItem),
    platform::DispMethod<&CAdCtrl::RecvMsg>(dispidAdRecvMsg),
    platform::DispMethod<&CAdCtrl::ShowStockAdv>(dispidShowStockAdv),
    platform::DispMethod<&CAdCtrl::NotifyTTS>(dispidNotifyTTS),
    platform::DispMethod<&CAdCtrl::Start>(dispidAdStart),
    platform::DispMethod<&CAdCtrl::Reset>(dispidAdReset),
    platform::DispMethod<&CAdCtrl::AboutBox>(dispidAdAboutBox),
};

} // namespace

// The system window colours stay what they are while the bar is disabled (the host's lock
// disables it), so they are taken from the active colour group.
CAdCtrl::CAdCtrl() : PictureWindow(static_cast<QWidget&>(*this)) {
    m_clrBack = palette().color(QPalette::Active, QPalette::Base);
    m_clrText = palette().color(QPalette::Active, QPalette::Text);
    m_font.setFamilies({platform::FromCp949(kGulimChe), QString::fromLatin1("NanumGothicCoding")});
    m_font.setPixelSize(13);
    m_font.setWeight(QFont::Normal);
    // The pane never keeps the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

CAdCtrl::~CAdCtrl() {
    *m_pAlive = false;
}

HRESULT CAdCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CAdCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_TIMER:
        if (wParam == kRotationTimer) {
            OnRotation();
        } else if (wParam == kRequestTimer) {
            OnRequestTimeout();
        }
        return 0;
    default:
        return 0;
    }
}

void CAdCtrl::OnCreate() {
    // Both folders are asked from the host once, here; picture lookups and date checks use these
    // copies from then on.
    m_strImageOnDir = Profile("Path", "ImageOnDir", kDefaultImageOnDir);
    m_strTimeDir = Profile("Path", "TimeDir", kDefaultTimeDir);
    if (SpeechWanted() && !m_pTts) {
        NotifyTTS();
    }
    const QScreen* display = screen();
    m_nLoadDepth = display && display->depth() <= 8 ? 8 : 0;
}

// The alive flag falls first, so a PumpHostText loop still on the stack returns at its next check.
// ReleaseRequest then gives back the host's lock if a picture is still awaited, and kills the
// request timer.
void CAdCtrl::OnDestroy() {
    *m_pAlive = false;
    KillTimer(kRotationTimer);
    if (m_pTts) {
        m_pTts->TextToSpeechStop();
        m_pTts.reset();
    }
    ReleaseRequest();
    DropHolder();
}

LPARAM CAdCtrl::GetMenuItem() {
    return Address(pMenuItem);
}

void CAdCtrl::SetMenuItem(LPARAM item) {
    pMenuItem = reinterpret_cast<CMenuItem*>(item);
}

// The host answers by writing into the std::string whose address is passed. It starts as the
// default, so an event that nobody answers yields the default.
std::string CAdCtrl::Profile(const char* section, const char* key, const char* defaultValue) {
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

// The host writes its answer into value, an int; without an answer it stays 0 and the status
// counts as not set.
bool CAdCtrl::StatusQuery(LONG type) {
    int value = 0;
    EventServiceStatus::Fire(*this, type, kModeQuery, Address(&value));
    return value != 0;
}

// Only a leading '0' switches speech off: the default "0M" means off, while "1M" or an empty
// setting means on.
bool CAdCtrl::SpeechWanted() {
    const std::string setting = Profile("TTS", "UseTTS", "0M");
    return setting.empty() || setting.front() != '0';
}

// Brings the speech object in line with the setting, so repeated calls with an unchanged setting
// do nothing once it is loaded. After a failed load the object is dropped, and the next call tries
// again.
void CAdCtrl::NotifyTTS() {
    if (SpeechWanted()) {
        if (!m_pTts) {
            m_pTts = std::make_unique<CTts>(this, 0, 0, 0);
            if (m_pTts->LoadTTS() != 0) {
                m_pTts.reset();
            }
        }
    } else if (m_pTts) {
        m_pTts->TextToSpeechStop();
        if (m_pTts->IsWindow()) {
            m_pTts->FreeTTS();
        }
        m_pTts.reset();
    }
}

void CAdCtrl::AboutBox() {
    platform::MessageBox(this, kAdName, "About AD");
}

// Starting and rotating.

void CAdCtrl::Start(LPARAM item) {
    // A null item still stops the rotation and resets the index, but leaves the previous entries
    // and the drawn content in place. With a node, its values are copied, so later timer ticks do
    // not read the node again.
    KillTimer(kRotationTimer);
    m_nCurrent = 0;
    pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (!pMenuItem) {
        return;
    }
    m_arrAds = pMenuItem->m_arrAds;
    m_strAdMode = pMenuItem->m_strAdMode;
    m_nAdCount = pMenuItem->m_nAdCount;
    // The interval is in seconds and is multiplied by 1000 for the timer. The cap of 2147483 keeps
    // the product at 2147483000, inside an int; negative values become 0, which means no rotation.
    m_nInterval = std::clamp(pMenuItem->m_nAdValue, 0, INT_MAX / 1000);
    // Set for text as well, although text starts no timer, because IsClickable requires it.
    m_bRotation = TRUE;
    // The first entry decides whether anything is shown: its m_strValue2 holds the text lines in
    // mode '0' and a picture name in modes '1' and 'R'. An empty or different mode keeps the
    // current display.
    if (!m_arrAds.empty() && !m_arrAds.front().m_strValue2.empty()) {
        switch (m_strAdMode.empty() ? '\0' : m_strAdMode.front()) {
        case '0':
            m_bPictureMode = FALSE;
            DropHolder();
            m_arrTexts = SplitAdLines(m_arrAds.front().m_strValue2);
            m_clrBack = palette().color(QPalette::Active, QPalette::Base);
            m_clrText = palette().color(QPalette::Active, QPalette::Text);
            Redraw();
            break;
        case '1':
        case 'R':
            StartFirstPicture();
            break;
        default:
            break;
        }
    }
    m_bPaused = FALSE;
    UpdateCursor();
}

// Stops the rotation and makes the pane unclickable, but leaves the drawn content and any pending
// picture request alone. Start lifts the pause.
void CAdCtrl::Reset() {
    KillTimer(kRotationTimer);
    m_bPaused = TRUE;
    UpdateCursor();
}

void CAdCtrl::StartFirstPicture() {
    m_bPictureMode = TRUE;
    const int entries = static_cast<int>(m_arrAds.size());
    const bool single = m_nAdCount <= 1 || m_nInterval == 0;
    if (m_nAdCount <= 1) {
        m_nCurrent = 0;
    } else {
        // Successive starts begin one entry further on: with a count of 3 the offsets run 1, 2, 0.
        // If the node gave only 2 entries, offset 2 wraps to index 0. Start has already checked
        // that the list is not empty, so the modulo cannot divide by zero.
        m_nStartOffset = (m_nStartOffset + 1) % m_nAdCount;
        m_nCurrent = m_nStartOffset % entries; // the node may give fewer entries than its count
    }
    // Only a lone picture is requested right away. In a rotation, a stale or missing first picture
    // is passed over here, and OnRotation makes the requests.
    ShowOrRequestEntry(single);
    if (!single && !m_arrAds[m_nCurrent].m_strValue2.empty()) {
        SetTimer(kRotationTimer, static_cast<UINT>(m_nInterval) * 1000);
    }
}

void CAdCtrl::OnRotation() {
    // The timer is stopped on entry and set again only at the end. A tick that finds the terminal
    // or lock status set, or an entry without m_strValue1, therefore ends the rotation until Start
    // sets the timer again.
    KillTimer(kRotationTimer);
    const bool terminal = StatusQuery(kStatusTerminal);
    if (StatusQuery(kStatusLock) || terminal) {
        return;
    }
    const int entries = static_cast<int>(m_arrAds.size());
    ++m_nCurrent;
    // Both limits count, because the node's count and its list can differ: with a count of 5 and 3
    // entries, index 2 is followed by 0.
    if (m_nCurrent >= m_nAdCount || m_nCurrent >= entries) {
        m_nCurrent = 0;
    }
    if (!m_bRotation || entries == 0 || m_arrAds[m_nCurrent].m_strValue1.empty()) {
        UpdateCursor();
        return;
    }
    const CAdItem& entry = m_arrAds[m_nCurrent];
    // An entry without a usable name leaves the previous picture standing. Otherwise the old
    // picture and its animation go, and an empty holder is made ready for the file or the arriving
    // parts.
    if (CheckAdDate(m_strImageOnDir, m_strTimeDir, entry.m_strValue2, entry.m_strValue3) != kAdNoName) {
        m_bPictureMode = TRUE;
        DropHolder();
        Holder();
    }
    ShowOrRequestEntry(true);
    SetTimer(kRotationTimer, static_cast<UINT>(m_nInterval) * 1000);
    UpdateCursor();
}

void CAdCtrl::ShowOrRequestEntry(bool request) {
    const CAdItem& entry = m_arrAds[m_nCurrent];
    m_strEntryImage = entry.m_strValue2;
    switch (CheckAdDate(m_strImageOnDir, m_strTimeDir, entry.m_strValue2, entry.m_strValue3)) {
    case kAdCurrent:
        ShowPictureFile(m_strEntryImage);
        break;
    case kAdStale:
    case kAdMissing:
        if (request) {
            // While m_bLoading is set, Redraw paints only the background in picture mode. The
            // holder has to exist before the request goes out, because OnPictureRecord feeds parts
            // only into an existing one.
            m_bLoading = TRUE;
            Holder();
            RequestPicture();
            Redraw();
        }
        break;
    default:
        break;
    }
}

// Pictures.

animimage::PictureHolder& CAdCtrl::Holder() {
    if (!m_pHolder) {
        m_pHolder = std::make_unique<animimage::PictureHolder>();
    }
    return *m_pHolder;
}

void CAdCtrl::StopAnimation() {
    if (m_pHolder) {
        animimage::AnimatedImagePlayer::Stop(*m_pHolder);
    }
}

void CAdCtrl::DropHolder() {
    // The player is stopped while the holder it works on still exists. Clearing the name as well
    // means that a late last part finds no file to reload.
    StopAnimation();
    m_pHolder.reset();
    m_strAnimatedImage.clear();
}

void CAdCtrl::ShowPictureFile(const std::string& name) {
    const auto file = platform::FindFileNoCase(m_strImageOnDir, name);
    animimage::PictureHolder& holder = Holder();
    // The old animation stops before its picture is replaced. If the file is not found, the holder
    // stays empty and the final Redraw clears the pane.
    StopAnimation();
    holder.picture = QImage();
    m_bLoading = FALSE;
    m_strAnimatedImage.clear();
    if (file) {
        LPARAM palette = 0;
        EventGetFixedPalette::Fire(*this, Address(&palette));
        holder.picture = animimage::LoadPicture(*file);
        if (animimage::IsMultiFramePicture(*file)) {
            const QRect area = AdFitRect(holder.picture.size(), size());
            // A negative result means the animation did not start; the loaded picture then stays
            // as a still, and m_strAnimatedImage remains empty.
            if (animimage::AnimatedImagePlayer::Start(holder, *this, *file, area) >= 0) {
                m_strAnimatedImage = file->string();
            }
        }
    }
    Redraw();
}

void CAdCtrl::ShowStockAdv(std::string name) {
    // The name is checked before it is looked up in the folder, and the mode changes only once a
    // regular file is found, so a refused name leaves the display as it was.
    if (!IsAdPictureName(name)) {
        return;
    }
    const auto file = platform::FindFileNoCase(m_strImageOnDir, name);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        return;
    }
    m_bPictureMode = TRUE;
    ShowPictureFile(name);
}

void CAdCtrl::RequestPicture() {
    // The start event and the lock are taken once per pending request. A further request meanwhile
    // only sends its name and restarts the timer, so a single ReleaseRequest balances them. The
    // flag is set before the events fire, so a nested call does not take the lock twice.
    if (!m_bRequestPending) {
        m_bRequestPending = true;
        EventAdImageStart::Fire(*this);
        EventServiceStatus::Fire(*this, kStatusLock, kModeTake, kAdLockSlot);
    }
    // The local copy keeps the bytes in place while the events run, even if a handler changes
    // m_strEntryImage. The length includes the terminating zero, so a six-letter name is sent as 7
    // bytes.
    const std::string name = m_strEntryImage;
    EventPutSvcData::Fire(*this, Address(name.c_str()), static_cast<LONG>(name.size() + 1));
    EventSendMsg::Fire(*this, 1, kAdHostCommand, kPictureLetter, 0, 0);
    SetTimer(kRequestTimer, kRequestTimeoutMs);
}

void CAdCtrl::ReleaseRequest() {
    if (!m_bRequestPending) {
        return;
    }
    // Cleared before the events fire, so a nested call returns at once and the lock is released
    // once. The last part, the timeout and the destruction can all come through here.
    m_bRequestPending = false;
    KillTimer(kRequestTimer);
    EventServiceStatus::Fire(*this, kStatusLock, kModeRelease, kAdLockSlot);
    EventAdImageEnd::Fire(*this);
}

void CAdCtrl::OnRequestTimeout() {
    // A load that stopped halfway is closed first. Redraw then shows whatever picture the holder
    // has, and no new request is made.
    if (m_pHolder && m_pHolder->load) {
        animimage::FinishProgressiveLoad(*m_pHolder);
    }
    m_bLoading = FALSE;
    ReleaseRequest();
    Redraw();
}

void CAdCtrl::OnPictureRecord() {
    char* data = nullptr;
    LONG length = 0;
    EventGetSvcData::Fire(*this, Address(&data), Address(&length), 0);
    if (!data || length <= 0) {
        return;
    }
    // The record is copied before the update event reports it as consumed, so parsing does not
    // depend on the host's buffer.
    const std::string text(data, static_cast<std::size_t>(length));
    EventUpdateSvcData::Fire(*this, length);
    const auto record = ParseAdPictureRecord(text, m_strImageOnDir);
    if (!record) {
        return;
    }
    m_bLoading = TRUE;
    if (m_bRequestPending) {
        // Each valid record restarts the 60 seconds, so parts arriving after 50, 100 and 150
        // seconds do not time out. The limit applies to the gap between parts, not to the whole
        // transfer.
        SetTimer(kRequestTimer, kRequestTimeoutMs);
    }
    if (m_pHolder) {
        FeedPart(record->kind, record->path);
    } else if (record->kind == 'B') {
        // Nothing is shown, but the lock the request took must not stay.
        m_bLoading = FALSE;
        ReleaseRequest();
    }
}

// Handles one part of a picture sent by the host: 'A' begins a load, 'C' feeds it and 'B'
// completes it. A 'C' or 'B' without a running load feeds nothing, but 'B' still ends the loading
// state and releases the request.
void CAdCtrl::FeedPart(char kind, const std::string& path) {
    animimage::PictureHolder& holder = *m_pHolder;
    switch (kind) {
    case 'A': {
        LPARAM palette = 0;
        EventGetFixedPalette::Fire(*this, Address(&palette));
        StopAnimation();
        holder.picture = QImage();
        holder.loadDestination = QRect();
        // The place is worked out when the loader reports the picture's size, using the pane size
        // of that moment. Capturing this relies on the control owning the holder.
        holder.loadSized = [this](animimage::PictureHolder& loading) {
            loading.loadDestination = AdFitRect(loading.picture.size(), size());
        };
        m_strAnimatedImage.clear();
        // The path is remembered only if the load started, so after a failed 'A' the last part
        // does not try to reload the file.
        if (animimage::StartProgressiveLoad(holder, path, *this)) {
            m_strAnimatedImage = path;
        }
        break;
    }
    case 'C':
        if (holder.load) {
            animimage::FeedProgressiveLoad(holder, animimage::FeedNotice::kNextPart);
        }
        break;
    case 'B': {
        if (holder.load) {
            animimage::FeedProgressiveLoad(holder, animimage::FeedNotice::kLastPart);
            animimage::FinishProgressiveLoad(holder);
        }
        m_bLoading = FALSE;
        if (!m_strAnimatedImage.empty()) {
            // The complete file is read again, replacing the partly loaded picture. The name is
            // kept only if the file has several frames and its animation starts.
            holder.picture = animimage::LoadPicture(m_strAnimatedImage);
            if (!animimage::IsMultiFramePicture(m_strAnimatedImage) ||
                animimage::AnimatedImagePlayer::Start(holder, *this, m_strAnimatedImage,
                                                      AdFitRect(holder.picture.size(), size())) < 0) {
                m_strAnimatedImage.clear();
            }
        }
        ReleaseRequest();
        Redraw();
        break;
    }
    default:
        break;
    }
}

// Host text.

LONG CAdCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    if (msg == kAdHostEvent) {
        // 'R' starts reading text, 'T' is dropped, and other letters are passed on to the host
        // unchanged.
        if (wParam == 'R') {
            PumpHostText();
        } else if (wParam != 'T') {
            EventSendMsg::Fire(*this, 2, kAdHostEvent, wParam, lParam, send);
        }
    } else if (msg == kAdSvcData) {
        OnPictureRecord();
    }
    return 0;
}

void CAdCtrl::PumpHostText() {
    // The processEvents call below can deliver another text notice while this loop runs. The
    // nested call only leaves a mark, so the running pump does the reading and the lines are not
    // cleared under it.
    if (m_bPumping) {
        m_bTextWaiting = true;
        return;
    }
    m_bPumping = true;
    // This shared copy keeps the flag readable even after the control and its members have been
    // deleted.
    const std::shared_ptr<bool> alive = m_pAlive;
    bool clear = true;
    while (clear) {
        m_bTextWaiting = false;
        m_bPictureMode = FALSE;
        // Makes the pane unclickable, and a rotation timer still running ends at its next tick,
        // because OnRotation tests this before setting the timer again.
        m_bRotation = FALSE;
        m_arrTexts.clear();
        DropHolder();
        UpdateCursor();
        for (;;) {
            QCoreApplication::processEvents();
            if (!*alive) {
                return; // the control is gone
            }
            char* data = nullptr;
            LONG length = 0;
            EventGetAdvertiseData::Fire(*this, Address(&data), Address(&length), 0);
            if (!data || length <= 0) {
                break;
            }
            const std::string_view record(data, static_cast<std::size_t>(length));
            // The text ends at the first zero byte, or at the record's end if there is none. Both
            // views point into the host's buffer, so they are used up before the update event
            // below.
            const std::string_view text = record.substr(0, record.find('\0'));
            // Records of this length or shorter add no lines, but they are still reported as
            // consumed; otherwise the loop would not move past them.
            if (text.size() > kAdMinTextRecord) {
                const std::vector<std::string> lines = SplitAdLines(text);
                m_arrTexts.insert(m_arrTexts.end(), lines.begin(), lines.end());
                Redraw();
            }
            EventUpdateAdvertiseData::Fire(*this, length);
        }
        m_clrBack = palette().color(QPalette::Active, QPalette::Base);
        m_clrText = palette().color(QPalette::Active, QPalette::Text);
        Redraw();
        // A block that arrived meanwhile was read by this pump, unless the ring still holds one.
        clear = false;
        // A notice whose records the inner loop already read needs no second pass, and its lines
        // stay with the first block's. If a record is still there, it is not reported as consumed
        // here, so the next pass clears the lines and reads it.
        if (m_bTextWaiting) {
            char* data = nullptr;
            LONG length = 0;
            EventGetAdvertiseData::Fire(*this, Address(&data), Address(&length), 0);
            clear = data && length > 0;
        }
    }
    m_bPumping = false;
}

// Drawing and the mouse.

void CAdCtrl::Redraw() {
    // Returns before m_sizeDrawn is updated, so the first resize to a real size still draws.
    if (width() <= 0 || height() <= 0) {
        return;
    }
    m_sizeDrawn = size();
    QImage& retained = Retained();
    {
        // The inner block ends the painter before Flush uses the image it paints on.
        QPainter painter(&retained);
        const QRect bounds = rect();
        painter.fillRect(bounds, palette().color(QPalette::Active, QPalette::Base));
        if (!m_bPictureMode) {
            DrawText(painter, bounds);
        } else if (!m_bLoading && m_pHolder && !m_pHolder->picture.isNull()) {
            const QRect place =
                AdFitRect(m_pHolder->picture.size(), bounds.size()).translated(bounds.topLeft());
            painter.drawImage(place.topLeft(), m_pHolder->picture);
            if (m_pHolder->animating) {
                // After a resize the player has to learn the new place, or later frames would land
                // at the old one.
                animimage::AnimatedImagePlayer::SetDestination(*m_pHolder, place);
            }
        }
    }
    Flush(rect());
}

void CAdCtrl::DrawText(QPainter& painter, const QRect& bounds) {
    painter.fillRect(bounds, m_clrBack);
    painter.setFont(m_font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(m_clrBack);
    painter.setPen(m_clrText);
    const int count = static_cast<int>(m_arrTexts.size());
    for (int i = 0; i < count; ++i) {
        const QRect line = AdLineRect(bounds, count, i);
        const QString text = platform::FromCp949(m_arrTexts[static_cast<std::size_t>(i)]);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

void CAdCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintRetained(painter, event->rect());
}

void CAdCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt also sends resize events without a change (before a grab, say); those keep what is drawn.
    if (size() != m_sizeDrawn) {
        Redraw();
    }
}

// A click needs a started, unpaused node and a current entry with a link. The index is checked
// because host text or a new node can come between ticks. UpdateCursor reads this only when
// called, so code that changes these fields has to call it.
bool CAdCtrl::IsClickable() const {
    return !m_bPaused && m_bRotation && m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_arrAds.size()) &&
           !m_arrAds[static_cast<std::size_t>(m_nCurrent)].m_strValue1.empty();
}

void CAdCtrl::UpdateCursor() {
    setCursor(IsClickable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CAdCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IsClickable()) {
        // The link is copied because the host may call Start while handling the event, which
        // replaces m_arrAds.
        const std::string link = m_arrAds[static_cast<std::size_t>(m_nCurrent)].m_strValue1;
        EventDoGo::Fire(*this, Address(link.c_str()));
    }
    QWidget::mousePressEvent(event);
}
