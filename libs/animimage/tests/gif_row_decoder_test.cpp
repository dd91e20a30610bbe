// gif_row_decoder_test.cpp: GIF files made by ImageMagick, fed in pieces of every size, decode to
// ImageMagick's own pixels; interlaced ones give their rows pass by pass; damaged or oversized files
// fail without crashing, and a truncated one keeps the rows that arrived.
#include "animimage/gif_row_decoder.h"

#include "tests/support/image_magick.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>
#include <vector>

namespace animimage {
namespace {

using lumo::test::MagickDecode;
using lumo::test::MagickPath;
using lumo::test::RunConvert;

// Runs GIF bytes through a GifRowDecoder in pieces of a chosen size and records the picture, each
// reported row with its pass, and whether a piece was refused. The fixture makes its input by
// converting one noisy 40 x 37 picture, plain or interlaced, inside a temporary folder. The tests
// then compare the pixels with a reference decode, the row order with the GIF interlace scheme,
// and the outcome for damaged, oversized and shortened input.
struct Decoded {
    QImage image;
    std::vector<std::pair<int, int>> rows; // (row, pass)
    bool ok = true;
};

Decoded Feed(const QByteArray& bytes, std::size_t piece, int maxSide = 0) {
    Decoded d;
    // The callback needs the decoder's current pass, yet it must be handed over before the decoder
    // exists. It therefore goes through this pointer, which has to be set before the first Push.
    GifRowDecoder* self = nullptr;
    GifRowDecoder decoder(d.image, [&](int first, int count) {
        for (int i = 0; i < count; ++i) {
            d.rows.emplace_back(first + i, self->Pass());
        }
    });
    self = &decoder;
    decoder.SetMaxSide(maxSide);
    // Feeding stops at the first refusal, but End still runs, as it does after a complete file.
    for (qsizetype at = 0; at < bytes.size() && d.ok; at += static_cast<qsizetype>(piece)) {
        const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(piece), bytes.size() - at);
        d.ok = decoder.Push(bytes.constData() + at, static_cast<std::size_t>(n));
    }
    decoder.End();
    return d;
}

class GifRowDecoderTest : public ::testing::Test {
protected:
    std::filesystem::path MakeGif(const char* name, bool interlaced) {
        const auto source = dir_.path() / "source.png";
        lumo::test::NoisyPicture(40, 37).save(MagickPath(source));
        const auto gif = dir_.path() / name;
        QStringList args{MagickPath(source)};
        args << "-interlace" << (interlaced ? "GIF" : "none") << MagickPath(gif);
        EXPECT_EQ(RunConvert(args), "");
        return gif;
    }
    static QByteArray Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    TempFolder dir_;
};

TEST_F(GifRowDecoderTest, PiecesOfAnySizeDecodeToTheReferencePixels) {
    for (const bool interlaced : {false, true}) {
        const auto gif = MakeGif(interlaced ? "i.gif" : "p.gif", interlaced);
        const QImage reference = MagickDecode(gif, 40, 37);
        ASSERT_FALSE(reference.isNull());
        const QByteArray bytes = Read(gif);
        // One byte at a time splits every multi-byte field of the file, while the largest size
        // hands over everything in a single Push.
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{7}, std::size_t{1024}, std::size_t{1} << 20}) {
            const Decoded d = Feed(bytes, piece);
            EXPECT_TRUE(d.ok);
            EXPECT_EQ(lumo::test::MaxChannelDifference(d.image, reference), 0) << interlaced << " " << piece;
            ASSERT_EQ(d.rows.size(), 37u);
        }
    }
}

TEST_F(GifRowDecoderTest, InterlacedRowsComePassByPass) {
    const Decoded d = Feed(Read(MakeGif("i.gif", true)), 100);
    // Over 37 rows the four passes give 5 rows (0 to 32), 5 rows (4 to 36), 9 rows (2 to 34) and
    // 18 odd rows, which add up to 37 with none repeated.
    std::vector<std::pair<int, int>> expected;
    const int start[] = {0, 4, 2, 1};
    const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = start[pass]; row < 37; row += step[pass]) {
            expected.emplace_back(row, pass);
        }
    }
    EXPECT_EQ(d.rows, expected);

    const Decoded plain = Feed(Read(MakeGif("p.gif", false)), 100);
    for (std::size_t i = 0; i < plain.rows.size(); ++i) {
        EXPECT_EQ(plain.rows[i], std::make_pair(static_cast<int>(i), 0));
    }
}

TEST_F(GifRowDecoderTest, BadFilesFailAndTruncatedOnesKeepTheirRows) {
    const QByteArray good = Read(MakeGif("p.gif", false));
    EXPECT_FALSE(Feed("GIF88a" + good.mid(6), 64).ok);
    EXPECT_FALSE(Feed(good, 64, 39).ok); // wider than allowed: refused before the picture is made
    // The picture is exactly 40 wide, so a side equal to the limit is still accepted.
    EXPECT_TRUE(Feed(good, 64, 40).ok);

    const Decoded cut = Feed(good.left(good.size() / 2), 64);
    // Missing data is not a refusal: each piece that did arrive was accepted, and only the row
    // count shows the cut.
    EXPECT_TRUE(cut.ok);
    EXPECT_GT(cut.rows.size(), 5u);
    EXPECT_LT(cut.rows.size(), 37u);

    // A 2 x 2 picture whose first code (4 bits of 0xF) names a table entry that does not exist yet.
    QByteArray bad("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13);
    // The six zero bytes are the global table's two colours. Explicit lengths are needed because
    // the literals contain zero bytes, at which a plain C string would end.
    bad += QByteArray(6, '\0') + QByteArray("\x2C\0\0\0\0\x02\0\x02\0\0\x02\x01\x0F\x00\x3B", 15);
    EXPECT_FALSE(Feed(bad, 1).ok);
}

} // namespace
} // namespace animimage
