// operator_records.h: the widget-free rules of a board operator's "SYS" commands and of votes: the
// area name, the requests, the texts an operator may enter, the host's answer to a command and the
// agree list that turns a vote into a choice. Texts are CP949 bytes.
#pragma once

#include <QDate>
#include <string>
#include <string_view>
#include <vector>

namespace listbase {

// "PDS" for the file rooms (service types 1 to 4), "BBS" for every other type.
std::string AreaName(int serviceType);

// "SYS|<area>|<command>|<board>|<field>|...|".
std::string SysRequest(const std::string& area, const std::string& command, int board,
                       const std::vector<std::string>& fields = {});

// An operator text fit for a request field: no "|", zero byte, byte 4, CR or LF.
bool SafeOperatorText(std::string_view text);

// The backup's proposed file name, "YYYYMMDD.txt".
std::string BackupFileName(const QDate& today);

// What the control does with an operator answer ('P' "SYS", command, result, text).
struct SysAnswer {
    enum class Action { kNone, kToggleMode, kReloadFirstPage };
    Action action = Action::kNone;
    bool failed = false;
    std::string text; // shown when failed
};
SysAnswer ParseSysAnswer(const std::vector<std::string>& fields);

// A choice of an agree list: "name (value)" as the vote dialog shows it, and the value sent back.
struct AgreeChoice {
    std::string label;
    int value = 0;
};
// The agree list kept from an "OKAGREE"/"NOAGREE" record ("word|n|names...|values...|"): the
// choices whose name and value are both present, at most the five the dialog shows.
std::vector<AgreeChoice> ParseAgreeList(std::string_view pending);
constexpr std::size_t kMaxAgreeChoices = 5;

// "OK|<board>|<key>|" or "NO|..."; with a chosen value "OK|<board>|<key>|<value>|".
std::string VoteRequest(bool agree, int board, const std::string& key);
std::string VoteRequest(bool agree, int board, const std::string& key, int value);

} // namespace listbase
