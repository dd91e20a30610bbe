// html_edit_ctl.cpp: the page, its local files, its resources and its events.
#include "controls/postly/html_edit/html_edit_ctl.h"

#include "controls/postly/html_edit/html_local_files.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/owner_link.h"
#include "platform/prompt/file_dialog.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The editor's commands that its tool bar offers, by number.
struct Command {
    // Each number in the table needs a case in RunCommand, whose default does nothing. The tool
    // bar action also carries it as its object name.
    int number;
    const char* text;
};
constexpr Command kCommands[] = {
    {40003, "Cut"},        {40222, "Copy"},    {40007, "Paste"},   {40006, "Undo"}, {40105, "B"},
    {40164, "I"},          {40042, "U"},       {40043, "S"},       {40044, "Left"}, {40047, "Center"},
    {40049, "Right"},      {40050, "List"},    {40051, "1.2.3."},  {40054, "A+"},   {40055, "A-"},
    {40052, "Indent"},     {40053, "Outdent"}, {40129, "Picture"}, {40020, "Line"}, {40032, "Plain"},
    {40034, "Select all"}, {40035, "Redo"},
};

const char* CommandText(int number) {
    for (const Command& command : kCommands) {
        if (command.number == number) {
            return command.text;
        }
    }
    // Tells SetToolbarContents to leave the entry out, so a table may hold commands this editor
    // does not offer.
    return nullptr;
}

// "HTML 파일 (*.HTM)|*.htm;*.html|모든 파일 (*.*)|*.*||", "그림 파일|*.gif;*.jpg;*.png;*.bmp|"
constexpr char kPageFilter[] = "HTML \xC6\xC4\xC0\xCF (*.HTM)|*.htm;*.html|\xB8\xF0\xB5\xE7 "
                               "\xC6\xC4\xC0\xCF (*.*)|*.*||";
constexpr char kPictureFilter[] = "\xB1\xD7\xB8\xB2 \xC6\xC4\xC0\xCF|*.gif;*.jpg;*.jpeg;*.png;*.bmp|";

} // namespace

CHtmlEditCtl::CHtmlEditCtl(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QString::number(kId));
    // The browser must not follow links by itself: a click only reaches onHyperlinkSelected, with
    // the fully encoded address.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setAcceptDrops(true);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (onHyperlinkSelected) {
            onHyperlinkSelected(platform::ToCp949(url.toString(QUrl::FullyEncoded)));
        }
    });
    // The connection belongs to the document present now. Render clears and refills that same
    // document; replacing it with setDocument would silently end the tracking.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_nEditingMode != 0 && document()->isModified()) {
            m_nDirty = 1;
        }
    });
    SetEditingMode(0);
}

// Only bar 0 exists. The table holds count command numbers, with -1 for a separator, and is read
// only during the call. The entries 40003, -1, 40222 give Cut, a separator and Copy.
void CHtmlEditCtl::SetToolbarContents(long bar, const std::int32_t* table, long count) {
    if (bar != 0 || !table) {
        return;
    }
    // The bar is created on first use, so ShowToolbar and PlaceToolbar must cope with a null
    // pointer.
    if (!m_pToolbar) {
        m_pToolbar = new QToolBar(this);
        m_pToolbar->setObjectName(QStringLiteral("HtmlToolbar"));
        m_pToolbar->setIconSize(QSize(16, 16));
    }
    m_pToolbar->setVisible(m_bToolbarShown);
    // A second call replaces the earlier buttons instead of adding to them.
    m_pToolbar->clear();
    for (long i = 0; i < count; ++i) {
        const int number = table[i];
        if (number == -1) {
            m_pToolbar->addSeparator();
        } else if (const char* text = CommandText(number)) {
            QAction* action = m_pToolbar->addAction(QString::fromLatin1(text));
            action->setObjectName(QString::number(number));
            // The number is captured by value because the loop variable is gone when the button is
            // pressed.
            connect(action, &QAction::triggered, this, [this, number] { RunCommand(number); });
        }
    }
    PlaceToolbar();
}

void CHtmlEditCtl::ShowToolbar(long bar, long show) {
    if (bar != 0) {
        return;
    }
    // The bar may be shown before its contents are set.
    m_bToolbarShown = show != 0;
    if (m_pToolbar) {
        m_pToolbar->setVisible(m_bToolbarShown);
    }
    PlaceToolbar();
}

void CHtmlEditCtl::PlaceToolbar() {
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // parent window is not yet shown, and the bar would then get no room.
    const bool shown = m_pToolbar && !m_pToolbar->isHidden();
    const int height = shown ? m_pToolbar->sizeHint().height() : 0;
    // The margin moves the page below the bar so that the bar covers no text; a height of 0 gives
    // the room back.
    setViewportMargins(0, height, 0, 0);
    if (shown) {
        m_pToolbar->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), height);
    }
}

void CHtmlEditCtl::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    // The bar is a plain child outside any layout, so its width has to be set again on each
    // resize.
    PlaceToolbar();
}

