// file_transfer_test.cpp: downloads and uploads over an in-memory line: the folders the name
// prefixes pick, the streamed notices, resume, the end notices and actions, names that would leave
// their folder, a disk that fills up, the upload's blocks, and the member's cancel and skip.
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/request_file_flag.h"
#include "controls/linkward/rings.h"
#include "link_test_support.h"
#include "platform/core/clock.h"
#include "service_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>

namespace {

using namespace linktest;
namespace fs = std::filesystem;
using hostframe::kConnSerial;

// Stands in for the progress dialogs. Calls to show, hide, notify, wait or cancel are written down
// as short strings such as "show file" or "notify file E", and the two end-of-transfer questions
// are answered from the public flags. A test sets the flags before a transfer and searches the
// strings after it.
class RecordingView : public TransferProgressView {
public:
    void ShowDialog(ProgressDialog d) override { calls.push_back("show " + Name(d)); }
    void HideDialog(ProgressDialog d) override { calls.push_back("hide " + Name(d)); }
    bool IsDialogVisible(ProgressDialog) override { return false; }
    // The code is added as a character, so code 'E' for the file dialog is recorded as "notify
    // file E". The last argument is not recorded.
    void Notify(ProgressDialog d, WPARAM code, LPARAM) override {
        calls.push_back("notify " + Name(d) + " " + static_cast<char>(code));
    }
    bool DisconnectWhenDone(ProgressDialog) override { return disconnect; }
    bool PowerOffWhenDone(ProgressDialog) override { return powerOff; }
    void ClearDisconnectWhenDone(ProgressDialog) override {}
    void ShowWait(std::string_view text) override { calls.push_back("wait " + std::string(text)); }
    void HideWait() override {}
    void PressCancel(ProgressDialog d) override { calls.push_back("cancel " + Name(d)); }

    static std::string Name(ProgressDialog d) {
        switch (d) {
        case ProgressDialog::InfoFile:
            return "info";
        case ProgressDialog::FileTransfer:
            return "file";
        case ProgressDialog::MultiTransfer:
            return "multi";
        default:
            return "upgrade";
        }
    }
    // Tells whether a call was made at least once. How often and in what order is not looked at.
    bool Has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    bool disconnect = false;
    bool powerOff = false;
};

// Positions travel as four bytes, highest first: 1024 becomes 00 00 04 00.
std::string Four(DWORD value) {
    const auto b = hostframe::BigEndian(value);
    return std::string(b.begin(), b.end());
}

// Byte n of the whole stream is n * 7 % 251, and from says where in the stream the piece starts.
// Pattern(1024, 2048) therefore equals bytes 2048 to 3071 of Pattern(4096). The pattern repeats
// after 251 bytes and a block has 1024, which is no multiple of that, so a block written one place
// off shows up in a comparison.
std::string Pattern(std::size_t length, std::size_t from = 0) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((from + i) * 7 % 251);
    }
    return bytes;
}

// A file that cannot be opened gives an empty string, so comparing with a non-empty pattern also
// proves that the file exists.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fixture for downloads: a logged-in session on a serial-type line, folders of its own for each
// destination, and a recording view in place of the dialogs. The test plays the host by passing
// frames to the rig, then reads the driver's answers, the service notices and the files on disk.
class FileTransfers : public ::testing::Test {
protected:
    void SetUp() override {
        AllocRings();
        SetRequestFileFlag(0);
        // The process number in the name keeps test processes running at the same time out of each
        // other's files. Whatever an earlier run with the same number left behind is removed
        // first.
        root = fs::temp_directory_path() / ("lw_xfer_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* key : {"TempDir", "DownDir", "ExeDir", "ImageOnDir", "TimeDir"}) {
            fs::create_directories(root / key);
            rig.port.folders[key] = (root / key).string();
        }
        rig.port.exeDir = (root / "ExeDir").string();
        rig.session.Transfers().SetView(&view);
        rig.LogIn();
    }
    void TearDown() override {
        // The view is declared after the rig and so is destroyed before it. Taking it out of the
        // session here keeps the session from holding a pointer to a destroyed object.
        rig.session.Transfers().SetView(nullptr);
        fs::remove_all(root);
        FreeRings();
    }

