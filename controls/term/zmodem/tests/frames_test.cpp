// Tests of the ZMODEM wire layer and of the flows against scripted peers over a memory line:
// headers in their three forms, escaping, subpackets and their CRCs, CAN counting, the header
// search's error limit, and hostile file information.
#include "controls/term/zmodem/le_checksum.h"
#include "controls/term/zmodem/tests/buffer_zmodem.h"
#include "controls/term/zmodem/tests/peer_rig.h"
#include "controls/term/zmodem/transfer_codes.h"
#include "controls/term/zmodem/zfile_info.h"
#include "platform/core/clock.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace term::test {
namespace {

using namespace zm;
namespace fs = std::filesystem;

const std::uint8_t kZero[4] = {0, 0, 0, 0};

// What a peer puts on the line, built with our own sender's encoders.
class Script {
public:
    // The flags play the part of the receiver's ZRINIT: they decide whether binary headers and
    // packets are encoded with CRC-32 or, with 0, with CRC-16.
    explicit Script(std::uint8_t receiverFlags = CANFC32) { enc_.SetReceiverFlags(receiverFlags); }
    Script& Hex(int type, std::uint32_t value = 0) {
        enc_.SetHeaderData(value);
        enc_.SendHexHeader(type, enc_.HeaderData().data());
        return Take();
    }
    Script& Binary(int type, std::uint32_t value = 0) {
        enc_.SetHeaderData(value);
        enc_.SendBinaryHeader(type, enc_.HeaderData().data());
        return Take();
    }
    // The data passes through the encoder's own buffer and must fit in it. The packet takes the
    // CRC form of the header before it, so a Binary call comes first.
    Script& Packet(const std::string& data, int frameEnd) {
        std::copy(data.begin(), data.end(), enc_.DataBuffer());
        enc_.SendBinaryPacket(static_cast<int>(data.size()), frameEnd);
        return Take();
    }
    Script& Raw(const std::string& bytes) {
        text_ += bytes;
        return *this;
    }
    // A whole file as a sender gives it: ZFILE with its information, ZDATA from offset 0, one
    // packet, and a ZEOF carrying the length. The session is left open; callers add the ZFIN and
    // the closing "OO".
    Script& File(const std::string& info, const std::string& data) {
        Binary(ZFILE).Packet(info, ZCRCW).Binary(ZDATA, 0).Packet(data, ZCRCE);
        return Binary(ZEOF, static_cast<std::uint32_t>(data.size()));
    }
    const std::string& Text() const { return text_; }

private:
    // Moves the encoder's output to the script. Without the clearing, the next call would append
    // the same bytes again.
    Script& Take() {
        text_ += enc_.Output();
        enc_.ClearOutput();
        return *this;
    }
    BufferZmodem enc_;
    std::string text_;
};

// The header as our own encoder writes it, which other tests look for in the output. It can't
// reveal an error in the encoder itself; the literal bytes in the golden test below are there for
// that.
std::string HexHeader(int type, std::uint32_t value) {
    return Script().Hex(type, value).Text();
}

TEST(ZmodemFrames, GoldenHexHeaders) {
    // After the B come 14 hex digits: two for the type, eight for the data and four for the CRC.
    // CR, LF with its high bit set and XON follow. The literals are split because a B directly
    // after \x18 would be read as part of the escape.
    EXPECT_EQ(HexHeader(ZRQINIT, 0), std::string("**\x18"
                                                 "B00000000000000\r\x8a\x11"));
    // ZFIN and ZACK end without XON.
    EXPECT_EQ(HexHeader(ZFIN, 0), std::string("**\x18"
                                              "B0800000000022d\r\x8a"));
}

TEST(ZmodemFrames, HexHeaderReadsBackAndUpperCaseIsRefused) {
    // The value is chosen for its hex letters: digits alone would look the same in upper case, and
    // the second half of the test would prove nothing.
    const std::string header = HexHeader(ZRPOS, 0x01EFCDAB);
    BufferZmodem z(header);
    EXPECT_EQ(z.ReadFrameHeader(1), ZRPOS);
    EXPECT_EQ(z.HeaderValue(), 0x01EFCDABu);

    std::string upper = header;
    // Positions 4 to 17 are the 14 hex digits, after two pads, the ZDLE and the B. The framing
    // stays intact, so the refusal is down to the digits' case.
    for (std::size_t i = 4; i < 18; ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    }
    ASSERT_NE(upper, header);
    BufferZmodem refused(upper);
    EXPECT_EQ(refused.ReadFrameHeader(1), kXferBadHeader);
    EXPECT_EQ(refused.Monitor().errorTotal, 1);
}

TEST(ZmodemFrames, ChecksumsAndResidues) {
    const std::string check = "123456789";
    // The character codes 49 to 57 add up to 477, or 0x1DD, of which the low byte is kept.
    EXPECT_EQ(LEChecksum8().Update(check.data(), check.size(), 0), 0xDDu);
    EXPECT_EQ(LECrc16().Update(check.data(), check.size(), 0), 0x31C3u);
    LECrc32 crc32;
    // Update returns the bare register. The starting value of all ones and the final inversion are
    // the caller's part.
    const std::uint32_t crc = ~crc32.Update(check.data(), check.size(), 0xFFFFFFFFu);
    EXPECT_EQ(crc, 0xCBF43926u);
    // The CRC goes low byte first here. Running it through the register after its data leaves a
    // fixed residue, so a receiver can check a packet without picking out the CRC and comparing
    // it.
    const std::uint8_t tail[4] = {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                                  static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)};
    EXPECT_EQ(crc32.Update(tail, 4, crc32.Update(check.data(), check.size(), 0xFFFFFFFFu)),
              LECrc32::kResidue);
    // A CRC-16 followed by itself, high byte first, leaves 0.
    const std::uint32_t c16 = LECrc16().Update(check.data(), check.size(), 0);
    const std::uint8_t tail16[2] = {static_cast<std::uint8_t>(c16 >> 8), static_cast<std::uint8_t>(c16)};
    EXPECT_EQ(LECrc16().Update(tail16, 2, c16), 0u);
}

