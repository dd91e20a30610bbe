// noticectrl.cpp: the start page (noticectrl.h): set-up, the notice record, drawing, the mouse,
// the category box, tips and leaving.
#include "controls/boardkit/notice/noticectrl.h"

#include "animimage/animated_image_player.h"
#include "controls/boardkit/listbase/listbase_events.h"
#include "controls/boardkit/notice/animated_text.h"
#include "controls/boardkit/notice/notice_texts.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/list_columns.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/files/file_names.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"
#include "veskutil/sound.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>
#include <filesystem>

using namespace notice_text;

namespace {

using EventSetAnchor = platform::Event<ServiceEvent::EventSetAnchor, LPARAM>;

// The first title picture, the schedule line and the left edge of the second title picture share
// this width, and the first tab of kTabEdges starts at it too, so they must change together.
constexpr int kTitle1Width = 190;
constexpr int kBannerRight = 585;
constexpr int kCategoryWidth = 110;
constexpr int kLineHeight = 20;
constexpr int kBottomBand = 50;
// The banner's 58 pixels plus the 20 of the scrolling lines, so the list starts right below both.
constexpr int kListTop = 78;
constexpr int kGoNameBytes = 259;
const QColor kWhite(255, 255, 255);
const QColor kWelcomeColour(0, 128, 255);
const QColor kScheduleColour(255, 128, 0);
// The tab regions' left and right edges.
constexpr int kTabEdges[5][2] = {{190, 268}, {269, 347}, {348, 426}, {427, 505}, {506, 585}};

// The receiver gets the bare address, not a copy, so the text behind it must outlive the call it
// is passed to.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

QColor ColourOf(const std::optional<notice::Rgb>& rgb, QColor fallback) {
    return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : fallback;
}

// A file of the folder by its name in any case; empty when there is none or the name is no plain
// file name.
std::string FileIn(const std::string& folder, const std::string& name) {
    // An unset folder setting gives no file, and callers read the empty result as "nothing to show
    // or play".
    if (folder.empty()) {
        return {};
    }
    const std::optional<std::filesystem::path> found = platform::FindFileNoCase(folder, name);
    return found ? found->string() : std::string();
}

} // namespace

// CBbsCtrl stands before PictureWindow in the base list, so the widget handed over here is already
// constructed.
CNoticeCtrl::CNoticeCtrl() : animimage::PictureWindow(static_cast<QWidget&>(*this)) {}

// Stops the players while m_pictures still exists; this also covers a page that goes away without
// OnDestroy, and a holder that was stopped before may be stopped again.
CNoticeCtrl::~CNoticeCtrl() {
    for (animimage::PictureHolder& holder : m_pictures) {
        animimage::AnimatedImagePlayer::Stop(holder);
    }
}

// Takes CmdLineMsg with exactly one argument; another id or argument count goes on to the board
// control.
HRESULT CNoticeCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    // The record crosses as its address in the main client.
    if (id == ListMethod::CmdLineMsg && args.size() == 1) {
        long address = 0;
        if (args[0].Get(&address) != S_OK) {
            return DISP_E_TYPEMISMATCH;
        }
        // A zero address is accepted and ignored: the caller still gets S_OK and the page keeps
        // its contents.
        if (address != 0) {
            CmdLineMsg(*reinterpret_cast<const CBufferParser*>(address));
        }
        return S_OK;
    }
    return CBbsCtrl::Invoke(id, flags, args, result);
}

LRESULT CNoticeCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Comes from a scrolling line that ApplyLine gave this click message, which it does just for
    // lines with a Go name.
    if (msg == WM_LINECLICK) {
        OnLineClick(wParam);
        return 0;
    }
    return CBbsCtrl::WindowProc(msg, wParam, lParam);
}

// Set-up.