    // The host's side of one download: announcement, header, target, blocks from the resume
    // position the driver answers, file done and transfer done. Returns the resume position.
    DWORD Download(char letter, const std::string& name, const std::string& content,
                   std::size_t stopAt = SIZE_MAX) {
        rig.Receive(HostControl(kConnSerial, 'E', std::string{letter, '*', '*', '*'}, 'C'));
        // The header's fields are separated by spaces and closed by a NUL, so a name used here
        // must not contain a space. The content size appears three times: after the name and in
        // both later pairs.
        std::string header = name + " " + std::to_string(content.size()) + " 20260102030405 1 " +
                             std::to_string(content.size()) + " 1 " + std::to_string(content.size());
        header.push_back('\0');
        rig.Receive(HostData(kConnSerial, letter, header, 'E'));
        // The frames sent so far are dropped, so the next TakeFrames holds the answer to the
        // "C***" question alone.
        rig.TakeFrames();
        rig.Receive(HostControl(kConnSerial, 'I', "C***", 'A'));
        const auto ack = rig.TakeFrames();
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        // The test below for an empty answer keeps the index valid and falls back to position 0.
        EXPECT_EQ(ack.size(), 1u);
        const DWORD resume = ack.empty()
                                 ? 0
                                 : hostframe::FromBigEndian({BYTE(ack[0].bytes[0]), BYTE(ack[0].bytes[1]),
                                                             BYTE(ack[0].bytes[2]), BYTE(ack[0].bytes[3])});
        // Blocks start at the position the driver answered, and the last may be shorter: 3500
        // bytes from 0 go as 1024, 1024, 1024 and 428. With stopAt 2048 the blocks at 0 and 1024
        // are sent and the download is left open.
        for (std::size_t at = resume; at < content.size() && at < stopAt; at += 1024) {
            rig.Receive(HostData(kConnSerial, letter, content.substr(at, 1024), 'E'));
            // One element is added for each block even when no notice came, so an index into
            // notices is also a block number.
            notices.push_back(TakeNotices());
        }
        if (stopAt != SIZE_MAX) {
            return resume;
        }
        FinishDownload();
        return resume;
    }
    // Sends the host's file-done frame, then its transfer-done frame, and adds the closing notices
    // as the last element. It stands apart from Download so that a test can cut a download, do
    // something in between and still end it.
    void FinishDownload() {
        rig.Receive(HostControl(kConnSerial, 'I', "D***", 'A'));
        rig.Receive(HostControl(kConnSerial, 'I', "E***", 'A'));
        rig.TakeFrames();
        rig.Pump();
        notices.push_back(TakeNotices());
    }
    // The records put into the service ring since the last call, joined by spaces.
    std::string TakeNotices() {
        std::string joined;
        for (const std::string& text : TakeServiceTexts()) {
            joined += text + ' ';
        }
        if (!joined.empty()) {
            joined.pop_back();
        }
        return joined;
    }
    // Looks for a message sent to the given target with this wParam. The lParam is not compared,
    // and neither is the order among several messages.
    bool WasSent(short target, LONG message, WPARAM wParam) const {
        for (const linktest::Fired& f : rig.port.fired) {
            if (f.kind == "SendMsg" && f.a == target && f.b == message &&
                f.c == static_cast<LPARAM>(wParam)) {
                return true;
            }
        }
        return false;
    }
    std::string Status() const { return GetCCB()->szStatusText; }

    // Declared ahead of the rig, so the test clock exists before the session is built and until
    // after it is gone.
    platform::TestClock clock;
    SessionRig rig{kConnSerial};
    RecordingView view;
    fs::path root;
    std::vector<std::string> notices; // per block, then the end
};

