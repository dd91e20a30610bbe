// resources_test.cpp: the generated install-root files are all there and are what their readers
// expect: pictures that load at the sizes the windows are laid out for, an animated GIF, AVI logos
// of uncompressed frames, short prompt waves, and INI files the profile reader understands.
#include "controls/tealface/skin_bitmaps.h"
#include "platform/registry/profile_file.h"
#include "platform/sound/wave_data.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const QString kRoot = QString::fromStdString(lumo::test::StageRoot());

QString Path(const char* relative) {
    return kRoot + '/' + QLatin1String(relative);
}

std::uint32_t Le32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

// A cell of a strip as a disabled button shows it, in grey: where it is drawn (neither transparent
// nor the grey a strip may be keyed on), dark or light.
QImage GreyLook(const QImage& strip, int x, int width) {
    QImage look(width, strip.height(), QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y) {
        for (int i = 0; i < width; ++i) {
            const QRgb pixel = strip.pixel(x + i, y);
            const bool drawn = qAlpha(pixel) > 0 && (pixel & 0xFFFFFF) != 0xC0C0C0;
            look.setPixel(i, y,
                          !drawn               ? qRgb(255, 0, 0)
                          : qGray(pixel) < 128 ? qRgb(0, 0, 0)
                                               : qRgb(255, 255, 255));
        }
    }
    return look;
}

} // namespace

TEST(GeneratedPictures, LoadAtTheirSizes) {
    struct Case {
        const char* file;
        const char* format;
        int width, height;
    } cases[] = {
        // Tool-bar strips: images x cell size.
        {"BIN/res/bitmap-128.png", "png", 12 * 22, 22},
        {"BIN/res/bitmap-160.png", "png", 8 * 22, 22},
        {"BIN/res/bitmap-147.png", "png", 8 * 16, 15},
        {"BIN/res/bitmap-146.png", "png", 3 * 22, 19},
        // Favourites images 0, 2 and 4 are used: 16-pixel cells.
        {"BIN/res/bitmap-132.png", "png", 6 * 16, 16},
        {"BIN/res/bitmap-133.png", "png", 64, 128},
        {"BIN/res/icon-128.png", "png", 32, 32},
        {"BIN/res/VIEWER/bitmap-128.png", "png", 48, 16},
        {"IMAGE/start.jpg", "jpeg", 480, 300},
        // The chat room's characters and smileys fit a picture strip window.
        {"IMAGE/MAN01.BMP", "bmp", 60, 48},
        {"IMAGE/WOMAN24.BMP", "bmp", 60, 48},
        {"IMAGE/SMILEY24.BMP", "bmp", 60, 48},
        // Wide and tall enough for the fields at x 116 and the buttons at x 365, y 260.
        {"IMAGE/LOGIN.BMP", "bmp", 424, 336},
        {"IMAGE/CONNECT1.BMP", "bmp", 52, 56},
        {"IMAGE/CONNECT2.BMP", "bmp", 52, 56},
        {"IMAGE/CONNECT3.BMP", "bmp", 52, 56},
        {"IMAGE/CANCEL1.BMP", "bmp", 52, 56},
        {"IMAGE/CANCEL2.BMP", "bmp", 52, 56},
        {"IMAGE/CANCEL3.BMP", "bmp", 52, 56},
        {"IMAGE/SETUP1.BMP", "bmp", 52, 56},
        {"IMAGE/SETUP2.BMP", "bmp", 52, 56},
        {"IMAGE/SETUP3.BMP", "bmp", 52, 56},
        {"IMAGE/login_an.gif", "gif", 160, 100},
        // The advertisement bar is 52 pixels high inside its frame.
        {"IMAGEON/loginadv.gif", "gif", 468, 48},
        // Beside the wizard pages' controls, which start 142 pixels in.
        {"IMAGE/iCurrent.bmp", "bmp", 110, 150},
        {"IMAGE/iTcpIp.bmp", "bmp", 110, 150},
        // The list tool bars: one 16 x 16 cell per button.
        {"BIN/res/BOARDKIT/bitmap-1.png", "png", 7 * 16, 16},
        {"BIN/res/BOARDKIT/bitmap-6.png", "png", 11 * 16, 16},
        {"BIN/res/BOARDKIT/bitmap-8.png", "png", 4 * 16, 16},
        {"BIN/res/BOARDKIT/bitmap-9.png", "png", 13 * 16, 16},
    };
    for (const auto& c : cases) {
        QImageReader reader(Path(c.file));
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.file;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << c.file << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), c.width) << c.file;
        EXPECT_EQ(image.height(), c.height) << c.file;
    }
}

