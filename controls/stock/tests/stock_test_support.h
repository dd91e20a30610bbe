// stock_test_support.h: what the stock control's tests share: a profile table in place of the
// module's registry section, the code files of tests/fixtures/stock (kept in UTF-8, written as
// CP949) and stock records built as the host frames them.
#pragma once

#include "controls/stock/stock_profile.h"
#include "controls/stock/stock_util.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace stocktest {

class MapProfile : public CStockProfile {
public:
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue = {}) const override {
        const auto found = values.find({section, key});
        return found == values.end() ? defaultValue : found->second;
    }
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override {
        values[{section, key}] = value;
        writes.push_back(section + "/" + key + "=" + value);
        return true;
    }
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::vector<std::string> writes;
};

inline std::string Cp(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The fixture's code file in CP949 ("JONGCODE" and so on).
inline std::string FixtureCodeFile(const std::string& stem) {
    std::ifstream in(lumo::test::SourcePath("tests/fixtures/stock/" + stem + ".utf8"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return platform::Utf8ToCp949(text.str());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// All five fixture code files into folder.
inline void WriteCodeFiles(const std::filesystem::path& folder) {
    for (const char* stem : {"JONGCODE", "GROUPCODE", "UPJONGCODE", "PRICECODE", "KOSDAQCODE"}) {
        WriteFile(folder / (std::string(stem) + ".DAT"), FixtureCodeFile(stem));
    }
}

// A record as the host frames it: code, ten-digit body length, body, CR.
inline std::string Record(const std::string& code, const std::string& body) {
    return code + CStockUtil::FormatLength(static_cast<long>(body.size())) + body + '\r';
}

// A screen record's body: the more flag, the header text, the stamp and the table.
inline std::string ScreenBody(char more, const std::string& header, const std::string& table) {
    return std::string(1, more) + "\x0B" + header + "\x0B" + "19981021153000\x0B" + table + "\x0B";
}

// The record named name of the screens fixture (tests/fixtures/stock/screens.json), in CP949 as the
// host sends it: its fields each followed by VT (the last without one when "unclosed"); empty when
// there is no such record.
inline std::string FixtureRecord(const std::string& name) {
    QFile file(QString::fromStdString(lumo::test::SourcePath("tests/fixtures/stock/screens.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll())["records"].toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry["name"].toString().toStdString() != name) {
            continue;
        }
        std::string body;
        for (const QJsonValue& field : entry["fields"].toArray()) {
            body += platform::Utf8ToCp949(field.toString().toStdString()) + "\x0B";
        }
        if (entry["unclosed"].toBool()) {
            body.pop_back();
        }
        return Record(entry["code"].toString().toStdString(), body);
    }
    return {};
}

} // namespace stocktest