// The notices trace 3500 bytes. The first block brings 'A' with the full size, the next two bring
// 'C' with the 2048 and 3072 bytes received so far, and the last 428 bytes complete no further
// kilobyte and bring nothing. The end brings 'B' with the full size. That makes four blocks and
// one closing element.
TEST_F(FileTransfers, TemporaryStreamNoticesAtEachKilobyte) {
    const std::string content = Pattern(3500);
    Download('N', "???clip.dat", content);
    const std::string path = (root / "TempDir" / "clip.dat").string();
    EXPECT_TRUE(ReadFile(path) == content) << ReadFile(path).size();
    ASSERT_EQ(notices.size(), 5u);
    EXPECT_EQ(notices[0], "A|" + path + "|3500|");
    EXPECT_EQ(notices[1], "C|" + path + "|2048|");
    EXPECT_EQ(notices[2], "C|" + path + "|3072|");
    EXPECT_EQ(notices[3], "");
    EXPECT_EQ(notices[4], "B|" + path + "|3500|");
    EXPECT_TRUE(WasSent(kTargetFrame, WM_ENABLENAVIGATOR, 1));
    EXPECT_TRUE(WasSent(kTargetFrame, WM_ENABLENAVIGATOR, 0));
    EXPECT_FALSE(rig.session.Transfers().DownloadingToTempFolder());
}

TEST_F(FileTransfers, SoundStreamWaitsForFourKilobytesAndPictureStreamWritesItsTime) {
    // The blocks bring the count to 1024, 2048 and 3072 without a notice. At 4096 the 'A' notice
    // comes, at 5120 a 'C', and the final 880 bytes bring none before the closing 'B'.
    Download('j', "???voice.wav", Pattern(6000));
    const std::string voice = (root / "TempDir" / "voice.wav").string();
    EXPECT_EQ(notices, (std::vector<std::string>{"", "", "", "A|" + voice + "|6000|", "C|" + voice + "|5120|",
                                                 "", "B|" + voice + "|6000|"}));

    notices.clear();
    Download('b', "!!!photo.jpg", Pattern(1500));
    EXPECT_EQ(notices.back(), "B|" + (root / "ImageOnDir" / "photo.jpg").string() + "|1500|");
    // The time file has the picture's name with the extension .tim and holds the header's time
    // stamp without its first two digits.
    EXPECT_EQ(ReadFile(root / "TimeDir" / "photo.tim"), "260102030405");
}

TEST_F(FileTransfers, EndTransferKeepsTheFileOpenAndItsDialogUnlessTheLetterIsOne) {
    Download('M', "cut.bin", Pattern(4096), 2048);
    // With ':' the file stays open, so the block sent next still lands and the size grows from
    // 2048 to 3072.
    rig.session.Dispatcher().EndTransfer(':');
    rig.Receive(HostData(kConnSerial, 'M', Pattern(1024, 2048), 'E'));
    EXPECT_EQ(fs::file_size(root / "DownDir" / "cut.bin"), 3072u);
    EXPECT_FALSE(view.Has("hide file"));
    // With '1' the file is closed. The block after it changes nothing, the size stays at 3072, and
    // the letter is kept as the session's downloadLetter.
    rig.session.Dispatcher().EndTransfer('1');
    rig.Receive(HostData(kConnSerial, 'M', Pattern(1024, 3072), 'E'));
    EXPECT_EQ(fs::file_size(root / "DownDir" / "cut.bin"), 3072u);
    EXPECT_TRUE(view.Has("hide file")) << "the cut transfer's dialog goes with it";
    EXPECT_EQ(rig.session.Link().State().downloadLetter, '1');
}

TEST_F(FileTransfers, OrdinaryDownloadResumesFromTheFileOnDisk) {
    const std::string content = Pattern(8000);
    const fs::path file = root / "DownDir" / "big.bin";
    // The temporary stream closes at the end of the statement, so all 5000 bytes are on disk
    // before the driver measures the file. It answers 5000 and the remaining 3000 bytes are added
    // as 1024, 1024 and 952.
    std::ofstream(file, std::ios::binary) << content.substr(0, 5000);
    EXPECT_EQ(Download('M', "big.bin", content), 5000u);
    EXPECT_TRUE(ReadFile(file) == content) << ReadFile(file).size();
    EXPECT_EQ(notices.back(), "T|" + file.string() + "|");
    EXPECT_TRUE(view.Has("show file"));
    EXPECT_TRUE(view.Has("notify file E"));
}

