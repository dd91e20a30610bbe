// death_problem_test.cpp: CDeathProblem reading ".dtp" files written by the test writer (level and
// type from the name, stones, comment, record order), refusing malformed files without losing the
// problem it holds, and walking right and wrong lines as the board plays them.
#include "controls/tesuji/death_problem.h"
#include "controls/tesuji/tests/dtp_writer.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace {

// Moves named A..F for the walk tests.
constexpr DtpMove A{3, 3}, B{4, 4}, C{5, 5}, D{6, 6}, E{7, 7}, F{8, 8};

// GoogleTest builds a new fixture for each test, so each starts with its own folder and a fresh
// problem. Load goes through a real file because the name matters as well as the bytes; raw or
// damaged bytes go through Write directly.
class DeathProblemTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_.path() / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the problem reads it. Binary mode keeps newline bytes from being
        // translated.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    bool Load(const DtpProblem& problem, const std::string& name = "x1110001.dtp") {
        return problem_.Load(Write(name, DtpBytes(problem)));
    }
    std::string Cp(const char* utf8) { return platform::Utf8ToCp949(utf8); }

    TempFolder folder_;
    CDeathProblem problem_;
};

// One file name and what it should give; level, type and black are checked only when loads is
// true.
struct NameCase {
    const char* name;
    bool loads;
    const char* level;
    const char* type;
    bool black;
};

// GoogleTest finds this overload by the argument's type and prints the name in messages instead of
// the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathProblemName : public DeathProblemTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DeathProblemName, LevelTypeAndSideComeFromTheName) {
    const NameCase& nc = GetParam();
    // The number in the text comes from this call and not from the file name, whose digits give
    // the level and the type.
    problem_.SetNumber("17");
    ASSERT_EQ(Load({"c", {{1, 1}}, {}, {}}, nc.name), nc.loads);
    if (!nc.loads) {
        // A refused name leaves an empty problem, unlike refused contents, which keep the old one
        // in the bad-file tests below.
        EXPECT_EQ(problem_.Point(1, 1), 0) << "a refused name empties the problem";
        return;
    }
    EXPECT_EQ(problem_.InfoText(), Cp("번호 : 17\n등급 : ") + Cp(nc.level) + Cp("\n유형 : ") + Cp(nc.type));
    EXPECT_EQ(problem_.BlackToPlay(), nc.black);
}

// In these cases the first digit gives the level and the next two the type: x9100001 is level 9,
// type 10, black to play. Level 2 has no text, and the types 22 and 12 appear as their digits. A
// second digit of 1 means black plays. x12.dtp is too short to load.
INSTANTIATE_TEST_SUITE_P(
    Names, DeathProblemName,
    ::testing::Values(NameCase{"x1110001.dtp", true, "입문자용", "흑으로 흑이 사는 문제", true},
                      NameCase{"x9100001.dtp", true, "유단자용", "흑으로 백을 잡는 문제", true},
                      NameCase{"x2010001.dtp", true, "", "백으로 백이 사는 문제", false},
                      NameCase{"x7000001.dtp", true, "고급자용", "백으로 흑을 잡는 문제", false},
                      NameCase{"x3220001.dtp", true, "초급자용", "22", false},
                      NameCase{"x5120001.dtp", true, "중급자용", "12", true},
                      NameCase{"x12.dtp", false, "", "", false}));

TEST_F(DeathProblemTest, ReadsCommentStonesAndRecordsInOrder) {
    // The first three sections are the comment, the black stones and the white stones; the records
    // that follow are built by hand to include forms the problem must skip or trim.
    std::vector<std::string> sections = DtpSections({"", {{1, 2}, {3, 4}}, {{3, 4}, {0, 18}}, {}});
    sections[0] = Cp("사활 문제");
    sections[1] += '\x07'; // odd length: the last byte is lost
    // The length argument is needed: from "\x00" alone the string would be empty and the kind byte
    // lost.
    sections.push_back(std::string("\x00", 1) + PointBytes({E, F}));
    sections.push_back(std::string("\x01", 1) + PointBytes({A}));
    sections.push_back(std::string("\x02", 1) + PointBytes({C}));
    // The stray last byte makes an odd length again, this time in a record; only B and C are
    // expected from it.
    sections.push_back(std::string("\x01", 1) + PointBytes({B, C}) + '\x05');
    sections.push_back(std::string("\x01", 1));
    ASSERT_TRUE(problem_.Load(Write("x1110001.dtp", DtpBytesOf(sections))));

    EXPECT_EQ(problem_.Comment(), Cp("사활 문제"));
    EXPECT_EQ(problem_.Point(1, 2), goboard::kBlack);
    EXPECT_EQ(problem_.Point(3, 4), goboard::kWhite) << "a point in both sections is white";
    EXPECT_EQ(problem_.Point(0, 18), goboard::kWhite);
    EXPECT_EQ(problem_.Point(0, 0), goboard::kEmpty);

    const auto& seqs = problem_.Sequences();
    ASSERT_EQ(seqs.size(), 4u) << "the record of kind 2 is skipped";
    EXPECT_EQ(seqs[0].kind, 1);
    EXPECT_EQ(seqs[0].moves, (std::vector<goboard::GoPoint>{{A.column, A.row}}));
    EXPECT_EQ(seqs[1].moves, (std::vector<goboard::GoPoint>{{B.column, B.row}, {C.column, C.row}}));
    EXPECT_TRUE(seqs[2].moves.empty()) << "a record of length 1 holds no move";
    // This record was written first but is expected last: lines of kind 1 come before those of
    // kind 0, and keep their file order among themselves.
    EXPECT_EQ(seqs[3].kind, 0);
}

