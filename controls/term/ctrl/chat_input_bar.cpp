// chat_input_bar.cpp: the chat input bar and its edit (chat_input_bar.h).
#include "controls/term/ctrl/chat_input_bar.h"

#include "controls/term/ctrl/header_footer_dlg.h"
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/settings/term_settings.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextBlock>
#include <filesystem>

namespace {

// Takes chat lines from a text edit and passes each finished one, byte by byte, to the function
// given by SetView. The edit gathers the changes made by one key into a single notice, and the bar
// answers that notice in SendLine, which uses the module-wide last key to tell Enter from other
// changes. Page keys bypass the text and go to the view. Header and footer are loaded from the
// profile in the constructor and stored again in the destructor.
constexpr char kSection[] = "PREFIX SECTION";
constexpr char kHeaderKey[] = "PREFIX";
constexpr char kFooterKey[] = "SUFFIX";
constexpr char kModuleProfile[] = "TERM.INI";

// The last key pressed in a chat edit, for the whole module; sending does not reset it.
int g_lastChatKey = 0;

bool IsPageKey(int key) {
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// An empty path or a missing key gives an empty text. The buffer holds kMaxLine characters and the
// closing zero.
std::string ReadProfileText(const std::string& path, const char* key) {
    if (path.empty()) {
        return {};
    }
    char value[CChatInputBar::kMaxLine + 1] = {};
    GetPrivateProfileString(kSection, key, "", value, sizeof value, path.c_str());
    return value;
}

} // namespace

CChatInputEdit::CChatInputEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("211"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    // Qt may report one key's change more than once (a new line is two document changes).
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Changes made while a key is handled are only noted here; keyPressEvent reports them once
        // afterwards. Changes from elsewhere are reported at once.
        if (inKey_) {
            changedInKey_ = true;
        } else if (changeNotice_) {
            changeNotice_();
        }
    });
}

void CChatInputEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsPageKey(key)) {
        if (view_ != nullptr) {
            // The view gets its own copy of the event, delivered before sendEvent returns, so the
            // copy can live on the stack. Page keys return early and leave g_lastChatKey as it
            // was.
            QKeyEvent copy(QEvent::KeyPress, key, event->modifiers());
            QApplication::sendEvent(view_, &copy);
        }
        return;
    }
    // Both Enter keys are stored as 13, the value SendLine tests. This must happen before the
    // notice at the end of this method.
    g_lastChatKey = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
    inKey_ = true;
    changedInKey_ = false;
    QPlainTextEdit::keyPressEvent(event);
    inKey_ = false;
    if (changedInKey_ && changeNotice_) {
        changeNotice_();
    }
}

void CChatInputEdit::keyReleaseEvent(QKeyEvent* event) {
    if (IsPageKey(event->key())) {
        if (view_ != nullptr) {
            QKeyEvent copy(QEvent::KeyRelease, event->key(), event->modifiers());
            QApplication::sendEvent(view_, &copy);
        }
        // Takes the focus back after the view has handled the release, so typing continues in the
        // edit.
        setFocus();
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

std::string CChatInputBar::ProfilePath() {
    term::TermProfile* control = term::GetTermCtrl();
    const std::string exeDir = control != nullptr ? control->GetProfileString("Path", "ExeDir", "") : "";
    if (exeDir.empty()) {
        return {};
    }
    // The WINDOWS folder lies beside the program folder: an ExeDir of "C:/App/Bin" gives
    // "C:/App/WINDOWS/TERM.INI".
    return (std::filesystem::path(exeDir).parent_path() / "WINDOWS" / kModuleProfile).string();
}

CChatInputBar::CChatInputBar(QWidget* parent)
    : QFrame(parent), edit_(new CChatInputEdit(this)), profilePath_(ProfilePath()) {
    setObjectName(QString::number(IDD_CHAT_BAR));
    setFrameShape(QFrame::NoFrame);
    QFont font = this->font();
    // Built at run time: the font cache keeps the family names beyond the module's unloading.
    font.setFamilies({QString::fromLatin1("NanumGothicCoding")});
    font.setPixelSize(12);
    setFont(font);
    header_ = ReadProfileText(profilePath_, kHeaderKey);
    footer_ = ReadProfileText(profilePath_, kFooterKey);
    const QFontMetrics metrics(font);
    // The bar is three text lines high and does not grow with its contents.
    setFixedHeight(3 * (metrics.height() + metrics.leading()));
    setFocusProxy(edit_);
    edit_->SetChangeNotice([this] { SendLine(); });
}

CChatInputBar::~CChatInputBar() {
    if (!profilePath_.empty()) {
        WritePrivateProfileString(kSection, kHeaderKey, header_.c_str(), profilePath_.c_str());
        WritePrivateProfileString(kSection, kFooterKey, footer_.c_str(), profilePath_.c_str());
    }
}

void CChatInputBar::SetView(QWidget* view, std::function<void(int)> writeChar) {
    edit_->SetView(view);
    writeChar_ = std::move(writeChar);
}

void CChatInputBar::resizeEvent(QResizeEvent*) {
    edit_->setGeometry(rect());
}

void CChatInputBar::OpenHeaderFooter() {
    CHeaderFooterDlg dialog(this, header_, footer_);
    // The dialog works on its own copies, so leaving it without OK changes neither the texts nor
    // the on/off state.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    header_ = dialog.Header();
    footer_ = dialog.Footer();
    headerFooterOn_ = true;
}

// Enter has already split the text when this runs. After typing "abc" and Enter, the cursor is in
// a new empty block and the previous block holds "abc", which is the line to send.
void CChatInputBar::SendLine() {
    if (g_lastChatKey != 13 || !writeChar_) {
        return;
    }
    QTextBlock block = edit_->textCursor().block();
    if (!block.text().isEmpty()) {
        return; // Enter inside a line: nothing goes out
    }
    block = block.previous();
    if (!block.isValid()) {
        return;
    }
    // The limit counts CP949 bytes, so the text is converted before it is cut. Header and footer
    // are added afterwards and do not count towards it.
    std::string text = platform::TruncateDbcs(platform::ToCp949(block.text()), kMaxLine);
    if (headerFooterOn_) {
        text = header_ + text + footer_;
    }
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up positive where char is signed.
        writeChar_(static_cast<unsigned char>(c));
    }
    writeChar_(13);
}
