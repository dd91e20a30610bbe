// main.cpp: resgen, the generator of the install root's own files. The build runs it with the
// stage root; it draws every picture, makes every prompt sound and writes the program folder's INI
// files into the root's folders. Pictures that the program carries as resources are written to
// BIN/res, named by their resource type and id (see README.md).
//
//   resgen --root <install root> --espeak <espeak-ng program>
#include "art.h"
#include "avi_writer.h"
#include "board_pictures.h"
#include "buddy_pictures.h"
#include "chat_bar_pictures.h"
#include "chat_faces.h"
#include "chat_pictures.h"
#include "forum_pictures.h"
#include "gif_writer.h"
#include "karaoke_pictures.h"
#include "list_strips.h"
#include "memo_pictures.h"
#include "navigator_pictures.h"
#include "notice_pictures.h"
#include "pictures.h"
#include "postly_pictures.h"
#include "reriv_chat_pictures.h"
#include "reriv_pictures.h"
#include "reriv_room_pictures.h"
#include "skin.h"
#include "sounds.h"
#include "stock_pictures.h"
#include "term_aid_pictures.h"
#include "term_pictures.h"
#include "tesuji_pictures.h"
#include "zvs_pictures.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <functional>

namespace {

using icons::Glyph;

// One output file: a path plus the function that makes it. The helpers below only build these
// records, and main runs them one by one, so a file is written when its job is called and not
// while the list is put together.
struct Job {
    QString file; // relative to the root
    // Gets the full path, whose folder main has already created. On false it must leave a message
    // in *error, because main prints that string and uses the same one for the whole run.
    std::function<bool(const QString& path, QString* error)> make;
};

// Writes *error on failure and leaves it alone on success. The default quality of -1 asks Qt for
// the format's own setting.
bool SaveImage(const QImage& image, const QString& path, const char* format, QString* error,
               int quality = -1) {
    if (image.save(path, format, quality)) {
        return true;
    }
    *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

// Wraps a drawing function in a job. The function is copied, but format is kept as a bare pointer,
// so the text it points to has to live until main runs the job; a string literal does.
Job Picture(const QString& file, std::function<QImage()> draw, const char* format) {
    return {file, [draw, format](const QString& path, QString* error) {
                // BMP files keep no alpha: the dialog paints them as they are.
                const QImage image = draw();
                // JPEG has no alpha channel either, so both formats are flattened to RGB32 first,
                // while a PNG keeps its transparency. The comparison is case-sensitive: "jpg"
                // would miss this conversion and the quality chosen below.
                const bool opaque = qstrcmp(format, "BMP") == 0 || qstrcmp(format, "JPG") == 0;
                // JPG is saved at quality 92; the other formats pass -1 and take Qt's default.
                return SaveImage(opaque ? image.convertToFormat(QImage::Format_RGB32) : image, path, format,
                                 error, qstrcmp(format, "JPG") == 0 ? 92 : -1);
            }};
}

// The glyph list is copied into the job, since the braced list at the call is gone by the time the
// strip is drawn. The result goes through Picture as a PNG, so alpha is kept.
Job Strip(const QString& file, std::vector<Glyph> glyphs, QSize cell) {
    return Picture(
        file, [glyphs, cell] { return pictures::ToolBarStrip(glyphs, cell); }, "PNG");
}

// The notes are copied into the job and turned into samples when it runs. WriteWave gives no
// message of its own here, so the job supplies one.
Job Tone(const QString& file, std::vector<sounds::Note> notes) {
    return {file, [notes](const QString& path, QString* error) {
                if (sounds::WriteWave(path, sounds::Tones(notes))) {
                    return true;
                }
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }};
}

// An animated (or, with one frame, still) GIF of the frames that draw() makes.
Job Animated(const QString& file, std::function<std::vector<QImage>()> draw, int frameMs) {
    // draw() is called inside the job, so the frames exist just while this one file is written.
    // frameMs is handed to the GIF writer unchanged.
    return {file, [draw, frameMs](const QString& path, QString* error) {
                if (gif::WriteAnimatedGif(path, draw(), frameMs)) {
                    return true;
                }
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }};
}

// Makes a WAV from a spoken phrase in three steps: speak it, check its length, write it. utf8 is
// kept as a pointer and so has to be a string that outlives the job, such as the literals in Jobs.
Job Spoken(const QString& file, const QString& espeak, const char* utf8) {
    return {file, [espeak, utf8](const QString& path, QString* error) {
                // Speak is also given a path beside the target, with ".espeak.wav" added. It lies
                // in the folder that main has just made, and its name differs from the final
                // file's.
                const auto voice =
                    sounds::Speak(espeak, QString::fromUtf8(utf8), path + ".espeak.wav", error);
                // No message is set here because Speak was given the same error pointer.
                if (!voice) {
                    return false;
                }
                // Turns the sample count into milliseconds before comparing. At a rate of 8000,
                // for example, 12000 samples are 12000 * 1000 / 8000 = 1500 ms. A phrase of
                // exactly kLongestMs passes; a longer one fails the job instead of being cut
                // short.
                if (voice->size() * 1000 / sounds::kRate > sounds::kLongestMs) {
                    *error = QStringLiteral("%1 is longer than %2 ms").arg(path).arg(sounds::kLongestMs);
                    return false;
                }
                if (sounds::WriteWave(path, *voice)) {
                    return true;
                }
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }};
}

// Writes the bytes exactly as given. The file is opened without QIODevice::Text, so no line ends
// are translated and the callers put in "\r\n" themselves.
Job Text(const QString& file, QByteArray bytes) {
    return {file, [bytes](const QString& path, QString* error) {
                QFile out(path);
                // Truncate drops the contents of an earlier run, which matters when the new text
                // is shorter. Fewer bytes accepted than asked for counts as a failure.
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    out.write(bytes) == bytes.size()) {
                    return true;
                }
                *error = QStringLiteral("cannot write %1").arg(path);
                return false;
            }};
}

// The Go names of the frame's fixed commands: the names the host knows them by.
QByteArray GoIni() {
    // Pairs of key and target. Several keys may lead to one target: IRMAIL and IWMAIL both give
    // EMAIL, and FIRSTMENU gives TOPIC just as TOPIC does.
    const char* entries[][2] = {
        {"FIND", "FIND"},       {"WORK", "WORK"},         {"FAX", "MAIL.200"}, {"CHAT", "PCMEET"},
        {"WWW", "WWW.980"},     {"MAIL", "MAIL"},         {"CMAIL", "CMAIL"},  {"SOS", "SOS"},
        {"ADDRESS", "ADDRESS"}, {"NOMAN", "NOMAN"},       {"GUIDE", "GUIDE"},  {"TOPIC", "TOPIC"},
        {"STOCK", "STK"},       {"RERIV", "RERIV"},       {"SONG", "SONG"},    {"MEMBER", "MEMBER"},
        {"MMY", "MMY"},         {"FAMILYID", "FAMILYID"}, {"PDS", "PDS"},      {"IRMAIL", "EMAIL"},
        {"IWMAIL", "EMAIL"},    {"RMAIL", "RMAIL"},       {"WMAIL", "WMAIL"},  {"FIRSTMENU", "TOPIC"},
    };
    QByteArray text("[GoEntry]\r\n");
    for (const auto& [key, value] : entries) {
        // The key is wrapped in a QByteArray so that + joins text; on a plain char pointer, adding
        // '=' would move the pointer. {"FAX", "MAIL.200"} becomes the line "FAX=MAIL.200" with a
        // CR LF end.
        text += QByteArray(key) + '=' + value + "\r\n";
    }
    return text;
}

// The fax dialog's area codes: a line per area, its name (CP949), a blank and its telephone code.
QByteArray AreaCodes() {
    // The names are spelled as byte escapes so that they stay CP949 whatever the encoding of this
    // source. The blank is needed twice over: it parts name and code, and it ends the last hex
    // escape, which would otherwise swallow the digits of the code.
    const char* areas[] = {
        "\xBC\xAD\xBF\xEF 02",  // 서울
        "\xBA\xCE\xBB\xEA 051", // 부산
        "\xB4\xEB\xB1\xB8 053", // 대구
        "\xC0\xCE\xC3\xB5 032", // 인천
        "\xB1\xA4\xC1\xD6 062", // 광주
        "\xB4\xEB\xC0\xFC 042", // 대전
        "\xBF\xEF\xBB\xEA 052", // 울산
        "\xB0\xE6\xB1\xE2 031", // 경기
        "\xB0\xAD\xBF\xF8 033", // 강원
        "\xC3\xE6\xBA\xCF 043", // 충북
        "\xC3\xE6\xB3\xB2 041", // 충남
        "\xC0\xFC\xBA\xCF 063", // 전북
        "\xC0\xFC\xB3\xB2 061", // 전남
        "\xB0\xE6\xBA\xCF 054", // 경북
        "\xB0\xE6\xB3\xB2 055", // 경남
        "\xC1\xA6\xC1\xD6 064", // 제주
    };
    QByteArray text;
    for (const char* area : areas) {
        // The last line gets its CR LF too. The bytes stay in a QByteArray up to the file, so
        // nothing converts them from CP949.
        text += QByteArray(area) + "\r\n";
    }
    return text;
}

// Builds the whole work list in the order in which main runs it. Most entries hold a function that
// draws later, but the zvs and mail control pictures arrive as finished images, and the INI and
// area code texts are made here. The espeak program is passed on to the spoken prompts alone.
std::vector<Job> Jobs(const QString& espeak) {
    using pictures::LoginButton;
    std::vector<Job> jobs = {
        // Resources of the program.
        Strip("BIN/res/bitmap-128.png",
              {Glyph::Connect, Glyph::Disconnect, Glyph::FileView, Glyph::Print, Glyph::Top, Glyph::Search,
               Glyph::Memo, Glyph::Talk, Glyph::MemberInfo, Glyph::Buddy, Glyph::Navigator, Glyph::Help},
              {22, 22}),
        Strip("BIN/res/bitmap-160.png",
              {Glyph::FileView, Glyph::Print, Glyph::Home, Glyph::Refresh, Glyph::Font, Glyph::Favorite,
               Glyph::Mail, Glyph::Service},
              {22, 22}),
        Strip("BIN/res/bitmap-147.png",
              {Glyph::MailRead, Glyph::MailWrite, Glyph::ChatRoom, Glyph::Archive, Glyph::Web, Glyph::Stock,
               Glyph::Baduk, Glyph::Favorite},
              {16, 15}),
        Strip("BIN/res/bitmap-146.png", {Glyph::Back, Glyph::Forward, Glyph::Stop}, {22, 19}),
        Strip("BIN/res/bitmap-184.png",
              {Glyph::ModemInit, Glyph::Connect, Glyph::Disconnect, Glyph::SpeakerOn, Glyph::SpeakerOff,
               Glyph::Stop},
              {16, 16}),
        // The list controls' module: the text tool bar and the row images.
        Picture("BIN/res/BOARDKIT/bitmap-202.png", list_strips::TextToolbarStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-259.png", list_strips::RowImages, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-2.png", board_pictures::ListToolbarStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-291.png", forum_pictures::RoomListStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-4.png", forum_pictures::OpinionStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-5.png", forum_pictures::WaitingStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-294.png", forum_pictures::MultiBoardStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-7.png", forum_pictures::BoardMenuStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-1.png", forum_pictures::ReviewStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-6.png", forum_pictures::KeywordStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-8.png", forum_pictures::SongListStrip, "PNG"),
        Picture("BIN/res/BOARDKIT/bitmap-9.png", forum_pictures::NewsStrip, "PNG"),
        // The viewer module's picture-window tool bar: previous, next, slide show.
        Strip("BIN/res/VIEWER/bitmap-128.png", {Glyph::Back, Glyph::Forward, Glyph::FileView}, {16, 16}),
        // Its picture window's icon.
        Strip("BIN/res/VIEWER/icon-128.png", {Glyph::FileView}, {32, 32}),
        Picture("BIN/res/TERM/bitmap-2.png", pictures::TermToolBarStrip, "PNG"),
        Picture("BIN/res/bitmap-132.png", pictures::MenuStrip, "PNG"),
        // The navigator module's node pictures.
        Picture("BIN/res/NAVIGATOR/bitmap-201.png", pictures::NavigatorStrip, "PNG"),
        Picture("BIN/res/bitmap-133.png", pictures::BandBackground, "PNG"),
        Picture("BIN/res/icon-128.png", pictures::AppIcon, "PNG"),
        // The program folder's files.
        Text("BIN/Go.Ini", GoIni()),
        Text("BIN/Version.Ini", "9820"),
        // The image folder.
        Picture("IMAGE/start.jpg", pictures::Splash, "JPG"),
        Picture("IMAGE/LOGIN.BMP", pictures::LoginBackground, "BMP"),
        Animated("IMAGE/login_an.gif", pictures::LoginAnimation, pictures::kLoginAnimationFrameMs),
        // The picture folder: the advertisement bar's login picture.
        Animated("IMAGEON/loginadv.gif", pictures::LoginAdvAnimation, pictures::kLoginAdvFrameMs),
    };
    const std::pair<const char*, QSize> logos[] = {{"IMAGE/Logo-L.avi", pictures::kLogoLarge},
                                                   {"IMAGE/Logo-S.avi", pictures::kLogoSmall}};
    for (const auto& [file, size] : logos) {
        // AVI files have no helper of their own, so the job is written out here. Both logos use
        // the same animation function and frame time and differ in size; the frames are drawn when
        // the job runs.
        jobs.push_back(
            {file, [size](const QString& path, QString* error) {
                 if (avi::WriteUncompressedAvi(path, pictures::LogoAnimation(size), pictures::kLogoFrameMs)) {
                     return true;
                 }
                 *error = QStringLiteral("cannot write %1").arg(path);
                 return false;
             }});
    }
    const std::pair<const char*, LoginButton> buttons[] = {
        {"CONNECT", LoginButton::Connect}, {"CANCEL", LoginButton::Cancel}, {"SETUP", LoginButton::Setup}};
    for (const auto& [name, button] : buttons) {
        for (int state = 1; state <= 3; ++state) {
            // A plain copy for the lambda to capture, because a name from a structured binding
            // could not be captured before C++20. The copies of text and image further down serve
            // the same end.
            const LoginButton which = button;
            // Three pictures per button, numbered from 1: "SETUP" with state 2 gives
            // IMAGE/SETUP2.BMP.
            jobs.push_back(Picture(
                QStringLiteral("IMAGE/%1%2.BMP").arg(QLatin1String(name)).arg(state),
                [which, state] { return pictures::LoginButtonPicture(which, state); }, "BMP"));
        }
    }
    // The connection profile wizard's page pictures, with their pages' titles.
    const std::pair<const char*, const char*> profilePages[] = {
        {"IMAGE/iCurrent.bmp",
         "\xEC\x84\x9C\xEB\xB9\x84\xEC\x8A\xA4 \xEC\x9D\xB4\xEB\xA6\x84"},           // "서비스 이름"
        {"IMAGE/iType.bmp", "\xEC\xA0\x91\xEC\x86\x8D \xEC\x9C\xA0\xED\x98\x95"},    // "접속 유형"
        {"IMAGE/iMethod.bmp", "\xEC\xA0\x91\xEC\x86\x8D \xEB\xB0\xA9\xEB\xB2\x95"},  // "접속 방법"
        {"IMAGE/iDial.bmp", "\xEC\xA0\x84\xED\x99\x94 \xEB\xB2\x88\xED\x98\xB8"},    // "전화 번호"
        {"IMAGE/iAutoMen.bmp", "\xEC\x9E\x90\xEB\x8F\x99 \xEC\xA0\x91\xEC\x86\x8D"}, // "자동 접속"
        {"IMAGE/iScript.bmp", "\xEC\x8A\xA4\xED\x81\xAC\xEB\xA6\xBD\xED\x8A\xB8"},   // "스크립트"
        {"IMAGE/iModem.bmp", "\xEB\xAA\xA8\xEB\x8E\x80"},                            // "모뎀"
        {"IMAGE/iMode.bmp", "\xED\x99\x94\xEB\xA9\xB4 \xEB\xAA\xA8\xEB\x93\x9C"},    // "화면 모드"
        {"IMAGE/iPPP.bmp", "PPP"},
        {"IMAGE/iTcpIp.bmp", "TCP/IP"},
    };
    for (const auto& [file, title] : profilePages) {
        // Copies the pointer and not the text. That is enough, because the titles are string
        // literals and outlive the profilePages array, which is gone when the job runs.
        const char* text = title;
        jobs.push_back(Picture(
            file, [text] { return pictures::ProfilePagePicture(text); }, "BMP"));
    }
    // The prompt sounds: tones for the quick signals, spoken phrases where words say more.
    jobs.push_back(Tone("VOICE/Start.Wav",
                        {{0, 523.3, 0.6}, {0.11, 659.3, 0.6}, {0.22, 784.0, 0.6}, {0.33, 1046.5, 0.8}}));
    jobs.push_back(Tone("VOICE/Check.Wav", {{0, 880.0, 0.14}, {0.06, 1318.5, 0.18}}));
    jobs.push_back(Tone("VOICE/ChatIn.Wav", {{0, 784.0, 0.3}, {0.1, 1046.5, 0.4}}));
    // The same two pitches as ChatIn.Wav in the opposite order: entering rises from 784.0 to
    // 1046.5, leaving falls back.
    jobs.push_back(Tone("VOICE/ChatOut.Wav", {{0, 1046.5, 0.3}, {0.1, 784.0, 0.4}}));
    // The smileys' sounds: a short figure of three notes each, every one its own.
    static constexpr double kScale[] = {523.3, 587.3, 659.3, 698.5, 784.0, 880.0, 987.8, 1046.5};
    // The figures are computed from the index, so changing the count or the scale changes existing
    // sounds as well as adding new ones. The remainder by 8 keeps each index inside kScale, which
    // has eight entries.
    for (int i = 0; i < 25; ++i) {
        const double a = kScale[i % 8];
        // The second note moves three places on the scale for each step of i, and the first moves
        // one. For i = 1 that is index 1 (587.3) and then (3 + 2) % 8 = 5 (880.0).
        const double b = kScale[(i * 3 + 2) % 8];
        // The third note moves five places per step and is doubled, an octave up, from i = 16.
        // There the index is (80 + 4) % 8 = 4, so 784.0 becomes 1568.0.
        const double c = kScale[(i * 5 + 4) % 8] * (i >= 16 ? 2 : 1);
        // The number is i + 1, padded with a zero to two digits: SMILEY01.WAV to SMILEY25.WAV.
        jobs.push_back(Tone(QStringLiteral("VOICE/SMILEY%1.WAV").arg(i + 1, 2, 10, QLatin1Char('0')),
                            {{0, a, 0.15}, {0.12, b, 0.15}, {0.24, c, 0.25}}));
    }
    const std::pair<const char*, const char*> phrases[] = {
        // "접속합니다"
        {"VOICE/Login.Wav", "\xEC\xA0\x91\xEC\x86\x8D\xED\x95\xA9\xEB\x8B\x88\xEB\x8B\xA4"},
        // "접속을 종료합니다"
        {"VOICE/Logout.Wav",
         "\xEC\xA0\x91\xEC\x86\x8D\xEC\x9D\x84 \xEC\xA2\x85\xEB\xA3\x8C\xED\x95\xA9\xEB\x8B\x88\xEB\x8B\xA4"},
        // "파일을 보냈습니다"
        {"VOICE/Up.Wav",
         "\xED\x8C\x8C\xEC\x9D\xBC\xEC\x9D\x84 \xEB\xB3\xB4\xEB\x83\x88\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4"},
        // "파일을 받았습니다"
        {"VOICE/Down.Wav",
         "\xED\x8C\x8C\xEC\x9D\xBC\xEC\x9D\x84 \xEB\xB0\x9B\xEC\x95\x98\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4"},
        // "전송에 실패했습니다"
        {"VOICE/Error.Wav", "\xEC\xA0\x84\xEC\x86\xA1\xEC\x97\x90 "
                            "\xEC\x8B\xA4\xED\x8C\xA8\xED\x96\x88\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4"},
        // "메모가 왔습니다"
        {"VOICE/Memo.Wav",
         "\xEB\xA9\x94\xEB\xAA\xA8\xEA\xB0\x80 \xEC\x99\x94\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4"},
        // "편지가 왔습니다"
        {"VOICE/Mail.Wav",
         "\xED\x8E\xB8\xEC\xA7\x80\xEA\xB0\x80 \xEC\x99\x94\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4"},
    };
    for (const auto& [file, utf8] : phrases) {
        // These seven files are the ones that depend on the speech program. If it fails, their
        // jobs fail and the rest of the list is still made.
        jobs.push_back(Spoken(file, espeak, utf8));
    }
    // The media player skin's bitmaps: the skin control's resources.
    for (const skin::Bitmap& bitmap : skin::kBitmaps) {
        // The table entry is captured by value, so the job holds its own copy of the bitmap's
        // description. Its id goes into the file name.
        jobs.push_back(Picture(
            QStringLiteral("BIN/res/TEALFACE/bitmap-%1.bmp").arg(bitmap.id),
            [bitmap] { return pictures::SkinBitmap(bitmap); }, "BMP"));
    }
    for (const auto& [file, draw] : buddy_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, draw] : chat_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, draw] : chat_bar_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    // The faces come as two lists because the format is chosen here: the first goes out as BMP and
    // loses its alpha in Picture, the second as PNG and keeps it.
    for (const auto& [file, draw] : chat_faces::Bitmaps()) {
        jobs.push_back(Picture(file, draw, "BMP"));
    }
    for (const auto& [file, draw] : chat_faces::Pngs()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, draw] : stock_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, draw] : reriv_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, draw] : reriv_chat_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    // Here each picture names its own format, so the list may mix them. The format text is passed
    // as a pointer and must still be valid when main runs the job.
    for (const tesuji_pictures::Picture& picture : tesuji_pictures::All()) {
        jobs.push_back(Picture(picture.file, picture.draw, picture.format));
    }
    for (const auto& [file, notes] : tesuji_pictures::Sounds()) {
        jobs.push_back(Tone(file, notes));
    }
    for (const karaoke_pictures::Picture& picture : karaoke_pictures::All()) {
        jobs.push_back(Picture(picture.file, picture.draw, picture.format));
    }
    for (const auto& [file, image] : zvs_pictures::All()) {
        // The image is already drawn, so the lambda just returns its copy. QImage shares its
        // pixels between copies, which keeps this cheap.
        jobs.push_back(Picture(
            file, [picture = image] { return picture; }, "PNG"));
    }
    {
        const auto [quickFile, quick] = zvs_pictures::QuickPicture();
        jobs.push_back(Picture(
            quickFile, [picture = quick] { return picture; }, "JPG"));
        const auto [tileFile, tile] = zvs_pictures::BackTile();
        // A still GIF: a vector of one frame, with a frame time of 0 because no second frame
        // follows.
        jobs.push_back(Animated(
            tileFile, [tile = tile] { return std::vector<QImage>{tile}; }, 0));
    }
    for (const auto& [file, draw] : term_aid_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, draw] : memo_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const notice_pictures::Still& still : notice_pictures::Stills()) {
        jobs.push_back(Picture(still.file, still.draw, still.format));
    }
    // Unlike the stills, each animation brings its own frame time along with the function that
    // draws its frames.
    for (const notice_pictures::Animation& animation : notice_pictures::Animations()) {
        jobs.push_back(Animated(animation.file, animation.frames, animation.frameMs));
    }
    for (const auto& [file, draw] : reriv_room_pictures::All()) {
        jobs.push_back(Picture(file, draw, "PNG"));
    }
    for (const auto& [file, notes] : reriv_room_pictures::Sounds()) {
        jobs.push_back(Tone(file, notes));
    }
    // The mail control module's pictures.
    for (const pictures::ModulePicture& picture : pictures::PostlyPictures()) {
        // Copied out of the loop's element so that the job does not refer to the list, which is
        // gone after the loop.
        const QImage image = picture.image;
        jobs.push_back(Picture(
            picture.file, [image] { return image; }, "PNG"));
    }
    jobs.push_back(Text("BIN/telarean.txt", AreaCodes()));
    return jobs;
}

} // namespace