struct BadCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// A small valid file with one stone of each colour and one right line; several bad cases damage a
// copy of it.
std::string Good() {
    return DtpBytes({"x", {{1, 1}}, {{2, 2}}, {{1, {{5, 5}}}}});
}

// Takes the bytes by value, so the caller's good file stays intact for the next case.
std::string Patched(std::string bytes, std::size_t at, unsigned value) {
    PutWord(bytes, at, value);
    return bytes;
}

// Each entry breaks one rule. The size cases sit just past the limits: 1501 stones of 2 bytes make
// 3002 bytes against 3000 allowed, and a comment of 3000 bytes fails where 2999 loads in a later
// test. The last case is valid data made too long by padding.
std::vector<BadCase> BadFiles() {
    const std::string good = Good();
    return {
        {"shorter_than_the_header", good.substr(0, 128)},
        {"offset_table_past_the_end", good.substr(0, 136)},
        {"record_count_above_the_records", Patched(good, 127, 200 << 8)}, // n = 200 at offset 128
        {"section_offset_past_the_end", Patched(good, 131, static_cast<unsigned>(good.size()))},
        {"section_length_past_the_end", good.substr(0, good.size() - 1)},
        {"section_longer_than_3000", DtpBytes({"", std::vector<DtpMove>(1501, DtpMove{1, 1}), {}, {}})},
        {"comment_of_3000_bytes", DtpBytes({std::string(3000, 'c'), {}, {}, {}})},
        {"stone_off_the_board", DtpBytes({"", {{19, 0}}, {}, {}})},
        {"move_off_the_board", DtpBytes({"", {}, {}, {{1, {{0, 19}}}}})},
        {"move_onto_a_starting_stone", DtpBytes({"", {}, {{4, 4}}, {{0, {{4, 4}}}}})},
        {"repeated_move_in_a_line", DtpBytes({"", {}, {}, {{1, {{4, 4}, {5, 5}, {4, 4}}}}})},
        {"over_64_kb", Good() + std::string(64 * 1024, '\0')},
    };
}

class DeathProblemBadFile : public DeathProblemTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DeathProblemBadFile, IsRefusedAndTheProblemStays) {
    // A good problem is loaded first, so the checks after the refusal can show that its comment,
    // stone and line all survived.
    ASSERT_TRUE(Load({"old", {{9, 9}}, {}, {{1, {A}}}}));
    EXPECT_FALSE(problem_.Load(Write("x1110002.dtp", GetParam().bytes)));
    EXPECT_EQ(problem_.Comment(), "old");
    EXPECT_EQ(problem_.Point(9, 9), goboard::kBlack);
    EXPECT_TRUE(problem_.IsListedMove(A.column, A.row));
}