int CNoticeCtrl::OnCreate() {
    // Names CListBaseCtrl rather than the direct base CBbsCtrl, so set-up belonging to
    // CBbsCtrl::OnCreate would not run from here.
    if (CListBaseCtrl::OnCreate() != 0) {
        return -1;
    }
    // Go names and picture paths are read before the child windows are made, so a layout that
    // follows finds the paths ShowPicture needs.
    ReadGoEntry();
    LoadPictures();
    if (!CreateListWindows(m_nServiceType, this, 10, 1, 259, {kClose}, {kClose}, 0, 0, FALSE)) {
        return -1;
    }
    static constexpr int kThresholds[] = {15000, 10000, 5000};
    ReportList()->SetHitThresholds(kThresholds, 3);

    // PlaceRegions and DrawPage both measure with this font; if they used different ones, the mail
    // regions would no longer end where the drawn count ends.
    m_pageFont = QFont(platform::FromCp949(kGulim));
    m_pageFont.setPixelSize(12);
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 400;
    font.lfCharSet = 129;
    font.lfPitchAndFamily = 0x31;
    std::strncpy(font.lfFaceName, kGulim, sizeof font.lfFaceName - 1);
    m_pWelcome = new CAnimatedText(this);
    m_pWelcome->Create(this, IDC_WELCOME, QRect(0, kBannerHeight, 100, kLineHeight), kWelcome, 0, 0, 1, FALSE,
                       0, kWelcomeColour, kWhite, font);
    // m_bHasSchedule starts as true, so this default text can show until the first notice record
    // says whether there is a schedule.
    m_pSchedule = new CAnimatedText(this);
    m_pSchedule->Create(this, IDC_SCHEDULE, QRect(0, kBannerHeight, kTitle1Width, kLineHeight), kNoSchedule,
                        0, 0, 1, FALSE, 0, kScheduleColour, kWhite, font);
    m_pCategory = new QComboBox(this);
    m_pCategory->setObjectName(QString::number(IDC_CATEGORY));
    m_pCategory->setFont(m_controlFont);
    m_pCategory->setMaxVisibleItems(10);
    // Qt sends activated for a choice by the user, not for changes made in code, so refilling the
    // box in CmdLineMsg does not request a list.
    QObject::connect(m_pCategory, qOverload<int>(&QComboBox::activated), this,
                     [this](int index) { OnCategory(index); });
    m_pCategory->show();
    return 0;
}

// Each Go name member starts out as its own key: m_strReadMailGo holds "RMAIL", which is looked up
// in the GoEntry section and stays as the value when the file has no such key. After the read the
// members hold values, so a second run would use those as keys.
void CNoticeCtrl::ReadGoEntry() {
    const std::string file = notice::GroupFile(GetProfileString("Path", "ExeDir", ""),
                                               GetProfileString("GoEntry", "UserGroupType", ""),
                                               GetProfileString("GoEntry", "GoEntryFileName", ""));
    // Without a usable file name the built-in names "MAIL", "RMAIL" and "IRMAIL" stay in force.
    if (file.empty()) {
        return;
    }
    for (std::string* name : {&m_strMailGo, &m_strReadMailGo, &m_strInternetGo}) {
        // One byte more than the longest name, for the terminator; a longer value in the file is
        // cut to 259 bytes.
        char value[kGoNameBytes + 1] = {};
        const std::string key = *name;
        GetPrivateProfileString("GoEntry", key.c_str(), key.c_str(), value, sizeof value, file.c_str());
        *name = value;
    }
}

void CNoticeCtrl::LoadPictures() {
    m_strImageDir = GetProfileString("Path", "ImageDir", "");
    // The order must follow the Picture enum, which indexes m_files, m_stills and m_pictures
    // alike; the last slot is the close picture, filled below.
    m_files = {FileIn(m_strImageDir, "NTITLE1.GIF"),
               FileIn(m_strImageDir, "NTITLE2.GIF"),
               FileIn(m_strImageDir, "MAIL.GIF"),
               FileIn(m_strImageDir, "EMAIL.GIF"),
               {}};
    const std::string group = GetProfileString("GoEntry", "UserGroupType", "");
    // The group type becomes part of a file name, so it is used only when it is a plain name
    // itself. A type "AB" asks for "ABCLOSE_NW.JPG"; if that is not found, the common CLOSE_NW.JPG
    // is tried.
    if (platform::IsPlainFileName(group)) {
        m_files[ClosePicture] = FileIn(m_strImageDir, group + "CLOSE_NW.JPG");
    }
    if (m_files[ClosePicture].empty()) {
        m_files[ClosePicture] = FileIn(m_strImageDir, "CLOSE_NW.JPG");
    }
    // A picture without a file leaves its still null, which DrawPage tests before drawing.
    for (int i = 0; i < kPictureCount; ++i) {
        if (!m_files[static_cast<std::size_t>(i)].empty()) {
            m_stills[static_cast<std::size_t>(i)].load(
                QString::fromStdString(m_files[static_cast<std::size_t>(i)]));
        }
    }
    const QImage& close = m_stills[ClosePicture];
    // Without a loaded close picture the 34 by 34 default stays, so the close region keeps a size
    // that can be clicked.
    if (close.width() > 0 && close.height() > 0) {
        m_closeSize = close.size();
    }
}

