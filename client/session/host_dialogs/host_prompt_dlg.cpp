// host_prompt_dlg.cpp: the prompt forms' controls, laid out in dialog units from the field count,
// and the exchange of their texts.
#include "client/session/host_dialogs/host_prompt_dlg.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// "안내" (information)
constexpr char kCaption[] = "\xBE\xC8\xB3\xBB";

// The edit controls in the order the fields take them; the multi-line field takes the one after
// the last one-line field.
constexpr UINT kEditIds[] = {1055, 1064, 1056, 1057, 1059, 1289};
// Labels are numbered on from this id. Five fields and the multi-line field need six labels, 1291
// to 1296, which end just below the ids of the two buttons.
constexpr UINT kFirstLabelId = 1291;
// These two tables and the two height tables below are indexed by the field count less one. Three
// fields give template 238 with height 113, or 243 with height 196 when the multi-line field is
// there. The heights are in dialog units.
constexpr UINT kPlainTemplates[] = {166, 237, 238, 239, 240};
constexpr UINT kMultiLineTemplates[] = {241, 242, 243, 244, 245};
constexpr int kPlainHeights[] = {83, 97, 113, 133, 155};
constexpr int kMultiLineHeights[] = {161, 177, 196, 215, 234};

constexpr int kWidth = 188;
constexpr int kFirstRow = 42;
constexpr int kRowStep = 16;

// Keeps a multi-line field within its limit, as the edit control refuses more.
void LimitText(QPlainTextEdit& edit, int limit) {
    const QString text = edit.toPlainText();
    if (text.size() <= limit) {
        return;
    }
    QTextCursor cursor = edit.textCursor();
    // The cursor is read before setPlainText, which puts it back at the start. Pasting 5
    // characters at position 10 into a text of 298 makes 303: the last 3 characters of the whole
    // text go, not the pasted ones, and the cursor stays at 15.
    const int position = std::min(cursor.position(), limit);
    // This emits textChanged again and so re-enters LimitText through the constructor's
    // connection. The inner call finds the text within the limit and returns, which ends the
    // recursion.
    edit.setPlainText(text.left(limit));
    cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

} // namespace

