// text_prompt.cpp: the box that asks for a line of text: the prompt beside OK and Cancel, the edit
// field below, as such boxes are laid out on a Korean system.
#include "platform/prompt/prompt.h"
#include "platform/prompt/prompt_hook.h"

#include "platform/text/cp949.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {
namespace {

const char kOkLabel[] = "\xC8\xAE\xC0\xCE";     // "확인"
const char kCancelLabel[] = "\xC3\xEB\xBC\xD2"; // "취소"

// IDOK with the line in request.input, or IDCANCEL.
int ShowTextPrompt(const PromptRequest& request) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return 0;
    }
    // On the heap with a guard: a parent destroyed while the box is open takes the box with it.
    QPointer<QDialog> box = new QDialog(request.parent);
    box->setWindowTitle(FromCp949(request.caption));
    auto* label = new QLabel(FromCp949(request.text), box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* edit = new QLineEdit(FromCp949(request.input), box);
    edit->setObjectName("input");
    edit->selectAll();
    auto* ok = new QPushButton(FromCp949(kOkLabel), box);
    auto* cancel = new QPushButton(FromCp949(kCancelLabel), box);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, box, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QGridLayout(box);
    layout->addWidget(label, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(edit, 1, 0, 1, 2);
    box->setMinimumWidth(360);
    edit->setFocus();

    const int result = box->exec();
    if (!box) {
        return 0;
    }
    if (result == QDialog::Accepted) {
        request.input = ToCp949(edit->text());
    }
    delete box.data();
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace

std::optional<std::string> AskForText(QWidget* parent, std::string_view prompt, std::string_view caption,
                                      std::string_view defaultText) {
    PromptRequest request = RequestOf(PromptKind::TextInput, parent, prompt, caption, MB_OKCANCEL);
    request.input = defaultText;
    if (AnswerPrompt(request, ShowTextPrompt) != IDOK) {
        return std::nullopt;
    }
    return request.input;
}

} // namespace platform
