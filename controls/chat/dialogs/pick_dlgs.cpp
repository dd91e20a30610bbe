// pick_dlgs.cpp: the find-room, picture-selection and quick-phrase dialogs.
#include "controls/chat/dialogs/pick_dlgs.h"

#include "animimage/imaging.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/dialogs/list_texts.h"
#include "controls/chat/roster_records.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <cstdio>

using namespace chat_list_text;

// 2091.

CChatFindRoomDlg::CChatFindRoomDlg(CChatCtrl& owner, int mode)
    : CChatCommandDialog(owner, kTemplate, kFindRoomCaption, 218, 103) {
    prompt_ = listwnd::AddStatic(this, Units(), 2093, "", 7, 12, 204, 10);
    prompt_->setAlignment(Qt::AlignCenter);
    edit_ = listwnd::AddEdit(this, Units(), 2092, 34, 34, 150, 13);
    RefuseRecordBytes(*edit_);
    // textEdited fires for typing only, not for setText, so the replacement below does not call
    // this handler again. Only a member ID (1822) is forced to capitals; a room title keeps its
    // case.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (mode_ == 1822 && upper != text) {
            // setText moves the caret to the end, so its place is kept and put back; otherwise
            // typing in the middle of an ID would jump.
            const int caret = edit_->cursorPosition();
            edit_->setText(upper);
            edit_->setCursorPosition(caret);
        }
    });
    new CKeyEdit(*this, kTemplate, false, *edit_);
    hint_ = listwnd::AddStatic(this, Units(), 2094, "", 7, 54, 204, 10);
    hint_->setAlignment(Qt::AlignCenter);
    QPushButton* ok = listwnd::AddButton(this, Units(), 1, kOkButton, 50, 78, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, Units(), 2, kCancelButton, 118, 78, 50, 14);
    // Without auto-default Qt makes neither button the dialog's default one as the focus moves.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Comes last because SetMode writes to the prompt, the hint and the edit, which must all exist
    // by then.
    SetMode(mode);
}

void CChatFindRoomDlg::SetMode(int mode) {
    mode_ = mode;
    // Any mode other than 1822 and 1825 gets the room number prompt, but the hint below needs
    // exactly 1826.
    prompt_->setText(platform::FromCp949(mode == 1822   ? kFindIdPrompt
                                         : mode == 1825 ? kFindTitlePrompt
                                                        : kFindNumberPrompt));
    hint_->setText(mode == 1826 ? platform::FromCp949(kFindNumberHint) : QString());
    // The limit counts characters, not CP949 bytes. Qt cuts text already in the edit to a new,
    // smaller limit, so a 12-character title becomes 8 characters when the mode changes to 1822.
    edit_->setMaxLength(mode == 1822 ? 8 : mode == 1825 ? 40 : 32767);
    Centre();
    edit_->setFocus();
}

std::string CChatFindRoomDlg::Hint() const {
    return platform::ToCp949(hint_->text());
}

