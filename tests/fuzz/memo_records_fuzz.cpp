// memo_records_fuzz.cpp: the memo control's record layer fed any bytes: the input is cut into pieces
// that gather in the receive buffer (never past its bound), and the assembled text and each piece
// go through every record parser; whatever they take apart is a part of their input, "PUT" entries
// stay within their bound, and every answer built from them is one line without a zero.
#include "controls/memo/core/away_list.h"
#include "controls/memo/core/memo_lines.h"
#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_recv_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool PartOf(std::string_view whole, const std::string& part) {
    return part.empty() || whole.find(part) != std::string_view::npos;
}

void Parse(std::string_view text) {
    const auto memo = memo::ParseSingleMemo(text);
    Check(PartOf(text, memo.sender) && PartOf(text, memo.text));
    for (const auto& line : memo::ParseMemoBlock(text)) {
        Check(PartOf(text, line.sender) && PartOf(text, line.text));
    }
    const auto talk = memo::ParseTalkRecord(text);
    Check(talk.text.size() <= text.size());
    const auto talkLine = memo::ParseTalkLine(text);
    Check(PartOf(text, talkLine.sender) && PartOf(text, talkLine.text));
    const auto entries = memo::ParsePutRecord(memo::RecordBody(text));
    Check(entries.size() <= static_cast<std::size_t>(memo::kMaxPutEntries));
    const std::string answer = memo::BuildPutAnswer(entries);
    Check(answer.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    memo::ClassifyMemoRecord(text);
    memo::ParseExposureRecord(text);
    if (const auto buddy = memo::ParseBuddyState(text)) {
        Check(PartOf(text, buddy->koreanId) && PartOf(text, buddy->englishId));
    }
    const auto recipients = memo::ParseRecipients(text, nullptr);
    if (const auto record =
            memo::BuildMemoRecord(recipients.ids, "", memo::WithoutRecordBreakers(text), "")) {
        Check(record->find('\0') == std::string::npos);
    }
    memo::CopyTextOfLine(text);
    memo::EndsWithTimeStamp(text);
    memo::SenderOfLine(text);
    Check(memo::ParseAwayList(text).size() <= memo::kMaxAwayMessages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte sets the piece size, as the host's frames cut a record.
    const std::size_t piece = 1 + data[0] * 37u;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CMemoRecvBuffer buffer;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::string_view chunk = bytes.substr(at, piece);
        buffer.Append(chunk);
        Check(buffer.Length() < CMemoRecvBuffer::kSize);
        Parse(chunk);
    }
    const std::string text = buffer.Take();
    Check(text.size() < CMemoRecvBuffer::kSize && text.find('\0') == std::string::npos);
    Check(buffer.Empty());
    Parse(text);
    return 0;
}
