// writedlgbase.cpp: the write-dialog base (writedlgbase.h).
#include "controls/boardkit/writedlg/writedlgbase.h"

#include "controls/boardkit/listbase/menu_tables.h"
#include "controls/boardkit/writedlg/write_rules.h"
#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "listwnd/headtaildlg.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/pathutil.h"
#include "veskutil/resourcehandle.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <ctime>
#include <fstream>
#include <iterator>

using namespace writedlg_text;

namespace {

// Folds line breaks to a single LF after decoding CP949. The CR LF pairs must go first: replacing
// lone CRs first would turn each pair into two breaks. SetBody also measures its caret prefix with
// this function, so text and position stay in step.
QString ToEditText(const std::string& text) {
    QString shown = platform::FromCp949(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

CWriteDlgBase::CWriteDlgBase(UINT idd, CProfileEvents& owner, QWidget* parent)
    : CDialog(parent), m_owner(owner), m_du(listwnd::DialogFont(true, 10)) {
    setObjectName(QString::number(idd));
}

// Keeps the units in m_du as well as returning them, because PlaceInDialogUnits converts with
// m_du. Until this has run, the units from the constructor's font apply.
DialogUnits CWriteDlgBase::SetUpLayout(const char* caption, int width, int height) {
    m_du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 10), caption, width, height);
    return m_du;
}

void CWriteDlgBase::PlaceInDialogUnits(QWidget* widget, int x, int y, int w, int h) {
    widget->setGeometry(m_du.Rect(x, y, w, h));
}

QPlainTextEdit* CWriteDlgBase::AddBody(const DialogUnits& du, int x, int y, int w, int h) {
    auto* body = new QPlainTextEdit(this);
    body->setObjectName(QString::number(IDC_BODY));
    body->setGeometry(du.Rect(x, y, w, h));
    return body;
}

// One table drives the bottom row. Each button is 54 units wide and x advances by 64, so the five
// start at 10, 74, 138, 202 and 266 and the last ends at 320; the subclass's layout has to be at
// least that wide.
void CWriteDlgBase::AddCommonButtons(const DialogUnits& du, int bottomY, int findX, int findY) {
    struct Button {
        UINT id;
        const char* label;
    };
    const Button buttons[] = {{platform::IDOK, kRegister},
                              {IDC_HEAD_TAIL, kHeadTail},
                              {IDC_SPECIAL, kSpecial},
                              {IDC_SAVE, kSave},
                              {platform::IDCANCEL, kCancel}};
    int x = 10;
    for (const Button& button : buttons) {
        QPushButton* made =
            listwnd::AddButton(this, du, static_cast<int>(button.id), button.label, x, bottomY, 54, 14);
        // Copied by value for the handler: the table is local and is gone by the time a click
        // arrives, so capturing a reference to its entry would dangle.
        const UINT id = button.id;
        connect(made, &QPushButton::clicked, this, [this, id] {
            switch (id) {
            case platform::IDOK:
                OnOK();
                break;
            case IDC_HEAD_TAIL:
                ShowHeadTailMenu();
                break;
            case IDC_SPECIAL:
                InsertSpecialChar();
                break;
            case IDC_SAVE:
                SaveTextAs();
                break;
            // Takes IDCANCEL, and with it every id that has no case of its own. A button added to
            // the table without a case here would cancel the dialog.
            default:
                OnCancel();
                break;
            }
        });
        x += 64;
    }
    listwnd::ItemAs<QPushButton>(this, platform::IDOK)->setDefault(true);
    QPushButton* find = listwnd::AddButton(this, du, IDC_FIND_TEXT, kFindText, findX, findY, 54, 14);
    connect(find, &QPushButton::clicked, this, [this] { FindTextFile(); });
}

void CWriteDlgBase::AddAttachment(const DialogUnits& du, int x, int y, int pathX, int pathWidth) {
    QPushButton* attach = listwnd::AddButton(this, du, IDC_ATTACH_BUTTON, kAttach, x, y, 54, 14);
    connect(attach, &QPushButton::clicked, this, [this] { ChooseAttachment(); });
    // One unit lower and two units less high than the 14-unit button, which centres the edit
    // beside it.
    listwnd::AddEdit(this, du, IDC_ATTACH_PATH, pathX, y + 1, pathWidth, 12);
}

// Limits the list to kMaxFocusFields and watches the controls that exist. An id without a control
// is skipped but keeps its place, so m_nFocusIndex still matches the list. OnInitDialog calls this
// last, so m_arrFocusIds must be filled before the dialog starts.
void CWriteDlgBase::TrackFocusFields() {
    if (m_arrFocusIds.size() > kMaxFocusFields) {
        m_arrFocusIds.resize(kMaxFocusFields);
    }
    for (const UINT id : m_arrFocusIds) {
        if (QWidget* field = listwnd::Item(this, static_cast<int>(id))) {
            field->installEventFilter(this);
        }
    }
}

// Turns a focus change into an index in m_arrFocusIds. Moving to a button leaves the index alone,
// which is how InsertCharacter and InsertSpecialChar still know the last field used. The event is
// passed on, so normal focus handling goes ahead.
bool CWriteDlgBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (std::size_t i = 0; i < m_arrFocusIds.size(); ++i) {
            if (watched == listwnd::Item(this, static_cast<int>(m_arrFocusIds[i]))) {
                SetFocusField(static_cast<int>(i));
            }
        }
    }
    return CDialog::eventFilter(watched, event);
}