// The one source of picture positions for drawing, animation and mouse regions. The lower pictures
// hang from the page's bottom edge, so their places move with its height.
QRect CNoticeCtrl::PictureRect(Picture which) const {
    const int h = height();
    switch (which) {
    case Title1:
        return QRect(0, 0, kTitle1Width, kBannerHeight);
    case Title2:
        // Ends at 190 + 395 = 585, which is kBannerRight, and leaves 58 - 44 = 14 pixels below it
        // for the tab labels.
        return QRect(kTitle1Width, 0, 395, 44);
    case MailIcon:
        return QRect(20, h - 47, 20, 20);
    case InternetIcon:
        return QRect(20, h - 22, 20, 20);
    case ClosePicture:
    default:
        return QRect(width() - m_closeSize.width(), h - m_closeSize.height(), m_closeSize.width(),
                     m_closeSize.height());
    }
}

// Brings one animation in line with the page's state, so a layout can call it again and again: it
// starts, moves or stops the player as needed.
void CNoticeCtrl::ShowPicture(Picture which, const QRect& place) {
    animimage::PictureHolder& holder = m_pictures[which];
    // Counts are compared as text, which works because CountText gives "0" for anything below 1.
    // An icon without new mail does not animate; DrawPage then draws its still.
    const bool wanted = !m_files[which].empty() && m_bListMode &&
                        (which == MailIcon       ? m_strMailCount != "0"
                         : which == InternetIcon ? m_strInternetCount != "0"
                                                 : true);
    if (!wanted) {
        animimage::AnimatedImagePlayer::Stop(holder);
        return;
    }
    // A running animation is only moved, so a resize does not start it over.
    if (holder.animating) {
        animimage::AnimatedImagePlayer::SetDestination(holder, place);
    } else {
        animimage::AnimatedImagePlayer::Start(holder, *this, m_files[which], place);
    }
}

bool CNoticeCtrl::MailIconAnimating() const {
    return m_pictures[MailIcon].animating;
}

void CNoticeCtrl::OnDestroy() {
    CBbsCtrl::OnDestroy();
    for (animimage::PictureHolder& holder : m_pictures) {
        animimage::AnimatedImagePlayer::Stop(holder);
    }
    // Deleted and cleared here, so that the null tests in the layout, category and record code
    // hold if they run afterwards.
    delete m_pCategory;
    m_pCategory = nullptr;
}

// The notice record.