TEST_F(FileTransfers, AResumePastTheFilesEndIsAskedAgainFromTheEnd) {
    const std::string content = Pattern(6000);
    const fs::path file = root / "DownDir" / "cut.bin";
    Download('M', "cut.bin", content, 2048);
    rig.TakeFrames();
    // The host names a position far beyond the 2048 bytes on disk. Writing there would leave a
    // gap, so the driver answers with a control frame 'B' that carries the position it can go on
    // from.
    rig.Receive(HostControl(kConnSerial, 'F', Four(1'000'000), 'C'));
    const auto asked = rig.TakeFrames();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].control);
    EXPECT_EQ(asked[0].letter, 'B');
    EXPECT_EQ(asked[0].bytes, Four(2048));
    // Until the host resumes where it was asked to, its data goes nowhere.
    rig.Receive(HostData(kConnSerial, 'M', Pattern(1024, 1'000'000), 'E'));
    EXPECT_EQ(fs::file_size(file), 2048u);
    // Now the host names the position it was asked for, and data is accepted again. The remaining
    // 3952 bytes must complete the file, with nothing of the stray block in it.
    rig.Receive(HostControl(kConnSerial, 'F', Four(2048), 'C'));
    for (std::size_t at = 2048; at < content.size(); at += 1024) {
        rig.Receive(HostData(kConnSerial, 'M', content.substr(at, 1024), 'E'));
    }
    FinishDownload();
    EXPECT_TRUE(ReadFile(file) == content) << ReadFile(file).size();
}

TEST_F(FileTransfers, ProgramAndUpgradeFilesAreWrittenAnew) {
    const fs::path program = root / "ExeDir" / "tool.exe";
    // The old file is longer than the new one and the new content starts at another point of the
    // pattern. A resume, or a tail left over from the old file, would make the comparison fail.
    std::ofstream(program, std::ios::binary) << Pattern(5000);
    EXPECT_EQ(Download('M', "$$$tool.exe", Pattern(1500, 3)), 0u);
    EXPECT_TRUE(ReadFile(program) == Pattern(1500, 3)) << ReadFile(program).size();
    EXPECT_EQ(notices.back(), "T|" + program.string() + "|");
    EXPECT_TRUE(view.Has("show info"));

    notices.clear();
    // The messages of the first download are forgotten, so the checks below concern the upgrade
    // package alone. Its 'M' event must go to the frame and not to the service.
    rig.port.fired.clear();
    const fs::path package = root / "TempDir" / "new.pkg";
    std::ofstream(package, std::ios::binary) << Pattern(5000);
    EXPECT_EQ(Download('M', ">>>new.pkg", Pattern(2000)), 0u);
    EXPECT_TRUE(ReadFile(package) == Pattern(2000)) << ReadFile(package).size();
    EXPECT_EQ(notices.back(), "UPGRADE|" + package.string() + "|");
    EXPECT_TRUE(WasSent(kTargetFrame, WM_HOSTEVENT, 'M'));
    EXPECT_FALSE(WasSent(kTargetService, WM_HOSTEVENT, 'M'));
}

TEST_F(FileTransfers, UnprefixedStreamGoesToTheDownloadFolder) {
    Download('N', "song.dat", Pattern(1200));
    EXPECT_TRUE(ReadFile(root / "DownDir" / "song.dat") == Pattern(1200))
        << ReadFile(root / "DownDir" / "song.dat").size();
}

TEST_F(FileTransfers, NamesThatLeaveTheirFolderAreRefused) {
    const fs::path outside = root / "escaped";
    // The subfolder x gives the outside folder exactly one entry. A count other than one after a
    // download means that something was written there.
    fs::create_directories(outside / "x");
    // The names climb out with "..", with and without a prefix, use either slash, name a drive,
    // consist of ".." alone, hold a control character, or run to 300 characters, longer than the
    // 255 that common file systems allow.
    for (const std::string& name :
         std::vector<std::string>{"../escaped/a", "$$$../escaped/b", "???..\\c", "x/d", "x\\e", "c:f", "..",
                                  std::string("g\x01h"), std::string(300, 'n')}) {
        SCOPED_TRACE(name);
        notices.clear();
        Download('M', name, Pattern(1100));
        EXPECT_TRUE(notices.back().starts_with("F|")) << notices.back();
        EXPECT_TRUE(fs::is_empty(outside / "x"));
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), 1);
    }
    // A refused download must not leave an empty or partial file in the proper folders either.
    for (const char* key : {"TempDir", "DownDir", "ExeDir"}) {
        EXPECT_TRUE(fs::is_empty(root / key)) << key;
    }
}