// Every button of the list tool bars shows a picture: no cell of their strips is left empty.
TEST(GeneratedPictures, ListToolBarCellsAreAllDrawn) {
    for (const char* file : {"BIN/res/BOARDKIT/bitmap-1.png", "BIN/res/BOARDKIT/bitmap-6.png",
                             "BIN/res/BOARDKIT/bitmap-8.png", "BIN/res/BOARDKIT/bitmap-9.png"}) {
        const QImage strip(Path(file));
        ASSERT_FALSE(strip.isNull()) << file;
        for (int cell = 0; cell < strip.width() / 16; ++cell) {
            int drawn = 0;
            for (int y = 0; y < strip.height(); ++y) {
                for (int x = cell * 16; x < cell * 16 + 16; ++x) {
                    drawn += qAlpha(strip.pixel(x, y)) > 0 ? 1 : 0;
                }
            }
            EXPECT_GT(drawn, 10) << file << " cell " << cell;
        }
    }
}

// A tool bar tells its buttons apart by their pictures, also when they are grey.
TEST(GeneratedPictures, ToolBarStripsGiveEachButtonItsOwnShape) {
    const struct {
        const char* file;
        int cells;
    } strips[] = {{"BIN/res/CHAT/bitmap-1001.png", 11}, {"BIN/res/bitmap-128.png", 12}};
    for (const auto& strip : strips) {
        const QImage image(Path(strip.file));
        ASSERT_FALSE(image.isNull()) << strip.file;
        const int width = image.width() / strip.cells;
        for (int a = 0; a < strip.cells; ++a) {
            for (int b = a + 1; b < strip.cells; ++b) {
                EXPECT_NE(GreyLook(image, a * width, width), GreyLook(image, b * width, width))
                    << strip.file << " cells " << a << " and " << b;
            }
        }
    }
}

TEST(GeneratedPictures, BackgroundsSuitTheirUse) {
    // Tool-bar strips are drawn over the bar: transparent around the glyphs.
    for (const char* file : {"BIN/res/bitmap-128.png", "BIN/res/bitmap-160.png", "BIN/res/bitmap-147.png",
                             "BIN/res/bitmap-146.png"}) {
        const QImage strip(Path(file));
        ASSERT_TRUE(strip.hasAlphaChannel()) << file;
        EXPECT_EQ(qAlpha(strip.pixel(0, 0)), 0) << file;
        EXPECT_EQ(qAlpha(strip.pixel(strip.width() - 1, strip.height() - 1)), 0) << file;
    }
    // The favourites strip is keyed on white: white around each glyph, no white inside.
    const QImage menu(Path("BIN/res/bitmap-132.png"));
    for (int cell = 0; cell < 6; ++cell) {
        EXPECT_EQ(menu.pixel(cell * 16, 0), qRgb(255, 255, 255)) << cell;
        EXPECT_NE(menu.pixel(cell * 16 + 8, 12), qRgb(255, 255, 255)) << cell;
    }
}