void CHtmlEditCtl::InsertPicture(const std::string& path) {
    // Recorded before the tag goes in, because loadResource shows a picture outside the page's
    // folder only if its path is in this list.
    m_inserted.push_back(path);
    QTextCursor cursor = textCursor();
    // Escaping keeps a quote or an ampersand in the path from ending or changing the src
    // attribute.
    cursor.insertHtml(QStringLiteral("<img src=\"%1\">").arg(platform::FromCp949(path).toHtmlEscaped()));
    m_nDirty = 1;
}

void CHtmlEditCtl::RunCommand(int command) {
    QTextCursor cursor = textCursor();
    QTextCharFormat format;
    const auto align = [this](Qt::Alignment alignment) { setAlignment(alignment); };
    switch (command) {
    case 40003:
        cut();
        break;
    case 40222:
        copy();
        break;
    case 40007:
        paste();
        break;
    case 40006:
        undo();
        break;
    case 40035:
        redo();
        break;
    case 40034:
        selectAll();
        break;
    case 40105:
        // The bold, italic, underline and strike-out commands are toggles: each reads the state at
        // the cursor and merges only that one property, leaving the others alone.
        format.setFontWeight(fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        mergeCurrentCharFormat(format);
        break;
    case 40164:
        format.setFontItalic(!fontItalic());
        mergeCurrentCharFormat(format);
        break;
    case 40042:
        format.setFontUnderline(!fontUnderline());
        mergeCurrentCharFormat(format);
        break;
    case 40043:
        format.setFontStrikeOut(!currentCharFormat().fontStrikeOut());
        mergeCurrentCharFormat(format);
        break;
    case 40044:
        align(Qt::AlignLeft);
        break;
    case 40047:
        align(Qt::AlignHCenter);
        break;
    case 40049:
        align(Qt::AlignRight);
        break;
    case 40050:
        cursor.createList(QTextListFormat::ListDisc);
        break;
    case 40051:
        cursor.createList(QTextListFormat::ListDecimal);
        break;
    case 40054:
    case 40055: {
        // Qt reports 0 when no point size is set, so 10 stands in for it. From there A+ gives 12
        // and A- gives 8; A- never goes below 6, so 7 becomes 6.
        const qreal size = currentCharFormat().fontPointSize() > 0 ? currentCharFormat().fontPointSize() : 10;
        format.setFontPointSize(command == 40054 ? size + 2 : std::max<qreal>(6, size - 2));
        mergeCurrentCharFormat(format);
        break;
    }
    case 40052:
    case 40053: {
        QTextBlockFormat block = cursor.blockFormat();
        // Outdenting a paragraph at level 0 leaves it there.
        block.setIndent(std::max(0, block.indent() + (command == 40052 ? 1 : -1)));
        cursor.setBlockFormat(block);
        break;
    }
    case 40129: {
        platform::FileOpenRequest request;
        request.filter = kPictureFilter;
        // Without a chosen path the page stays as it is.
        if (const auto path = platform::ChooseFileToOpen(this, request)) {
            InsertPicture(*path);
        }
        break;
    }
    case 40020:
        cursor.insertHtml(QStringLiteral("<hr>"));
        break;
    case 40032:
        // Resets the character format only; alignment, indent and lists stay.
        setCurrentCharFormat(QTextCharFormat());
        break;
    default:
        break;
    }
}

// The file is opened before any member changes, so on failure the current page and its folder
// remain.
BOOL CHtmlEditCtl::OpenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return FALSE;
    }
    m_source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Must be set before Render, since loadResource resolves the page's relative pictures against
    // this folder.
    m_folder = std::filesystem::path(path).parent_path();
    Render();
    return TRUE;
}

BOOL CHtmlEditCtl::SaveFile(const std::string& path, BOOL asText) {
    // Binary mode keeps the line ends as they are. An existing file is emptied as soon as it
    // opens.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return FALSE;
    }
    // The page goes out either as its plain text or as the HTML from GetValue. Saving does not
    // reset the modified flag or m_nDirty.
    const std::string text = asText ? platform::ToCp949(toPlainText()) : GetValue();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good() ? TRUE : FALSE;
}

// Mode 0 is reading; any other value is editing.
void CHtmlEditCtl::SetEditingMode(long mode) {
    m_nEditingMode = mode;
    setReadOnly(mode == 0);
    // Must follow setReadOnly, which sets interaction flags of its own; in reading mode those
    // would leave links unclickable.
    setTextInteractionFlags(mode == 0 ? Qt::TextBrowserInteraction : Qt::TextEditorInteraction);
}

long CHtmlEditCtl::GetLocalFilesNum() {
    return static_cast<long>(GetLocalFileList().size());
}

std::vector<std::string> CHtmlEditCtl::GetLocalFileList() {
    // Worked out anew from the current text on each call, so files added or removed while editing
    // are counted.
    return postly::LocalFiles(GetValue());
}

void CHtmlEditCtl::ReplaceFileList(const std::vector<std::pair<std::string, std::string>>& files) {
    // Starting from GetValue keeps the member's edits: they become part of m_source, and Render
    // then marks the page unmodified.
    m_source = postly::ReplaceLocalFiles(GetValue(), files);
    Render();
}