// The link sits inside the download folder under a plain name, so a check of the name alone would
// let it pass. The transfer must end with an 'F' notice and the four bytes behind the link must
// stay.
TEST_F(FileTransfers, LinkAtTheNameIsNotFollowed) {
    const fs::path target = root / "target.txt";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, root / "DownDir" / "link.txt");
    Download('M', "link.txt", Pattern(1100));
    EXPECT_TRUE(ReadFile(target) == "keep") << ReadFile(target).size();
    EXPECT_TRUE(notices.back().starts_with("F|"));
}

TEST_F(FileTransfers, FullDiskEndsWithFailureNotice) {
    // A file-size limit stands in for a full disk: writes past it fail as they would there.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and that is what the driver has to handle.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Download('M', "huge.bin", Pattern(4096));
    // The limit and the signal handler are put back before the checks, so that files written later
    // in this process are not cut at 2000 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    const fs::path file = root / "DownDir" / "huge.bin";
    EXPECT_EQ(notices.back(), "F|" + file.string() + "|");
    EXPECT_LE(fs::file_size(file), 2000u);
    // "파일을 쓸 수 없습니다." stays the last status text.
    EXPECT_EQ(Status(), "\xC6\xC4\xC0\xCF\xC0\xBB \xBE\xB5 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
}

TEST_F(FileTransfers, DisconnectAndPowerOffWhenDone) {
    view.disconnect = true;
    view.powerOff = true;
    Download('M', "last.bin", Pattern(100));
    // The file arrived whole, yet with the disconnect option set the closing notice is 'F' and not
    // 'T'.
    EXPECT_EQ(notices.back(), "F|" + (root / "DownDir" / "last.bin").string() + "|");
    EXPECT_EQ(rig.port.Count("PowerOff"), 1);
    // The command that follows may still wait in the queue or may already be the sender's current
    // one. The sum is one in both cases.
    EXPECT_EQ(rig.session.Sender().QueuedCount() + (rig.session.Sender().CurrentCommand() != nullptr), 1u);
}

TEST_F(FileTransfers, MemberCancelsADownload) {
    const std::string content = Pattern(4096);
    Download('M', "part.bin", content, 2048);
    // The argument false cancels, while true skips to the next file. The driver tells the host
    // with "B***" and keeps the 2048 bytes already written. The cancel flag stays up until the
    // host has closed the transfer, and is found cleared after FinishDownload.
    rig.session.Transfers().MemberStops(false);
    const auto frames = rig.TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].letter, 'I');
    EXPECT_EQ(frames[0].bytes, "B***");
    EXPECT_EQ(frames[0].subCode, 'B');
    EXPECT_EQ(fs::file_size(root / "DownDir" / "part.bin"), 2048u);
    rig.port.fired.clear();
    FinishDownload();
    EXPECT_EQ(notices.back(), "F|" + (root / "DownDir" / "part.bin").string() + "|");
    EXPECT_EQ(rig.port.Count("FileTransferState"), 1); // the end only, not the file done
    EXPECT_FALSE(rig.session.Transfers().Flags().cancel);
}

// Adds the host's side of an upload. Run answers the driver round by round until it sends nothing
// more and returns all its frames, and Shape turns those into one line of text to compare.
class Uploads : public FileTransfers {
protected:
    // Plays the host: acknowledges what asks for it (the resume position 0 for 'I'/'C').
    std::vector<OutFrame> Run(const std::function<void(const std::vector<OutFrame>&)>& between = {}) {
        std::vector<OutFrame> all;
        // A round without frames ends the loop. The limit of 100 is there for an exchange that
        // would otherwise never fall silent.
        for (int round = 0; round < 100; ++round) {
            rig.Pump();
            const auto frames = rig.TakeFrames();
            if (frames.empty()) {
                break;
            }
            for (const OutFrame& f : frames) {
                all.push_back(f);
                // Control frames ask for an answer with sub-code 'A' or 'C', data frames with 'F'
                // or 'G'. Blocks marked 'E' go unanswered, so several of them can follow one
                // another.
                const bool asks = f.control ? (f.subCode == 'A' || f.subCode == 'C')
                                            : (f.subCode == 'F' || f.subCode == 'G');
                // The empty closing block of the file is answered with an error frame that names
                // position 1024. The flag is then cleared, so the closing block that follows the
                // resend is acknowledged normally and the upload can end.
                if (asks && errorOnLast && !f.control && f.subCode == 'G' && f.letter == 'M' &&
                    f.bytes.empty()) {
                    // The host lost what came after its first kilobyte.
                    rig.Receive(HostControl(kConnSerial, 'B', Four(1024), 'B'));
                    errorOnLast = false;
                } else if (asks) {
                    rig.Receive(
                        HostControl(kConnSerial, 'A', f.control && f.letter == 'I' ? Four(0) : "****", 'B'));
                }
            }
            // The callback runs after the round's frames have been answered and before the next
            // Pump. What a test does there takes effect before the driver goes on sending.
            if (between) {
                between(frames);
            }
        }
        return all;
    }
    bool errorOnLast = false;

