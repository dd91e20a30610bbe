// view_file_commands.cpp: the terminal view's capture commands and its paste from a file
// (lanman_view.h): the capture-kind dialog and a save dialog start a text or raw capture in the
// emulator, which can be paused, continued and ended; a text file goes raw to the line in blocks of
// 1,024 bytes.
#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/ctrl/capture_kind_dlg.h"
#include "controls/term/ctrl/lanman_view.h"
#include "controls/term/settings/term_settings.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace term;

namespace {

// Turns the member's capture commands into calls on the session's emulator, which does the
// writing, and keeps the view's own record of the capture in capturing and capturePaused.
// StartCapture sets that record once the emulator has opened the file, PauseCapture flips the
// pause, and EndCapture or the emulator's failure handler clears both flags. PasteFromFile stands
// apart: it neither reads nor changes the capture state.
constexpr char kCaptureCaption[] = "\xB0\xA5\xB9\xAB\xB8\xAE"; // 갈무리
constexpr char kNotCapturing[] =
    "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF\xC0\xCC \xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9"; // 갈무리 중이 아닙니다
constexpr char kAlreadyCapturing[] =
    "\xC0\xCC\xB9\xCC \xB0\xA5\xB9\xAB\xB8\xAE \xC1\xDF \xC0\xD4\xB4\xCF\xB4\xD9"; // 이미 갈무리 중 입니다
constexpr char kCaptureEnded[] =
    "\xB0\xA5\xB9\xAB\xB8\xAE\xB8\xA6 \xB8\xB6\xC4\xA8\xB4\xCF\xB4\xD9."; // 갈무리를 마칩니다.
constexpr char kCannotOpen[] =
    "\xC6\xC4\xC0\xCF\xC0\xBB \xBF\xAD\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9"; // 파일을 열수 없습니다
constexpr std::size_t kPasteBlock = 1024;

// unique_ptr calls its deleter only for a pointer that is not null, so a failed fopen never
// reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void CLanmanView::StartCapture() {
    SRAnsiTerminal* emulator = session_->Emulator();
    if (capturing) {
        platform::MessageBox(this, kAlreadyCapturing, "", platform::MB_OK);
        return;
    }
    if (emulator == nullptr) {
        return;
    }
    const std::string folder = GetCapDir();
    CCaptureKindDlg kindDialog(this, folder);
    // A kind of 0 counts as no choice and ends the command as quietly as Cancel does.
    if (kindDialog.exec() != QDialog::Accepted || kindDialog.Kind() == 0) {
        return;
    }
    const std::tm now = platform::LocalNow();
    char proposed[32];
    // Two digits each for year, month and day make a name of 11 characters, which fits the 32-byte
    // buffer with its terminator.
    std::strftime(proposed, sizeof proposed, "G%y%m%d.txt", &now);
    platform::FileSaveRequest request;
    request.initialDir = folder;
    request.fileName = proposed;
    request.defaultExt = ".txt";
    request.filter = "Text Files |*.txt|All Files (*.*)|*.*|";
    const std::optional<std::string> path = platform::ChooseFileToSave(this, request);
    if (!path) {
        return;
    }
    // A capture that writes nothing is never shown as running.
    if (!emulator->OpenCapture(*path, kindDialog.Kind())) {
        platform::MessageBox(this, kCannotOpen, kCaptureCaption, platform::MB_OK);
        return;
    }
    // A failure reported after the file was opened drops the view back to not capturing before the
    // message appears, so StartCapture will accept a new capture.
    emulator->SetCaptureFailedHandler([this] {
        capturing = false;
        capturePaused = false;
        platform::MessageBox(this, kCannotOpen, kCaptureCaption, platform::MB_OK);
    });
    capturing = true;
    capturePaused = false;
}

// One command both pauses and continues: each call flips the flag and passes the new value on,
// which keeps view and emulator in step.
void CLanmanView::PauseCapture() {
    SRAnsiTerminal* emulator = session_->Emulator();
    if (!capturing || emulator == nullptr) {
        platform::MessageBox(this, kNotCapturing, "", platform::MB_OK);
        return;
    }
    capturePaused = !capturePaused;
    emulator->PauseCapture(capturePaused);
}

void CLanmanView::EndCapture() {
    SRAnsiTerminal* emulator = session_->Emulator();
    if (!capturing || emulator == nullptr) {
        platform::MessageBox(this, kNotCapturing, "", platform::MB_OK);
        return;
    }
    emulator->CloseCapture();
    capturing = false;
    capturePaused = false;
    platform::MessageBox(this, kCaptureEnded, kCaptureCaption, platform::MB_OK);
}

void CLanmanView::PasteFromFile() {
    platform::FileOpenRequest request;
    request.initialDir = GetUpDir();
    request.filter = "TEXT Files|*.txt; *.cap; *.me; *.doc|All Files (*.*)|*.*|";
    const std::optional<std::string> path = platform::ChooseFileToOpen(this, request);
    if (!path) {
        return;
    }
    // Binary mode keeps line ends and control bytes exactly as they are in the file.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path->c_str(), "rb"));
    if (!file) {
        platform::MessageBox(this, kCannotOpen, "", platform::MB_OK);
        return;
    }
    std::array<char, kPasteBlock> block{};
    for (;;) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), file.get());
        // The emulator is fetched again for each block, so no pointer is carried over from an
        // earlier round.
        if (SRAnsiTerminal* emulator = session_->Emulator()) {
            emulator->WriteBuffer(block.data(), static_cast<int>(count));
        }
        // A short read ends the loop, so 2,500 bytes go out as 1,024, 1,024 and 452, while 2,048
        // bytes need a third read that returns 0.
        if (count < block.size()) {
            return;
        }
    }
}