void CHtmlEditCtl::SetDefaultFont(const std::string& face, int size, const std::string& fixedFace,
                                  int fixedSize) {
    QFont font(platform::FromCp949(face));
    // A size of zero or less falls back to 12 points, here and for the fixed font.
    font.setPointSize(size > 0 ? size : 12);
    document()->setDefaultFont(font);
    // Qt applies a default style sheet only to HTML set afterwards, so a page already shown keeps
    // its old fixed font until it is rendered again.
    document()->setDefaultStyleSheet(QStringLiteral("pre, code, tt { font-family: '%1'; font-size: %2pt; }")
                                         .arg(platform::FromCp949(fixedFace))
                                         .arg(fixedSize > 0 ? fixedSize : 12));
}

// Render clears the modified flag, so a page that was just set comes back byte for byte and not in
// Qt's rewritten form. Saving, listing and replacing local files all read the page through here.
std::string CHtmlEditCtl::GetValue() const {
    // An edited page is what the member made of it; an unedited one keeps its own text.
    return document()->isModified() ? platform::ToCp949(toHtml()) : m_source;
}

// Unlike OpenFile this leaves m_folder alone, so relative pictures resolve against the folder
// already in force.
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
    case kAfterOpen:
        // While editing, the editor's own open: a page from the computer.
        if (m_nEditingMode != 0) {
            platform::FileOpenRequest request;
            request.filter = kPageFilter;
            request.defaultExt = "htm";
            if (const auto path = platform::ChooseFileToOpen(this, request)) {
                OpenFile(*path);
            }
        }
        break;
    case kSave:
        if (m_nEditingMode != 0) {
            platform::FileSaveRequest request;
            request.filter = kPageFilter;
            request.defaultExt = "htm";
            if (const auto path = platform::ChooseFileToSave(this, request)) {
                // FALSE writes the page as HTML, not as plain text.
                SaveFile(*path, FALSE);
            }
        }
        break;
    default:
        break;
    }
}

void CHtmlEditCtl::Render() {
    // Cached pictures of the previous page must not stand in for this page's files.
    document()->clear();
    setHtml(platform::FromCp949(m_source));
    // Has to come last: GetValue returns m_source only while this flag is off.
    document()->setModified(false);
}

QVariant CHtmlEditCtl::loadResource(int type, const QUrl& name) {
    // Never the base: it would read any file and, for remote places, reach the network.
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) {
        return {};
    }
    const std::string value = platform::ToCp949(name.toString());
    // The page's own folder is tried first. A path outside it is accepted only if it matches, byte
    // for byte, one that InsertPicture recorded.
    auto file = postly::ResolveInsideFolder(m_folder, value);
    if (!file && std::find(m_inserted.begin(), m_inserted.end(), value) != m_inserted.end()) {
        // A picture the member put in while writing shows from where it lies.
        file = std::filesystem::path(value);
    }
    if (!file) {
        // An empty result means that nothing was loaded; refused types, refused paths and
        // unreadable files all end this way.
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
    // Qt asks again as the drag moves, so this test must accept the same data as dragEnterEvent.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) {
        event->acceptProposedAction();
        return;
    }
    QTextBrowser::dragMoveEvent(event);
}

// The base handler is not called, so dropped data never enters the page by itself; the paths found
// go to onFileDropped, in reading and editing mode alike.
void CHtmlEditCtl::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    const QMimeData* data = event->mimeData();
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            // A fully encoded URL is pure ASCII and needs no CP949 conversion, unlike the text
            // lines below.
            const std::string path = postly::DroppedPath(url.toString(QUrl::FullyEncoded).toStdString());
            if (!path.empty()) {
                paths.push_back(path);
            }
        }
    } else {
        for (const QString& line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Trimming also removes the CR that splitting at '\n' leaves on CR LF lines. Lines
            // that yield no path are skipped.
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
    // Escape in a letter being read closes it, as in the text viewer; the owner closes the view
    // later, never inside this handler.
    if (m_nEditingMode == 0 && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        listwnd::PostToOwner(this, WM_VIEWESCAPE, kId, 0);
        return;
    }
    // Ctrl+O while writing: the member asks for a page from the computer.
    if (m_nEditingMode != 0 && event->key() == Qt::Key_O && event->modifiers() == Qt::ControlModifier) {
        // The key is consumed even when no handler is set.
        if (onOpenSelected) {
            onOpenSelected();
        }
        return;
    }
    // The composer's swap: Enter a line break and Shift+Enter a new paragraph.
    if (m_nSwapEnter != 0 && m_nEditingMode != 0 &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The exclusive or flips Shift alone and keeps the other modifiers, such as the keypad
        // flag of the numeric Enter. Qt's own handling then does the rest: it starts a paragraph
        // on Enter and breaks the line on Shift+Enter.
        const Qt::KeyboardModifiers swapped = event->modifiers() ^ Qt::ShiftModifier;
        QKeyEvent flipped(event->type(), event->key(), swapped, event->text());
        // The handler is called directly and finishes before returning, so the event can live on
        // the stack.
        QTextBrowser::keyPressEvent(&flipped);
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