struct PacketCase {
    const char* what;
    std::uint8_t flags;
    bool escapeControl;
    std::string data;
};

class ZmodemPackets : public ::testing::TestWithParam<PacketCase> {};

// A data frame built by our sender reads back whole through our receiver, with either CRC and with
// escape control, and the worst case stays inside the send buffer.
TEST_P(ZmodemPackets, RoundTrip) {
    const PacketCase& c = GetParam();
    BufferZmodem sender;
    sender.SetReceiverFlags(c.flags);
    sender.SetEscapeControl(c.escapeControl);
    sender.SetHeaderData(0);
    sender.SendBinaryHeader(ZDATA, sender.HeaderData().data());
    std::copy(c.data.begin(), c.data.end(), sender.DataBuffer());
    sender.SendBinaryPacket(static_cast<int>(c.data.size()), ZCRCW);
    // The hardest input is 1,024 bytes that each need an escape: they double to 2,048, and the
    // packet's end mark and CRC, which may need escapes of their own, come on top.
    EXPECT_LE(sender.SendBufferLength(), 2059) << c.what;

    BufferZmodem receiver(sender.Output());
    // Both sides must agree on this setting, because a receiver under escape control discards bare
    // control bytes as noise from the line.
    receiver.SetEscapeControl(c.escapeControl);
    ASSERT_EQ(receiver.ReadFrameHeader(1), ZDATA) << c.what;
    // The return value is the frame end that closed the packet, so ZCRCW says both that the packet
    // was accepted and how it ended.
    ASSERT_EQ(receiver.ReadBinaryPacket(), ZCRCW) << c.what;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(receiver.DataBuffer()),
                          static_cast<std::size_t>(receiver.ReceivedLength())),
              c.data)
        << c.what;
}

// The cast wraps at 256, so each byte value occurs four times, in order.
std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 1024; ++i) {
        s.push_back(static_cast<char>(i));
    }
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZmodemPackets,
    ::testing::Values(PacketCase{"1024 x 0x18, CRC-32", CANFC32, false, std::string(1024, '\x18')},
                      PacketCase{"1024 x 0x18, escape control", CANFC32, true, std::string(1024, '\x18')},
                      PacketCase{"every byte, CRC-16", 0, false, AllBytes()},
                      PacketCase{"every byte, escape control", CANFC32, true, AllBytes()},
                      PacketCase{"empty", CANFC32, false, std::string()}));

