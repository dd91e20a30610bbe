// archive_test.cpp: the archive byte format against hand-written bytes, its round trips through a
// buffer and a file, and its refusal to read past the data.
#include "platform/archive/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <unistd.h>

namespace {

// Checks the archive's byte layout in both directions: values are stored into a string, compared
// with bytes written out by hand, and loaded back by a second archive over the same string. The
// literal bytes matter because a round trip alone would miss a mistake made alike in writing and
// reading. Malformed input goes through a helper that checks the cause of the exception, not just
// that one was thrown. The file test works in its own temporary directory and removes it at the
// end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// No Close is needed before returning, since storing appends straight to the caller's string.
std::string Stored(const std::string& text) {
    std::string buffer;
    CArchive ar(buffer, CArchive::store);
    ar << text;
    return buffer;
}

// Loads buffer with the given read and expects it to fail with cause.
template <typename Read>
void ExpectLoadFails(const std::string& buffer, CArchiveException::Cause cause, Read read) {
    // A copy is needed because the constructor taking a const string is deleted.
    std::string data = buffer;
    CArchive ar(data, CArchive::load);
    try {
        read(ar);
        // Reached only when the read returned normally. An exception of another type is not caught
        // here and goes on to the test framework.
        FAIL() << "load did not fail";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, cause) << e.what();
    }
}

} // namespace

TEST(Archive, NumbersAreLittleEndianAtFixedWidths) {
    std::string buffer;
    CArchive ar(buffer, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    ar << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::int32_t{-2} << std::uint32_t{0xDEADBEEF} << 1.0;
    // The widths 1, 2, 4, 4 and 8 give 19 bytes. -2 is stored as 0xFFFFFFFE, and 1.0 ends in 0xF0,
    // 0x3F after six zero bytes.
    EXPECT_EQ(buffer, Bytes({0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 0, 0, 0, 0, 0,
                             0, 0xF0, 0x3F}));

    CArchive in(buffer, CArchive::load);
    EXPECT_TRUE(in.IsLoading());
    std::uint8_t b;
    std::uint16_t w;
    std::int32_t l;
    std::uint32_t dw;
    double d;
    in >> b >> w >> l >> dw >> d;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(dw, 0xDEADBEEFu);
    EXPECT_EQ(d, 1.0);
}

TEST(Archive, StringLengthPrefixChangesFormAtItsLimits) {
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0})},
        {0x12345, Bytes({0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0})},
    };
    // The lengths sit on both sides of each limit: 254 and 255 for the single byte, 0xFFFD and
    // 0xFFFE for the WORD.
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        if (!text.empty()) {
            text[0] = '\xC7'; // a high byte survives the copy
        }
        std::string buffer = Stored(text);
        EXPECT_EQ(buffer.substr(0, c.prefix.size()), c.prefix) << c.length;
        // The exact size shows that nothing, such as a terminator, follows the text.
        EXPECT_EQ(buffer.size(), c.prefix.size() + c.length) << c.length;

        CArchive in(buffer, CArchive::load);
        std::string back;
        in >> back;
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(Archive, StringsKeepCp949AndZeroBytes) {
    // The explicit length 6 keeps what follows the zero byte; without it the constructor would
    // stop there.
    const std::string text("\xC7\xD1\xB1\xDB\0a", 6); // "한글", a zero byte, "a"
    std::string buffer = Stored(text);
    // The prefix counts bytes, not characters: four for the two Hangul syllables, then the zero
    // and the letter.
    EXPECT_EQ(buffer, Bytes({6}) + text);
    CArchive in(buffer, CArchive::load);
    std::string back;
    in >> back;
    EXPECT_EQ(back, text);
}

TEST(Archive, CountIsAWordOrAnEscapedDword) {
    struct Case {
        std::uint32_t count;
        std::string bytes;
    } cases[] = {
        {0, Bytes({0, 0})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {0x10000, Bytes({0xFF, 0xFF, 0, 0, 1, 0})},
    };
    // 0xFFFF is the first count to need the escape, because that WORD itself announces a DWORD.
    for (const auto& c : cases) {
        std::string buffer;
        CArchive ar(buffer, CArchive::store);
        ar.WriteCount(c.count);
        EXPECT_EQ(buffer, c.bytes) << c.count;
        CArchive in(buffer, CArchive::load);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

TEST(Archive, ShortOrMalformedDataThrowsInsteadOfOverrunning) {
    using E = CArchiveException;
    ExpectLoadFails(Bytes({1, 2, 3}), E::endOfFile, [](CArchive& ar) {
        std::int32_t v;
        ar >> v;
    });
    ExpectLoadFails(Bytes({}), E::endOfFile, [](CArchive& ar) {
        std::uint8_t v;
        ar >> v;
    });
    // The escape WORD is complete but its DWORD is absent, so the second read inside ReadCount
    // fails.
    ExpectLoadFails(Bytes({0xFF, 0xFF}), E::endOfFile, [](CArchive& ar) { ar.ReadCount(); });
    // A length larger than the data left, in each prefix form.
    ExpectLoadFails(Bytes({5, 'a', 'b'}), E::endOfFile, [](CArchive& ar) {
        std::string s;
        ar >> s;
    });
    // The WORD form gives length 0x0100, or 256, with a single byte left.
    ExpectLoadFails(Bytes({0xFF, 0x00, 0x01, 'a'}), E::endOfFile, [](CArchive& ar) {
        std::string s;
        ar >> s;
    });
    // The largest length the prefix can state, with no text behind it, must be refused before any
    // allocation.
    ExpectLoadFails(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), E::endOfFile, [](CArchive& ar) {
        std::string s;
        ar >> s;
    });
    // The marker is refused as soon as it is read, so the cause is badLength and the bytes after
    // it are never looked at.
    ExpectLoadFails(Bytes({0xFF, 0xFE, 0xFF, 2, 'a', 0}), E::badLength, [](CArchive& ar) {
        std::string s;
        ar >> s;
    });
}

TEST(Archive, WrongDirectionIsRefused) {
    std::string buffer = Bytes({1, 2});
    CArchive in(buffer, CArchive::load);
    EXPECT_THROW(in << std::uint8_t{1}, CArchiveException);
    EXPECT_THROW(in << std::string("x"), CArchiveException);
    // Put checks the mode before it appends, so neither refused write left a byte behind.
    EXPECT_EQ(buffer, Bytes({1, 2}));

    CArchive out(buffer, CArchive::store);
    std::uint8_t b;
    // The buffer still holds two bytes, so the refusal comes from the mode and not from a lack of
    // data.
    EXPECT_THROW(out >> b, CArchiveException);
}

TEST(Archive, FileIsWrittenOnCloseAndReadBack) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("archive_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "tree.dat";
    {
        CArchive out(file, CArchive::store);
        out << std::int32_t{7} << std::string("TOP");
        // Until Close the bytes are only in the archive's own buffer; leaving the scope without it
        // would write no file.
        EXPECT_FALSE(std::filesystem::exists(file));
        out.Close();
    }
    {
        CArchive in(file, CArchive::load);
        std::int32_t n;
        std::string s;
        in >> n >> s;
        EXPECT_EQ(n, 7);
        EXPECT_EQ(s, "TOP");
        // The number took 4 bytes and the string 1 + 3, so all 8 are used up and another read must
        // throw.
        EXPECT_THROW(in >> n, CArchiveException);
    }
    try {
        // A missing file is reported by the constructor itself, before any read.
        CArchive missing(dir / "missing.dat", CArchive::load);
        FAIL() << "a missing file loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::fileError);
    }
    std::filesystem::remove_all(dir);
}
