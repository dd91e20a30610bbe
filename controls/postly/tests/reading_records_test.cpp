// reading_records_test.cpp: the reading answers read from their fields, the transfer's file
// confined to the download and temporary folders, the attachment positions and the inline order.
#include "controls/postly/html_edit/html_local_files.h"
#include "controls/postly/mail_records.h"
#include "controls/postly/reading_records.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using postly::SplitFields;

TEST(ReadingRecords, InfoKindsInTheirOrder) {
    using postly::InfoKind;
    // The lower-case "password" shows that case does not matter. "PASSWORDAD" holds both PASSWORD
    // and AD and must come out as Password, so a longer field still matches and Password has to
    // win over Ad.
    const std::pair<const char*, InfoKind> cases[] = {
        {"password", InfoKind::Password},
        {"ATTLIST", InfoKind::AttList},
        {"MULTIATTACH", InfoKind::MultiAttach},
        {"MIMEINFO", InfoKind::MimeInfo},
        {"SPAM", InfoKind::Spam},
        {"AD", InfoKind::Ad},
        {"PASSWORDAD", InfoKind::Password},
        {"XYZ", InfoKind::None},
    };
    for (const auto& [field, kind] : cases) {
        EXPECT_EQ(postly::KindOfInfoRecord(field), kind) << field;
    }
}

TEST(ReadingRecords, PasswordAnswer) {
    using postly::PasswordAnswer;
    EXPECT_EQ(postly::ReadPasswordAnswer(SplitFields("PASSWORD|1|5|NO|x|")).kind, PasswordAnswer::Accept);
    const auto ask = postly::ReadPasswordAnswer(SplitFields("PASSWORD|1|5|YES|secret|"));
    EXPECT_EQ(ask.kind, PasswordAnswer::Ask);
    EXPECT_EQ(ask.expected, "secret");
    // A "YES" with no password behind it gives Nothing, not Ask, so nobody is asked for a password
    // that could not be compared.
    EXPECT_EQ(postly::ReadPasswordAnswer(SplitFields("PASSWORD|1|5|YES|")).kind, PasswordAnswer::Nothing);
}

TEST(ReadingRecords, AttachListAndMimeInfo) {
    // The empty field is skipped, and the announced count of 2 does not cut the list: all three
    // names are returned.
    const auto names = postly::ReadAttachList(SplitFields("ATTLIST|1|5|2|a.zip||R0W4p.gif|b.txt|"));
    EXPECT_EQ(names.names, (std::vector<std::string>{"a.zip", "R0W4p.gif", "b.txt"}));
    // With a count of 0 the next field is read as a message for the member instead of a name.
    EXPECT_EQ(postly::ReadAttachList(SplitFields("ATTLIST|1|5|0|none here|")).message, "none here");
    EXPECT_TRUE(postly::ReadAttachList(SplitFields("ATTLIST|1|5|2|")).names.empty());

    const auto html = postly::ReadMimeInfo(SplitFields("MIMEINFO|HTML|2|whole.eml(3KB)|pic.png|"));
    ASSERT_TRUE(html);
    EXPECT_TRUE(html->html);
    EXPECT_EQ(html->names.size(), 2u);
    // Here the 0 leaves the following field out of the names. The answer is still valid, unlike
    // the last case, which breaks off before the count and gives no value.
    const auto text = postly::ReadMimeInfo(SplitFields("MIMEINFO|TEXT|0|ignored|"));
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->html);
    EXPECT_TRUE(text->names.empty());
    EXPECT_FALSE(postly::ReadMimeInfo(SplitFields("MIMEINFO|HTML|")));
}

TEST(ReadingRecords, RetAnswers) {
    using postly::RetAnswer;
    const auto read = postly::ReadRetAnswer(SplitFields("RET|OK|12,13||"));
    EXPECT_EQ(read.kind, RetAnswer::Read);
    EXPECT_EQ(read.readNumbers, (std::vector<int>{12, 13}));
    EXPECT_TRUE(read.message.empty());
    // The letter's number stays text, while the answer is a single character. An unknown one such
    // as Q becomes '\0', so the caller can tell it apart from a real choice.
    const auto answer = postly::ReadRetAnswer(SplitFields("RET|1|44|P|pw|"));
    EXPECT_EQ(answer.kind, RetAnswer::Answer);
    EXPECT_EQ(answer.letter, "44");
    EXPECT_EQ(answer.answer, 'P');
    EXPECT_EQ(answer.expected, "pw");
    EXPECT_EQ(postly::ReadRetAnswer(SplitFields("RET|1|44|Q|")).answer, '\0');
    EXPECT_EQ(postly::ReadRetAnswer(SplitFields("RET|NO|")).kind, RetAnswer::Nothing);
}