TEST(ZmodemFrames, StrayControlByteIsDroppedUnderEscapeControl) {
    BufferZmodem sender;
    sender.SetReceiverFlags(CANFC32);
    sender.SetEscapeControl(1);
    sender.SetHeaderData(0);
    sender.SendBinaryHeader(ZDATA, sender.HeaderData().data());
    const std::string header = sender.Output();
    sender.ClearOutput();
    const std::string data = "hello\r\nworld";
    std::copy(data.begin(), data.end(), sender.DataBuffer());
    sender.SendBinaryPacket(static_cast<int>(data.size()), ZCRCE);
    std::string packet = sender.Output();
    // Lands between the plain letters "hel" and "lo", not inside an escape pair. The CRC was made
    // without this byte, so the packet is good only if the receiver drops it before both the data
    // and the CRC. The CR and LF were sent escaped and must survive: the length stays 12.
    packet.insert(3, 1, '\x05');

    BufferZmodem receiver(header + packet);
    receiver.SetEscapeControl(1);
    ASSERT_EQ(receiver.ReadFrameHeader(1), ZDATA);
    EXPECT_EQ(receiver.ReadBinaryPacket(), ZCRCE);
    EXPECT_EQ(receiver.ReceivedLength(), static_cast<int>(data.size()));
}

struct CanCase {
    int cans;
    int result;
    int status;
};

class ZmodemCans : public ::testing::TestWithParam<CanCase> {};

// Inside data, ZDLE and further CANs count; the fifth in a row is the remote end's cancel.
TEST_P(ZmodemCans, FifthCanCancels) {
    // The letters show that plain bytes pass unchanged and that the CANs are counted from the
    // first of them. The final h is what gives the shorter run a meaning.
    BufferZmodem z(std::string("ab") + std::string(static_cast<std::size_t>(GetParam().cans), '\x18') + "h");
    EXPECT_EQ(z.ReadBinaryByte(), 'a');
    EXPECT_EQ(z.ReadBinaryByte(), 'b');
    EXPECT_EQ(z.ReadBinaryByte(), GetParam().result);
    EXPECT_EQ(z.Status(), GetParam().status);
}

// After four CANs the escape is still in force, so the h reads as the frame end ZCRCE, marked by
// kFrameEndFlag to tell it from a data byte. A fifth CAN cancels before the h is looked at, and
// the status keeps the code.
INSTANTIATE_TEST_SUITE_P(Counts, ZmodemCans,
                         ::testing::Values(CanCase{4, kFrameEndFlag + ZCRCE, 0},
                                           CanCase{5, kXferRemoteCancel, kXferRemoteCancel}));

class ZmodemReceive : public ::testing::Test {
protected:
    ZmodemReceive() {
        // The download folder lies one level below the root, so a file that got out of it would be
        // seen beside it.
        fs::create_directory(down());
        monitor_.SetFolder(down().string());
    }
    fs::path down() const { return root_.path() / "down"; }
    // Runs a whole receiving session against input fixed in advance. Nobody reads our answers, so
    // a script must already hold what a peer would send in reply to them; output_ keeps them for
    // Sent and the searches.
    int Receive(const std::string& input) {
        BufferZmodem z(input, &monitor_);
        const int result = z.ReceiveFile("");
        output_ = z.Output();
        return result;
    }
    // The name and the numbers each end in a NUL. They are built with the count constructor
    // because a "\0" literal would add nothing.
    static std::string Info(const std::string& name, const std::string& numbers) {
        return name + std::string(1, '\0') + numbers + std::string(1, '\0');
    }
    bool Sent(const std::string& bytes) const { return output_.find(bytes) != std::string::npos; }

    TempFolder root_;
    LETransferMonitor monitor_;
    std::string output_;
};

