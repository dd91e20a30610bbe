// dlg_open_image.cpp: the background-picture dialog and its preview.
#include "controls/zvshost/dlg_open_image.h"

#include "controls/zvshost/zvshost_texts.h"
#include "platform/prompt/file_dialog.h"
#include "platform/text/cp949.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Dialog units of the template at 9-point Gulim, in pixels.
constexpr int DluX(int units) {
    // Integer division rounds down, so a margin of 3 units becomes 4 pixels and the preview's 118
    // units become 177.
    return units * 3 / 2;
}
// Rounds down as well: 7 units give 91 / 8 = 11 pixels, and the preview's 120 units give 195.
constexpr int DluY(int units) {
    return units * 13 / 8;
}

} // namespace

QRect PreviewPlacement(QSize picture, QSize area) {
    const int width = picture.width();
    const int height = picture.height();
    // Width and height are divisors further down, so a null or empty picture has to leave here
    // with an empty rectangle.
    if (width <= 0 || height <= 0) {
        return {};
    }
    if (width <= area.width() && height <= area.height()) {
        return {(area.width() - width) / 2, (area.height() - height) / 2, width, height};
    }
    // A 400x300 picture in the 177x195 preview overflows by 223 and 105 pixels, so width rules:
    // the height becomes 300 * 177 / 400 = 132 and the top (195 - 132) / 2 = 31.
    if (width - area.width() > height - area.height()) {
        const int scaled = height * area.width() / width;
        return {0, (area.height() - scaled) / 2, area.width(), scaled};
    }
    // A 200x400 picture overflows by 23 and 205, so height rules: the width becomes 200 * 195 /
    // 400 = 97 and the left (177 - 97) / 2 = 40.
    const int scaled = width * area.height() / height;
    return {(area.width() - scaled) / 2, 0, scaled, area.height()};
}

CWndImageView::CWndImageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(kControlID));
}

void CWndImageView::SetImagePath(const std::string& path) {
    if (path == m_strPath) {
        return;
    }
    // Dropped before the checks, so that a missing or unreadable file leaves a white preview
    // instead of the previous picture.
    m_Image = QImage();
    std::error_code error;
    // The error_code form makes a file system error count as "no file" instead of throwing; a
    // directory fails the test too.
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        m_Image.load(platform::FromCp949(path));
        // An empty name after a failed load lets the same path be tried again by the next call.
        m_strPath = m_Image.isNull() ? std::string() : path;
    } else {
        m_strPath.clear();
    }
    update();
}

void CWndImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_Image.isNull()) {
        painter.drawImage(PreviewPlacement(m_Image.size(), size()), m_Image);
    }
}

CDlgOpenImage::CDlgOpenImage(QWidget* parent, const std::string& folder) : QDialog(parent) {
    setWindowTitle(platform::FromCp949(zvshost_text::kOpenImageTitle));
    QFont font(platform::FromCp949(zvshost_text::kGulim));
    font.setFamilies({platform::FromCp949(zvshost_text::kGulim), QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    setFont(font);

    m_pFiles = new QFileDialog(this, QString(), platform::FromCp949(folder));
    m_pFiles->setObjectName(QStringLiteral("1119"));
    // A QFileDialog is a window of its own by default; this flag turns it into a child that the
    // layout can place.
    m_pFiles->setWindowFlags(Qt::Widget);
    m_pFiles->setOption(QFileDialog::DontUseNativeDialog);
    m_pFiles->setFileMode(QFileDialog::ExistingFile);
    m_pFiles->setAcceptMode(QFileDialog::AcceptOpen);
    m_pFiles->setNameFilters(platform::NameFiltersFromFilter(zvshost_text::kImageFilter));
    m_pFiles->setSizeGripEnabled(false);

    auto* label = new QLabel(platform::FromCp949(zvshost_text::kPreviewLabel), this);
    m_pPreview = new CWndImageView(this);
    m_pPreview->setFixedSize(DluX(118), DluY(120));

    auto* side = new QVBoxLayout;
    side->setContentsMargins(DluX(3), DluY(7), DluX(7), 0);
    side->addWidget(label);
    side->addWidget(m_pPreview);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(DluX(3), 0, 0, 0);
    layout->addWidget(m_pFiles, 1);
    layout->addLayout(side);

    // Fires when the highlighted entry changes, so the preview follows the selection before
    // anything is accepted.
    connect(m_pFiles, &QFileDialog::currentChanged, this,
            [this](const QString& path) { m_pPreview->SetImagePath(platform::ToCp949(path)); });
    // The embedded dialog's own buttons end only that dialog; these two connections pass its
    // result on, so that exec() in Choose returns.
    connect(m_pFiles, &QFileDialog::accepted, this, &QDialog::accept);
    connect(m_pFiles, &QFileDialog::rejected, this, &QDialog::reject);
}

std::optional<std::string> CDlgOpenImage::GetChosen() const {
    const QStringList files = m_pFiles->selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return platform::ToCp949(files.first());
}

std::optional<std::string> CDlgOpenImage::Choose(QWidget* parent, const std::string& folder) {
    platform::FileOpenRequest request;
    request.title = zvshost_text::kOpenImageTitle;
    request.initialDir = folder;
    request.filter = zvshost_text::kImageFilter;
    // The lambda takes just the folder from the request. The constructor sets title and filter
    // from the same texts, so both places must change together.
    return platform::ChooseFileToOpen(
        parent, request,
        [](QWidget* owner, const platform::FileOpenRequest& asked) -> std::optional<std::string> {
            CDlgOpenImage dialog(owner, asked.initialDir);
            if (dialog.exec() != QDialog::Accepted) {
                return std::nullopt;
            }
            return dialog.GetChosen();
        });
}
