// listbase_pictures.cpp: CListBaseCtrl's item pictures and media: the picture count and sizes of the
// item information, the picture reader that shows a picture while the host's file arrives and then
// files it in the picture cache, stepping through an item's pictures (from the cache or asked of the
// host), and the media names that start the sound or video player.
#include "animimage/imaging.h"
#include "controls/boardkit/listbase/item_cache.h"
#include "controls/boardkit/listbase/jpeg_view_wnd.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/operator_texts.h"
#include "controls/boardkit/listbase/picture_records.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/core/messages.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextCursor>
#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

using namespace listbase_text;

namespace {

constexpr std::size_t kPictureKeyBytes = 15;

// One picture reader runs at a time in the process; a letter arriving meanwhile (from a message box
// or a nested loop inside the reader) waits here and is read once the reader is done.
bool g_bInPictureReader = false;
struct WaitingPictureLetter {
    QPointer<CListBaseCtrl> control;
    LPARAM lParam;
};
std::deque<WaitingPictureLetter>& WaitingPictureLetters() {
    static std::deque<WaitingPictureLetter> waiting;
    return waiting;
}

} // namespace

void CListBaseCtrl::OnPictureLetter(WPARAM letter, LPARAM lParam) {
    if (letter == 'j' || letter == 'o') {
        OnMediaLetter(letter, lParam);
        return;
    }
    WaitingPictureLetters().push_back({this, lParam});
    if (g_bInPictureReader) {
        return;
    }
    g_bInPictureReader = true;
    while (!WaitingPictureLetters().empty()) {
        const WaitingPictureLetter next = WaitingPictureLetters().front();
        WaitingPictureLetters().pop_front();
        if (next.control) {
            next.control->ReceivePictureData();
        }
    }
    g_bInPictureReader = false;
}

void CListBaseCtrl::ReceivePictureData() {
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    Release(record.size());
    // The record ends at its zero.
    const std::optional<listbase::PictureRecord> picture =
        listbase::ParsePictureRecord(std::string_view(record).substr(0, record.find('\0')));
    if (!picture) {
        return;
    }
    switch (picture->step) {
    case 'A':
        OnPictureStarted(picture->path);
        return;
    case 'C':
        if (m_pPictureWnd) {
            m_pPictureWnd->FeedBlock();
        } else {
            m_bPictureLoading = false;
        }
        return;
    case 'B':
        OnPictureComplete();
        return;
    default:
        return;
    }
}

// The first block of the file is written: a new window shows the picture as it is decoded.
void CListBaseCtrl::OnPictureStarted(const std::string& path) {
    m_pictureArriving = std::exchange(m_pictureAsked, std::nullopt);
    m_bPictureShown = false;
    m_bPictureLoading = true;
    ClearPicture();
    const std::optional<std::string> file = listbase::ResolveStreamFile(m_strTempDir, path);
    if (!file) {
        m_bPictureLoading = false;
        return;
    }
    m_strPictureFile = *file;
    QSize size(-1, -1);
    std::pair<int, int> stored;
    if (GetPictureSize(std::max(m_nPictureIndex, 0), stored)) {
        size = QSize(stored.first, stored.second);
    }
    const listbase::PicturePlacement placement =
        listbase::PlacePicture(size, m_nHeaderHeight, QSize(m_nClientWidth, m_nClientHeight));
    m_pPictureWnd = new CJpegViewWnd(size.width(), size.height(), placement.create, this);
    m_pPictureWnd->SetPicture(m_strPictureFile);
    m_rcPicture = placement.placed;
    m_bPictureShown = placement.shown;
    Relayout();
    if (!m_pPictureWnd->StartFeed()) {
        m_bPictureLoading = false;
    }
}

// The file is complete: the rest is decoded, the file goes into the picture cache and the window
// shows it anew from there (a multi-frame GIF now plays).
void CListBaseCtrl::OnPictureComplete() {
    if (m_pPictureWnd) {
        m_pPictureWnd->FinishFeed();
        RenamePictureFile();
        m_pPictureWnd->Load(m_nPictureDepth);
        m_pPictureWnd->SetPictureCount(m_nPictureCount, m_nPictureIndex);
        m_bPictureLoading = false;
        m_bPictureShown = true;
        ReleaseLock();
        if (m_pTextPane) {
            m_pTextPane->moveCursor(QTextCursor::Start);
            m_pTextPane->setFocus();
        }
    } else {
        m_bPictureLoading = false;
    }
    AdjustTextToolbar();
    Relayout();
}