TEST_F(ZmodemReceive, TenBadHeadersInARowEnd) {
    std::string bad = HexHeader(ZFILE, 0);
    // Position 6 is the first data digit, after the four bytes of framing and two digits of type.
    // Any other valid digit breaks the CRC and leaves the header's form whole.
    bad[6] = static_cast<char>(bad[6] == '0' ? '1' : '0'); // the CRC no longer fits
    std::string input;
    for (int i = 0; i < 10; ++i) {
        input += bad;
    }
    EXPECT_EQ(Receive(input), kXferTooManyErrors);
    EXPECT_EQ(monitor_.errorTotal, 10);
    // On giving up, the receiver cancels the peer with ten CANs, followed by ten backspaces.
    EXPECT_TRUE(output_.ends_with(std::string(10, '\x18') + std::string(10, '\x08')));
}

// The last two fields are tied together: no data is ever sent, so a file that is resumed or
// skipped keeps its 10 bytes and one that is rewritten ends up with 0.
struct ManagementCase {
    const char* what;
    bool recovery;
    int conversion; // ZF0
    int management; // ZF1
    std::int64_t length;
    std::int64_t time;
    std::int64_t answer; // the offset of the ZRPOS sent, or -1 for a ZSKIP
    std::uintmax_t sizeAfter;
};

class ZmodemManagement : public ZmodemReceive, public ::testing::WithParamInterface<ManagementCase> {};

// The existing file (10 bytes, time 1000) and the ZFILE's options decide: resume, rewrite or skip.
TEST_P(ZmodemManagement, ExistingFileDecides) {
    const ManagementCase& c = GetParam();
    const fs::path file = down() / "f";
    WriteFileBytes(file, "0123456789");
    SetFileTime(file, 1000);
    char numbers[64];
    // The length is written in decimal and the time in octal, as file information carries them.
    std::snprintf(numbers, sizeof numbers, "%lld %llo", static_cast<long long>(c.length),
                  static_cast<long long>(c.time));
    // ZF0 is the top byte of the header's value and ZF1 the one below it: a conversion of 3 gives
    // 0x03000000, a management of 4 gives 0x00040000.
    const std::uint32_t flags =
        static_cast<std::uint32_t>(c.conversion) << 24 | static_cast<std::uint32_t>(c.management) << 16;
    // After the answer the peer ends the file where it was asked to start, then the session.
    Script script;
    script.Binary(ZFILE, flags).Packet(Info("f", numbers), ZCRCW);
    // A ZEOF counts only at the receiver's own position, so it repeats the offset expected in the
    // ZRPOS. A skipped file gets none, and the ZFIN follows at once.
    if (c.answer >= 0) {
        script.Binary(ZEOF, static_cast<std::uint32_t>(c.answer));
    }
    BufferZmodem z(script.Hex(ZFIN).Raw("OO").Text(), &monitor_);
    z.SetCrashRecovery(c.recovery ? 1 : 0);
    z.ReceiveFile("");
    const std::string expected =
        c.answer < 0 ? HexHeader(ZSKIP, 0) : HexHeader(ZRPOS, static_cast<std::uint32_t>(c.answer));
    EXPECT_NE(z.Output().find(expected), std::string::npos) << c.what;
    EXPECT_EQ(fs::file_size(file), c.sizeAfter) << c.what;
}

