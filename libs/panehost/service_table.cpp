// service_table.cpp: the rows of the service table and the version rules.
#include "libs/panehost/service_table.h"

#include "libs/panehost/service_choice.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

namespace panehost {

// Lists the controls with their cabinets and files, and holds the text rules for judging versions.
// Row order is part of the contract, because the kRow constants index by position: the notice
// control must stay at 12 and the navigator at 20. The BOARDKIT rows, 7 to 17, share one cabinet
// and one file, so only the program id tells them apart.
const std::array<ServiceRow, kServiceRowCount> kServiceTable{{
    {"POSTLY.PostlyCtrl.3", "PSLY9830.CAB", "POSTLY.OCX"},
    {"RERIV.VozedAtrl.3", "BDUK9830.CAB", "RERIV.OCX"},
    {"CHAT.ChatCtrl.3", "CHAT9830.CAB", "CHAT.OCX"},
    {"STOCK.StockCtrl.3", "STCK9830.CAB", "STOCK.OCX"},
    {"ZVSHOST.ZvshostCtrl.3", "ZVS9830.CAB", "ZVSHOST.OCX"},
    {"TERM.TermCtrl.2", "TERM9830.CAB", "TERM.OCX"},
    {"HTML.HtmlCtrl.3", "HTML9830.CAB", "HTML.OCX"},
    {"BOARDKIT.BbsCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.RerivReviewCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.KwdCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.SingboxCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.NewsCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.NoticeCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.PdsCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.ForumOpenCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.ForumLogCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.ForumWaitCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"BOARDKIT.MultiBbsCtrl.3", "BKIT9830.CAB", "BOARDKIT.OCX"},
    {"TESUJI.TesujiCtrl.2", "TESUJI9830.CAB", "TESUJI.OCX"},
    {"MEMO.MemoCtrl.2", "MEMO9830.CAB", "MEMO.OCX"},
    {"NAVIGATOR.NavigatorCtrl.1", "NAVI9830.CAB", "NAVIGATOR.OCX"},
}};

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // For empty or all-blank text, substr would otherwise be given npos as its start and throw.
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Text without the separator counts as one field, so it is trimmed and returned whole.
std::string LastField(const std::string& text, char separator) {
    const auto at = text.rfind(separator);
    return Trim(at == std::string::npos ? text : text.substr(at + 1));
}

} // namespace

// The match is exact, including case, and -1 must be ruled out before the result is used as an
// index.
int RowOfProgId(const std::string& progId) {
    for (std::size_t row = 0; row < kServiceTable.size(); ++row) {
        if (progId == kServiceTable[row].progId) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// For example, "4, 98, 0, 3" suits "CHAT.ChatCtrl.3" because both end in 3, but fails
// "TERM.TermCtrl.2". The "98" may stand anywhere in the version text.
bool VersionPasses(const std::string& fileVersion, const std::string& progId) {
    const std::string version = Trim(UpperAscii(fileVersion));
    const std::string id = Trim(UpperAscii(progId));
    if (version.find("98") == std::string::npos) {
        return false;
    }
    return strcasecmp(LastField(version, ',').c_str(), LastField(id, '.').c_str()) == 0;
}

int BrowserBuild(const std::string& browserVersion, bool* warn) {
    // strcmp compares as unsigned characters.
    *warn = false;
    // "4.72.0" itself still gives 30, while "4.72.1" gives 40. Below that, "4.70.1215" gives no
    // warning but "4.70.1155" does, as does an empty text.
    if (std::strcmp(browserVersion.c_str(), "4.72.0") > 0) {
        return 40;
    }
    *warn = std::strcmp(browserVersion.c_str(), "4.70.1215") < 0;
    return 30;
}

int ThirdVersionNumber(const std::string& fileVersion) {
    // As "%d,%d,%d,%d" reads it, with each number saturated rather than overflowing.
    const char* p = fileVersion.c_str();
    long numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The comma must directly follow the previous number, since blanks are skipped only after
        // it: "4, 98, 3, 1" is read, "4 ,98,3,1" is not.
        if (i > 0 && *p++ != ',') {
            return -1;
        }
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++p;
        }
        // The sign is noted before the pointer moves past it, and a sign without a digit after it
        // fails below.
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') {
            ++p;
        }
        if (*p < '0' || *p > '9') {
            return -1;
        }
        for (; *p >= '0' && *p <= '9'; ++p) {
            numbers[i] = std::min<long>(numbers[i] * 10 + (*p - '0'), INT_MAX);
        }
        numbers[i] = negative ? -numbers[i] : numbers[i];
    }
    // Reached only once all four numbers are read, so "4,98,3" gives -1, while text after the
    // fourth number is ignored. Saturation makes the cast to int lossless.
    return static_cast<int>(numbers[2]);
}

} // namespace panehost