INSTANTIATE_TEST_SUITE_P(Files, DeathProblemBadFile, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             // GoogleTest makes this part of the test's name, so the case names
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(DeathProblemTest, MissingFileKeepsTheProblemAndLimitsStillLoad) {
    ASSERT_TRUE(Load({"old", {}, {}, {}}));
    // No file of this name was written, so the load fails on opening it.
    EXPECT_FALSE(problem_.Load((folder_.path() / "x1110009.dtp").string()));
    EXPECT_EQ(problem_.Comment(), "old");
    // The largest sections allowed, and a point replayed after its stone was captured.
    ASSERT_TRUE(Load({std::string(2999, 'c'), std::vector<DtpMove>(1500, DtpMove{0, 0}), {{1, 0}}, {}}));
    EXPECT_EQ(problem_.Comment().size(), 2999u);
    // Black plays (0, 0) beside its stone on (1, 0); white's (1, 1) takes away their last liberty
    // and captures both. After black's (2, 2), white may play the emptied (1, 0), so a repeated
    // point is refused only while it is occupied.
    ASSERT_TRUE(Load({"", {{1, 0}}, {{0, 1}, {2, 0}}, {{1, {{0, 0}, {1, 1}, {2, 2}, {1, 0}}}}}))
        << "white takes two black stones and plays on the point where one stood";
}

TEST_F(DeathProblemTest, RightLineBeatsWrongLineWithTheSameStart) {
    // Both lines start with A and the wrong one is written first, so the reply B shows that the
    // right line is preferred whatever the file order.
    ASSERT_TRUE(Load({"", {}, {}, {{0, {A, D}}, {1, {A, B, C}}}}));
    int c = -1;
    int r = -1;
    EXPECT_TRUE(problem_.IsListedMove(A.column, A.row));
    EXPECT_FALSE(problem_.IsListedMove(B.column, B.row));
    EXPECT_EQ(problem_.GetOutcome(), 0);
    EXPECT_TRUE(problem_.PlayMove(A.column, A.row));
    ASSERT_EQ(problem_.Sequences().size(), 2u);
    EXPECT_TRUE(problem_.NextReply(c, r));
    EXPECT_EQ(goboard::GoPoint(c, r), goboard::GoPoint(B.column, B.row));
    EXPECT_TRUE(problem_.IsListedMove(C.column, C.row));
    // False although the move is listed: C ends the line, so no reply is left to fetch.
    EXPECT_FALSE(problem_.PlayMove(C.column, C.row));
    EXPECT_EQ(problem_.Sequences().size(), 1u) << "the wrong line is gone";
    EXPECT_EQ(problem_.GetOutcome(), 1);
    EXPECT_FALSE(problem_.NextReply(c, r));
}

TEST_F(DeathProblemTest, WrongLineEndsInFailure) {
    ASSERT_TRUE(Load({"", {}, {}, {{1, {A, B, C}}, {0, {E, F}}}}));
    int c = -1;
    int r = -1;
    // B belongs to a line but is not its first move, so it cannot be played yet.
    EXPECT_FALSE(problem_.PlayMove(B.column, B.row)) << "an unlisted move changes nothing";
    EXPECT_EQ(problem_.Sequences().size(), 2u);
    EXPECT_TRUE(problem_.PlayMove(E.column, E.row));
    EXPECT_EQ(problem_.Sequences().size(), 1u);
    // False here means that nothing follows the reply, not that there is none: c and r still
    // receive F. The wrong line is then used up and the outcome becomes 2.
    EXPECT_FALSE(problem_.NextReply(c, r));
    EXPECT_EQ(goboard::GoPoint(c, r), goboard::GoPoint(F.column, F.row));
    EXPECT_EQ(problem_.GetOutcome(), 2);
}

TEST_F(DeathProblemTest, SolutionMovesFollowTheFirstRightLine) {
    // D alone is a right line too, but it comes second, so the hints follow A, B, C.
    ASSERT_TRUE(Load({"", {}, {}, {{0, {E, F}}, {1, {A, B, C}}, {1, {D}}}}));
    int c = -1;
    int r = -1;
    ASSERT_TRUE(problem_.NextSolutionMove(c, r));
    EXPECT_EQ(goboard::GoPoint(c, r), goboard::GoPoint(A.column, A.row));
    ASSERT_TRUE(problem_.NextSolutionMove(c, r)) << "the move is not played";
    EXPECT_EQ(goboard::GoPoint(c, r), goboard::GoPoint(A.column, A.row));
    problem_.PlayMove(A.column, A.row);
    // The reply B has to be taken before the next hint, which then moves on to C.
    problem_.NextReply(c, r);
    ASSERT_TRUE(problem_.NextSolutionMove(c, r));
    EXPECT_EQ(goboard::GoPoint(c, r), goboard::GoPoint(C.column, C.row));
    problem_.PlayMove(C.column, C.row);
    EXPECT_FALSE(problem_.NextSolutionMove(c, r));
    EXPECT_EQ(problem_.GetOutcome(), 1);

    ASSERT_TRUE(Load({"", {}, {}, {{0, {A, D}}}}));
    EXPECT_FALSE(problem_.NextSolutionMove(c, r)) << "no right line, no hint";
    // Loading again starts afresh: the outcome was 1 after the first problem and is 0 below.
    ASSERT_TRUE(Load({"", {{1, 1}}, {}, {}}));
    EXPECT_FALSE(problem_.IsListedMove(A.column, A.row));
    EXPECT_FALSE(problem_.NextSolutionMove(c, r));
    EXPECT_EQ(problem_.GetOutcome(), 0);
}

} // namespace