// The rows turn on the existing 10 bytes and time 1000. Recovery resumes at 10 for a length of 20,
// skips at 10 and starts again from 0 at 5. Append answers 10 even for 5 incoming bytes, since
// they go after the old ones. In the "newer or longer" row 20 exceeds 10, so the older time 500
// doesn't matter.
INSTANTIATE_TEST_SUITE_P(
    Table, ZmodemManagement,
    ::testing::Values(ManagementCase{"recovery, longer incoming: resume", true, 0, 0, 20, 900, 10, 10},
                      ManagementCase{"recovery, same length: skip", true, 0, 0, 10, 900, -1, 10},
                      ManagementCase{"recovery, shorter incoming: rewrite", true, 0, 0, 5, 900, 0, 0},
                      ManagementCase{"sender's resume without recovery", false, 3, 0, 20, 900, 10, 10},
                      ManagementCase{"replace", false, 0, 4, 20, 900, 0, 0},
                      ManagementCase{"append to a longer file", false, 0, 3, 5, 900, 10, 10},
                      ManagementCase{"protect", false, 0, 7, 20, 2000, -1, 10},
                      ManagementCase{"protect, shorter incoming", false, 0, 7, 5, 2000, -1, 10},
                      ManagementCase{"newer: older incoming", false, 0, 5, 20, 500, -1, 10},
                      ManagementCase{"newer: newer incoming", false, 0, 5, 20, 2000, 0, 0},
                      ManagementCase{"differs: same length and time", false, 0, 6, 10, 1000, -1, 10},
                      ManagementCase{"differs: other time", false, 0, 6, 10, 1200, 0, 0},
                      ManagementCase{"newer or longer: longer but older", false, 0, 1, 20, 500, 0, 0},
                      ManagementCase{"no option: write anew", false, 0, 0, 20, 900, 0, 0}));

struct NameCase {
    std::string sent;
    std::string stored; // empty: skipped
};

class ZmodemNames : public ZmodemReceive, public ::testing::WithParamInterface<NameCase> {};

// A received name is reduced to its last component or skipped; nothing lands outside the folder.
TEST_P(ZmodemNames, StayInsideDownloadFolder) {
    // The script can't react to a ZSKIP, so for a refused name the data and the ZEOF still arrive.
    // The receiver has to pass over them and still end the session with 0.
    const std::string input = Script().File(Info(GetParam().sent, "4 0"), "data").Hex(ZFIN).Raw("OO").Text();
    EXPECT_EQ(Receive(input), 0);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(down())) {
        names.push_back(e.path().filename().string());
    }
    // Looks at the level above: a name such as ../x, taken as it stands, would leave a file here.
    for (const auto& e : fs::directory_iterator(root_.path())) {
        EXPECT_EQ(e.path().filename(), "down");
    }
    if (GetParam().stored.empty()) {
        EXPECT_TRUE(names.empty());
        EXPECT_TRUE(Sent(HexHeader(ZSKIP, 0)));
    } else {
        EXPECT_EQ(names, std::vector<std::string>{GetParam().stored});
        EXPECT_EQ(ReadFileBytes(down() / GetParam().stored), "data");
    }
}

// Either kind of slash separates components. A name is skipped when nothing usable is left after
// the last one, when it holds a control byte or when it is too long: 143 characters are kept as
// they are, 300 are refused and not shortened. The literal with \x01 is split so that the b isn't
// read into the escape.
INSTANTIATE_TEST_SUITE_P(Names, ZmodemNames,
                         ::testing::Values(NameCase{"../x", "x"}, NameCase{"/etc/x", "x"},
                                           NameCase{"a\\..\\b", "b"}, NameCase{"..", ""},
                                           NameCase{"dir/", ""},
                                           NameCase{"a\x01"
                                                    "b",
                                                    ""},
                                           NameCase{std::string(300, 'n'), ""},
                                           NameCase{std::string(143, 'n'), std::string(143, 'n')}));

TEST_F(ZmodemReceive, HugeLengthIsSkipped) {
    const std::string input = Script()
                                  .Binary(ZFILE)
                                  .Packet(Info("big", "99999999999999999999999 0"), ZCRCW)
                                  .Hex(ZFIN)
                                  .Raw("OO")
                                  .Text();
    // The number has 23 digits, more than 64 bits can hold. Only the file is refused, before
    // anything is created; the session itself ends normally.
    EXPECT_EQ(Receive(input), 0);
    EXPECT_TRUE(Sent(HexHeader(ZSKIP, 0)));
    EXPECT_FALSE(fs::exists(down() / "big"));
}

TEST_F(ZmodemReceive, DataAtWrongOffsetIsAnsweredWithOwnPosition) {
    const std::string input = Script().Binary(ZFILE).Packet(Info("f", "4 0"), ZCRCW).Binary(ZDATA, 5).Text();
    // The result is not checked, because the input stops in the middle of the file.
    Receive(input);
    const std::string zrpos = HexHeader(ZRPOS, 0);
    const std::size_t first = output_.find(zrpos);
    ASSERT_NE(first, std::string::npos);
    // The first ZRPOS answers the ZFILE. The second must answer the ZDATA that claims offset 5
    // while the file stands at 0.
    EXPECT_NE(output_.find(zrpos, first + 1), std::string::npos);
}

