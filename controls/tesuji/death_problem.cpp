// death_problem.cpp: the ".dtp" reader and the sequence walk. All numbers in the file are
// little-endian; points are two bytes, row then column.
#include "controls/tesuji/death_problem.h"

#include "platform/text/cp949.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Reads a problem file into memory, checks it as a whole, then walks its lines as moves are
// played. Load hands the bytes to Parse, which follows a table of offsets to the comment, the
// stones and the line records, and the result is copied into the object only if everything passed.
// From then on step_ is the index of the next move and current_ the line being followed, or -1
// before one is chosen. PlayMove drops the lines that do not fit, so going back to the start takes
// a new Load.
constexpr std::size_t kCountOffset = 128;
constexpr std::size_t kTableOffset = 129;

struct ParsedFile {
    int points[goboard::kBoardSize][goboard::kBoardSize] = {};
    std::string comment;
    std::vector<CDeathProblem::Sequence> sequences;
};

std::string LevelText(char digit) {
    switch (digit) {
    case '1':
        return platform::Utf8ToCp949("입문자용");
    case '3':
        return platform::Utf8ToCp949("초급자용");
    case '5':
        return platform::Utf8ToCp949("중급자용");
    case '7':
        return platform::Utf8ToCp949("고급자용");
    case '9':
        return platform::Utf8ToCp949("유단자용");
    default:
        return {};
    }
}

// The first digit is the side to play, 1 for Black; the second is 1 when that side must live and 0
// when it must capture. Other codes are returned as they are.
std::string TypeText(const std::string& code) {
    if (code == "11") {
        return platform::Utf8ToCp949("흑으로 흑이 사는 문제");
    }
    if (code == "10") {
        return platform::Utf8ToCp949("흑으로 백을 잡는 문제");
    }
    if (code == "01") {
        return platform::Utf8ToCp949("백으로 백이 사는 문제");
    }
    if (code == "00") {
        return platform::Utf8ToCp949("백으로 흑을 잡는 문제");
    }
    return code;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The casts keep bytes of 128 and above from turning negative; 0x34 0x12 gives 0x1234. The caller
// makes sure that at + 1 lies inside data.
unsigned Word(const std::string& data, std::size_t at) {
    return static_cast<unsigned char>(data[at]) | (static_cast<unsigned char>(data[at + 1]) << 8);
}

// The L bytes of the section at the offset stored at tableAt; nullopt when the section does not
// lie inside the file or is longer than allowed.
std::optional<std::string> Section(const std::string& data, std::size_t tableAt, std::size_t maxLength) {
    const std::size_t offset = Word(data, tableAt);
    // Both length bytes must be inside the file before Word reads them. Offset 200 with length 5
    // needs at least 207 bytes.
    if (offset + 2 > data.size()) {
        return std::nullopt;
    }
    const std::size_t length = Word(data, offset);
    if (length > maxLength || offset + 2 + length > data.size()) {
        return std::nullopt;
    }
    return data.substr(offset + 2, length);
}

// Points of a section, row then column; an odd last byte is dropped. FALSE for a point off the board.
bool ReadPoints(const std::string& bytes, std::vector<goboard::GoPoint>& points) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int row = static_cast<unsigned char>(bytes[i]);
        const int column = static_cast<unsigned char>(bytes[i + 1]);
        if (!goboard::IsOnBoard(column, row)) {
            return false;
        }
        points.push_back({column, row});
    }
    return true;
}

// A line is playable when none of its moves falls on a stone standing at that moment.
bool Playable(const ParsedFile& file, const CDeathProblem::Sequence& sequence, bool blackToPlay) {
    // Replayed on a board of its own, where PlayStone takes captured stones off, so a move onto a
    // point emptied by an earlier capture is allowed.
    goboard::GoBoard board;
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            board.SetStone(c, r, file.points[c][r]);
        }
    }
    bool black = blackToPlay;
    for (const goboard::GoPoint& move : sequence.moves) {
        if (board.GetStoneColor(move.column, move.row) != goboard::kEmpty) {
            return false;
        }
        board.PlayStone(move.column, move.row, black ? goboard::kBlack : goboard::kWhite);
        black = !black;
    }
    return true;
}

std::optional<ParsedFile> Parse(const std::string& data, bool blackToPlay) {
    if (data.size() < kTableOffset) {
        return std::nullopt;
    }
    const std::size_t count = static_cast<unsigned char>(data[kCountOffset]);
    // Three fixed offsets and one for each line, two bytes each: with 4 lines the table ends at
    // 129 + 14 = 143, so the table reads below stay in bounds.
    if (kTableOffset + 2 * (count + 3) > data.size()) {
        return std::nullopt;
    }
    ParsedFile file;
    const auto comment = Section(data, kTableOffset, CDeathProblem::kMaxSection - 1);
    const auto blacks = Section(data, kTableOffset + 2, CDeathProblem::kMaxSection);
    const auto whites = Section(data, kTableOffset + 4, CDeathProblem::kMaxSection);
    if (!comment || !blacks || !whites) {
        return std::nullopt;
    }
    file.comment = *comment;
    std::vector<goboard::GoPoint> stones;
    if (!ReadPoints(*blacks, stones)) {
        return std::nullopt;
    }
    // Both colours share one list, Black first, and this count tells them apart; a point named in
    // both ends up White.
    const std::size_t blackCount = stones.size();
    if (!ReadPoints(*whites, stones)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < stones.size(); ++i) {
        file.points[stones[i].column][stones[i].row] = i < blackCount ? goboard::kBlack : goboard::kWhite;
    }

    std::vector<CDeathProblem::Sequence> right;
    std::vector<CDeathProblem::Sequence> wrong;
    for (std::size_t i = 0; i < count; ++i) {
        // Line offsets follow the three fixed ones, the first at 135. A broken section rejects the
        // whole file, while an unknown kind is only skipped.
        const auto record = Section(data, kTableOffset + 6 + 2 * i, CDeathProblem::kMaxSection);
        if (!record) {
            return std::nullopt;
        }
        // A record without its kind byte, or of another kind, is not a line.
        if (record->empty() || (record->front() != 0 && record->front() != 1)) {
            continue;
        }
        CDeathProblem::Sequence sequence;
        sequence.kind = record->front();
        if (!ReadPoints(record->substr(1), sequence.moves) || !Playable(file, sequence, blackToPlay)) {
            return std::nullopt;
        }
        (sequence.kind == CDeathProblem::kRightLine ? right : wrong).push_back(std::move(sequence));
    }
    // Right lines go first, in file order within each kind; NextSolutionMove looks only at the
    // front line to find a solution.
    file.sequences = std::move(right);
    for (auto& sequence : wrong) {
        file.sequences.push_back(std::move(sequence));
    }
    return file;
}

} // namespace