// The clamp must stand before any use of m_nFields, as the template, height and id tables are
// indexed with it unchecked: 0 becomes 1 and 9 becomes 5.
CHostPromptDlg::CHostPromptDlg(int fields, BOOL multiLine, QWidget* parent)
    : CDialog(parent ? parent : HostMainWindow()), m_nFields(std::clamp(fields, 1, kMaxFields)),
      m_bMultiLine(multiLine != FALSE) {
    setObjectName(QString::number(TemplateId()));
    setWindowTitle(platform::FromCp949(kCaption));
    setFont(SettingsDialogFont());
    const DialogUnits du(font());
    const int count = m_nFields + (m_bMultiLine ? 1 : 0);
    // Both lists get their full size here, so that a caller can set values and labels by index
    // before DoModal.
    m_strValues.assign(static_cast<std::size_t>(count), std::string());
    m_strLabels.assign(static_cast<std::size_t>(count), std::string());

    m_pPrompt = new QLabel(this);
    m_pPrompt->setObjectName(QString::number(IDC_PROMPT));
    m_pPrompt->setWordWrap(true);
    m_pPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPrompt->setGeometry(du.Rect(7, 7, 174, 30));

    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(kFirstLabelId + static_cast<UINT>(i)));
        m_labels.push_back(label);
    }
    for (int i = 0; i < m_nFields; ++i) {
        // The third field (i = 2) has its edit at 42 + 2 * 16 = 74 and its label 2 units lower, at
        // 76.
        const int y = kFirstRow + i * kRowStep;
        m_labels[static_cast<std::size_t>(i)]->setGeometry(du.Rect(17, y + 2, 29, 9));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(kEditIds[i]));
        // The limit counts characters of the QString, not CP949 bytes. A Korean character takes
        // two bytes there, so a full field can give up to 200 bytes.
        edit->setMaxLength(kFieldLimit);
        edit->setGeometry(du.Rect(51, y, 51, 12));
        m_edits.push_back(edit);
    }
    const int height = m_bMultiLine ? kMultiLineHeights[m_nFields - 1] : kPlainHeights[m_nFields - 1];
    if (m_bMultiLine) {
        // The multi-line field's label takes the row after the last one-line field. With two
        // fields it is at 74 and the edit reaches from 85 to 142, clear of the buttons at 177 - 21
        // = 156.
        const int y = kFirstRow + m_nFields * kRowStep;
        m_labels.back()->setGeometry(du.Rect(7, y, 174, 9));
        m_pMultiLine = new QPlainTextEdit(this);
        m_pMultiLine->setObjectName(QString::number(kEditIds[m_nFields]));
        m_pMultiLine->setGeometry(du.Rect(7, y + 11, 174, 57));
        // QPlainTextEdit has no maximum length of its own, so the limit is applied after each
        // change of the text.
        connect(m_pMultiLine, &QPlainTextEdit::textChanged, this,
                [this] { LimitText(*m_pMultiLine, kMultiLineLimit); });
    }

    m_pButton1 = new QPushButton(QStringLiteral("button1"), this);
    m_pButton1->setObjectName(QString::number(IDC_BUTTON1));
    m_pButton1->setGeometry(du.Rect(77, height - 21, 50, 14));
    connect(m_pButton1, &QPushButton::clicked, this, [this] { OnButton1(); });
    m_pButton2 = new QPushButton(QStringLiteral("button2"), this);
    m_pButton2->setObjectName(QString::number(IDC_BUTTON2));
    m_pButton2->setGeometry(du.Rect(131, height - 21, 50, 14));
    connect(m_pButton2, &QPushButton::clicked, this, [this] { OnButton2(); });
    // Enter must not press a button.
    for (QPushButton* button : {m_pButton1, m_pButton2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setFixedSize(du.X(kWidth), du.Y(height));
}

UINT CHostPromptDlg::TemplateId() const {
    return m_bMultiLine ? kMultiLineTemplates[m_nFields - 1] : kPlainTemplates[m_nFields - 1];
}

BOOL CHostPromptDlg::OnInitDialog() {
    if (!m_strButton1.empty()) {
        m_pButton1->setText(platform::FromCp949(m_strButton1));
    }
    if (!m_strButton2.empty()) {
        m_pButton2->setText(platform::FromCp949(m_strButton2));
    }
    m_pPrompt->setText(HostText(m_strPrompt));
    // The lists are public and a caller may have replaced them with shorter or longer ones. The
    // loops stop at the shorter side: controls without an entry stay blank, surplus entries are
    // ignored.
    for (std::size_t i = 0; i < m_labels.size() && i < m_strLabels.size(); ++i) {
        m_labels[i]->setText(HostText(m_strLabels[i]));
    }
    for (std::size_t i = 0; i < m_edits.size() && i < m_strValues.size(); ++i) {
        m_edits[i]->setText(platform::FromCp949(m_strValues[i]));
    }
    // The multi-line value sits right after the one-line values, the same place where TakeValues
    // puts it.
    if (m_pMultiLine && m_strValues.size() > m_edits.size()) {
        m_pMultiLine->setPlainText(HostText(m_strValues[m_edits.size()]));
    }
    CenterOnMainWindow(*this);
    if (!m_edits.empty()) {
        m_edits.front()->setFocus();
    }
    return TRUE;
}

void CHostPromptDlg::TakeValues() {
    m_strValues.clear();
    for (const QLineEdit* edit : m_edits) {
        m_strValues.push_back(platform::ToCp949(edit->text()));
    }
    if (m_pMultiLine) {
        QString text = m_pMultiLine->toPlainText();
        // The edit gives a line break as a single line feed, while the value carries CR LF. The
        // 300-character limit was applied before this, so a text with many breaks comes out longer
        // than 300.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        m_strValues.push_back(platform::ToCp949(text));
    }
}

// The values are read before EndDialog so that they are in m_strValues when DoModal returns.
// Button 2 does the same: neither button discards the input, and the caller tells them apart by
// the result alone.
void CHostPromptDlg::OnButton1() {
    TakeValues();
    EndDialog(IDC_BUTTON1);
}

void CHostPromptDlg::OnButton2() {
    TakeValues();
    EndDialog(IDC_BUTTON2);
}