void CChatFindRoomDlg::OnOK() {
    // Stored in the member first because Fields() hands out entered_. An empty entry only brings a
    // warning for the current mode, and the dialog stays open without a command.
    entered_ = EditText(*edit_);
    if (entered_.empty()) {
        platform::MessageBox(this,
                             mode_ == 1822   ? kEnterUserId
                             : mode_ == 1825 ? kEnterRoomTitle
                                             : kEnterRoomNumber,
                             "", platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // The choice must be with the owner before the command is posted, since the command's handling
    // may read it.
    Owner().SetFindRoomChoice(chat_roster::FindRoomChoice(mode_, entered_));
    PostCommand(kOkCommand);
}

// 3074.

void CChatPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The base class paint is not called, so there is no button frame or pressed look. A null
    // picture leaves plain white.
    painter.fillRect(rect(), Qt::white);
    if (!picture_.isNull()) {
        owner_.FixedPalette();
        animimage::PaintBitmap(painter, picture_, picture_.rect(), rect());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is drawn last, two pixels inside the edge, so the picture does not cover
        // it.
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

CChatPictureSelectDlg::CChatPictureSelectDlg(CChatCtrl& owner)
    : CChatCommandDialog(owner, kTemplate, kPictureCaption, 211, 287) {
    QLabel* text = listwnd::AddStatic(this, Units(), 0, kPictureText, 7, 10, 140, 30);
    text->setWordWrap(true);
    previewButton_ = new CChatPictureButton(owner, this, QImage());
    previewButton_->setObjectName(QStringLiteral("3095"));
    previewButton_->setGeometry(Units().Rect(160, 7, 44, 34));
    // The preview stays out of the Tab order and takes no focus on a click, so it does not disturb
    // the choice, which follows the focus.
    previewButton_->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kPictures; ++i) {
        auto* button = new CChatPictureButton(owner, this, QImage());
        button->setObjectName(QString::number(3075 + i));
        // Four columns of five rows: button 6 is in column 2, row 1, at x 7 + 2 * 50 = 107 and y
        // 48 + 40 = 88. The last row ends at 242, above the OK button at 252.
        button->setGeometry(Units().Rect(7 + (i % 4) * 50, 48 + (i / 4) * 40, 44, 34));
        button->setFocusPolicy(Qt::StrongFocus);
        // Pressing a button that already has the focus causes no focus change, so the press has to
        // choose as well.
        connect(button, &QPushButton::pressed, this, [this, i] { Choose(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    QPushButton* ok = listwnd::AddButton(this, Units(), 1, kOkButton, 50, 252, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, Units(), 2, kCancelButton, 112, 252, 50, 14);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyButton(*this, kTemplate, *ok);
    // Tab walks the picture buttons in order and then OK and Cancel.
    QWidget* previous = buttons_[0];
    for (QWidget* next : std::initializer_list<QWidget*>{
             buttons_[1],  buttons_[2],  buttons_[3],  buttons_[4],  buttons_[5],  buttons_[6],  buttons_[7],
             buttons_[8],  buttons_[9],  buttons_[10], buttons_[11], buttons_[12], buttons_[13], buttons_[14],
             buttons_[15], buttons_[16], buttons_[17], buttons_[18], buttons_[19], ok,           cancel}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // The focus drawn on a picture button makes it the choice.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal reports focus changes of the whole application. A null or foreign widget
        // matches no button and leaves the choice as it was.
        for (int i = 0; i < kPictures; ++i) {
            if (now == buttons_[static_cast<std::size_t>(i)]) {
                Choose(i);
            }
        }
    });
    Centre();
}

void CChatPictureSelectDlg::LoadPictures() {
    const std::string folder = Owner().Session().GetImageDir();
    for (int i = 0; i < kPictures; ++i) {
        char name[32];
        // Indexes 0-9 give MAN01 to MAN10 and 10-19 give WOMAN01 to WOMAN10; index 13, for
        // example, is WOMAN04.BMP.
        std::snprintf(name, sizeof name, i < 10 ? "MAN%02d.BMP" : "WOMAN%02d.BMP", i % 10 + 1);
        paths_[static_cast<std::size_t>(i)] = folder + "/" + name;
        pictures_[static_cast<std::size_t>(i)] =
            animimage::LoadBitmap(paths_[static_cast<std::size_t>(i)], 8);
        buttons_[static_cast<std::size_t>(i)]->SetPicture(pictures_[static_cast<std::size_t>(i)]);
    }
    // Loading again also returns the choice to picture 0, whatever was chosen before. Path, index
    // and preview have to change together, because Fields() reports the path and the index.
    preview_ = pictures_[0];
    chosenPath_ = paths_[0];
    chosen_ = 0;
    previewButton_->SetPicture(preview_);
    update();
}

void CChatPictureSelectDlg::Choose(int i) {
    // A picture that did not load cannot become the choice.
    if (i < 0 || i >= kPictures || !IsLoaded(i)) {
        return;
    }
    chosen_ = i;
    chosenPath_ = paths_[static_cast<std::size_t>(i)];
    preview_ = animimage::LoadBitmap(chosenPath_, 8);
    previewButton_->SetPicture(preview_);
}

// 3011.

CChatPhraseDlg::CChatPhraseDlg(CChatCtrl& owner)
    : CChatCommandDialog(owner, kTemplate, kPhraseCaption, 187, 217) {
    listwnd::AddStatic(this, Units(), 0, kPhraseHeading, 10, 7, 160, 9);
    const auto& phrases = owner.QuickPhrases();
    for (int i = 0; i < 10; ++i) {
        char label[8];
        // The last row wraps to zero: i = 0 gives ALT+1 and i = 9 gives ALT+0.
        std::snprintf(label, sizeof label, "ALT+%d", (i + 1) % 10);
        listwnd::AddStatic(this, Units(), 0, label, 10, 22 + i * 17, 30, 9);
        QLineEdit* edit = listwnd::AddEdit(this, Units(), 3012 + i, 42, 20 + i * 17, 138, 13);
        edit->setMaxLength(255);
        // setText does not emit textEdited, so a stored phrase is not measured here but at the
        // first keystroke or on OK.
        edit->setText(platform::FromCp949(phrases[static_cast<std::size_t>(i)]));
        // A phrase goes out through the control's 200-byte text: typing stops at 199 CP949 bytes.
        connect(edit, &QLineEdit::textEdited, this, [edit] {
            // The length is measured in CP949 bytes, where a Hangul syllable takes two: 100
            // syllables make 200 bytes and are cut back to 99.
            const std::string bytes = platform::ToCp949(edit->text());
            if (bytes.size() > chat_roster::kPhraseBytes) {
                const int caret = edit->cursorPosition();
                edit->setText(platform::FromCp949(chat_roster::FitPhrase(bytes)));
                // The cut text may be shorter than the old caret position, so the caret is held
                // within it.
                edit->setCursorPosition(std::min(caret, static_cast<int>(edit->text().size())));
            }
        });
        new CKeyEdit(*this, kTemplate, false, *edit);
        edits_[static_cast<std::size_t>(i)] = edit;
    }
    QPushButton* ok = listwnd::AddButton(this, Units(), 1, kOkButton, 35, 196, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, Units(), 2, kCancelButton, 100, 196, 50, 14);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    edits_[0]->setFocus();
}

void CChatPhraseDlg::OnOK() {
    // Cleared first so that a second OK does not append to the earlier phrases. The result has one
    // entry per edit, in key order, with empty ones kept so that the index still matches the key.
    phrases_.clear();
    for (const QLineEdit* edit : edits_) {
        // Stored as the control can send it: at most 199 bytes, cut on a character boundary.
        phrases_.push_back(chat_roster::FitPhrase(EditText(*edit)));
    }
    PostClose(kOkCommand);
}

void CChatPhraseDlg::OnFocusStep() {
    // Moves from the edit with the focus to the next one, wrapping from the tenth to the first. If
    // none has the focus, the first gets it.
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (edits_[i]->hasFocus()) {
            edits_[(i + 1) % edits_.size()]->setFocus();
            return;
        }
    }
    edits_[0]->setFocus();
}
