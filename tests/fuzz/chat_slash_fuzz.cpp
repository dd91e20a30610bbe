// chat_slash_fuzz.cpp: typed slash lines of any bytes, in every kind of chat and as the audience,
// first through the interpreter alone, then through CChatSlashCommand::Execute of a chat control
// in a room on the service-control test site, offscreen: the dialogs the line opens get the rest
// of the input typed into their fields, a chosen option clicked and OK pressed. A record holds
// exactly the fields its form has and no control byte (the question keeps its CR LF pairs), and
// an argument handed to a simple command never carries '|'. Prompts are answered at once.
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/slash_command.h"
#include "controls/chat/slash_interpreter.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::size_t Bars(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '|'));
}

// The forms of the records a room sends: head and the fewest and most '|' the record has.
const std::map<std::string, std::pair<std::size_t, std::size_t>>& Forms() {
    static const std::map<std::string, std::pair<std::size_t, std::size_t>> forms = {
        {"N", {2, 2}},   {"REN", {2, 2}},  {"J", {2, 2}},    {"MAX", {2, 2}},  {"KICK", {2, 2}},
        {"PF", {2, 2}},  {"U", {2, 2}},    {"I", {2, 2}},    {"S", {2, 2}},    {"SE", {2, 2}},
        {"ADD", {3, 3}}, {"EX", {1, 2}},   {"ME", {1, 2}},   {"O", {2, 3}},    {"E", {1, 1}},
        {"NE", {1, 1}},  {"GR", {1, 1}},   {"C", {3, 6}},    {"T", {2, 3}},    {"W", {2, 2}},
        {"A", {1, 2}},   {"MAIL", {1, 1}}, {"USE", {1, 1}},  {"TAIL", {1, 1}}, {"SCAN", {1, 2}},
        {"V", {1, 2}},   {"WE", {1, 2}},   {"VOTE", {1, 2}}, {"SAVE", {1, 1}}, {"END", {1, 1}},
        {"H", {1, 2}},   {"PP", {2, 2}},   {"Q", {1, 1}},    {"ID", {1, 1}},   {"SAVE_OK", {2, 2}},
    };
    return forms;
}

bool RecordHasItsForm(const std::string& record);

// A record out of form is named before the run stops.
void CheckRecord(const std::string& record) {
    if (!RecordHasItsForm(record)) {
        std::fprintf(stderr, "record out of form: \"%s\"\n", record.c_str());
        std::abort();
    }
}

bool RecordHasItsForm(const std::string& record) {
    const std::string head = record.substr(0, record.find('|'));
    std::string bytes = record;
    if (head == "SE") {
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) {
            bytes.erase(at, 2);
        }
    }
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return false;
    }
    const auto found = Forms().find(head);
    if (found == Forms().end() || Bars(record) < found->second.first || Bars(record) > found->second.second) {
        return false;
    }
    if (head == "T" && Bars(record) != (record == "T|O|" ? 2u : 3u)) {
        return false;
    }
    return record.back() == '|';
}

struct Context {
    const char* commandLine;
    chat_slash::SlashContext slash;
};
const Context kContexts[] = {{"0", {0, 0, false}}, {"1", {1, 0, false}}, {"2A", {2, 1, false}},
                             {"2", {2, 0, false}}, {"3", {3, 0, false}}, {"3", {3, 0, true}}};

void Interpret(const std::string& line) {
    for (const Context& context : kContexts) {
        const chat_slash::SlashStep step = chat_slash::Interpret(line, context.slash);
        using chat_slash::SlashEffect;
        switch (step.effect) {
        case SlashEffect::Record:
        case SlashEffect::RoomSearch:
        case SlashEffect::ClubUsers:
            CheckRecord(step.text);
            break;
        case SlashEffect::Simple:
            Check(step.argument.find('|') == std::string::npos);
            break;
        default:
            break;
        }
    }
}

// A posted command may post another (the control hands a tool button to its bar).
void Pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

std::vector<QDialog*> OpenDialogs() {
    std::vector<QDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialogs.push_back(dialog);
        }
    }
    return dialogs;
}

// The fields typed into a dialog one after another, an option clicked, then OK.
void FillAndConfirm(QDialog* dialog, const std::vector<std::string>& fields, int option) {
    const QList<QRadioButton*> radios = dialog->findChildren<QRadioButton*>();
    if (!radios.isEmpty()) {
        QRadioButton* radio = radios[option % radios.size()];
        if (radio->isEnabled()) {
            radio->click();
        }
    }
    std::size_t next = 0;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (next < fields.size() && edit->isEnabled()) {
            edit->setText(platform::FromCp949(fields[next++]));
        }
    }
    for (QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>()) {
        if (next < fields.size() && !edit->isReadOnly()) {
            edit->setPlainText(platform::FromCp949(fields[next++]));
        }
    }
    if (auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("1")); ok && ok->isEnabled()) {
        ok->click();
    }
}

std::filesystem::path g_root;

} // namespace

// The font database keeps fontconfig's caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_root = std::filesystem::temp_directory_path() / ("chat-slash-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_root / "registry");
    std::filesystem::create_directories(g_root / "down");
    setenv("LUMOWIN_REGISTRY_DIR", (g_root / "registry").c_str(), 1);
    // A relative file name a dialog writes lands in the run's own folder.
    std::filesystem::current_path(g_root);
    // Never destroyed: at exit it would outlive the Qt internals it uses.
    new QApplication(*argc, *argv);
    std::atexit([] { std::filesystem::remove_all(g_root); });
    platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDOK; });
    platform::SetPopupMenuHook([](QMenu&, QPoint) -> QAction* { return nullptr; });
    return 0;
}

// The input: a context byte (chat kind and audience in the low bits, the option to click above),
// the slash line up to the first line feed, then the dialog fields, one a line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string line = "/" + input.substr(0, lineEnd);
    Interpret(line);

    std::vector<std::string> fields;
    for (std::size_t at = lineEnd + 1; at <= input.size();) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        fields.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    const Context& context = kContexts[data[0] % std::size(kContexts)];
    lumo::test::ServiceControlHost host(kServiceControlId);
    host.profile[{"Path", "DownDir"}] = (g_root / "down").string();
    lumo::test::HostSink sink(host, kServiceControlId);
    QPointer<CChatCtrl> chat = new CChatCtrl;
    chat->Activate(&host, QRect(0, 0, 640, 480), true, &sink);
    chat->CmdLineMsg(reinterpret_cast<LPARAM>(context.commandLine));
    chat->DestroyLobbyWindows();
    chat->CreateRoomWindows();
    chat->SetInRoom(true);
    chat->SetAudience(context.slash.audience);
    chat->LayoutRoom();
    chat->SetBusy(false);

    CChatSlashCommand(*chat).Execute(line);
    Pump();
    // A dialog's OK may open another (a warning is a prompt, answered at once).
    for (int round = 0; round < 3 && chat; ++round) {
        const std::vector<QDialog*> dialogs = OpenDialogs();
        if (dialogs.empty()) {
            break;
        }
        for (QDialog* dialog : dialogs) {
            QPointer<QDialog> alive = dialog;
            if (alive && alive->isVisible()) {
                FillAndConfirm(alive, fields, data[0] / std::size(kContexts));
                Pump();
            }
        }
    }
    for (const lumo::test::HostRequest& request : host.requests) {
        if (request.letter == 'U' || request.letter == 'K') {
            CheckRecord(request.text);
        }
    }
    if (chat) {
        chat->Deactivate();
        delete chat;
    }
    QCoreApplication::processEvents();
    return 0;
}
