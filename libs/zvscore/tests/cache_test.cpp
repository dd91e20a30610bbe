// cache_test.cpp: cache paths, the stamp rule and cache.db, read back with Berkeley DB's own dump
// tool.
#include "test_container.h"

#include "zvscore/zvs_util.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Checks how the shared cache manager turns names into file paths, judges whether a cached file is
// recent enough, and keeps stamps in cache.db. Tests that touch files or the database first
// construct a TestContainer and then reach the manager through Cache(). The database tests close
// cache.db before they read or replace the file and open it again afterwards; opens are counted,
// so each close needs its open. Dump() reads the closed file with an outside program, which checks
// the stored bytes independently of the manager's own lookups.
CCacheMgr* Cache() {
    return ZVSMgr::GetCacheMgr();
}

// A result other than 1 becomes a marker text, so refusals and paths can be compared in the same
// way and the buffer is not read after a refusal.
std::string Path(const char* dir, const char* name) {
    char path[CCacheMgr::kSlotChars];
    return Cache()->MakeFPF(path, dir, name) == 1 ? std::string(path) : std::string("<refused>");
}

// The CD root is the first CD-ROM of the mount table, found by its file system or its device.
TEST(CachePaths, TheCdRootIsTheFirstMountedCdRom) {
    const std::string disk = "/dev/sda1 / ext4 rw,relatime 0 0\n";
    // Two CD-ROMs give the first one; a loop device counts through its udf type, and an "auto"
    // mount through its sr0 device. The mount table writes a space as \040, which must be decoded.
    // A line with too few fields is skipped, and the last line needs no newline.
    const struct {
        std::string mounts;
        std::string root;
    } cases[] = {
        {"", ""},
        {disk + "tmpfs /tmp tmpfs rw 0 0\n", ""},
        {disk + "/dev/sr0 /media/cdrom0 iso9660 ro 0 0\n/dev/sr1 /media/cdrom1 udf ro 0 0\n",
         "/media/cdrom0/"},
        {disk + "/dev/loop3 /mnt/disc udf ro 0 0\n", "/mnt/disc/"},
        {disk + "/dev/sr0 /media/My\\040Disc auto ro 0 0\n", "/media/My Disc/"},
        {"broken line\n" + disk + "/dev/cdrom /cd iso9660 ro 0 0", "/cd/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CCacheMgr::FirstCdRomRoot(c.mounts), c.root) << c.mounts;
    }
}

TEST(CachePaths, MakeFPF) {
    TestContainer host;
    EXPECT_EQ(Path("/c/pic", "A.JPG"), "/c/pic/A.JPG");
    EXPECT_EQ(Path("/c/pic/", "A.JPG"), "/c/pic/A.JPG");
    EXPECT_EQ(Path("", "A.JPG"), "./A.JPG");
    EXPECT_EQ(Path("/c/pic", "$CD\\A.JPG"), "<refused>"); // no CD root configured
    Cache()->SetCDPath("/media/cd");
    EXPECT_EQ(Path("/c/pic", "$CD\\A.JPG"), "/media/cd/A.JPG");
    // In order: a drive letter, a step to the parent, a slash inside the name, a parent step
    // behind the CD prefix, and a control character.
    for (const char* bad : {"C:\\A.JPG", "..\\A.JPG", "A/B.JPG", "$CD\\..\\A.JPG", "A\tB.JPG"}) {
        EXPECT_EQ(Path("/c/pic", bad), "<refused>") << bad;
    }
    // Slots hold at most 259 characters.
    const std::string longDir(400, 'd');
    // The 400 characters are cut to fit, not refused.
    Cache()->SetTXTCacheDir(longDir.c_str());
    EXPECT_EQ(std::string(Cache()->GetTXTDir()).size(), 259u);
}

// Every path built from a hostile name stays in its slot (or is refused).
TEST(CachePaths, HostileNamesStayInTheirSlot) {
    TestContainer host;
    Cache()->SetCDPath((host.root.path() / "cd").string().c_str());
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(54);
    const std::string alphabet = "AB.\\/:$CD\x01\x7f\xb0 ";
    for (int round = 0; round < 20000; ++round) {
        // Every third name gets the CD prefix, which random characters would rarely spell out.
        std::string name = (round % 3 == 0) ? "$CD\\" : "";
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) {
            name += alphabet[random() % alphabet.size()];
        }
        char path[CCacheMgr::kSlotChars];
        if (Cache()->MakeFPF(path, host.pictures.string().c_str(), name.c_str()) != 1) {
            continue;
        }
        // Normalizing resolves ".." by text alone, so the files need not exist. The parent must
        // equal one of the two directories, so a name that lands in a subdirectory fails as well.
        const fs::path built = fs::path(path).lexically_normal();
        const bool inPictures = built.parent_path() == host.pictures.lexically_normal();
        const bool inCd = built.parent_path() == (host.root.path() / "cd").lexically_normal();
        EXPECT_TRUE(inPictures || inCd) << name << " -> " << path;
    }
}