void CNoticeCtrl::CmdLineMsg(const CBufferParser& parser) {
    LoadReadMarks();
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    const notice::NoticeRecord record = notice::ParseNoticeRecord(fields);
    // A record without a welcome field leaves the present line and its Go name alone, unlike a
    // missing schedule, which is stopped and hidden.
    if (record.welcome && m_pWelcome) {
        ApplyLine(*m_pWelcome, *record.welcome, m_strWelcomeGo);
    }
    m_bHasSchedule = record.schedule.has_value();
    if (m_pSchedule) {
        if (record.schedule) {
            ApplyLine(*m_pSchedule, *record.schedule, m_strScheduleGo);
        } else {
            // Stops the timers of a line that is about to be hidden and drops its old destination.
            m_pSchedule->SetMoveInterval(0);
            m_pSchedule->SetBlinkInterval(0);
            m_strScheduleGo.clear();
        }
    }
    // A record without categories keeps the box as it was.
    if (!record.categories.empty() && m_pCategory) {
        m_pCategory->clear();
        // Must stay the first entry: OnCategory treats index 0 as the whole list and not as a
        // category.
        m_pCategory->addItem(platform::FromCp949(kAllCategories));
        for (const std::string& category : record.categories) {
            m_pCategory->addItem(platform::FromCp949(category));
        }
        m_pCategory->setCurrentIndex(0);
    }
    // Replaced even when empty, in which case CloseService falls back to the board's own way of
    // closing.
    m_strExitGo = record.exitGoName;
    m_strMailCount = notice::CountText(record.mailCount);
    m_strInternetCount = notice::CountText(record.internetCount);
    m_strMailText = record.mailText;
    m_strInternetText = record.internetText;
    if (record.mailCount >= 1 || record.internetCount >= 1) {
        PlayPrompt("Mail Wave File", TRUE);
    }
    m_arrTabs = record.tabs;
    if (record.annualEvent) {
        RunAnnualEvent(*record.annualEvent);
    }
    // Must come last: the layout reads the counts, tabs and schedule flag set above to place the
    // regions and choose the animations, and marks the page for redrawing.
    Relayout();
}

void CNoticeCtrl::ApplyLine(CAnimatedText& window, const notice::ScrollLine& line, std::string& goName) {
    // The window's address tells which line it is, and with it which default text colour applies
    // when the record gives none.
    const bool welcome = &window == m_pWelcome;
    window.SetTextColour(ColourOf(line.textColour, welcome ? kWelcomeColour : kScheduleColour));
    window.SetBackColour(ColourOf(line.backColour, kWhite));
    window.SetText(line.text);
    window.SetDirection(line.direction);
    window.SetBlink(line.blink ? TRUE : FALSE);
    window.SetBlinkInterval(line.blink ? line.blinkInterval : 0);
    window.SetMoveInterval(line.moveInterval);
    goName = line.goName;
    // The hand cursor and the click message depend on the same test, so a line without a Go name
    // neither looks clickable nor sends WM_LINECLICK.
    window.SetHoverCursor(goName.empty() ? std::nullopt : std::optional<QCursor>(Qt::PointingHandCursor));
    window.SetClickMessage(goName.empty() ? 0 : WM_LINECLICK);
}

void CNoticeCtrl::RunAnnualEvent(const notice::AnnualEvent& event) {
    // The profile keeps the date of the last event run, so the same date does not run twice. An
    // empty date equals the default and runs nothing while no date is stored.
    if (event.date == GetProfileString("Annual Event Info", "EventDate", "")) {
        return;
    }
    // Stored before anything is shown, so the event counts as done even if its picture or sound is
    // not found.
    WriteProfileString("Annual Event Info", "EventDate", event.date);
    if (const std::string picture = FileIn(m_strImageDir, event.picture); !picture.empty()) {
        // The frame frees the copy with delete[].
        char* copy = new char[picture.size() + 1];
        std::memcpy(copy, picture.c_str(), picture.size() + 1);
        FireSendMsg(2, WM_VIEWEROPEN, reinterpret_cast<WPARAM>(copy), 1, 0);
    }
    if (const std::string sound = FileIn(GetProfileString("Path", "VoiceDir", ""), event.sound);
        !sound.empty()) {
        PlayWaveFile(sound.c_str(), TRUE);
    }
    if (!event.message.empty()) {
        // An open box is reused and gets the new text; the text is set before the notification so
        // that the box has it by then.
        if (m_pSideWnd) {
            m_pSideWnd->setFocus();
        } else {
            m_pSideWnd = new CInfoBoxDlg(this);
            m_pSideWnd->Create();
        }
        m_pSideWnd->m_strText = event.message;
        m_pSideWnd->SendMessage(WM_POPUPNOTIFY, 1, 1);
    }
}

// Layout and drawing.