void CListBaseCtrl::RenamePictureFile() {
    if (!m_pPictureWnd) {
        return;
    }
    const PictureSlot slot = m_pictureArriving ? *m_pictureArriving : CurrentPictureSlot();
    m_pictureArriving.reset();
    const std::string cached =
        listbase::PictureCachePath(m_strTempDir, m_strPageName, slot.key, slot.count, slot.index,
                                   listbase::CacheExtension(m_strPictureFile));
    std::error_code error;
    if (cached.empty() || cached == m_strPictureFile) {
        return;
    }
    std::filesystem::rename(m_strPictureFile, cached, error);
    if (error) {
        return; // the window and later saves keep the file that is really there
    }
    m_strPictureFile = cached;
    m_pPictureWnd->SetPicture(cached);
}

CListBaseCtrl::PictureSlot CListBaseCtrl::CurrentPictureSlot() {
    PictureSlot slot{{}, m_nPictureCount, m_nPictureIndex};
    int row = m_nCurrentRow;
    GetCurrentKey(m_pList.get(), row, m_nKeyColumn, slot.key, kPictureKeyBytes + 1);
    return slot;
}

void CListBaseCtrl::AfterTextShown() {
    DestroyPictureButtons();
    if (!m_bHasPictures) {
        Relayout();
        return;
    }
    m_bAutoPictures =
        GetProfileString("ImageRequestOption", "AutomaticRequest", "FALSE").find("TRUE") != std::string::npos;
    if (m_bAutoPictures) {
        StepPicture(-1);
        return;
    }
    ClearPicture();
    CreatePictureButtons();
    Relayout();
}

void CListBaseCtrl::CreatePictureButtons() {
    if (!m_pPictureButton) {
        m_pPictureButton = std::make_unique<QPushButton>(platform::FromCp949(kViewPicture), this);
        m_pPictureButton->setObjectName(QString::number(IDC_PICTURE_BUTTON));
        m_pPictureButton->setFont(m_controlFont);
        connect(m_pPictureButton.get(), &QPushButton::clicked, this,
                [this] { OnCommandId(IDC_PICTURE_BUTTON); });
        m_pPictureButton->show();
    }
    if (!m_pAutoPictureButton) {
        m_pAutoPictureButton = std::make_unique<QCheckBox>(platform::FromCp949(kAutoView), this);
        m_pAutoPictureButton->setObjectName(QString::number(IDC_AUTO_PICTURE));
        m_pAutoPictureButton->setFont(m_controlFont);
        connect(m_pAutoPictureButton.get(), &QCheckBox::clicked, this,
                [this] { OnCommandId(IDC_AUTO_PICTURE); });
        m_pAutoPictureButton->show();
    }
}

void CListBaseCtrl::OnAutoPictureCheck() {
    if (m_pAutoPictureButton) {
        WriteProfileString("ImageRequestOption", "AutomaticRequest",
                           m_pAutoPictureButton->isChecked() ? "TRUE" : "FALSE");
    }
}

// The window saves the picture once the command that asked for it has ended.
void CListBaseCtrl::SavePicture() {
    if (m_pPictureWnd) {
        QMetaObject::invokeMethod(
            m_pPictureWnd.data(), [window = m_pPictureWnd] { window->OnCommand(CJpegViewWnd::kSavePicture); },
            Qt::QueuedConnection);
    }
}

void CListBaseCtrl::PaintPicture(QPainter& painter, const std::string& file, const QImage* picture,
                                 const QRect& target, QPainter::CompositionMode mode) {
    const QImage loaded =
        picture ? QImage() : animimage::LoadBitmap(std::filesystem::path(file), m_nPictureDepth);
    const QImage& shown = picture ? *picture : loaded;
    if (shown.isNull()) {
        return;
    }
    painter.save();
    painter.setCompositionMode(mode);
    animimage::PaintBitmap(painter, shown, shown.rect(), target);
    painter.restore();
}

void CListBaseCtrl::ClearPicture() {
    DestroyPictureButtons();
    delete m_pPictureWnd.data();
}

BOOL CListBaseCtrl::GetPictureSize(int index, std::pair<int, int>& size) const {
    if (index < 0 || index >= static_cast<int>(m_arrPictureSizes.size()) || !m_arrPictureSizes[index]) {
        return FALSE;
    }
    size = *m_arrPictureSizes[index];
    return TRUE;
}