// Years have two digits, and 99 must sort before 00 and 10; a plain text comparison would give the
// opposite sign in the first two checks.
TEST(CacheStamps, CenturyRule) {
    EXPECT_LT(ZVSUtil::CompareTimeStamp("991231235959", "000101000000"), 0);
    EXPECT_GT(ZVSUtil::CompareTimeStamp("100101000000", "991231235959"), 0);
    EXPECT_EQ(ZVSUtil::CompareTimeStamp("240101000000", "240101000000"), 0);
}

TEST(CacheStamps, IsCacheFileTable) {
    TestContainer host;
    std::ofstream(host.pictures / "HAVE.TXT") << "x";
    Cache()->WriteTimeStamp("HAVE.TXT", "240601000000");
    Cache()->WriteTimeStamp("GONE.TXT", "240601000000");
    struct Case {
        const char* name;
        const char* wanted;
        int hit;
    } cases[] = {
        {"HAVE.TXT", nullptr, 1},        {"HAVE.TXT", "", 1}, {"HAVE.TXT", "240601000000", 1}, // equal
        {"HAVE.TXT", "240501000000", 1}, // stored is newer
        {"HAVE.TXT", "240701000000", 0}, // stored is older
        {"HAVE.TXT", "990101000000", 1}, // 1999 is older than 2024
        {"GONE.TXT", "240601000000", 0}, // stamp without file
        {"NONE.TXT", nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cache()->IsTXTCacheFile(c.name, c.wanted), c.hit)
            << c.name << " " << (c.wanted ? c.wanted : "-");
    }
    // Without a database a wanted stamp misses, an empty one still hits.
    Cache()->CloseCacheDB();
    // The same question was a hit above, with 240601000000 stored.
    EXPECT_EQ(Cache()->IsTXTCacheFile("HAVE.TXT", "240501000000"), 0);
    EXPECT_EQ(Cache()->IsTXTCacheFile("HAVE.TXT", ""), 1);
    Cache()->OpenCacheDB();
}

