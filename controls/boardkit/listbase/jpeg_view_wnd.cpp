// jpeg_view_wnd.cpp: the picture window of the list controls: loading, the scroll bars that centre or
// scroll the picture, painting through the retained image, and the right button's commands.
#include "controls/boardkit/listbase/jpeg_view_wnd.h"

#include "animimage/animated_image_player.h"
#include "animimage/imaging.h"
#include "animimage/progressive_load.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/menu_tables.h"
#include "platform/files/desktop_wallpaper.h"
#include "platform/files/file_names.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <system_error>

namespace {

constexpr int kLineStep = 10;
constexpr int kPageStep = 20;
constexpr char kWallpaperFile[] = "Veskaro98 WallPaper.bmp";
constexpr char kImageFilter[] = "\xC0\xCC\xB9\xCC\xC1\xF6\xC6\xC4\xC0\xCF (*.JPG)|*.jpg|"; // 이미지파일

QAction* FindAction(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Page steps move a fixed distance, whatever part of the picture the bar's thumb shows.
void UseFixedPageSteps(QScrollBar* bar) {
    bar->setSingleStep(kLineStep);
    // Qt emits actionTriggered after it has moved the slider position but before value() follows,
    // so value() is still the old place and the position set here replaces Qt's own step. From 30
    // a page down goes to 50, whatever pageStep is; pageStep itself stays the client size, which
    // the thumb's length needs.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd) {
            bar->setSliderPosition(bar->value() + kPageStep);
        } else if (action == QAbstractSlider::SliderPageStepSub) {
            bar->setSliderPosition(bar->value() - kPageStep);
        }
    });
}

} // namespace