BOOL CListBaseCtrl::LoadPicture(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return FALSE;
    }
    ClearPicture();
    m_bPictureShown = false;
    m_strPictureFile = path;
    std::pair<int, int> stored{-1, -1};
    const bool sized = GetPictureSize(std::max(m_nPictureIndex, 0), stored) != FALSE;
    const listbase::PicturePlacement placement = listbase::PlacePicture(
        QSize(stored.first, stored.second), m_nHeaderHeight, QSize(m_nClientWidth, m_nClientHeight));
    m_pPictureWnd = new CJpegViewWnd(stored.first, stored.second, placement.create, this);
    m_pPictureWnd->SetPicture(path);
    m_pPictureWnd->Load(m_nPictureDepth);
    m_pPictureWnd->SetPictureCount(m_nPictureCount, m_nPictureIndex);
    m_bPictureShown = true;
    m_bHasPictures = true;
    const int width = sized ? stored.first : m_pPictureWnd->Picture().width();
    m_rcPicture = QRect(placement.create.left(), placement.create.top(), std::max(width, 1),
                        std::max(m_nClientHeight - 3 - placement.create.top(), 1));
    Relayout();
    return TRUE;
}

void CListBaseCtrl::SetUpPictures(CBufferParser& parser) {
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    const listbase::ItemPictures pictures = listbase::ParseItemPictures(fields);
    m_arrPictureSizes = pictures.sizes;
    m_bHasPictures = pictures.count > 0;
    m_nPictureCount = pictures.count;
    m_nPictureIndex = pictures.count;
    if (pictures.count < 1) {
        ClearPicture();
        Relayout();
    }
    // The host sends the item's text once the information is confirmed.
    int row = m_nCurrentRow;
    std::string key;
    GetCurrentKey(m_pList.get(), row, m_nKeyColumn, key, kPictureKeyBytes + 1);
    SendRequest("RET|OK|1|" + key + "|", kItemRequest);
    OpenSpoolFile(key);
    if ((m_nServiceType >= 22 && m_nServiceType <= 29) || !m_bListMode) {
        ResetTextView(m_nPictureIndex);
    } else {
        CreateTextView();
    }
}

// The item's text goes to its TXT file as it arrives and is shown from there once complete; a key
// or page that is unsafe as a file name, or a file that cannot be made anew, leaves the text to be
// shown as it arrives.
void CListBaseCtrl::OpenSpoolFile(const std::string& key) {
    if (m_pSpoolFile) {
        std::fclose(m_pSpoolFile);
        m_pSpoolFile = nullptr;
    }
    m_strPendingText = listbase::TxtCachePath(m_strTempDir, m_strPageName, m_nBoardNumber, key);
    if (!m_strPendingText.empty()) {
        m_pSpoolFile = listbase::CreateFileAnew(m_strPendingText);
    }
    if (!m_pSpoolFile) {
        m_strPendingText.clear();
    }
}

void CListBaseCtrl::StepPicture(int delta) {
    const int index = m_nPictureIndex + delta;
    if (index < 0 || index >= m_nPictureCount) {
        ShowMessage(kNoMorePictures, platform::MB_ICONINFORMATION);
        return;
    }
    m_nPictureIndex = index;
    const PictureSlot slot = CurrentPictureSlot();
    const std::string cached =
        listbase::CachedPicturePath(m_strTempDir, m_strPageName, slot.key, slot.count, slot.index);
    if (cached.empty() || !LoadPicture(cached)) {
        m_bPictureLoading = true;
        m_pictureAsked = slot;
        if (m_nServiceType == 28) {
            SendRequest("RET|NEXT|", kItemRequest);
        } else {
            SendRequest("RET|NEXT|" + slot.key + "|" + std::to_string(m_nPictureIndex + 1) + "|",
                        kItemRequest);
        }
        if (m_nServiceType == 29) {
            m_bListMode = true;
        }
    }
}

// Letters 'j' and 'o' name a media clip; the main client consumes the record, so it is only read.
void CListBaseCtrl::OnMediaLetter(WPARAM letter, LPARAM lParam) {
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    if (m_strMediaName.empty()) {
        m_strMediaName = listbase::FindMediaName(record);
    }
    HandBack(letter, lParam);
}

void CListBaseCtrl::PlayMedia(const std::string& name) {
    switch (listbase::KindOfMedia(name)) {
    case listbase::MediaKind::kSound: {
        static const UINT execRealAudio = RegisterWindowMessage("WM_EXECREALAUDIO");
        FireSendMsg(2, static_cast<LONG>(execRealAudio), reinterpret_cast<WPARAM>(name.c_str()), 0, 1);
        return;
    }
    case listbase::MediaKind::kVideo: {
        const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
        std::vector<std::string> arguments = listbase::VideoPlayerArguments(name, onScreen, m_strTempDir);
        const std::string program = GetProfileString("Path", "ExeDir", "") + "/Vivo";
        std::error_code error;
        if (arguments.empty() || !std::filesystem::is_regular_file(program, error)) {
            return;
        }
        platform::StartProgram({program, std::move(arguments), {}});
        return;
    }
    case listbase::MediaKind::kNone:
        return;
    }
}