void CNoticeCtrl::LayoutList() {
    const int w = width();
    const int h = height();
    // With a schedule the welcome line starts beside it, otherwise at the left edge. On a page 600
    // wide that leaves 600 - 110 - 190 = 300 pixels, or 490 without a schedule.
    const int lineLeft = m_bHasSchedule ? kTitle1Width : 0;
    if (m_pSchedule) {
        m_pSchedule->setGeometry(0, kBannerHeight, kTitle1Width, kLineHeight);
        m_pSchedule->setVisible(m_bListMode && m_bHasSchedule);
    }
    if (m_pCategory) {
        m_pCategory->setGeometry(w - kCategoryWidth, kBannerHeight, kCategoryWidth, kLineHeight);
    }
    if (m_pWelcome) {
        m_pWelcome->setGeometry(lineLeft, kBannerHeight, std::max(1, w - kCategoryWidth - lineLeft),
                                kLineHeight);
    }
    if (CSortListCtrl* list = ReportList()) {
        // The 70 is the line row (20) plus the bottom band (50). At a height of 480 the list is
        // 480 - 58 - 70 = 352 high and ends at 78 + 352 = 430, where the band begins.
        list->setGeometry(0, kListTop, w, std::max(0, h - kBannerHeight - 70));
        if (m_bListMode) {
            list->setFocus();
        }
    }
    // The close picture is left out because it does not animate; DrawPage draws it as a still.
    for (const Picture which : {Title1, Title2, MailIcon, InternetIcon}) {
        ShowPicture(which, PictureRect(which));
    }
    PlaceRegions();
    // Every change of size, mode or record comes through here.
    m_bPageStale = true;
}

void CNoticeCtrl::ShowListWindows(BOOL show) {
    CBbsCtrl::ShowListWindows(show);
    if (m_pWelcome) {
        m_pWelcome->setVisible(show);
    }
    if (m_pSchedule) {
        m_pSchedule->setVisible(show && m_bHasSchedule);
    }
    if (m_pCategory) {
        m_pCategory->setVisible(show);
    }
    if (!show) {
        // The players draw for the list page, so they stop when it is hidden; ShowPicture starts
        // them again at a layout in list mode.
        for (animimage::PictureHolder& holder : m_pictures) {
            animimage::AnimatedImagePlayer::Stop(holder);
        }
    }
}