TEST_F(ZmodemReceive, CommandIsRefused) {
    // The ZNAK refuses the command without ending the session: the ZFIN after it is still handled,
    // and the result is 0.
    EXPECT_EQ(Receive(Script().Hex(ZCOMMAND).Hex(ZFIN).Raw("OO").Text()), 0);
    EXPECT_TRUE(Sent(HexHeader(ZNAK, 0)));
}

TEST_F(ZmodemReceive, RemoteCancelIsNotAnswered) {
    const std::string input = Script()
                                  .Binary(ZFILE)
                                  .Packet(Info("f", "10 0"), ZCRCW)
                                  .Binary(ZDATA, 0)
                                  .Raw("abc")
                                  .Raw(std::string(5, '\x18'))
                                  .Text();
    EXPECT_EQ(Receive(input), kXferRemoteCancel);
    // Ten CANs are what our side sends when it gives up itself, as after ten bad headers. Here the
    // peer has already cancelled, so they must not appear; the unfinished file stays on disk.
    EXPECT_FALSE(Sent(std::string(10, '\x18')));
    EXPECT_TRUE(fs::exists(down() / "f"));
}

TEST_F(ZmodemReceive, MissingFolderFailsAtOnce) {
    // Replaces the folder set by the fixture with one that was never created. The script offers a
    // complete file, so the failure can only come from the folder.
    monitor_.SetFolder((root_.path() / "absent").string());
    EXPECT_EQ(Receive(Script().File(Info("f", "4 0"), "data").Text()), kXferOpenFailed);
}

struct InfoCase {
    std::string numbers;
    std::int64_t length;
    std::int64_t time;
    std::int64_t files;
};

class ZFileInfos : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ZFileInfos, NumbersAreReadWithBounds) {
    // The count of 5 takes in the NUL that ends the name. Nothing ends the numbers, so the parser
    // must stop at the size it is given.
    const std::string info = std::string("name", 5) + GetParam().numbers;
    const ZFileInfo parsed =
        ParseZFileInfo(reinterpret_cast<const std::uint8_t*>(info.data()), static_cast<int>(info.size()));
    EXPECT_EQ(parsed.name, "name");
    EXPECT_EQ(parsed.length, GetParam().length);
    EXPECT_EQ(parsed.time, GetParam().time);
    EXPECT_EQ(parsed.filesLeft, GetParam().files);
}

// The time is octal, so 17 gives 15; the fifth number is the count of files left. Missing numbers
// give -1, and so does a time of 0. Numbers too large for 64 bits stop at INT64_MAX instead of
// wrapping.
INSTANTIATE_TEST_SUITE_P(Cases, ZFileInfos,
                         ::testing::Values(InfoCase{"100 17 644 0 3 500", 100, 15, 3},
                                           InfoCase{"100", 100, -1, -1}, InfoCase{"", -1, -1, -1},
                                           InfoCase{"7 0 0", 7, -1, -1},
                                           InfoCase{"99999999999999999999999 7777777777777777777777777",
                                                    INT64_MAX, INT64_MAX, -1}));

// A line that takes half of a block, then single bytes only every other time, or nothing at all.
class StingyLine : public BufferZmodem {
public:
    StingyLine(bool takesNothing, platform::TestClock* clock, LETransferMonitor* monitor)
        : BufferZmodem({}, monitor), takesNothing_(takesNothing), clock_(clock) {}
    int WriteRaw(const void* buffer, int count) override {
        if (takesNothing_) {
            return 0;
        }
        // Of 10 bytes offered it takes 5. A single byte is refused at first, as refuse_ turns
        // true, and taken at the next try, as it turns false again. Returning 0 means the line is
        // busy, not broken.
        const int taken = count > 1 ? count / 2 : (refuse_ = !refuse_) ? 0 : 1;
        return BufferZmodem::WriteRaw(buffer, taken);
    }
    // Moves the test clock on by a second for each wait, so a time-out of a minute passes without
    // any real waiting. With no clock given, waiting costs no time at all.
    int Yield() override {
        if (clock_ != nullptr) {
            clock_->Advance(1000);
        }
        return 0;
    }

private:
    bool takesNothing_;
    bool refuse_ = false;
    platform::TestClock* clock_;
};