TEST(ReadingRecords, TransferFileMustLieInsideTheFolders) {
    TempFolder root;
    const auto down = root.path() / "DOWN";
    const auto temp = root.path() / "TEMP";
    std::filesystem::create_directories(down / "sub");
    std::filesystem::create_directories(temp);
    std::ofstream(down / "a.txt") << "x";
    std::ofstream(down / "sub" / "b.txt") << "x";
    std::ofstream(root.path() / "outside.txt") << "x";
    // The link's own path lies in DOWN but its target does not. It is refused below, so paths must
    // be resolved before they are compared with the folders; the ".." case needs the same.
    std::filesystem::create_symlink(root.path() / "outside.txt", down / "link.txt");
    const std::vector<std::filesystem::path> folders{down, temp};
    const auto inside = [&](const std::filesystem::path& path) {
        return postly::FileInsideFolders(path.string(), folders).has_value();
    };
    EXPECT_TRUE(inside(down / "a.txt"));
    EXPECT_TRUE(inside(down / "sub" / "b.txt"));
    EXPECT_FALSE(inside(root.path() / "outside.txt"));
    EXPECT_FALSE(inside(down / "link.txt"));
    EXPECT_FALSE(inside(down / ".." / "outside.txt"));
    EXPECT_FALSE(inside(down / "missing.txt"));
    // A folder inside DOWN is refused as well: the result has to be an existing file.
    EXPECT_FALSE(inside(down / "sub"));
    EXPECT_FALSE(postly::FileInsideFolders("", folders));

    const auto result = postly::ReadTransferResult(SplitFields("T|/x/y|"));
    // "T" means arrived and plain; "TX" has arrived but is not plain, and "F" has not arrived.
    EXPECT_TRUE(result.arrived && result.plain);
    EXPECT_TRUE(postly::ReadTransferResult(SplitFields("TX|/x/y|")).arrived);
    EXPECT_FALSE(postly::ReadTransferResult(SplitFields("TX|/x/y|")).plain);
    EXPECT_FALSE(postly::ReadTransferResult(SplitFields("F|/x/y|")).arrived);
}

TEST(ReadingRecords, HiddenNamesStillCountForPositions) {
    const std::vector<std::string> names{"R0W4pic.gif", "a.zip", "abc.zip", "R0W4x.gif", "b.txt"};
    // Each visible name keeps its one-based place in the full list. With the R0W4 names at 1 and 4
    // hidden, a.zip is 2, abc.zip is 3 and b.txt is 5.
    const auto visible = postly::VisibleAttachNames(names, "R0W4");
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[1], (std::pair<std::string, int>{"abc.zip", 3}));
    // "a.zip" is part of "abc.zip", yet its own position is kept.
    EXPECT_EQ(postly::AttachPositions({visible[0].second, visible[2].second}), "2,5");
}

