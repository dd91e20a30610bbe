// writedlgbase.h: CWriteDlgBase, the base of the modal dialogs in which a member writes a text
// (board and forum writes, mail replies, file-room descriptions). It owns the body edit 287 and
// what surrounds it: head and tail words, quoting on reply, special characters, loading a text
// file into the body and saving it, restoring a text kept by a panic save (PANIC_SAVE, 1120, when
// the line breaks), the title check, the attachment choice, dropped files, and writing the body
// into the private temporary file that the owning control uploads. The owner's profile events
// keep its settings. Subclasses build their fields and end the dialog from their own OK. Texts
// are CP949. User-interface thread only.
#pragma once

#include "listwnd/profile_events.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"
#include "veskutil/dialogunits.h"

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

class CWriteDlgBase : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDC_TITLE = 223;
    static constexpr UINT IDC_BODY = 287;
    static constexpr UINT IDC_ATTACH_BUTTON = 248;
    static constexpr UINT IDC_ATTACH_PATH = 249;
    static constexpr UINT IDC_HEAD_TAIL = 236;
    static constexpr UINT IDC_SPECIAL = 203;
    static constexpr UINT IDC_SAVE = 288;
    static constexpr UINT IDC_FIND_TEXT = 285;
    static constexpr UINT ID_PASTE_HEAD_TAIL = 32768;
    static constexpr UINT ID_EDIT_HEAD_TAIL = 32770;
    static constexpr UINT PANIC_SAVE = 1120;
    static constexpr std::size_t kMaxFocusFields = 5;

    // idd: the subclass's dialog id (its object name); owner: the control whose profile it uses.
    CWriteDlgBase(UINT idd, CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // The title only: a missing title is refused, else the dialog ends with IDOK.
    void OnOK() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Operations, in the order the subclasses share.
    virtual void ShowPopupMenu(int menu, int subMenu);
    virtual BOOL LoadTextFile(const std::string& path, QPlainTextEdit* edit);
    virtual BOOL SaveTextFile(UINT editId, BOOL named, const std::string& name);
    virtual void PanicSave();
    virtual void SaveTextAs();
    virtual void ShowHeadTailMenu();
    virtual void EditHeadTail();
    virtual void PasteHeadTail();
    virtual void InsertSpecialChar();
    virtual void SetFocusField(int index);
    virtual void FindTextFile();
    virtual BOOL CheckTitle();
    virtual BOOL HasContent();
    virtual BOOL SaveContentToTemp();
    virtual void ChooseAttachment();
    // A file dropped on the dialog; the base loads it into the body.
    virtual void OnDropFile(const std::string& path);
    // Fields to members (save) or members to fields.
    virtual void ExchangeFields(BOOL save);

    // The body's text (CP949, lines ended by CR LF).
    std::string BodyText() const;

    // Members the owner sets before and reads after DoModal.
    std::string m_strTitle;
    std::string m_strSecondText;
    std::string m_strAttachPath;
    std::string m_strAttachKinds;
    int m_nAttached = 0;
    int m_nExtra = 0;
    std::string m_strPanicKey;
    std::string m_strBodyPath;
    std::vector<UINT> m_arrFocusIds;
    int m_nFocusIndex = 0;
    std::string m_strHeadWord;
    std::string m_strTailWord;
    int m_nAutoHead = 0;
    int m_nAutoBody = 0;
    // The dialog answers a text: the quoted text on the clipboard goes into the body at start.
    int m_nReplyPaste = 0;
    int m_nMode = 0;

protected:
    // The dialog's font, caption and size in dialog units; the units of its font.
    DialogUnits SetUpLayout(const char* caption, int width, int height);
    // The body edit at the rectangle in dialog units.
    QPlainTextEdit* AddBody(const DialogUnits& du, int x, int y, int w, int h);
    // The buttons along the bottom at y, and "내용찾기.." at (findX, findY).
    void AddCommonButtons(const DialogUnits& du, int bottomY, int findX, int findY);
    // The attach button and the path edit.
    void AddAttachment(const DialogUnits& du, int x, int y, int pathX, int pathWidth);
    // The fields of the focus list follow the focus; call after creating them.
    void TrackFocusFields();
    void PlaceInDialogUnits(QWidget* widget, int x, int y, int w, int h);

    QLineEdit* Edit(UINT id) const;
    QPlainTextEdit* Body() const;
    std::string EditText(UINT id) const;
    void SetEditText(UINT id, const std::string& text);
    // An information box titled "안내", then the focus on the control.
    void Notice(const char* text, UINT focusId);
    // A field the host's records carry refused for its characters, with the focus on it.
    BOOL FieldChecked(const std::string& text, UINT focusId);
    void FocusControl(UINT id);
    // The folder of panic saves and of texts saved under a bare name.
    std::string DownloadFolder();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    CProfileEvents& m_owner;

private:
    void InsertCharacter(WORD code);
    void SetBody(const std::string& text, std::size_t caret);

    DialogUnits m_du;
};