TEST(ZmodemWrite, PartlyTakenBufferIsCompletedByteByByte) {
    StingyLine z(false, nullptr, nullptr);
    EXPECT_EQ(z.WriteBuffer("abcdefghij", 10), 0);
    // The exact text shows that the writer goes on from what was taken: no byte is lost at a
    // refusal and none is sent twice.
    EXPECT_EQ(z.Output(), "abcdefghij");
    EXPECT_EQ(z.Status(), 0);
}

TEST(ZmodemWrite, BufferNeverTakenTimesOutAfterSixtySeconds) {
    platform::TestClock clock;
    RecordingMonitor monitor;
    StingyLine z(true, &clock, &monitor);
    const DWORD start = GetTickCount();
    EXPECT_EQ(z.WriteBuffer("abc", 3), kXferWriteTimeout);
    EXPECT_EQ(z.Status(), kXferWriteTimeout);
    EXPECT_GE(GetTickCount() - start, 60'000u);
    // While it waits, the writer reports the seconds left, and the time-out is the last thing it
    // says. Both texts are matched literally, so a change of wording must be made here too.
    EXPECT_NE(std::find(monitor.messages.begin(), monitor.messages.end(), "55 sec to complete WriteBuffer"),
              monitor.messages.end());
    EXPECT_EQ(monitor.messages.back(), "Timeout error sending buffer");
}

// A receiver without full duplex gets its data without windows: streamed subpackets, no ZCRCQ.
TEST(ZmodemSend, ReceiverWithoutFullDuplexGetsNoWindows) {
    TempFolder folder;
    const fs::path file = folder.Write("f.bin", std::string(3000, 'z'));
    // The receiver's side in full: its ZRINIT, the ZRPOS that asks for the data, a second ZRINIT
    // once it has the ZEOF, and its ZFIN. The flags fill the top byte of the value and leave out
    // CANFDX; the low bytes, its buffer length, are 0 and set no limit.
    const std::string input = Script()
                                  .Hex(ZRINIT, static_cast<std::uint32_t>(CANFC32 | CANOVIO) << 24)
                                  .Hex(ZRPOS, 0)
                                  .Hex(ZRINIT, static_cast<std::uint32_t>(CANFC32 | CANOVIO) << 24)
                                  .Hex(ZFIN)
                                  .Text();
    BufferZmodem z(input);
    EXPECT_EQ(z.SendFile(file.string()), 0);
    // ZDLE i is the subpacket end ZCRCG, after which data goes on without an answer, and ZDLE j is
    // ZCRCQ, which asks for one. The file is all z, so neither pair can come from its contents.
    EXPECT_NE(z.Output().find("\x18i"), std::string::npos);
    EXPECT_EQ(z.Output().find("\x18j"), std::string::npos);
    EXPECT_TRUE(z.Output().ends_with("OO"));
}

struct SenderCase {
    const char* what;
    std::size_t size;
    std::vector<std::pair<int, std::uint32_t>> answers; // the receiver's headers after its first ZRINIT
    int dataFrames;                                     // ZDATA headers we send
};

class ZmodemSendAnswers : public ::testing::TestWithParam<SenderCase> {};

// The sender's reading of a receiver's answers, which this receiver gives in a 1,024-byte buffer.
TEST_P(ZmodemSendAnswers, FileEndsDone) {
    const SenderCase& c = GetParam();
    TempFolder folder;
    const fs::path file = folder.Write("f.bin", std::string(c.size, 'z'));
    Script script;
    // The low part of the value is the receiver's buffer length. With 1,024 there, the sender has
    // to end a frame and wait for an answer after every 1,024 bytes.
    script.Hex(ZRINIT, 1024u | static_cast<std::uint32_t>(CANFC32 | CANOVIO) << 24);
    for (const auto& [type, value] : c.answers) {
        script.Hex(type, value);
    }
    LETransferMonitor monitor;
    BufferZmodem z(script.Hex(ZFIN).Text(), &monitor);
    EXPECT_EQ(z.SendFile(file.string()), 0);
    // Shows that the file was counted as done, which the return value alone wouldn't tell.
    EXPECT_EQ(monitor.fileIndex, 1);
    const std::string& out = z.Output();
    int frames = 0;
    // Counts binary headers with CRC-32, marked by the C, whose type is 0x0a, ZDATA. The data is
    // all z and can't imitate one. The literal is split so that the C isn't read into the \x18
    // escape.
    for (std::size_t at = out.find("*\x18"
                                   "C\x0a");
         at != std::string::npos; at = out.find("*\x18"
                                                "C\x0a",
                                                at + 1)) {
        ++frames;
    }
    EXPECT_EQ(frames, c.dataFrames);
    EXPECT_NE(out.find("*\x18"
                       "C\x0b"),
              std::string::npos); // ZEOF
    EXPECT_TRUE(out.ends_with("OO"));
}

// 3,000 bytes need three frames, from 0, 1,024 and 2,048, and the late ZRPOS to 1,024 must add
// none. 4,000 bytes need four; there the ZRPOS to 2,048 is not below the last acknowledgement, so
// it is obeyed and makes a fifth, after which the ZRINIT ends the file without sending the rest
// again.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZmodemSendAnswers,
    ::testing::Values(
        // Nothing to send: the end comes at once, with no empty data frame before it.
        SenderCase{"EmptyFile", 0, {{ZRPOS, 0}, {ZRINIT, 0}}, 0},
        // A ZRPOS below what the receiver acknowledged was queued before the acknowledgement.
        SenderCase{"StaleZrposAfterEnd",
                   3000,
                   {{ZRPOS, 0}, {ZACK, 1024}, {ZACK, 2048}, {ZRPOS, 1024}, {ZRINIT, 0}},
                   3},
        // Sent back into the data after the end, the receiver's ZRINIT says it has the file.
        SenderCase{"ZrinitWhileResending",
                   4000,
                   {{ZRPOS, 0}, {ZACK, 1024}, {ZACK, 2048}, {ZACK, 2048}, {ZRPOS, 2048}, {ZRINIT, 0}},
                   5}),
    [](const auto& info) { return std::string(info.param.what); });