QLineEdit* CWriteDlgBase::Edit(UINT id) const {
    return listwnd::ItemAs<QLineEdit>(this, static_cast<int>(id));
}

QPlainTextEdit* CWriteDlgBase::Body() const {
    return listwnd::ItemAs<QPlainTextEdit>(this, IDC_BODY);
}

std::string CWriteDlgBase::EditText(UINT id) const {
    const QLineEdit* edit = Edit(id);
    return edit ? platform::ToCp949(edit->text()) : std::string();
}

void CWriteDlgBase::SetEditText(UINT id, const std::string& text) {
    if (QLineEdit* edit = Edit(id)) {
        edit->setText(platform::FromCp949(text));
    }
}

// Puts CR LF between the blocks, not after the last one: the two lines "a" and "b" give "a\r\nb".
// An empty document still has one block and gives an empty string. Each block is converted to
// CP949 by itself, so Qt's own block separators never reach the result.
std::string CWriteDlgBase::BodyText() const {
    const QPlainTextEdit* body = Body();
    if (!body) {
        return {};
    }
    std::string text;
    for (QTextBlock block = body->document()->begin(); block.isValid(); block = block.next()) {
        if (block != body->document()->begin()) {
            text += "\r\n";
        }
        text += platform::ToCp949(block.text());
    }
    return text;
}

void CWriteDlgBase::FocusControl(UINT id) {
    if (QWidget* control = listwnd::Item(this, static_cast<int>(id))) {
        control->setFocus();
    }
}

