// message_box.cpp: the hook, or a real QMessageBox built from the type bits with the button labels
// of a Korean system.
#include "platform/prompt/prompt.h"
#include "platform/prompt/prompt_hook.h"

#include "platform/text/cp949.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace platform {
namespace {

PromptHook& BoxHook() {
    static PromptHook hook;
    return hook;
}

std::string& AppName() {
    static std::string name = "LumoWin";
    return name;
}

struct ButtonSpec {
    int id;
    const char* label; // CP949
    QMessageBox::ButtonRole role;
};

// Labels: "확인", "취소", "중단", "다시 시도", "무시", "예", "아니요". Abort, Retry and Ignore share a
// role that Qt never takes for Escape, and one role keeps them in the order they are added.
const ButtonSpec kOk{IDOK, "\xC8\xAE\xC0\xCE", QMessageBox::AcceptRole};
const ButtonSpec kCancel{IDCANCEL, "\xC3\xEB\xBC\xD2", QMessageBox::RejectRole};
const ButtonSpec kAbort{IDABORT, "\xC1\xDF\xB4\xDC", QMessageBox::ActionRole};
const ButtonSpec kRetry{IDRETRY, "\xB4\xD9\xBD\xC3 \xBD\xC3\xB5\xB5", QMessageBox::ActionRole};
const ButtonSpec kIgnore{IDIGNORE, "\xB9\xAB\xBD\xC3", QMessageBox::ActionRole};
const ButtonSpec kYes{IDYES, "\xBF\xB9", QMessageBox::YesRole};
const ButtonSpec kNo{IDNO, "\xBE\xC6\xB4\xCF\xBF\xE4", QMessageBox::NoRole};

// An unknown button set shows OK, as an unknown type does on the original system.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE:
        return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL:
        return {kYes, kNo, kCancel};
    case MB_YESNO:
        return {kYes, kNo};
    case MB_RETRYCANCEL:
        return {kRetry, kCancel};
    default:
        return {kOk};
    }
}

// Cancel when there is one, else No, else OK; 0 (Escape does nothing) for Abort, Retry, Ignore.
int EscapeIdOf(const std::vector<ButtonSpec>& specs) {
    for (int id : {IDCANCEL, IDNO, IDOK}) {
        for (const ButtonSpec& spec : specs) {
            if (spec.id == id) {
                return id;
            }
        }
    }
    return 0;
}

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowMessageBox(const PromptRequest& request) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return 0;
    }
    // On the heap with a guard: a parent destroyed while the box is open takes the box with it.
    QPointer<QMessageBox> box = new QMessageBox(request.parent);
    box->setWindowTitle(FromCp949(request.caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(FromCp949(request.text));
    box->setIcon(IconOf(request.type));

    const std::vector<ButtonSpec> specs = ButtonsOf(request.type);
    std::vector<QPushButton*> buttons;
    for (const ButtonSpec& spec : specs) {
        buttons.push_back(box->addButton(FromCp949(spec.label), spec.role));
    }
    const std::size_t defaultIndex = (request.type & MB_DEFMASK) >> 8;
    box->setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    const int escapeId = EscapeIdOf(specs);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].id == escapeId) {
            box->setEscapeButton(buttons[i]);
        }
    }

    box->exec();
    if (!box) {
        return 0;
    }
    int answer = 0;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (box->clickedButton() == buttons[i]) {
            answer = specs[i].id;
        }
    }
    delete box.data();
    return answer;
}

} // namespace

PromptHook SetPromptHook(PromptHook hook) {
    PromptHook previous = std::move(BoxHook());
    BoxHook() = std::move(hook);
    return previous;
}

int MessageBox(QWidget* parent, std::string_view text, std::string_view caption, UINT type) {
    return AnswerPrompt(RequestOf(PromptKind::MessageBox, parent, text, caption, type), ShowMessageBox);
}

PromptRequest RequestOf(PromptKind kind, QWidget* parent, std::string_view text, std::string_view caption,
                        UINT type) {
    PromptRequest request;
    request.kind = kind;
    request.text = text;
    request.caption = caption;
    request.type = type;
    request.parent = parent;
    return request;
}

int AnswerPrompt(const PromptRequest& request, int (*show)(const PromptRequest&)) {
    if (BoxHook()) {
        // A copy, so that a hook may replace itself while it answers.
        PromptHook hook = BoxHook();
        return hook(request);
    }
    return show(request);
}

int AfxMessageBox(std::string_view text, UINT type) {
    return MessageBox(QApplication::activeWindow(), text, AppName(), type);
}

void SetPromptAppName(std::string_view name) {
    AppName() = name;
}

} // namespace platform
