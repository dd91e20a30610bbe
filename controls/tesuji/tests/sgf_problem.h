// sgf_problem.h: a test-only reader of small hand-written SGF problems, turned into the plain
// description that dtp_writer.h writes. AB and AW give the stones, C of the root the comment; every
// variation (each path from the root to a leaf) is one line, right when a C on it says "RIGHT".
// Only the subset the fixtures use is read: no escapes inside values, one board size of 19.
#pragma once

#include "controls/tesuji/tests/dtp_writer.h"

#include <map>
#include <string>
#include <vector>

namespace sgf_test {

struct Node {
    std::multimap<std::string, std::string> props;
};

struct Tree {
    std::vector<Node> nodes;
    std::vector<Tree> variations;
};

inline void SkipBlanks(const std::string& s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) {
        ++i;
    }
}

inline Tree ParseTree(const std::string& s, std::size_t& i) {
    Tree tree;
    ++i; // '('
    for (SkipBlanks(s, i); i < s.size() && s[i] != ')'; SkipBlanks(s, i)) {
        if (s[i] == '(') {
            tree.variations.push_back(ParseTree(s, i));
        } else if (s[i] == ';') {
            tree.nodes.emplace_back();
            ++i;
        } else {
            std::string ident;
            while (i < s.size() && s[i] >= 'A' && s[i] <= 'Z') {
                ident += s[i++];
            }
            for (SkipBlanks(s, i); i < s.size() && s[i] == '['; SkipBlanks(s, i)) {
                const std::size_t close = s.find(']', i);
                tree.nodes.back().props.emplace(ident, s.substr(i + 1, close - i - 1));
                i = close + 1;
            }
        }
    }
    ++i; // ')'
    return tree;
}

inline DtpMove Point(const std::string& value) {
    return {value[0] - 'a', value[1] - 'a'};
}

inline void CollectLines(const Tree& tree, std::vector<DtpMove> moves, bool right, bool isRoot,
                         std::vector<DtpRecord>& out) {
    for (std::size_t n = isRoot ? 1 : 0; n < tree.nodes.size(); ++n) {
        for (const auto& [ident, value] : tree.nodes[n].props) {
            if (ident == "B" || ident == "W") {
                moves.push_back(Point(value));
            } else if (ident == "C" && value.find("RIGHT") != std::string::npos) {
                right = true;
            }
        }
    }
    if (tree.variations.empty()) {
        out.push_back({right ? 1 : 0, moves});
    }
    for (const Tree& variation : tree.variations) {
        CollectLines(variation, moves, right, false, out);
    }
}

inline DtpProblem ProblemFromSgf(const std::string& sgf) {
    std::size_t i = sgf.find('(');
    const Tree root = ParseTree(sgf, i);
    DtpProblem problem;
    for (const auto& [ident, value] : root.nodes.front().props) {
        if (ident == "AB") {
            problem.black.push_back(Point(value));
        } else if (ident == "AW") {
            problem.white.push_back(Point(value));
        } else if (ident == "C") {
            problem.comment = value;
        }
    }
    CollectLines(root, {}, false, true, problem.records);
    return problem;
}

} // namespace sgf_test
