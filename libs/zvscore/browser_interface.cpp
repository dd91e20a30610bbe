// browser_interface.cpp: requests to the host window and the host's data coming back.
#include "zvscore/browser_interface.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/value_list.h"
#include "zvscore/zvs_mgr.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs of blanks count as one gap, and blanks at the ends give no empty words: "  GO  12 " becomes
// "GO" and "12". A tab is not a blank here.
std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// Every '|'-separated field; a text ending in '|' has no empty field after it.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Neighbouring bars do give an empty field, so that positions hold: "a||b|" becomes "a", ""
    // and "b".
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        fields.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    if (start < text.size()) {
        fields.push_back(text.substr(start));
    }
    return fields;
}

std::string Upper(std::string s) {
    for (char& c : s) {
        // Only the ASCII letters change, whatever the locale.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

std::string AfterLastSeparator(const std::string& path) {
    // Either kind of slash ends a folder, and a path without one is already the bare name.
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::optional<fs::path> Canonical(const fs::path& p) {
    std::error_code ec;
    // The error code form turns a path that does not exist into an empty result instead of an
    // exception. The path found has links and ".." resolved, so two spellings of one folder
    // compare equal.
    fs::path c = fs::canonical(p, ec);
    if (ec) {
        return std::nullopt;
    }
    return c;
}

} // namespace

CRecordBufferList::~CRecordBufferList() {
    // Done here because an override in this class can no longer be called once the base destructor
    // runs.
    Reset();
}

void CRecordBufferList::DeleteContent(void* data) {
    // The list holds plain void pointers; the cast is what lets the strings inside the buffer be
    // destroyed.
    delete static_cast<tagRECORDBUFFER*>(data);
}

tagRECORDBUFFER* CRecordBufferList::Search(const std::string& name) const {
    for (void* p : *this) {
        auto* buffer = static_cast<tagRECORDBUFFER*>(p);
        // Names must match exactly, including case. The buffer found still belongs to the list.
        if (buffer->name == name) {
            return buffer;
        }
    }
    return nullptr;
}

CBrowserInterface::~CBrowserInterface() = default;

// The code goes into the low word and the stream id into the high word. The host gets a pointer
// into the caller's string, which is good only for the duration of the call.
void CBrowserInterface::SendText(WORD code, WORD streamId, const std::string& text) {
    if (!m_hHost) {
        return;
    }
    ::SendMessage(m_hHost, WM_ZVS_HOSTREQUEST, MAKELONG(code, streamId),
                  reinterpret_cast<LPARAM>(text.c_str()));
}

void CBrowserInterface::PostText(WORD code, const std::string* text) {
    if (!m_hHost) {
        return;
    }
    LPARAM lParam = 0;
    if (text != nullptr) {
        // A posted message is read after this function has returned, so the text must live on
        // here. Only the latest kPostedTexts copies are kept; an older pointer dies when its copy
        // is dropped. The container must not move its elements when it grows, since the message
        // points into them.
        if (m_PostedTexts.size() >= kPostedTexts) {
            m_PostedTexts.pop_front();
        }
        m_PostedTexts.push_back(*text);
        lParam = reinterpret_cast<LPARAM>(m_PostedTexts.back().c_str());
    }
    ::PostMessage(m_hHost, WM_ZVS_HOSTREQUEST, code, lParam);
}

void CBrowserInterface::PostHostRequest(WORD code, WORD streamId, LPARAM value) {
    if (m_hHost) {
        ::PostMessage(m_hHost, WM_ZVS_HOSTREQUEST, MAKELONG(code, streamId), value);
    }
}

int CBrowserInterface::RequestFileToHost(int streamId, int kind, const char* name) {
    // Frames have a request code of their own. The result is 1 even if there is no host to ask.
    SendText(kind == RES_FRAME ? ZVSREQ_FRAMEFILE : ZVSREQ_FILE, static_cast<WORD>(streamId),
             name ? name : "");
    return 1;
}

int CBrowserInterface::OnCancelTransfer(int streamId) {
    // Here the stream id travels as lParam, not in the high word of wParam as in SendText.
    if (m_hHost) {
        ::SendMessage(m_hHost, WM_ZVS_HOSTREQUEST, ZVSREQ_CANCEL, streamId);
    }
    return 1;
}

int CBrowserInterface::OnSystemExit() {
    PostHostRequest(ZVSREQ_EXIT, 0, 0);
    return 1;
}

int CBrowserInterface::OnSendCommandToHost(const char* commandLine, CFrameObj* frame) {
    // While any stream is still registered the command is dropped, not kept for later, and the
    // caller still gets 1.
    if (ZVSMgr::GetStreamMgr()->GetStreamNum() != 0 || !m_hHost || commandLine == nullptr) {
        return 1;
    }
    const std::string line(commandLine);
    const std::vector<std::string> words = SplitBlanks(line);
    if (words.empty()) {
        return 1;
    }
    // Only the command word ignores case; the arguments go out as written.
    const std::string command = Upper(words[0]);
    const std::string* second = words.size() > 1 ? &words[1] : nullptr;
    if (command == "GO") {
        // Without a second word the pointer is null and the host receives lParam 0.
        PostText(ZVSREQ_GO, second);
    } else if (command == "MU") {
        PostText(ZVSREQ_MENU, second);
    } else if (command == "RECORD") {
        SendRecordDataToHost(second ? second->c_str() : "");
    } else if (command == "VBOP") {
        // The operand is the rest of the line, not just the second word, so blanks inside it
        // survive. For frame 3, "vbop  a  b" is sent as "3|a  b", and "vbop" alone as "3|".
        const std::size_t afterWord = line.find(words[0]) + words[0].size();
        const std::size_t rest = line.find_first_not_of(' ', afterWord);
        const int fid = frame != nullptr ? frame->GetFID() : 0;
        SendText(ZVSREQ_VBOP, 0,
                 std::to_string(fid) + "|" + (rest == std::string::npos ? "" : line.substr(rest)));
    } else if (command == "SYSOP") {
        SendText(ZVSREQ_SYSOP, 0, second ? *second : "");
    }
    return 1;
}

int CBrowserInterface::SendRecordDataToHost(const char* name) {
    CRecordMgr* records = ZVSMgr::GetRecordMgr();
    CValList values;
    // GetRecordInfo has to come first: it fills the list with the record's fields, and
    // GetRecordData then puts the current values in.
    if (name == nullptr || records->GetRecordInfo(name, values) != 1 || values.GetNodeNum() <= 0) {
        return -3;
    }
    records->GetRecordData(name, values);
    std::string text = std::string(name) + "|3|" + std::to_string(values.GetNodeNum()) + "|";
    for (int i = 0; i < values.GetNodeNum(); ++i) {
        // A value that cannot be turned into text still gets its bar, so the later ones keep their
        // positions. Two values 10 and 20 of record R give "R|3|2|10|20|".
        text += values.MakeStringFromValue(i).value_or("") + "|";
    }
    SendText(ZVSREQ_RECORD, 0, text);
    return 1;
}

int CBrowserInterface::RequestRecordDataToHost(const char* name) {
    // The digit after the name tells the host what is meant: 3 carries data, 2 asks for it, and 0
    // and 1 switch the push on and off.
    SendText(ZVSREQ_RECORD, 0, std::string(name ? name : "") + "|2|");
    return 1;
}

int CBrowserInterface::SendPushRecordInfo(const char* name, int on) {
    // Note the sense: on is sent as 0 and off as 1.
    SendText(ZVSREQ_RECORD, 0, std::string(name ? name : "") + (on != 0 ? "|0|" : "|1|"));
    return 1;
}

int CBrowserInterface::ReadHostFile(const char* path, long from, long to, std::string& bytes) const {
    // The host writes downloads into the engine's cache folders; a file anywhere else is not read.
    const fs::path given(path);
    // A bare file name counts as lying in the current folder. If the folder does not exist, the
    // result is empty, the loop below does not run and the file is refused.
    const auto folder = Canonical(given.parent_path().empty() ? fs::path(".") : given.parent_path());
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    bool inside = false;
    for (int slot = 0; slot <= 8 && folder && !inside; ++slot) {
        if (cache->GetSlot(slot)[0] != '\0') {
            // The folder itself must match, so a file in a subfolder of a cache folder is refused
            // too. A slot whose folder does not exist gives an empty result, which cannot equal a
            // found one.
            inside = Canonical(cache->GetSlot(slot)) == folder;
        }
    }
    std::error_code ec;
    // Only the folder was resolved above, so a link in the last part of the path needs its own
    // check. The results are -2 for refused, 0 for unreadable and 1 for read.
    if (!inside || fs::is_symlink(given, ec)) {
        return -2;
    }
    bytes.clear();
    std::ifstream in(given, std::ios::binary);
    if (!in) {
        return 0;
    }
    // Nothing new since the last part is a success with no bytes.
    if (to <= from) {
        return 1;
    }
    if (!in.seekg(from)) {
        return 0;
    }
    bytes.resize(static_cast<std::size_t>(to - from));
    in.read(bytes.data(), to - from);
    // The file may be shorter than announced: from 100 to 300 in a file of 250 bytes leaves 150
    // bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return 1;
}

// Frames arrive as bytes in memory with mode 0, other resources as the path of a file with mode 1;
// other pairings pass on no data. Part 0 opens a transfer, 1 continues it and 2 ends it.
int CBrowserInterface::SendFileDataToClient(int mode, int part, const char* data, long size, int streamId) {
    CStreamMgr* streams = ZVSMgr::GetStreamMgr();
    const int kind = streams->GetResourceType(streamId);
    const long received = streams->GetResRevBytes(streamId);
    if (kind >= 0 && received >= 0) {
        if (kind == RES_FRAME) {
            if (mode == 0) {
                streams->PutDataToResource(streamId, part, data, size);
            }
        } else if (mode == 1) {
            const std::string path = data != nullptr ? data : "";
            const char* name = streams->GetResourceName(streamId);
            // The file must bear the name the stream asked for. A mismatch returns before the
            // Resume below, so the queue does not move on.
            if (name == nullptr || AfterLastSeparator(path) != name) {
                return -2;
            }
            if (part == 0) {
                // The opening part only announces the size; nothing is read from the file yet.
                streams->PutDataToResource(streamId, 0, nullptr, size);
            } else if (part == 1 || part == 2) {
                std::string bytes;
                // For files, size says how far the file reaches by now, not how long this part is.
                // With 4096 bytes already received and a size of 10000, the 5904 bytes between are
                // read.
                const int read = ReadHostFile(path.c_str(), received, size, bytes);
                if (read == -2) {
                    return -2; // outside the cache folders: refused like a wrong name, the queue waits
                }
                if (read == 1) {
                    streams->PutDataToResource(streamId, part, bytes.data(), static_cast<long>(bytes.size()));
                }
            }
        }
    }
    // Reached for an unknown stream too, so its last part still lets the next transfer start.
    if (part == 2 && streams->GetTransType() == 0) {
        streams->Resume();
    }
    return 1;
}

int CBrowserInterface::TransferFail(int streamId) {
    CStreamMgr* streams = ZVSMgr::GetStreamMgr();
    if (CResource* resource = streams->GetResource(streamId)) {
        // The id is taken while the resource is at hand, because the deletion at the end goes by
        // id. Deleting has to come last, as the state change and the notice still use the object.
        const short gurid = resource->GetResourceGUID();
        streams->UnregistStream(resource);
        // Its objects learn the failure (and leave it), so none waits for it for ever.
        resource->SetResourceState(7);
        resource->NotifyObj(1, resource->StateCode(), 7);
        ZVSMgr::GetResourceMgr()->DeleteResource(gurid);
    }
    // Also done when no resource was found, so that a failure does not hold up the queue.
    streams->Resume();
    return 1;
}

void CBrowserInterface::ApplyRecordValues(const std::string& text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) {
        return;
    }
    const std::string name = text.substr(0, bar);
    // The first field is a number and value i stands in field i + 1.
    const std::vector<std::string> fields = SplitFields(text.substr(bar + 1));
    CRecordMgr* records = ZVSMgr::GetRecordMgr();
    CValList values;
    if (fields.empty() || records->GetRecordInfo(name, values) != 1 || values.GetNodeNum() <= 0) {
        return;
    }
    // The current values are loaded first, because the whole record is written back below and
    // values not received must stay as they are.
    records->GetRecordData(name, values);
    const int n = std::atoi(fields[0].c_str());
    for (int i = 0; i < values.GetNodeNum(); ++i) {
        // Only values after index n are taken. For "R|1|a|b|c" n is 1, so value 2 becomes "c"
        // while values 0 and 1 keep what they had. Fields that did not arrive are skipped.
        if (i > n && static_cast<std::size_t>(i + 1) < fields.size()) {
            values.MakeValueFromString(i, fields[i + 1]);
        }
    }
    records->PutRecordData(name, values);
}

int CBrowserInterface::PutZVSRecordData(const char* text, int length, int last) {
    if (text == nullptr || length <= 0) {
        // A nameless last call ends every open record buffer.
        if (last != 0) {
            // The texts are copied out because Reset frees the buffers. The list is thus already
            // empty when the first record is applied.
            std::vector<std::string> texts;
            for (void* p : m_RecordBuffers) {
                const auto* buffer = static_cast<tagRECORDBUFFER*>(p);
                texts.push_back(buffer->name + "|" + buffer->text);
            }
            m_RecordBuffers.Reset();
            for (const std::string& t : texts) {
                ApplyRecordValues(t);
            }
        }
        return 1;
    }
    // Taken by length, so the text needs no closing zero. Each part must repeat the record's name;
    // one without a bar is ignored.
    const std::string part(text, static_cast<std::size_t>(length));
    const std::size_t bar = part.find('|');
    if (bar == std::string::npos) {
        return 1;
    }
    const std::string name = part.substr(0, bar);
    const std::string payload = part.substr(bar + 1);
    tagRECORDBUFFER* buffer = m_RecordBuffers.Search(name);
    if (last == 0) {
        if (buffer == nullptr) {
            // The list takes over the new buffer, which is freed through DeleteContent.
            auto* fresh = new tagRECORDBUFFER{name, payload};
            m_RecordBuffers.AddNode(static_cast<void*>(fresh));
        } else {
            // Payloads are joined with nothing between them, so a field may be split across parts:
            // "R|1|a" and then "R|b|c" give "1|ab|c".
            buffer->text += payload;
        }
        return 1;
    }
    // Joined into a separate string before DelNode, since the buffer is gone after that. A record
    // that arrives in a single last part never had a buffer.
    std::string values = buffer != nullptr ? buffer->text + payload : payload;
    if (buffer != nullptr) {
        m_RecordBuffers.DelNode(static_cast<void*>(buffer));
    }
    ApplyRecordValues(name + "|" + values);
    return 1;
}

int CBrowserInterface::PutVBOperandData(const char* text, int length, int last) {
    if (text == nullptr || length < 0) {
        return -3;
    }
    const char* body = text;
    int bodyLength = length;
    // Only the first part names its frame. The frame is then remembered, and later parts are
    // passed on whole, even if they contain a bar.
    if (m_pOperandFrame == nullptr) {
        const std::string all(text, static_cast<std::size_t>(length));
        const std::size_t bar = all.find('|');
        if (bar == std::string::npos || bar == 0 || !m_FindFrame) {
            return -3;
        }
        CFrameObj* frame = m_FindFrame(std::atoi(all.substr(0, bar).c_str()));
        // Nothing has been remembered yet, so the next part is again read as a first one.
        if (frame == nullptr) {
            return -3;
        }
        m_pOperandFrame = frame;
        // Skips the id and its bar: "3|ab" has length 4 and its bar at 1, which leaves "ab" with
        // length 4 - 1 - 1 = 2.
        body = text + bar + 1;
        bodyLength = length - static_cast<int>(bar) - 1;
    }
    const int result = m_pOperandFrame->SendVBOperandData(body, bodyLength, last);
    // The frame is forgotten after the last part even if it reported an error, so the next text
    // must begin with an id again.
    if (last == 1) {
        m_pOperandFrame = nullptr;
    }
    // Errors from the frame go back unchanged; any other result becomes 1.
    return result < 0 ? result : 1;
}
