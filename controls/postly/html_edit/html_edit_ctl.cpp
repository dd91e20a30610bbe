// html_edit_ctl.cpp: the page, its local files, its resources and its events.
#include "controls/postly/html_edit/html_edit_ctl.h"

#include "controls/postly/html_edit/html_local_files.h"
#include "platform/text/cp949.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <fstream>
#include <iterator>

CHtmlEditCtl::CHtmlEditCtl(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QString::number(kId));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setAcceptDrops(true);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (onHyperlinkSelected) {
            onHyperlinkSelected(platform::ToCp949(url.toString(QUrl::FullyEncoded)));
        }
    });
    SetEditingMode(0);
}

BOOL CHtmlEditCtl::OpenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return FALSE;
    }
    m_source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_folder = std::filesystem::path(path).parent_path();
    Render();
    return TRUE;
}

BOOL CHtmlEditCtl::SaveFile(const std::string& path, BOOL asText) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return FALSE;
    }
    const std::string text = asText ? platform::ToCp949(toPlainText()) : GetValue();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good() ? TRUE : FALSE;
}

void CHtmlEditCtl::SetEditingMode(long mode) {
    m_nEditingMode = mode;
    setReadOnly(mode == 0);
    setTextInteractionFlags(mode == 0 ? Qt::TextBrowserInteraction : Qt::TextEditorInteraction);
}

long CHtmlEditCtl::GetLocalFilesNum() {
    return static_cast<long>(GetLocalFileList().size());
}

std::vector<std::string> CHtmlEditCtl::GetLocalFileList() {
    return postly::LocalFiles(GetValue());
}

void CHtmlEditCtl::ReplaceFileList(const std::vector<std::pair<std::string, std::string>>& files) {
    m_source = postly::ReplaceLocalFiles(GetValue(), files);
    Render();
}

void CHtmlEditCtl::SetDefaultFont(const std::string& face, int size, const std::string& fixedFace,
                                  int fixedSize) {
    QFont font(platform::FromCp949(face));
    font.setPointSize(size > 0 ? size : 12);
    document()->setDefaultFont(font);
    document()->setDefaultStyleSheet(QStringLiteral("pre, code, tt { font-family: '%1'; font-size: %2pt; }")
                                         .arg(platform::FromCp949(fixedFace))
                                         .arg(fixedSize > 0 ? fixedSize : 12));
}

std::string CHtmlEditCtl::GetValue() const {
    // An edited page is what the member made of it; an unedited one keeps its own text.
    return document()->isModified() ? platform::ToCp949(toHtml()) : m_source;
}

void CHtmlEditCtl::SetValue(const std::string& html) {
    m_source = html;
    Render();
}

void CHtmlEditCtl::DoMenuAction(long action) {
    switch (action) {
    case kCut:
        cut();
        break;
    case kCopy:
        copy();
        break;
    case kPaste:
        paste();
        break;
    case kUndo:
        undo();
        break;
    case kSelectAll:
        selectAll();
        break;
    case kReload:
        // The page as it stands (rewritten references included), its pictures read again.
        Render();
        break;
    default: // 6, after the editor's own open, has nothing left to do here.
        break;
    }
}

void CHtmlEditCtl::Render() {
    // Cached pictures of the previous page must not stand in for this page's files.
    document()->clear();
    setHtml(platform::FromCp949(m_source));
    document()->setModified(false);
}

QVariant CHtmlEditCtl::loadResource(int type, const QUrl& name) {
    // Never the base: it would read any file and, for remote places, reach the network.
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) {
        return {};
    }
    const auto file = postly::ResolveInsideFolder(m_folder, platform::ToCp949(name.toString()));
    if (!file) {
        return {};
    }
    QFile data(QString::fromStdString(file->string()));
    if (!data.open(QIODevice::ReadOnly)) {
        return {};
    }
    return data.readAll();
}

void CHtmlEditCtl::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) {
        event->acceptProposedAction();
        return;
    }
    QTextBrowser::dragEnterEvent(event);
}

void CHtmlEditCtl::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) {
        event->acceptProposedAction();
        return;
    }
    QTextBrowser::dragMoveEvent(event);
}

void CHtmlEditCtl::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            const std::string path = postly::DroppedPath(url.toString(QUrl::FullyEncoded).toStdString());
            if (!path.empty()) {
                paths.push_back(path);
            }
        }
    } else {
        for (const QString& line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const std::string path = postly::DroppedPath(platform::ToCp949(line.trimmed()));
            if (!path.empty()) {
                paths.push_back(path);
            }
        }
    }
    event->acceptProposedAction();
    if (onFileDropped && !paths.empty()) {
        onFileDropped(paths);
    }
}

void CHtmlEditCtl::keyPressEvent(QKeyEvent* event) {
    // The composer's swap: Enter a line break and Shift+Enter a new paragraph.
    if (m_nSwapEnter != 0 && m_nEditingMode != 0 &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const Qt::KeyboardModifiers swapped = event->modifiers() ^ Qt::ShiftModifier;
        QKeyEvent flipped(event->type(), event->key(), swapped, event->text());
        QTextBrowser::keyPressEvent(&flipped);
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