void CWriteDlgBase::Notice(const char* text, UINT focusId) {
    platform::MessageBox(this, text, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
    FocusControl(focusId);
}

// A FALSE result means the member has already been told and the focus moved, so callers such as
// CheckTitle simply return.
BOOL CWriteDlgBase::FieldChecked(const std::string& text, UINT focusId) {
    if (writedlg::FieldAllowed(text)) {
        return TRUE;
    }
    Notice(kBadCharacters, focusId);
    return FALSE;
}

std::string CWriteDlgBase::DownloadFolder() {
    return writedlg::PanicFolder(m_owner.GetProfileString("Path", "DownDir", ""),
                                 m_owner.GetProfileString("Path", "ExeDir", ""));
}

void CWriteDlgBase::ExchangeFields(BOOL save) {
    if (save) {
        m_strTitle = EditText(IDC_TITLE);
        // EditText gives an empty string for an absent control. Without this test, a dialog that
        // has no attachment edit would wipe the path its owner set.
        if (Edit(IDC_ATTACH_PATH)) {
            m_strAttachPath = EditText(IDC_ATTACH_PATH);
        }
        return;
    }
    SetEditText(IDC_TITLE, m_strTitle);
    SetEditText(IDC_ATTACH_PATH, m_strAttachPath);
}

// The caret comes as a byte offset in the CP949 text, while the cursor counts characters after
// line breaks are folded, so the prefix is converted and measured. With one Korean character, CR
// LF and "b", byte offset 4 becomes position 2, just before the "b".
void CWriteDlgBase::SetBody(const std::string& text, std::size_t caret) {
    QPlainTextEdit* body = Body();
    if (!body) {
        return;
    }
    body->setPlainText(ToEditText(text));
    QTextCursor cursor = body->textCursor();
    // characterCount() includes the document's closing separator, so the last valid position is
    // one less. The limit keeps a caret beyond the text at its end.
    cursor.setPosition(std::min(static_cast<int>(ToEditText(text.substr(0, caret)).size()),
                                body->document()->characterCount() - 1));
    body->setTextCursor(cursor);
}

// Initialisation.

BOOL CWriteDlgBase::OnInitDialog() {
    setAcceptDrops(true);
    listwnd::CenterWindow(this);
    ExchangeFields(FALSE);
    const std::string panic = m_owner.GetProfileString("Ending Status", "Panic Occurred", "");
    // A stored mark equal to this dialog's key selects the kept text instead of the usual start,
    // so head and tail words and the quoted clipboard are left out. An empty key matches nothing.
    // The mark is cleared before loading, so the text is restored only once.
    if (!m_strPanicKey.empty() && panic == m_strPanicKey) {
        m_owner.WriteProfileString("Ending Status", "Panic Occurred", "");
        const std::string folder = DownloadFolder();
        if (!folder.empty()) {
            LoadTextFile(folder + "/" + kPanicFile, Body());
        }
    } else {
        // The clipboard is read only for a reply. ComposeInitialBody may return nothing, and then
        // the body keeps the state the subclass gave it.
        const std::string clipboard = m_nReplyPaste ? platform::GetClipboardCp949() : std::string();
        if (const auto start = writedlg::ComposeInitialBody(
                {m_strHeadWord, m_strTailWord, m_nAutoHead, m_nAutoBody}, m_nReplyPaste != 0, clipboard)) {
            SetBody(start->text, start->caret);
        }
    }
    TrackFocusFields();
    return TRUE;
}

void CWriteDlgBase::OnOK() {
    // Must come before the test, which reads m_strTitle and not the edit. On a blank title the
    // dialog stays open with the focus on that field.
    ExchangeFields(TRUE);
    if (writedlg::TitleBlank(m_strTitle)) {
        Notice(kEnterTitle, IDC_TITLE);
        return;
    }
    EndDialog(platform::IDOK);
}

LRESULT CWriteDlgBase::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case PANIC_SAVE:
        PanicSave();
        return 0;
    case WM_IME_CONTROL:
        // The fields take double-byte characters at any time.
        return wParam == IMC_GETOPENSTATUS ? 1 : 0;
    case WM_IME_CHAR:
        InsertCharacter(static_cast<WORD>(wParam));
        return 0;
    default:
        return 0;
    }
}

// Builds the CP949 bytes from the code, high byte first, and decodes them together, since half of
// a double-byte character means nothing alone. 0xB0A1 becomes the bytes B0 A1 and one Korean
// character; 0x41 is a single byte, "A".
void CWriteDlgBase::InsertCharacter(WORD code) {
    std::string bytes;
    if (code > 0xFF) {
        bytes += static_cast<char>(code >> 8);
    }
    bytes += static_cast<char>(code & 0xFF);
    const QString text = platform::FromCp949(bytes);
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // number. An index outside the list means the body; with an empty list, the default index 0
    // already falls under this.
    const UINT id = m_nFocusIndex >= 0 && static_cast<std::size_t>(m_nFocusIndex) < m_arrFocusIds.size()
                        ? m_arrFocusIds[static_cast<std::size_t>(m_nFocusIndex)]
                        : IDC_BODY;
    if (id == IDC_BODY) {
        if (QPlainTextEdit* body = Body()) {
            body->insertPlainText(text);
        }
    } else if (QLineEdit* edit = Edit(id)) {
        edit->insert(text);
    }
}

// The operations.