CJpegViewWnd::CJpegViewWnd(int width, int height, const QRect& placement, CListBaseCtrl* owner)
    : QAbstractScrollArea(owner), PictureWindow(static_cast<QWidget&>(*this)), m_pOwner(owner) {
    setObjectName(QStringLiteral("MyJPEG"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UseFixedPageSteps(horizontalScrollBar());
    UseFixedPageSteps(verticalScrollBar());
    m_picture.loadSized = [this](animimage::PictureHolder& holder) {
        // The size comes first because it works out the offsets that Destination() reads on the
        // next line.
        SetPictureSize(holder.picture.width(), holder.picture.height());
        // Adding m_nOffsetY cancels the vertical shift in Destination(): with an offset of 40 the
        // top goes from -40 back to 0. Only the horizontal offset stays in the load's destination,
        // and Redraw sets it the same way.
        holder.loadDestination = Destination().translated(0, m_nOffsetY);
    };
    // The geometry has to stand before the picture size is set, since SetUpScrollBars measures the
    // viewport.
    setGeometry(placement);
    SetPictureSize(width, height);
    show();
}

CJpegViewWnd::~CJpegViewWnd() = default;

bool CJpegViewWnd::Load(int bitsPerPixel) {
    // The animation and the progressive load that may still work on the holder are ended before
    // its picture is replaced.
    animimage::AnimatedImagePlayer::Stop(m_picture);
    m_picture.load.reset();
    m_picture.picture = QImage();
    const std::filesystem::path file(m_strPictureFile);
    const std::optional<animimage::PictureInfo> info = animimage::ReadPictureInfo(file);
    bool loaded = false;
    if (info && animimage::IsMultiFrameGif(*info)) {
        // An animation gets its size from the file's information before it starts, because Start
        // is handed the destination worked out from it. The Redraw in between clears the old
        // picture from the window, as the holder's image is empty by now.
        SetPictureSize(info->width, info->height);
        Redraw();
        loaded = animimage::AnimatedImagePlayer::Start(m_picture, *this, file, Destination()) >= 0;
    } else {
        m_picture.picture = animimage::LoadBitmap(file, bitsPerPixel);
        loaded = !m_picture.picture.isNull();
        if (loaded) {
            SetPictureSize(m_picture.picture.width(), m_picture.picture.height());
        }
    }
    // Also runs after a failure: the image is null then and the window shows its background alone.
    Redraw();
    return loaded;
}

void CJpegViewWnd::SetPictureCount(int count, int index) {
    m_nPictureCount = count;
    m_nPictureIndex = index;
}

// Begins a picture that is shown while its file is still arriving. The order is StartFeed, which
// also feeds the first block, then FeedBlock for further parts, and FinishFeed at the end. When it
// returns false, nothing has been fed.
bool CJpegViewWnd::StartFeed() {
    m_picture.picture = QImage();
    Redraw();
    if (!animimage::StartProgressiveLoad(m_picture, std::filesystem::path(m_strPictureFile), *this)) {
        return false;
    }
    FeedBlock();
    return true;
}

void CJpegViewWnd::FeedBlock() {
    animimage::FeedProgressiveLoad(m_picture, animimage::FeedNotice::kNextPart);
}

void CJpegViewWnd::FinishFeed() {
    // The last part has to be fed while the load still exists, so the finish comes second.
    animimage::FeedProgressiveLoad(m_picture, animimage::FeedNotice::kLastPart);
    animimage::FinishProgressiveLoad(m_picture);
}

void CJpegViewWnd::SetPictureSize(int width, int height) {
    // Negative sizes become 0, which gives an empty rectangle; SetUpScrollBars answers that with
    // offsets of 0 and no scroll range.
    m_rcPicture = QRect(0, 0, std::max(width, 0), std::max(height, 0));
    SetUpScrollBars();
}

// For each axis: a picture that fits is centred (a negative offset) and its bar hidden; a larger one
// scrolls, its bar's page being the client size.
void CJpegViewWnd::SetUpScrollBars() {
    // This is the viewport's size as if no bar were shown, so the result doesn't depend on which
    // bars happen to be visible.
    const QSize whole = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    QSize client = whole;
    // With a viewport of 100 by 100, bars 15 thick and a picture of 95 by 120, the first pass
    // finds only the vertical bar and leaves 85 by 100. In the second pass 95 no longer fits into
    // 85, so both bars are needed and the client is 85 by 85.
    for (int pass = 0; pass < 2; ++pass) { // a bar that appears narrows the other axis
        const bool horizontal = m_rcPicture.width() > client.width();
        const bool vertical = m_rcPicture.height() > client.height();
        client = whole - QSize(vertical ? barWidth : 0, horizontal ? barHeight : 0);
    }
    const auto setUp = [this](QScrollBar* bar, int picture, int client, int& offset) {
        const int kept = offset;
        // Changing the range or value can make Qt call scrollContentsBy at once. The flag stops it
        // there; otherwise it would take over half-set values and redraw before both axes are
        // done.
        m_bSettingUp = true;
        if (picture <= 0 || picture <= client) {
            bar->setRange(0, 0);
            // A picture of 100 in a client of 300 gets the offset -100, which Destination() turns
            // into a left or top edge at 100.
            offset = picture > 0 ? -(client - picture) / 2 : 0;
        } else {
            // Keeps the place scrolled to as far as it still exists: with a picture of 400 and a
            // client of 200, an old offset of 250 becomes 200, and a negative one left from
            // centring becomes 0.
            offset = std::clamp(kept, 0, picture - client);
            bar->setPageStep(client);
            bar->setRange(0, picture - client);
            bar->setValue(offset);
        }
        m_bSettingUp = false;
    };
    setUp(horizontalScrollBar(), m_rcPicture.width(), client.width(), m_nOffsetX);
    setUp(verticalScrollBar(), m_rcPicture.height(), client.height(), m_nOffsetY);
}

void CJpegViewWnd::scrollContentsBy(int, int) {
    if (m_bSettingUp) {
        return;
    }
    // A bar with maximum 0 belongs to an axis that fits. Its value 0 is no scroll position and
    // would wipe out the negative offset that centres the picture, so the offset is kept.
    const int x = horizontalScrollBar()->maximum() > 0 ? horizontalScrollBar()->value() : m_nOffsetX;
    const int y = verticalScrollBar()->maximum() > 0 ? verticalScrollBar()->value() : m_nOffsetY;
    if (x == m_nOffsetX && y == m_nOffsetY) {
        return;
    }
    m_nOffsetX = x;
    m_nOffsetY = y;
    Redraw();
}

void CJpegViewWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new client size can change which axes fit, so bars and offsets are worked out again.
    // Without an area or a picture there is nothing to centre or scroll, and the offsets go back
    // to 0.
    if (width() > 0 && height() > 0 && !m_rcPicture.isEmpty()) {
        SetUpScrollBars();
    } else {
        m_nOffsetX = 0;
        m_nOffsetY = 0;
    }
    Redraw();
}

// The whole picture in window coordinates, parts outside the window included: an offset of 40 puts
// the edge at -40, a centring offset of -100 at 100.
QRect CJpegViewWnd::Destination() const {
    return m_rcPicture.translated(-m_nOffsetX, -m_nOffsetY);
}

// Every change of picture, size or offset has to come through here: the window's content is drawn
// into the retained image, and paintEvent only shows that image. The animation and the load keep
// destinations of their own, so they are given the new one here too, or they would go on drawing
// at the old place.
void CJpegViewWnd::Redraw() {
    QImage& retained = Retained();
    QPainter painter(&retained);
    painter.fillRect(retained.rect(), viewport()->palette().color(viewport()->backgroundRole()));
    DrawPicture(painter, retained.rect());
    // Ended explicitly, since an image can have only one active painter and the following calls
    // may need the image.
    painter.end();
    if (m_picture.animating) {
        animimage::AnimatedImagePlayer::SetDestination(m_picture, Destination());
    }
    if (m_picture.load) {
        m_picture.loadDestination = Destination().translated(0, m_nOffsetY);
    }
    Flush(retained.rect());
}

// The part of the picture under the update rectangle, at its place in the window.
void CJpegViewWnd::DrawPicture(QPainter& painter, const QRect& update) {
    if (m_picture.picture.isNull()) {
        return;
    }
    const QRect destination = Destination().intersected(update);
    if (destination.isEmpty()) {
        return;
    }
    // The window rectangle is moved into picture coordinates and cut to the pixels that exist,
    // because m_rcPicture can be larger than the image. Moving the result back by the same offsets
    // draws it unscaled: with a vertical offset of 40, window row 0 shows picture row 40.
    const QRect source = destination.translated(m_nOffsetX, m_nOffsetY).intersected(m_picture.picture.rect());
    painter.drawImage(source.translated(-m_nOffsetX, -m_nOffsetY), m_picture.picture, source);
}

void CJpegViewWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PaintRetained(painter, event->rect());
}

void CJpegViewWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ImageMenu"));
    const listbase::MenuEntry* entries = listbase::SubMenu(225, 0);
    if (!entries) {
        platform::MessageBox(this, listbase_text::kNotRunnable, listbase_text::kNotice,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    // The table carries no count; the entry with id -3 ends it and isn't added to the menu.
    for (const listbase::MenuEntry* entry = entries; entry->id != -3; ++entry) {
        QAction* action = menu.addAction(platform::FromCp949(entry->label));
        // The id travels as the action's data, by which FindAction finds the entry and OnCommand
        // learns what was chosen.
        action->setData(entry->id);
        action->setObjectName(QString::number(entry->id));
    }
    // Runs after the entries are added, as it looks them up by id, and before the menu is shown,
    // so their states are right when it opens.
    OnInitMenuPopup(menu);
    if (QAction* chosen = platform::TrackPopupMenu(menu, event->globalPosition().toPoint())) {
        OnCommand(chosen->data().toInt());
    }
}

// The index counts from 0, and "next" leads toward index 0. With three pictures, index 0 offers
// only the previous one, index 1 both, and index 2 only the next.
void CJpegViewWnd::OnInitMenuPopup(QMenu& menu) {
    if (QAction* next = FindAction(menu, kNextPicture)) {
        next->setEnabled(m_nPictureIndex >= 1);
    }
    if (QAction* previous = FindAction(menu, kPreviousPicture)) {
        previous->setEnabled(m_nPictureIndex + 1 < m_nPictureCount);
    }
    if (QAction* automatic = FindAction(menu, kAutoPictures); automatic && m_pOwner) {
        automatic->setCheckable(true);
        automatic->setChecked(AutoPicturesOn());
    }
}

bool CJpegViewWnd::AutoPicturesOn() {
    // The setting is on when "TRUE" in capitals stands anywhere in the stored text. Without an
    // owner it counts as off.
    return m_pOwner &&
           m_pOwner->GetProfileString("ImageRequestOption", "AutomaticRequest", "FALSE").find("TRUE") !=
               std::string::npos;
}

void CJpegViewWnd::OnCommand(int id) {
    switch (id) {
    case kSetWallpaper:
        SetAsWallpaper();
        return;
    case kSavePicture:
        SaveToFile();
        return;
    case kNextPicture:
    case kPreviousPicture:
        if (m_pOwner) {
            // Posted and not called directly, so the owner acts only after this window's mouse
            // handler, with its menu, has returned.
            m_pOwner->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        }
        return;
    case kAutoPictures:
        if (m_pOwner) {
            // Writes the opposite of what is stored now. The window keeps no copy, so the check
            // mark is read afresh each time the menu opens.
            m_pOwner->WriteProfileString("ImageRequestOption", "AutomaticRequest",
                                         AutoPicturesOn() ? "FALSE" : "TRUE");
        }
        return;
    default:
        return;
    }
}

// The picture goes as a BMP into the install root's stand-in of the Windows folder (beside the
// program folder), from where the desktop takes it. A fresh install has no such folder yet: it is
// made here, as Windows always has its own.
void CJpegViewWnd::SetAsWallpaper() {
    const std::string exeDir = m_pOwner ? m_pOwner->GetProfileString("Path", "ExeDir", "") : std::string();
    std::optional<std::filesystem::path> windows;
    if (!exeDir.empty()) {
        // For an ExeDir of "/opt/app/Bin" the root is "/opt/app", and the folder is looked up
        // there in any letter case before one is made.
        const std::filesystem::path root = std::filesystem::path(exeDir).parent_path();
        windows = platform::ResolvePathNoCase(root, "WINDOWS");
        std::error_code error;
        // create_directories returns true only when it really made the folder, so windows stays
        // empty after a failure. The error argument keeps it from throwing.
        if (!windows && std::filesystem::create_directories(root / "WINDOWS", error)) {
            windows = root / "WINDOWS";
        }
    }
    if (windows) {
        const std::filesystem::path target = *windows / kWallpaperFile;
        if (!animimage::ConvertToBmp(m_strPictureFile, target)) {
            return;
        }
        if (platform::SetDesktopWallpaper(target.string())) {
            return;
        }
    }
    // Reached when there is no folder to write to or the desktop did not take the file.
    platform::MessageBox(this, listbase_text::kNotRunnable, listbase_text::kNotice,
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}

// The file dialog asks before replacing a file; the copy then replaces it.
void CJpegViewWnd::SaveToFile() {
    // Either kind of slash may separate the folders, so the last of both counts: "a\b/c.jpg"
    // proposes "c.jpg". A name without a slash is proposed as it is.
    const std::size_t slash = m_strPictureFile.find_last_of("/\\");
    platform::FileSaveRequest request;
    request.fileName = slash == std::string::npos ? m_strPictureFile : m_strPictureFile.substr(slash + 1);
    request.defaultExt = "JPG";
    request.filter = kImageFilter;
    request.initialDir = m_pOwner ? m_pOwner->GetProfileString("Path", "DownDir", "") : std::string();
    if (const std::optional<std::string> target = platform::ChooseFileToSave(this, request)) {
        // With an error code passed in, a failed copy doesn't throw out of the menu command and
        // through Qt's event handling.
        std::error_code error;
        std::filesystem::copy_file(m_strPictureFile, *target,
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    if (m_pOwner) {
        m_pOwner->update();
    }
}