// db5.3_dump -p of the database: its key and value lines, unescaped.
std::vector<std::pair<std::string, std::string>> Dump(const fs::path& db) {
    QProcess dump;
    // With -p the tool prints printable bytes as they are and others as a backslash and two hex
    // digits.
    dump.start("db5.3_dump", {"-p", QString::fromStdString(db.string())});
    EXPECT_TRUE(dump.waitForFinished(10000));
    EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    const QList<QByteArray> output = dump.readAllStandardOutput().split('\n');
    std::vector<std::string> lines;
    bool data = false;
    for (const QByteArray& raw : output) {
        const std::string text = raw.toStdString() + "\n";
        if (text == "HEADER=END\n") {
            data = true;
        } else if (text == "DATA=END\n") {
            data = false;
        } else if (data && text.size() > 1 && text[0] == ' ') {
            std::string bytes;
            // Starts behind the leading space and stops before the newline. An escape such as \00
            // becomes one byte and moves i past both digits, while a doubled backslash becomes a
            // single one.
            for (std::size_t i = 1; i + 1 < text.size(); ++i) {
                if (text[i] == '\\' && i + 2 < text.size() && text[i + 1] != '\\') {
                    bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else if (text[i] == '\\') {
                    bytes += '\\';
                    ++i;
                } else {
                    bytes += text[i];
                }
            }
            lines.push_back(bytes);
        }
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        pairs.emplace_back(lines[i], lines[i + 1]);
    }
    // Sorting makes the result independent of the order in which the database stores its records.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

TEST(CacheDatabase, ReopenedAndReadByTheDumpTool) {
    TestContainer host;
    Cache()->WriteTimeStamp("A.JPG", "240601000000");
    Cache()->WriteTimeStamp("B.ZVS", "9912");         // short: padded with zero bytes
    Cache()->WriteTimeStamp("A.JPG", "240701000000"); // replaces
    Cache()->WriteTimeStamp("C.JPG", "");             // nothing
    // The file is dumped only after the close, so that the written stamps have reached it.
    Cache()->CloseCacheDB();
    const auto pairs = Dump(host.pages / "cache.db");
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                         {"A.JPG", "240701000000"}, {"B.ZVS", std::string("9912") + std::string(8, '\0')}}));
    Cache()->OpenCacheDB();
    EXPECT_EQ(Cache()->IsEqualTimeStamp("A.JPG", "240701000000"), 1);
    EXPECT_EQ(Cache()->IsEqualTimeStamp("A.JPG", "240801000000"), 0);
}

TEST(CacheDatabase, OpenCountsAndDamagedFileKeptAside) {
    TestContainer host;
    EXPECT_EQ(Cache()->IsOpenCacheDB(), 1);
    // This second open means that the first close below still leaves the database usable.
    Cache()->OpenCacheDB();
    Cache()->CloseCacheDB();
    EXPECT_EQ(Cache()->IsOpenCacheDB(), 1);
    Cache()->WriteTimeStamp("KEEP.JPG", "240101000000");
    Cache()->CloseCacheDB();
    EXPECT_EQ(Cache()->IsOpenCacheDB(), 0);

    std::ofstream(host.pages / "cache.db", std::ios::trunc) << "not a database at all, just text";
    // Opening must survive the text file: it is renamed, and a fresh database takes its place.
    Cache()->OpenCacheDB();
    Cache()->WriteTimeStamp("NEW.JPG", "240101000000");
    EXPECT_EQ(Cache()->IsEqualTimeStamp("NEW.JPG", "240101000000"), 1);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(host.pages)) {
        aside += e.path().filename().string().starts_with("cache.db.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
}

TEST(CacheDatabase, PatchTakesOverOldStampFiles) {
    TestContainer host;
    Cache()->CloseCacheDB();
    fs::remove(host.pages / "cache.db");
    // A .dtm stamp in the page directory belongs to the picture of the same base name. Only the
    // first 12 characters count, and the entry is stored under the picture's full file name,
    // MENU.GIF.
    std::ofstream(host.pages / "MENU.dtm") << "240301000000extra";
    std::ofstream(host.pictures / "MENU.GIF") << "g";
    std::ofstream(host.pages / "LOST.dtm") << "240301000000";
    std::ofstream(host.pictures / "98AB.tim") << "980101000000";
    std::ofstream(host.pictures / "98AB.jpg") << "j";
    std::ofstream(host.pictures / "98CD.tim") << "980101000000"; // no picture
    Cache()->OpenCacheDB();
    Cache()->CloseCacheDB();
    // LOST and 98CD are absent because a stamp without its picture is not taken over.
    EXPECT_EQ(Dump(host.pages / "cache.db"),
              (std::vector<std::pair<std::string, std::string>>{{"98AB.jpg", "980101000000"},
                                                                {"MENU.GIF", "240301000000"}}));
    Cache()->OpenCacheDB();
}

} // namespace