// Exit codes: 2 when --root is missing, 1 when the fonts or at least one file failed, 0 when the
// list was completed.
int main(int argc, char* argv[]) {
    // Qt needs the application object before fonts are loaded or text is painted. It also takes
    // its own options out of argv before the parser sees them.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"root", "The install root to fill.", "folder"});
    parser.addOption({"espeak", "The espeak-ng program.", "program", "espeak-ng"});
    // On an unknown option or a missing value this prints the error and ends the program itself.
    parser.process(app);
    if (!parser.isSet("root")) {
        std::fprintf(stderr, "resgen: --root is required\n");
        return 2;
    }
    QString error;
    // Has to come before Jobs: some pictures are already finished images when the list is built,
    // and the letter tiles ask art for a font. Without fonts nothing is generated.
    if (!art::LoadFonts(&error)) {
        std::fprintf(stderr, "resgen: %s\n", qPrintable(error));
        return 1;
    }
    const QDir root(parser.value("root"));
    int failures = 0;
    for (const Job& job : Jobs(parser.value("espeak"))) {
        const QString path = root.filePath(job.file);
        // mkpath makes missing parent folders and also succeeds when the folder is there already.
        // If it fails, the || skips the job.
        if (!QDir().mkpath(QFileInfo(path).path()) || !job.make(path, &error)) {
            std::fprintf(stderr, "resgen: %s: %s\n", qPrintable(job.file), qPrintable(error));
            // A failure is counted and the loop goes on, so one run reports every file that could
            // not be made.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
