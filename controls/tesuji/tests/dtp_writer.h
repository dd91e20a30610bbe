// dtp_writer.h: a test-only writer of ".dtp" problem files, built from a plain description of the
// problem so that the reader is checked against bytes it did not make itself. Sections are laid out
// after the header and the offset table, in the order comment, black, white, records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DtpMove {
    int column;
    int row;
};

struct DtpRecord {
    int kind; // 1 right, 0 wrong, anything else is skipped by the reader
    std::vector<DtpMove> moves;
};

struct DtpProblem {
    std::string comment;
    std::vector<DtpMove> black;
    std::vector<DtpMove> white;
    std::vector<DtpRecord> records;
};

inline void PutWord(std::string& out, std::size_t at, unsigned value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline std::string PointBytes(const std::vector<DtpMove>& moves) {
    std::string bytes;
    for (const DtpMove& m : moves) {
        bytes += static_cast<char>(m.row);
        bytes += static_cast<char>(m.column);
    }
    return bytes;
}

// The raw section bodies, in table order: comment, black, white, then one per record.
inline std::vector<std::string> DtpSections(const DtpProblem& problem) {
    std::vector<std::string> sections{problem.comment, PointBytes(problem.black), PointBytes(problem.white)};
    for (const DtpRecord& r : problem.records) {
        sections.push_back(std::string(1, static_cast<char>(r.kind)) + PointBytes(r.moves));
    }
    return sections;
}

// A file from section bodies (the record count is the number of sections after the first three).
inline std::string DtpBytesOf(const std::vector<std::string>& sections) {
    std::string out(128, '\0');
    out += static_cast<char>(sections.size() - 3);
    const std::size_t table = out.size();
    out.append(2 * sections.size(), '\0');
    for (std::size_t i = 0; i < sections.size(); ++i) {
        PutWord(out, table + 2 * i, static_cast<unsigned>(out.size()));
        out.append(2, '\0');
        PutWord(out, out.size() - 2, static_cast<unsigned>(sections[i].size()));
        out += sections[i];
    }
    return out;
}

inline std::string DtpBytes(const DtpProblem& problem) {
    return DtpBytesOf(DtpSections(problem));
}