    // One word for each frame: c or d for control or data, the letter, then the first byte of a
    // control frame or the byte count of a data frame, then the sub-code. "cICA" is control 'I'
    // with "C***" and sub-code 'A', and "dM1024E" is a full block. A first byte that cannot be
    // printed, as in a position, shows as '#'.
    std::string Shape(const std::vector<OutFrame>& frames) {
        std::string shape;
        for (const OutFrame& f : frames) {
            shape +=
                (f.control ? "c" : "d") + std::string(1, f.letter) +
                (f.control
                     ? std::string(1, std::isprint(static_cast<unsigned char>(f.bytes[0])) ? f.bytes[0] : '#')
                     : std::to_string(f.bytes.size())) +
                f.subCode + " ";
        }
        return shape;
    }
};

TEST_F(Uploads, TwoKilobytesGoAsTwoFullBlocksAndAnEmptyLast) {
    const fs::path file = root / "up.bin";
    std::ofstream(file, std::ios::binary) << Pattern(2048);
    // The record holds the number of files, each path closed by '|', and a NUL at the end.
    rig.Request('E', "1|" + file.string() + "|" + std::string(1, '\0'));
    const auto frames = Run();
    const std::string header = "up.bin 2048 ";
    ASSERT_GE(frames.size(), 5u);
    EXPECT_EQ(frames[3].bytes.substr(0, header.size()), header);
    EXPECT_TRUE(frames[3].bytes.ends_with(" 1 2048 1 2048" + std::string(1, '\0')));
    // The header's length depends on the fields in it, so it is taken from the frame itself.
    // Because 2048 is an exact multiple of 1024, both blocks are full and marked 'E', and an empty
    // 'G' block closes the file and asks for the acknowledgement.
    EXPECT_EQ(Shape(frames), "cHED dE6G cEMC dM" + std::to_string(frames[3].bytes.size()) +
                                 "G cICA cF#C dM1024E dM1024E dM0G cIDA cIEA ");
    EXPECT_TRUE(frames[6].bytes + frames[7].bytes == Pattern(2048));
    EXPECT_EQ(TakeNotices(), "T|" + file.string() + "|");
    EXPECT_EQ(rig.session.Link().State().senderState, kSenderIdle);
}

TEST_F(Uploads, HostErrorResendsFromItsPosition) {
    const fs::path file = root / "again.bin";
    std::ofstream(file, std::ios::binary) << Pattern(2048);
    rig.Request('E', "1|" + file.string() + "|" + std::string(1, '\0'));
    errorOnLast = true;
    const auto frames = Run();
    const std::string shape = Shape(frames);
    EXPECT_TRUE(shape.ends_with("dM1024E dM1024E dM0G cF#C dM1024E dM0G cIDA cIEA ")) << shape;
    // Counted from the end, the last five frames are the position, the resent block, the empty
    // block, file done and transfer done. The position is therefore at size - 5 and the block
    // after it holds bytes 1024 to 2047.
    EXPECT_EQ(frames[frames.size() - 5].bytes, Four(1024));
    EXPECT_TRUE(frames[frames.size() - 4].bytes == Pattern(1024, 1024));
    EXPECT_EQ(TakeNotices(), "T|" + file.string() + "|");
}

