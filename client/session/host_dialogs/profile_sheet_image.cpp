// profile_sheet_image.cpp: the photo page's request, the photo file as the host writes it, and its
// progressive painting.
#include "client/session/host_dialogs/profile_sheet_image.h"

#include "animimage/progressive_load.h"
#include "client/session/host_dialogs/profile_sheet.h"
#include "client/shell/settings/page_controls.h"
#include "client/shell/widgets/fit_rect.h"
#include "client/shell/winapp.h"
#include "platform/files/file_names.h"
#include "veskutil/bufferparser.h"
#include "veskutil/dialogunits.h"

#include <QFrame>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr char kCaption[] = " \xBB\xE7 \xC1\xF8"; // " 사 진"
constexpr char kLetter = 'b';
// "회원사진|" (member photo)
constexpr char kRequest[] = "\xC8\xB8\xBF\xF8\xBB\xE7\xC1\xF8|";

} // namespace

// CPropertyPage is the first base, so the widget already exists when it is handed to PictureWindow
// as a QWidget.
CProfileImage::CProfileImage(CProfileSheet& sheet)
    : CPropertyPage(IDD, kCaption), PictureWindow(static_cast<QWidget&>(*this)), m_sheet(sheet) {
    PageControls controls(this, 210, 214);
    const DialogUnits units(font());
    // Two frames around the picture.
    for (const QRect& rect : {units.Rect(21, 7, 168, 205), units.Rect(24, 10, 162, 199)}) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(rect);
    }
    m_pPicture = new CPaintStatic;
    m_pPicture->Create(units.Rect(27, 13, 156, 193), this, IDC_PICTURE);
    // Fits the picture into the page once its size is known. A rectangle already set is kept, so
    // Reset and the "A" record empty it to have the next photo measured afresh.
    m_holder.loadSized = [this](animimage::PictureHolder& holder) {
        if (holder.loadDestination.isEmpty()) {
            holder.loadDestination = FitRectCentered(rect(), holder.picture.width(), holder.picture.height());
        }
    };
}

// Until the transfer is complete the path stays hidden from the picture control, and the page
// itself paints the parts that have arrived.
std::filesystem::path CProfileImage::GetPicturePath() const {
    return m_bLoaded ? m_photoPath : std::filesystem::path();
}

BOOL CProfileImage::OnSetActive() {
    if (!m_bLoaded) {
        m_sheet.Session().SendHostCommand(kRequest + m_sheet.m_basicPage.m_strUserId + "|", kLetter, 0);
        m_sheet.BeginWait();
        m_bLoading = true;
    }
    return TRUE;
}

// The running load is finished first, so that its rectangle and picture are not cleared under it.
void CProfileImage::Reset() {
    animimage::FinishProgressiveLoad(m_holder);
    m_photoPath.clear();
    m_bLoaded = false;
    m_bLoading = false;
    m_holder.loadDestination = QRect();
    m_holder.picture = QImage();
    // paintEvent draws from the retained surface alone. Without this fill the old photo would stay
    // on the page although m_holder.picture is empty.
    Retained().fill(palette().window().color());
    Flush(rect());
}

// Cuts the host's path after its last slash or backslash, so "C:\DOWN\a.jpg" becomes "a.jpg", then
// looks for that name in DownDir and after it in TempDir. A folder without a setting is skipped;
// the result is empty when neither has the file.
std::filesystem::path CProfileImage::PhotoFile(const std::string& hostPath) {
    const std::size_t sep = hostPath.find_last_of("/\\");
    const std::string name = sep == std::string::npos ? hostPath : hostPath.substr(sep + 1);
    for (const char* key : {"DownDir", "TempDir"}) {
        const std::string folder = AfxGetApp()->GetProfileString("Path", key);
        if (folder.empty()) {
            continue;
        }
        if (auto found = platform::FindFileNoCase(folder, name)) {
            return *found;
        }
    }
    return {};
}

// Drives one load through its records: "A" finds the file and starts decoding, "C" feeds what has
// been added, "B" feeds the rest and closes the load. A record without exactly three fields only
// ends the wait cursor.
void CProfileImage::OnPhotoAnswer(const CBufferParser& fields) {
    if (fields.GetCount() != 3) {
        m_sheet.EndWait();
        return;
    }
    const std::string kind = fields.GetAt(0);
    if (kind == "A") {
        m_photoPath = PhotoFile(fields.GetAt(1));
        m_holder.loadDestination = QRect();
        m_holder.loadWindow = this;
        if (!m_photoPath.empty()) {
            animimage::StartProgressiveLoad(m_holder, m_photoPath, *this);
        }
    } else if (kind == "C") {
        animimage::FeedProgressiveLoad(m_holder, animimage::FeedNotice::kNextPart);
    } else if (kind == "B") {
        m_sheet.EndWait();
        // The last part has to be fed before the load is finished, or the end of the file would
        // not be decoded.
        animimage::FeedProgressiveLoad(m_holder, animimage::FeedNotice::kLastPart);
        animimage::FinishProgressiveLoad(m_holder);
        // Without a file found at "A" the page stays unloaded, and OnSetActive will ask again the
        // next time the page is shown.
        m_bLoaded = !m_photoPath.empty();
        m_bLoading = false;
        update();
        // GetPicturePath returns the file from here on, so the picture control needs a repaint as
        // well as the page.
        m_pPicture->update();
    }
}

void CProfileImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintRetained(painter, event->rect());
}