TEST(GeneratedPictures, TheSkinCarriesEachBitmapAtItsSizeWithBodiesShapedByTheirOutlines) {
    for (const skin::Bitmap& bitmap : skin::kBitmaps) {
        const std::string file = "BIN/res/TEALFACE/bitmap-" + std::to_string(bitmap.id) + ".bmp";
        const QImage image(Path(file.c_str()));
        ASSERT_FALSE(image.isNull()) << file;
        EXPECT_EQ(image.size(), QSize(bitmap.width, bitmap.height)) << file;
    }
    // Outside the outline lies palette entry 0, which the player keys out; inside it does not.
    const QImage body(Path("BIN/res/TEALFACE/bitmap-136.bmp"));
    EXPECT_EQ(body.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(body.pixel(290, 313), qRgb(0, 0, 0));
    EXPECT_NE(body.pixel(145, 150), qRgb(0, 0, 0));
    EXPECT_NE(body.pixel(30, 3), qRgb(0, 0, 0));
}

TEST(GeneratedPictures, ConnectAnimationHasFrames) {
    QImageReader banner(Path("IMAGEON/loginadv.gif"));
    EXPECT_GT(banner.imageCount(), 1);
    QImageReader reader(Path("IMAGE/login_an.gif"));
    ASSERT_GT(reader.imageCount(), 1);
    EXPECT_EQ(reader.loopCount(), -1); // forever
    QImage first;
    int frames = 0;
    QImage frame;
    while (reader.read(&frame)) {
        EXPECT_EQ(frame.size(), QSize(160, 100));
        if (first.isNull()) {
            first = frame.convertToFormat(QImage::Format_RGB32);
        }
        ++frames;
    }
    EXPECT_EQ(frames, reader.imageCount());
    // It sits on the dialog's white: its edge is white.
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(GeneratedLogo, AvisHoldUncompressedFrames) {
    struct Case {
        const char* file;
        std::uint32_t width, height;
    } cases[] = {{"IMAGE/Logo-L.avi", 40, 38}, {"IMAGE/Logo-S.avi", 40, 28}};
    for (const auto& c : cases) {
        QFile file(Path(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray avi = file.readAll();
        ASSERT_GT(avi.size(), 300) << c.file;
        EXPECT_EQ(avi.left(4), "RIFF");
        EXPECT_EQ(Le32(avi, 4), static_cast<std::uint32_t>(avi.size() - 8)) << c.file;
        EXPECT_EQ(avi.mid(8, 4), "AVI ");
        const qsizetype avih = avi.indexOf("avih");
        ASSERT_GT(avih, 0);
        const std::uint32_t frames = Le32(avi, avih + 8 + 16);
        EXPECT_GT(frames, 1u) << c.file;
        EXPECT_EQ(Le32(avi, avih + 8 + 32), c.width) << c.file;
        EXPECT_EQ(Le32(avi, avih + 8 + 36), c.height) << c.file;
        const qsizetype strf = avi.indexOf("strf");
        ASSERT_GT(strf, 0);
        EXPECT_EQ(Le32(avi, strf + 8 + 16), 0u) << "uncompressed";
        EXPECT_EQ(avi.mid(strf + 8 + 14, 2), QByteArray("\x18\x00", 2)) << "24 bits per pixel";
        // Every frame is a chunk of whole rows that the index points at.
        const qsizetype movi = avi.indexOf("movi");
        const qsizetype idx1 = avi.indexOf("idx1");
        ASSERT_GT(movi, 0);
        ASSERT_GT(idx1, movi);
        ASSERT_EQ(Le32(avi, idx1 + 4), frames * 16) << c.file;
        const std::uint32_t frameBytes = ((c.width * 3 + 3) & ~3u) * c.height;
        for (std::uint32_t i = 0; i < frames; ++i) {
            const qsizetype entry = idx1 + 8 + 16 * i;
            const qsizetype chunk = movi + Le32(avi, entry + 8);
            EXPECT_EQ(avi.mid(chunk, 4), "00db") << c.file << " frame " << i;
            EXPECT_EQ(Le32(avi, chunk + 4), frameBytes) << c.file << " frame " << i;
            EXPECT_EQ(Le32(avi, entry + 12), frameBytes) << c.file << " frame " << i;
        }
    }
}

TEST(GeneratedSounds, PromptsAreShortAudibleWaves) {
    std::vector<std::string> names;
    for (const char* name :
         {"Start", "Login", "Logout", "Up", "Down", "Check", "Error", "ChatIn", "ChatOut", "Memo", "Mail"}) {
        names.push_back(std::string(name) + ".Wav");
    }
    for (int i = 1; i <= 25; ++i) {
        names.push_back((i < 10 ? "SMILEY0" : "SMILEY") + std::to_string(i) + ".WAV");
    }
    for (const std::string& name : names) {
        const std::string path = (kRoot + "/VOICE/").toStdString() + name;
        const auto wave = platform::ReadWaveFile(path);
        ASSERT_TRUE(wave) << path;
        EXPECT_EQ(wave->channels, 1) << path;
        EXPECT_EQ(wave->bitsPerSample, 16) << path;
        EXPECT_GE(wave->DurationMs(), 100u) << path;
        EXPECT_LT(wave->DurationMs(), 2000u) << path;
        int peak = 0;
        for (std::size_t i = 0; i + 1 < wave->samples.size(); i += 2) {
            const auto s = static_cast<std::int16_t>(wave->samples[i] | (wave->samples[i + 1] << 8));
            peak = std::max(peak, std::abs(int{s}));
        }
        EXPECT_GT(peak, 16000) << path;
    }
}

TEST(GeneratedProgramFiles, GoEntriesAndVersion) {
    const std::string goIni = (kRoot + "/BIN/Go.Ini").toStdString();
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"FIND", "FIND"},   {"WORK", "WORK"},      {"FAX", "MAIL.200"}, {"CHAT", "PCMEET"},
                 {"WWW", "WWW.980"}, {"STOCK", "STK"},      {"IRMAIL", "EMAIL"}, {"IWMAIL", "EMAIL"},
                 {"RMAIL", "RMAIL"}, {"FIRSTMENU", "TOPIC"}};
    for (const auto& c : cases) {
        char value[260] = {};
        GetPrivateProfileString("GoEntry", c.key, "(missing)", value, sizeof value, goIni.c_str());
        EXPECT_STREQ(value, c.value) << c.key;
    }

    QFile version(kRoot + "/BIN/Version.Ini");
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.read(4), "9820");
}