bool CDeathProblem::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string data;
    // One byte more than allowed, so a file that is too long is noticed without being read whole.
    data.resize(kMaxFileSize + 1);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is normal here; only badbit
    // means a read error.
    if (in.bad()) {
        return false;
    }
    data.resize(static_cast<std::size_t>(in.gcount()));
    if (data.size() > static_cast<std::size_t>(kMaxFileSize)) {
        return false;
    }

    const std::string name = FileNameOf(path);
    // The level and type digits come from fixed places in the name. Unlike the other failures,
    // this one empties the problem already loaded.
    if (name.size() < 8) {
        Reset();
        return false;
    }
    const std::string typeCode = name.substr(2, 2);
    // An unknown type falls back on its first digit. A name beginning 7311 gives level 3 and type
    // 11, so Black plays first.
    const bool blackToPlay =
        typeCode == "11" || typeCode == "10" || (typeCode != "01" && typeCode != "00" && typeCode[0] == '1');
    auto parsed = Parse(data, blackToPlay);
    if (!parsed) {
        return false;
    }

    Reset();
    blackToPlay_ = blackToPlay;
    infoText_ = platform::Utf8ToCp949("번호 : ") + number_ + platform::Utf8ToCp949("\n등급 : ") +
                LevelText(name[1]) + platform::Utf8ToCp949("\n유형 : ") + TypeText(typeCode);
    comment_ = std::move(parsed->comment);
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            points_[c][r] = parsed->points[c][r];
        }
    }
    sequences_ = std::move(parsed->sequences);
    return true;
}

void CDeathProblem::Reset() {
    for (auto& column : points_) {
        for (int& point : column) {
            point = goboard::kEmpty;
        }
    }
    current_ = -1;
    step_ = 0;
    sequences_.clear();
}

int CDeathProblem::Point(int column, int row) const {
    return goboard::IsOnBoard(column, row) ? points_[column][row] : goboard::kEmpty;
}

bool CDeathProblem::HasNextMove(int sequence) const {
    return sequence >= 0 && sequence < static_cast<int>(sequences_.size()) &&
           static_cast<int>(sequences_[sequence].moves.size()) > step_;
}

// Wrong lines count too, so a losing move is accepted and followed to its end.
bool CDeathProblem::IsListedMove(int column, int row) const {
    const goboard::GoPoint move{column, row};
    for (int i = 0; i < static_cast<int>(sequences_.size()); ++i) {
        if (HasNextMove(i) && sequences_[i].moves[step_] == move) {
            return true;
        }
    }
    return false;
}

bool CDeathProblem::PlayMove(int column, int row) {
    if (!IsListedMove(column, row)) {
        return false;
    }
    const goboard::GoPoint move{column, row};
    // Erasing keeps the order, so index 0 is a right line if one still fits. With right A B C,
    // wrong A D and wrong E, playing A leaves the first two and step_ at 1, and the reply will be
    // B.
    std::erase_if(sequences_, [&](const Sequence& s) {
        return static_cast<int>(s.moves.size()) <= step_ || !(s.moves[step_] == move);
    });
    current_ = 0;
    ++step_;
    return HasNextMove(current_);
}

// Leaves column and row untouched when no move is left, which the -1 test in CDeathPlay::Reply
// depends on. FALSE also comes with a valid move when that move ends the line.
bool CDeathProblem::NextReply(int& column, int& row) {
    if (!HasNextMove(current_)) {
        return false;
    }
    const goboard::GoPoint move = sequences_[current_].moves[step_];
    column = move.column;
    row = move.row;
    ++step_;
    return HasNextMove(current_);
}

// Only looks ahead: step_ advances when the caller plays the point through PlayMove.
bool CDeathProblem::NextSolutionMove(int& column, int& row) {
    if (current_ < 0) {
        if (sequences_.empty() || sequences_.front().kind != kRightLine) {
            return false;
        }
        current_ = 0; // right lines come first
    }
    if (!HasNextMove(current_)) {
        return false;
    }
    column = sequences_[current_].moves[step_].column;
    row = sequences_[current_].moves[step_].row;
    return true;
}

// 0 while no line is chosen or the line is unfinished, else 1 for a right line and 2 for a wrong
// one; a line of 3 moves is finished at step_ 3.
int CDeathProblem::GetOutcome() const {
    if (current_ < 0 || current_ >= static_cast<int>(sequences_.size()) ||
        step_ != static_cast<int>(sequences_[current_].moves.size())) {
        return 0;
    }
    return sequences_[current_].kind == kRightLine ? 1 : 2;
}