void CWriteDlgBase::ShowPopupMenu(int menu, int subMenu) {
    const listbase::MenuEntry* entries = listbase::SubMenu(menu, subMenu);
    if (!entries) {
        platform::MessageBox(this, kNotRunnable, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        return;
    }
    QMenu popup(this);
    // The table ends at the entry with id -3, so that entry must be present. Positive ids become
    // actions, 0 a separator, and other negative ids are passed over.
    for (const listbase::MenuEntry* entry = entries; entry->id != -3; ++entry) {
        if (entry->id > 0) {
            popup.addAction(platform::FromCp949(entry->label))->setData(entry->id);
        } else if (entry->id == 0) {
            popup.addSeparator();
        }
    }
    QAction* chosen = platform::TrackPopupMenu(popup, QCursor::pos());
    if (!chosen) {
        return;
    }
    const int id = chosen->data().toInt();
    if (id == static_cast<int>(ID_PASTE_HEAD_TAIL)) {
        PasteHeadTail();
    } else if (id == static_cast<int>(ID_EDIT_HEAD_TAIL)) {
        EditHeadTail();
    }
}

// A missing file or a null edit returns FALSE without a message, and only a file that exists but
// can't be opened is reported. On success the former content is replaced, not added to, and the
// edit is enabled.
BOOL CWriteDlgBase::LoadTextFile(const std::string& path, QPlainTextEdit* edit) {
    if (!edit || !CheckFileExist(path)) {
        return FALSE;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::MessageBox(this, kNoMemory, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        return FALSE;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    edit->setPlainText(ToEditText(content));
    edit->setEnabled(true);
    return TRUE;
}

// With named TRUE, name is the full path and is used as it stands, as SaveContentToTemp does.
// Otherwise it is a name for the download folder, and an empty one asks the member. Cancelling
// that question returns FALSE without a message; a failed write shows one.
BOOL CWriteDlgBase::SaveTextFile(UINT editId, BOOL named, const std::string& name) {
    std::string path = name;
    if (!named) {
        const std::string folder = DownloadFolder();
        std::string chosen = name;
        if (chosen.empty()) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char proposed[48];
            // tm_mon counts from 0, hence the added 1. On 7 March at 09:05 the proposal is
            // "03070905.txt", which is exactly 12 characters, so the cut below leaves it whole.
            std::snprintf(proposed, sizeof proposed, "%02d%02d%02d%02d.txt", local.tm_mon + 1, local.tm_mday,
                          local.tm_hour, local.tm_min);
            const std::string proposal = proposed;
            platform::FileSaveRequest request;
            request.title = kSaveCaption;
            request.filter = kTextFilterSave;
            request.defaultExt = "txt";
            request.fileName = proposal.size() > 12 ? proposal.substr(proposal.size() - 12) : proposal;
            request.initialDir = folder;
            const std::optional<std::string> answer = platform::ChooseFileToSave(this, request);
            if (!answer) {
                return FALSE;
            }
            chosen = *answer;
        }
        // Applies to the member's choice as well as to a given name. A refused name leaves the
        // path empty, which the test before writing reports in the same way as a failed write.
        const std::optional<std::string> inside = writedlg::PathInsideFolder(folder, chosen);
        path = inside ? *inside : std::string();
    }
    std::vector<std::string> lines;
    if (editId == IDC_BODY) {
        lines = writedlg::SplitLines(BodyText());
    } else {
        lines = writedlg::SplitLines(EditText(editId));
    }
    if (path.empty() || !writedlg::WriteLinesFile(path, lines)) {
        platform::MessageBox(this, kCannotSave, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

// The name is not empty, so SaveTextFile asks for no file name. The stored key is what
// OnInitDialog later compares, so only a dialog with the same m_strPanicKey takes the text back.
void CWriteDlgBase::PanicSave() {
    // The mark is left only for a text that was kept.
    if (SaveTextFile(IDC_BODY, FALSE, kPanicFile)) {
        m_owner.WriteProfileString("Ending Status", "Panic Occurred", m_strPanicKey);
    }
}

void CWriteDlgBase::SaveTextAs() {
    SaveTextFile(IDC_BODY, FALSE, std::string());
}

void CWriteDlgBase::ShowHeadTailMenu() {
    ShowPopupMenu(227, 4);
}

// Works on copies and takes them back only on IDOK, so cancelling changes nothing. The body is
// left alone: the new words enter it through PasteHeadTail.
void CWriteDlgBase::EditHeadTail() {
    CHeadTailDlg dialog(this);
    dialog.m_strHead = m_strHeadWord;
    dialog.m_strTail = m_strTailWord;
    dialog.m_bAutoHeadTail = m_nAutoHead ? TRUE : FALSE;
    dialog.m_bAutoBody = m_nAutoBody ? TRUE : FALSE;
    if (dialog.DoModal() == platform::IDOK) {
        m_strHeadWord = dialog.m_strHead;
        m_strTailWord = dialog.m_strTail;
        m_nAutoHead = dialog.m_bAutoHeadTail ? 1 : 0;
        m_nAutoBody = dialog.m_bAutoBody ? 1 : 0;
    }
}

void CWriteDlgBase::PasteHeadTail() {
    const writedlg::InitialBody wrapped = writedlg::WrapHeadTail(BodyText(), m_strHeadWord, m_strTailWord);
    SetBody(wrapped.text, wrapped.caret);
    if (QPlainTextEdit* body = Body()) {
        // SetBody loads the text afresh, which resets Qt's modified flag. Setting it again makes
        // HasContent accept the body even if the wrapped text is empty.
        body->document()->setModified(true);
        body->setFocus();
    }
}

void CWriteDlgBase::InsertSpecialChar() {
    DoSpecialCodeInputFunc(AfxGetResourceHandle(), GetSafeHwnd());
    // The same index again: the base stores it unchanged, but an override of SetFocusField gets
    // its call. The focus then returns to the last field used, if the list has one.
    SetFocusField(m_nFocusIndex);
    if (m_nFocusIndex >= 0 && static_cast<std::size_t>(m_nFocusIndex) < m_arrFocusIds.size()) {
        FocusControl(m_arrFocusIds[static_cast<std::size_t>(m_nFocusIndex)]);
    }
}

void CWriteDlgBase::SetFocusField(int index) {
    m_nFocusIndex = index;
}

void CWriteDlgBase::FindTextFile() {
    platform::FileOpenRequest request;
    request.title = kFindCaption;
    request.filter = kTextFilterOpen;
    request.fileName = "*.txt";
    request.initialDir = m_owner.GetProfileString("Path", "UpDir", "");
    const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, request);
    if (!chosen) {
        return;
    }
    // The comparison ignores case, so "a.Txt" loads at once. Any other extension needs a yes from
    // the member, and a no leaves the body as it was.
    bool text = platform::AsciiUpper(ExtractExtension(*chosen)) == "TXT";
    if (!text) {
        text = platform::MessageBox(this, kAskIsText, kNotice,
                                    platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    }
    if (text) {
        LoadTextFile(*chosen, Body());
    } else if (QPlainTextEdit* body = Body()) {
        body->setFocus();
    }
}

// Works on m_strTitle, so ExchangeFields(TRUE) has to run first. The club rule is applied after
// both checks and changes only the member; the edit still shows what was typed.
BOOL CWriteDlgBase::CheckTitle() {
    if (writedlg::TitleBlank(m_strTitle)) {
        Notice(kEnterTitle, IDC_TITLE);
        return FALSE;
    }
    if (!FieldChecked(m_strTitle, IDC_TITLE)) {
        return FALSE;
    }
    m_strTitle = writedlg::ApplyClubRule(m_strTitle);
    return TRUE;
}

// FALSE needs all three: a single block, no text and an unmodified document. A body that was typed
// in and then emptied therefore counts as content, and so does one holding only blank lines.
BOOL CWriteDlgBase::HasContent() {
    const QPlainTextEdit* body = Body();
    if (!body) {
        return FALSE;
    }
    const QTextDocument* document = body->document();
    return document->blockCount() <= 1 && document->toPlainText().isEmpty() && !document->isModified() ? FALSE
                                                                                                       : TRUE;
}

BOOL CWriteDlgBase::SaveContentToTemp() {
    if (!HasContent()) {
        Notice(kNoContent, IDC_BODY);
        return FALSE;
    }
    const std::string path = writedlg::BodyFilePath();
    if (path.empty() || !SaveTextFile(IDC_BODY, TRUE, path)) {
        // SaveTextFile reports its own failures, so only the empty path, for which it was not
        // called, needs a message here.
        if (path.empty()) {
            platform::MessageBox(this, kCannotSave, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        }
        return FALSE;
    }
    // Set only after the write has succeeded, so a failed save does not replace the path the owner
    // reads.
    m_strBodyPath = path;
    return TRUE;
}

void CWriteDlgBase::ChooseAttachment() {
    platform::FileOpenRequest request;
    request.title = kImageCaption;
    request.filter = writedlg::AttachmentFilter(m_strAttachKinds);
    request.fileName = "*.JPG";
    request.initialDir = m_owner.GetProfileString("Path", "UpDir", "");
    const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, request);
    if (!chosen) {
        SetEditText(IDC_ATTACH_PATH, std::string());
        return;
    }
    if (!CheckFileExist(*chosen)) {
        platform::MessageBox(this, kNoInputFile, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        m_nAttached = 0;
        return;
    }
    m_nAttached = 1;
    // Member and edit are set together, because ExchangeFields(TRUE) later reads the path back
    // from the edit.
    m_strAttachPath = *chosen;
    SetEditText(IDC_ATTACH_PATH, m_strAttachPath);
}

void CWriteDlgBase::OnDropFile(const std::string& path) {
    LoadTextFile(path, Body());
}

void CWriteDlgBase::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop unless the enter event was accepted. This test is wider than the one in
    // dropEvent, which still looks for a local file among the URLs.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CWriteDlgBase::dropEvent(QDropEvent* event) {
    // Only the first local file of a drop is taken.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            OnDropFile(platform::ToCp949(url.toLocalFile()));
            return;
        }
    }
}