struct RepeatCase {
    const char* what;
    bool repeatedFile; // else a ZNAK
};

class ZmodemReceiveRepeats : public ZmodemReceive, public ::testing::WithParamInterface<RepeatCase> {};

// A sender that missed our ZRPOS sends its ZFILE again, or a ZNAK: it gets the ZRPOS again at once.
TEST_P(ZmodemReceiveRepeats, AreAnsweredWithPosition) {
    Script script;
    script.Binary(ZFILE).Packet(Info("f", "4 0"), ZCRCW);
    if (GetParam().repeatedFile) {
        script.Binary(ZFILE).Packet(Info("f", "4 0"), ZCRCW);
    } else {
        script.Hex(ZNAK);
    }
    // The transfer then runs as usual. The contents checked below show that the repeated request
    // neither spoilt the open file nor made the receiver skip it.
    script.Binary(ZDATA, 0).Packet("data", ZCRCE).Binary(ZEOF, 4).Hex(ZFIN).Raw("OO");
    EXPECT_EQ(Receive(script.Text()), 0);
    EXPECT_EQ(ReadFileBytes(down() / "f"), "data");
    const std::string zrpos = HexHeader(ZRPOS, 0);
    const std::size_t first = output_.find(zrpos);
    ASSERT_NE(first, std::string::npos);
    // One ZRPOS answers the first ZFILE, so a second one is needed to show that the repeat was
    // answered too.
    EXPECT_NE(output_.find(zrpos, first + 1), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZmodemReceiveRepeats,
                         ::testing::Values(RepeatCase{"RepeatedZfile", true}, RepeatCase{"Znak", false}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace term::test