void CNoticeCtrl::DrawPage() {
    const int w = width();
    const int h = height();
    QImage& canvas = Retained();
    QPainter painter(&canvas);
    for (const Picture which : {Title1, Title2}) {
        // A running animation paints its own place in the same retained image, and drawing the
        // still here would overwrite its current frame.
        if (!m_pictures[which].animating) {
            const QRect place = PictureRect(which);
            painter.fillRect(place, kWhite);
            if (!m_stills[which].isNull()) {
                painter.drawImage(place, m_stills[which]);
            }
        }
    }
    // Clears the strip the tab labels are written on, so an old label does not show through. QRect
    // built from two points includes both corners, hence the - 1.
    painter.fillRect(QRect(QPoint(kTitle1Width, 44), QPoint(kBannerRight - 1, kBannerHeight - 1)), kWhite);
    painter.fillRect(QRect(kBannerRight, 0, std::max(0, w - kBannerRight), kBannerHeight), kWhite);
    painter.setFont(m_pageFont);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(m_pageFont);
    for (int tab = 0; tab < 5; ++tab) {
        // Tab 0 has the fixed tip label, and tabs 1 to 4 take entries 0 to 3 of m_arrTabs; a tab
        // the record did not give is left blank.
        const std::string label = tab == 0 ? std::string(kTipTab)
                                  : static_cast<std::size_t>(tab - 1) < m_arrTabs.size()
                                      ? m_arrTabs[static_cast<std::size_t>(tab - 1)].label
                                      : std::string();
        const int left = kTabEdges[tab][0];
        painter.drawText(QRect(left, kBannerHeight - 14, kTabEdges[tab][1] - left, 14),
                         Qt::AlignLeft | Qt::AlignTop, platform::FromCp949(label));
    }
    // The whole band is cleared first, since a new count or text may be shorter than the one it
    // replaces.
    painter.fillRect(QRect(0, h - kBottomBand, w, kBottomBand), kWhite);
    for (const MailLine& line : MailLines()) {
        const QRect icon = PictureRect(line.icon);
        if (!m_pictures[line.icon].animating && !m_stills[line.icon].isNull()) {
            painter.drawImage(icon, m_stills[line.icon]);
        }
        const QString text = platform::FromCp949(line.text);
        // QRect::right() is the last pixel inside, so + 1 steps past the icon and 10 is the gap:
        // 39 + 1 + 10 = 50. PlaceRegions repeats this sum and must change with it.
        const int x = icon.right() + 1 + 10;
        const int y = icon.top() + 5;
        const int textWidth = metrics.horizontalAdvance(text);
        painter.drawText(QRect(x, y, textWidth + 1, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
        painter.drawText(QRect(x + textWidth + 20, y, std::max(0, w - x - textWidth - 20), metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, platform::FromCp949(line.extra));
    }
    if (!m_stills[ClosePicture].isNull()) {
        painter.drawImage(PictureRect(ClosePicture), m_stills[ClosePicture]);
    }
}

// Builds the two lines for both DrawPage and PlaceRegions, so the text drawn and the text measured
// for the clickable area are the same.
std::vector<CNoticeCtrl::MailLine> CNoticeCtrl::MailLines() const {
    return {{MailIcon, MailRegion, std::string(kMailLine) + m_strMailCount + kCountUnit, m_strMailText},
            {InternetIcon, InternetRegion, std::string(kInternetLine) + m_strInternetCount + kCountUnit,
             m_strInternetText}};
}

void CNoticeCtrl::PlaceRegions() {
    // Counts on TipTab to Tab5 being consecutive in Region. Each area spans the banner's height,
    // so the title picture above a label answers for that tab too.
    for (int tab = 0; tab < 5; ++tab) {
        m_regions[static_cast<std::size_t>(TipTab + tab)] =
            QRect(QPoint(kTabEdges[tab][0], 0), QPoint(kTabEdges[tab][1], kBannerHeight));
    }
    const QFontMetrics metrics(m_pageFont);
    // The width depends on the count's digits, so a changed count needs a new layout before the
    // mouse areas fit.
    for (const MailLine& line : MailLines()) {
        // From the icon to the end of the count.
        const QRect icon = PictureRect(line.icon);
        const int end = icon.right() + 1 + 10 + metrics.horizontalAdvance(platform::FromCp949(line.text));
        m_regions[static_cast<std::size_t>(line.region)] = QRect(icon.topLeft(), QPoint(end, icon.bottom()));
    }
    m_regions[CloseRegion] = PictureRect(ClosePicture);
}

void CNoticeCtrl::paintEvent(QPaintEvent* event) {
    if (!m_bListMode) {
        CBbsCtrl::paintEvent(event);
        return;
    }
    // Drawing waits for the next paint, so several layouts in a row cost one redraw.
    if (m_bPageStale) {
        DrawPage();
        m_bPageStale = false;
    }
    QPainter painter(this);
    PaintRetained(painter, event->rect());
}

QRect CNoticeCtrl::RegionRect(Region region) const {
    // None is -1 and must not reach the array as an index.
    return region == None ? QRect() : m_regions[static_cast<std::size_t>(region)];
}

// Does not look at the page's mode itself; the two mouse handlers test m_bListMode before asking.
CNoticeCtrl::Region CNoticeCtrl::RegionAt(const QPoint& at) const {
    for (int region = MailRegion; region <= Tab5; ++region) {
        if (m_regions[static_cast<std::size_t>(region)].contains(at)) {
            return static_cast<Region>(region);
        }
    }
    return None;
}

// The mouse.

void CNoticeCtrl::SetStatus(const std::string& text) {
    // The mouse handler calls this on each move, so an unchanged text is not sent to the status
    // pane again.
    if (text == m_strStatus) {
        return;
    }
    m_strStatus = text;
    FireDispPane(text);
}

void CNoticeCtrl::SetAnchor(const std::string& goName) {
    // Passes the address of the caller's string. Several callers hand over a temporary, so the
    // pointer is good only for the length of the call.
    EventSetAnchor::Fire(*this, Address(goName.c_str()));
}

void CNoticeCtrl::mouseMoveEvent(QMouseEvent* event) {
    CBbsCtrl::mouseMoveEvent(event);
    if (!m_bListMode) {
        return;
    }
    const Region region = RegionAt(event->position().toPoint());
    switch (region) {
    case MailRegion:
        SetStatus(kMailStatus);
        break;
    case InternetRegion:
        SetStatus(kInternetStatus);
        break;
    case CloseRegion:
        SetStatus(kCloseStatus);
        break;
    case TipTab:
        SetStatus(kTipStatus);
        break;
    case None:
        SetStatus({});
        break;
    default: {
        // The remaining regions are Tab2 to Tab5, which map to entries 0 to 3: Tab4 is 6 and Tab2
        // is 4, giving entry 2. A tab without an entry clears the status.
        const std::size_t tab = static_cast<std::size_t>(region - Tab2);
        SetStatus(tab < m_arrTabs.size() ? m_arrTabs[tab].label : std::string());
        break;
    }
    }
    if (region == None) {
        unsetCursor();
    } else {
        setCursor(Qt::PointingHandCursor);
    }
}

void CNoticeCtrl::mousePressEvent(QMouseEvent* event) {
    // While a request is running, a press does none of the page's actions and just goes to the
    // base handler.
    if (m_bListMode && !m_bBusy && event->button() == Qt::LeftButton) {
        const Region region = RegionAt(event->position().toPoint());
        switch (region) {
        case MailRegion:
            // The anchor and the destination are separate names here, while the internet line and
            // the tabs derive the anchor from the destination.
            SetAnchor(m_strMailGo);
            SetStatus({});
            GoToPage(m_strReadMailGo);
            break;
        case InternetRegion:
            // Cuts at the first '.', where the tabs cut at the last: from "A.B.C" this makes "A"
            // and a tab makes "A.B".
            SetAnchor(notice::AnchorOf(m_strInternetGo, true));
            SetStatus({});
            GoToPage(m_strInternetGo);
            break;
        case CloseRegion:
            SetStatus({});
            CloseService();
            // Returns without the base handler, since the page is already being left.
            return;
        case TipTab:
            OpenTips();
            break;
        case None:
            break;
        default: {
            const std::size_t tab = static_cast<std::size_t>(region - Tab2);
            // A tab without a label shows nothing, so it does not lead anywhere even if the record
            // gave it a Go name.
            if (tab < m_arrTabs.size() && !m_arrTabs[tab].label.empty()) {
                SetAnchor(notice::AnchorOf(m_arrTabs[tab].goName, false));
                SetStatus({});
                GoToPage(m_arrTabs[tab].goName);
            }
            break;
        }
        }
    }
    CBbsCtrl::mousePressEvent(event);
}

void CNoticeCtrl::OnLineClick(WPARAM id) {
    // The "" branch turns the whole expression into a temporary string that the reference keeps
    // alive, so goName is a copy that later changes to the members do not touch.
    const std::string& goName = id == IDC_WELCOME    ? m_strWelcomeGo
                                : id == IDC_SCHEDULE ? m_strScheduleGo
                                                     : "";
    if (goName.empty()) {
        return;
    }
    SetStatus({});
    GoToPage(goName);
}

void CNoticeCtrl::OnCategory(int index) {
    if (!m_pCategory || index < 0) {
        return;
    }
    if (index == 0) {
        RequestFirstPage();
        return;
    }
    ClearList();
    // The box holds Unicode text, so the category goes back to CP949, the form the page's texts
    // have.
    m_strQueryWord = platform::ToCp949(m_pCategory->itemText(index));
    m_nQueryMode = 2;
    RequestList(0, kItemRequest);
}

// Tips.

void CNoticeCtrl::OpenTips() {
    SetAnchor(kTodayTip);
    SetStatus({});
    // An open tip window is only brought forward; no further tip is requested.
    if (m_pTipWnd) {
        m_pTipWnd->activateWindow();
        m_pTipWnd->setFocus();
        return;
    }
    OpenTipWindow();
    // Relies on OpenTipWindow having set m_pTipWnd. For tip number 12 the request is
    // "NEXTTIP|12|".
    SendRequest("NEXTTIP|" + std::to_string(m_pTipWnd->m_nTipNumber) + "|", kItemRequest);
}

void CNoticeCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    if (static_cast<char>(letter) == 'K') {
        OnTipRecord(letter, lParam);
        return;
    }
    CBbsCtrl::OnSvcData(letter, lParam);
}

void CNoticeCtrl::OnTipRecord(WPARAM letter, LPARAM lParam) {
    if (m_pSideWnd) {
        m_pSideWnd->setFocus();
    }
    // A tip answer ends the busy state, except while a picture is loading or an upload is pending,
    // as the lock then belongs to that work.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    const std::string record = ReadRecord(1);
    if (record.empty()) {
        return;
    }
    // Only the part before the first NUL is split; without one, find gives npos and substr takes
    // the whole record.
    const std::optional<notice::TipPiece> piece =
        notice::ParseTipRecord(listwnd::SplitFields(std::string_view(record).substr(0, record.find('\0'))));
    // The board gets this record before Release is called, so it can still read the data itself.
    if (!piece) {
        CBbsCtrl::OnSvcData(letter, lParam);
        return;
    }
    const char code = LastSubCode();
    // Releases the full record length, including what follows a NUL, and does so even if the tip
    // window has been closed meanwhile.
    Release(record.size());
    if (!m_pTipWnd) {
        return;
    }
    // A further piece carries no flag of its own, so the window keeps the one from the last
    // "TIPDATA" record.
    if (piece->tipData) {
        m_pTipWnd->m_bHasNext = piece->hasNext ? TRUE : FALSE;
    }
    m_pTipWnd->m_strText = piece->text;
    m_pTipWnd->SendMessage(WM_POPUPNOTIFY, 1, code == 'G' ? 1 : 2);
}

// Leaving, the reading tools and the menus.

void CNoticeCtrl::ViewSelected(BOOL createTextView) {
    // While a tip or event box is open, the list does not open an entry behind it.
    if (m_pTipWnd || m_pSideWnd) {
        return;
    }
    CBbsCtrl::ViewSelected(createTextView);
}

void CNoticeCtrl::MoveItemFromText() {
    CSortListCtrl* list = ReportList();
    for (int column = 0; list && column < list->GetColumnCount(); ++column) {
        // The first column whose heading contains "GO" in any letter case supplies the destination
        // from the current row; without such a column nothing happens.
        if (platform::AsciiUpper(list->GetColumnText(column)).find(kGoHeading) != std::string::npos) {
            GoToPage(list->GetCellText(m_nCurrentRow, column));
            return;
        }
    }
}

void CNoticeCtrl::CloseService() {
    m_bClosing = true;
    // The capture file is closed here because the exit Go name below returns without reaching the
    // board's CloseService.
    if (m_pCaptureFile) {
        std::fclose(m_pCaptureFile);
        m_pCaptureFile = nullptr;
        m_bCaptureOn = false;
    }
    if (!m_strExitGo.empty()) {
        GoToPage(m_strExitGo);
        return;
    }
    CBbsCtrl::CloseService();
}

void CNoticeCtrl::UpdateToolbars() {
    // Calls the list base directly, passing over the board control's version, and then hides
    // actions of the text toolbar.
    CListBaseCtrl::UpdateToolbars();
    if (CSvcToolBarCtrl* toolbar = TextToolbar()) {
        for (int id = 4; id <= 18; ++id) {
            if (id == 16 || id == 17) {
                continue;
            }
            // Actions are found by object name, which is their id in decimal; an id the toolbar
            // lacks is skipped.
            if (auto* action = toolbar->findChild<QAction*>(QString::number(id))) {
                action->setVisible(false);
            }
        }
    }
}

void CNoticeCtrl::GetOperatorMenu(int& menuOut, int& subOut, int, int) {
    // Both outputs are -1 whatever was asked, the same pair GetExtraMenu gives for entries it does
    // not map.
    menuOut = -1;
    subOut = -1;
}

void CNoticeCtrl::GetExtraMenu(int& menuOut, int& subOut, int menu, int sub) {
    menuOut = -1;
    subOut = -1;
    // The one entry the page maps: menu 227, sub 1 becomes menu 102, sub 0.
    if (menu == 227 && sub == 1) {
        menuOut = 102;
        subOut = 0;
    }
}