TEST_F(Uploads, AckTimeoutAsksWhereToGoOnAndKeepsTheQueue) {
    const fs::path file = root / "slow.bin";
    std::ofstream(file, std::ios::binary) << Pattern(3000);
    rig.Request('E', "1|" + file.string() + "|" + std::string(1, '\0'));
    // The exchange is played by hand here because Run would answer everything. The file list is
    // acknowledged and what the driver sends next is left without an answer.
    rig.Pump();
    rig.Receive(HostControl(kConnSerial, 'A', "****", 'B')); // the file list
    rig.Pump();
    // This request arrives while the upload is waiting, so it has to queue. It must still be there
    // after the timeout.
    rig.Request('X', Record(10));
    rig.TakeFrames();
    // The clock is moved on by the full waiting time before the timer message is sent, so the wait
    // counts as over when the driver checks it. It then asks the host for the position with "C***"
    // and the transfer stays in progress.
    clock.Advance(HostLink::kAckWaitOtherMs);
    rig.session.HandleMessage(WM_TIMER, kAckTimer, 0);
    const auto frames = rig.TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].letter, 'I');
    EXPECT_EQ(frames[0].bytes, "C***");
    EXPECT_EQ(rig.session.Sender().QueuedCount(), 1u);
    EXPECT_EQ(rig.session.Link().State().transferKind, 'B');
}

TEST_F(Uploads, MissingFileEndsTheUpload) {
    rig.Request('E', "1|" + (root / "none.bin").string() + "|" + std::string(1, '\0'));
    Run();
    // Two boxes come up and the second names the missing file. The part before its '|' is empty.
    ASSERT_EQ(rig.port.boxes.size(), 2u);
    EXPECT_EQ(rig.port.boxes[1], "|Snd File Not Found in upload : " + (root / "none.bin").string());
    EXPECT_EQ(rig.session.Link().State().senderState, kSenderIdle);
}

TEST_F(Uploads, SkipMovesToTheNextFileAndCancelEndsAll) {
    const fs::path a = root / "a.bin";
    const fs::path b = root / "b.bin";
    std::ofstream(a, std::ios::binary) << Pattern(5000);
    std::ofstream(b, std::ios::binary) << Pattern(3000);
    rig.Request('E', "2|" + a.string() + "|" + b.string() + "|" + std::string(1, '\0'));
    bool skipped = false;
    // Once the resume position has gone, the member presses Next (then Cancel) before a block goes.
    const auto frames = Run([&](const std::vector<OutFrame>& round) {
        // Run calls this with at least one frame, so back() is valid. The flag makes it act once,
        // on the position frame of the first file, and lets the second file go through.
        if (!skipped && round.back().control && round.back().letter == 'F') {
            rig.session.Transfers().MemberStops(true);
            skipped = true;
        }
    });
    int blocksOfA = 0;
    std::vector<std::string> ends;
    for (const OutFrame& f : frames) {
        // Collects the closing frames: 'A' for the skipped file, then 'D' and 'E' for the file and
        // the transfer that were completed. "C***" is left out because it asks for a position and
        // ends nothing.
        if (f.control && f.letter == 'I' && f.bytes[0] != 'C') {
            ends.push_back(f.bytes.substr(0, 1));
        }
        // As long as no closing frame has been seen, a block belongs to the first file. None may
        // go out, because the skip came before the first block.
        if (!f.control && f.letter == 'M' && ends.empty() && f.bytes.size() == 1024) {
            ++blocksOfA;
        }
    }
    EXPECT_EQ(blocksOfA, 0);
    EXPECT_EQ(ends, (std::vector<std::string>{"A", "D", "E"}));
    EXPECT_EQ(TakeNotices(), "T|" + b.string() + "|");

    // The second upload runs on the same session, so it also shows that the skip left nothing
    // behind that would stop a new transfer. Cancelled, it closes with 'B', gives an 'F' notice
    // for the file and leaves the cancel flag cleared.
    rig.Request('E', "1|" + a.string() + "|" + std::string(1, '\0'));
    bool cancelled = false;
    const auto second = Run([&](const std::vector<OutFrame>& round) {
        if (!cancelled && round.back().control && round.back().letter == 'F') {
            rig.session.Transfers().MemberStops(false);
            cancelled = true;
        }
    });
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back().letter, 'I');
    EXPECT_EQ(second.back().bytes.substr(0, 1), "B");
    EXPECT_EQ(TakeNotices(), "F|" + a.string() + "|");
    EXPECT_FALSE(rig.session.Transfers().Flags().cancel);
}

} // namespace