// The names are tagged as "ab|0", "a|1", "B|2" and "a|3" and sorted by byte value. The capital
// comes first, then "ab|0", and the two equal names stay apart by their index, which gives 2, 0,
// 1, 3.
TEST(ReadingRecords, InlineOrderSortsTaggedNames) {
    // "a" is the start of "ab": "a|1" sorts after "ab|0", since '|' comes after letters.
    EXPECT_EQ(postly::InlineOrder({"ab", "a", "B", "a"}), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(postly::BareName("C:\\dir\\x.gif"), "x.gif");
    EXPECT_EQ(postly::BareName("dir/y.gif"), "y.gif");
}

TEST(ReadingRecords, MimeAttachmentFile) {
    const std::filesystem::path folder = "/d/MAIL_7";
    const std::vector<std::string> names{"whole.eml(3KB)", "pic(1).png(2KB)", "../x"};
    // The size in the last pair of brackets is cut off; in the next case "pic(1).png(2KB)" keeps
    // its "(1)" for that reason.
    EXPECT_EQ(postly::MimeAttachmentFile(folder, names, 0), folder / "whole.eml");
    EXPECT_EQ(postly::MimeAttachmentFile(folder, names, 1), folder / "pic(1).png");
    // A name that would climb out of the folder gives no path, and neither does an index past the
    // end. With no names at all, the folder itself is returned.
    EXPECT_FALSE(postly::MimeAttachmentFile(folder, names, 2));
    EXPECT_FALSE(postly::MimeAttachmentFile(folder, names, 3));
    EXPECT_EQ(postly::MimeAttachmentFile(folder, {}, 0), folder);
}

TEST(HtmlLocalFiles, ScanListAndReplace) {
    const std::string page = "<html><body background='bg.jpg'><!-- <img src=\"hidden.gif\"> -->"
                             "<IMG SRC=\"C:\\Temp\\a.gif\"><img src=b.png alt=x>"
                             "<img src=\"http://remote/c.gif\"><script src='file:///tmp/s.js'></script>"
                             "<img src='C:\\Temp\\a.gif'><a href='d.gif'>d</a></body></html>";
    // The list follows page order and names the repeated a.gif once. Attributes may be unquoted or
    // in capitals; the picture inside the comment, the http address and the link's href are left
    // out.
    EXPECT_EQ(postly::LocalFiles(page),
              (std::vector<std::string>{"bg.jpg", "C:\\Temp\\a.gif", "b.png", "file:///tmp/s.js"}));
    // The keys are references exactly as LocalFiles returned them. Both uses of a.gif are
    // replaced, as the full path no longer shows up in the new list.
    const std::string replaced =
        postly::ReplaceLocalFiles(page, {{"C:\\Temp\\a.gif", "a.gif"}, {"b.png", "B.PNG"}});
    EXPECT_EQ(postly::LocalFiles(replaced),
              (std::vector<std::string>{"bg.jpg", "a.gif", "B.PNG", "file:///tmp/s.js"}));
    EXPECT_NE(replaced.find("http://remote/c.gif"), std::string::npos);
    EXPECT_TRUE(postly::LocalFiles("<img src=").empty());
    // A quote that is not closed still yields its file, whereas an attribute that ends before any
    // value yields none.
    EXPECT_TRUE(postly::LocalFiles("<img src='unterminated").size() == 1);
}

TEST(HtmlLocalFiles, DisplayResolvesOnlyInsideTheFolder) {
    TempFolder root;
    const auto folder = root.path() / "letter";
    std::filesystem::create_directories(folder / "img");
    std::ofstream(folder / "img" / "a.gif") << "x";
    std::ofstream(root.path() / "secret.txt") << "x";
    std::filesystem::create_symlink(root.path() / "secret.txt", folder / "out.gif");
    EXPECT_TRUE(postly::ResolveInsideFolder(folder, "img/a.gif"));
    EXPECT_TRUE(postly::ResolveInsideFolder(folder, "img\\a.gif"));
    // In turn: climbing out, an absolute path, a drive letter, two URLs, a link whose target lies
    // outside, and a file that does not exist.
    for (const char* refused : {"../secret.txt", "/etc/passwd", "C:\\x.gif", "file:///etc/passwd",
                                "http://h/a.gif", "out.gif", "missing.gif"}) {
        EXPECT_FALSE(postly::ResolveInsideFolder(folder, refused)) << refused;
    }
}

TEST(HtmlLocalFiles, DroppedPaths) {
    EXPECT_EQ(postly::DroppedPath("/home/m/a b.txt"), "/home/m/a b.txt");
    // A file URL loses its scheme and has %20 decoded to a blank. In the next case the text before
    // the drive letter is dropped. What is neither an absolute path nor a file URL comes back
    // empty.
    EXPECT_EQ(postly::DroppedPath("file:///home/m/a%20b.txt"), "/home/m/a b.txt");
    EXPECT_EQ(postly::DroppedPath("junkC:\\dir\\f.txt"), "C:\\dir\\f.txt");
    EXPECT_EQ(postly::DroppedPath("relative.txt"), "");
    EXPECT_EQ(postly::DroppedPath("http://x/y"), "");
}

} // namespace
