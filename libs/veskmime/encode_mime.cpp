// encode_mime.cpp: CEncodeMime's headers, file lists and the two operations that write a new message
// (EncodeMail and ForwardMail); the parts themselves are written in encode_parts.cpp.
#include "libs/veskmime/encode_mime.h"

#include "libs/veskmime/header_line.h"
#include "libs/veskmime/mime_files.h"
#include "platform/text/cp949.h"

#include <chrono>
#include <new>
#include <system_error>

using namespace veskmime;

// Keeps headers as a linked list of parser records and files as two path lists, then writes one
// message file: header lines first, then the parts through MakeMessage. Callers set headers and
// files before EncodeMail, which writes the headers in the order they were added. ForwardMail
// writes its own From, To and Subject and leaves the header list unread, but shares the file lists
// and the forwarded path with MakeMessage. Both operations turn memory and file exceptions into
// result codes.
CEncodeMime::CEncodeMime()
    : m_random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())) {}

CEncodeMime::~CEncodeMime() {
    ResetEncodeInfo();
}

// Both list pointers are cleared together because AddMimeHeader decides by m_lastHeader alone
// whether the list is empty. The random generator keeps its state, so later messages continue its
// sequence of boundary numbers.
void CEncodeMime::ResetEncodeInfo() {
    mime_header_freeAll(m_firstHeader);
    m_firstHeader = nullptr;
    m_lastHeader = nullptr;
    ResetFileList(m_attachedFiles);
    ResetFileList(m_inlineFiles);
    m_forwardFile.clear();
    m_html = false;
}

void CEncodeMime::ResetFileList(std::vector<tagATTACHEDFILE>& list) {
    list.clear();
}

// The list takes ownership: ResetEncodeInfo frees the record. EncodeMail follows next until it is
// null, so a record must arrive with a null next.
int CEncodeMime::AddMimeHeader(mime_header* record) {
    if (m_lastHeader != nullptr) {
        m_lastHeader->next = record;
    } else {
        m_firstHeader = record;
    }
    m_lastHeader = record;
    return 1;
}

// An address list cut at every semicolon, comma and blank, its pieces joined with ", ".
std::string CEncodeMime::PreProcessHeaderValue(const char* value) {
    std::string joined;
    std::string_view rest = value;
    while (!rest.empty()) {
        std::size_t cut = rest.find_first_of(";, \t\r\n");
        std::string_view piece = rest.substr(0, cut);
        // Neighbouring separators give empty pieces, which are dropped: "a; b" is cut into "a", ""
        // and "b" and joined as "a, b".
        if (!piece.empty()) {
            if (!joined.empty()) {
                joined += ", ";
            }
            joined += piece;
        }
        if (cut == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(cut + 1);
    }
    return joined;
}

// Line breaks are stripped from the name, and from the value by OneLine or by the address split,
// so one call cannot start a second header line. A null argument adds nothing.
int CEncodeMime::SetMimeHeaderEx(const char* name, const char* value) {
    if (name == nullptr || value == nullptr) {
        return kNoHeaderRecord;
    }
    try {
        std::string field;
        for (const char* c = name; *c != '\0'; ++c) {
            if (*c != '\r' && *c != '\n') {
                field += *c;
            }
        }
        bool addressList = platform::EqualsNoCase(field, "To") || platform::EqualsNoCase(field, "Cc");
        std::string text = addressList ? PreProcessHeaderValue(value) : OneLine(value);
        mime_header* record = mime_header_new(field.c_str(), text.c_str());
        if (record == nullptr) {
            return kNoHeaderRecord;
        }
        AddMimeHeader(record);
        return kSuccess;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

int CEncodeMime::SetMimeHeaderFrom(const char* value) {
    return SetMimeHeaderEx("From", value);
}
int CEncodeMime::SetMimeHeaderTo(const char* value) {
    return SetMimeHeaderEx("To", value);
}
int CEncodeMime::SetMimeHeaderCC(const char* value) {
    return SetMimeHeaderEx("Cc", value);
}
int CEncodeMime::SetMimeHeaderSubject(const char* value) {
    return SetMimeHeaderEx("Subject", value);
}
int CEncodeMime::SetMimeHeaderDate(const char* value) {
    return SetMimeHeaderEx("Date", value);
}

// Only the path is stored; the file is first opened when its part is written, so a missing file
// shows up as a failed EncodeMail. A path added twice is sent twice.
int CEncodeMime::AddAttachFile(const char* path, mime_disp_type disposition) {
    if (path == nullptr) {
        return kOutOfMemory; // no path to copy
    }
    try {
        auto& list = disposition == MIME_DISP_INLINE ? m_inlineFiles : m_attachedFiles;
        list.push_back(tagATTACHEDFILE{path, disposition});
        return kSuccess;
    } catch (const std::bad_alloc&) {
        return kNoAttachRecord;
    }
}

// Returns the first match, ignoring case, or null. The pointer goes into the vector, so adding to
// or clearing the list invalidates it.
tagATTACHEDFILE* CEncodeMime::FindAttachedFile(std::vector<tagATTACHEDFILE>& list, const std::string& path) {
    for (tagATTACHEDFILE& file : list) {
        if (platform::EqualsNoCase(file.path, path)) {
            return &file;
        }
    }
    return nullptr;
}

void CEncodeMime::WriteMessageHeader(OutFile& file, const char* name, const char* value) {
    file.Write(FoldedField(name, value));
}

// The argument checks come before OutFile is constructed, so a rejected call leaves the output
// path alone. A build that returns 0 still resets the encoder; an exception skips the reset and
// keeps headers and files.
int CEncodeMime::EncodeMail(const char* bodyFile, const char* outputFile, int html, const char* forwardFile) {
    if (outputFile == nullptr) {
        return kNoOutputFile;
    }
    if (m_firstHeader == nullptr) {
        return kNoHeaders;
    }
    try {
        OutFile out(outputFile);
        m_html = html != 0;
        for (mime_header* header = m_firstHeader; header != nullptr; header = header->next) {
            if (header->value != nullptr) {
                WriteMessageHeader(out, header->name, header->value);
            }
        }
        if (forwardFile != nullptr) {
            m_forwardFile = forwardFile;
        }
        int built = MakeMessage(bodyFile, out);
        out.Close();
        ResetEncodeInfo();
        return built ? kSuccess : kBuildFailed;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::system_error&) {
        return kBuildFailed;
    }
}

// MakeMessage gets a null body, so the letter is an empty text part followed by the source
// message. This works only while both file lists are empty, because MakeMultiPart refuses
// attachments or pictures without a body.
int CEncodeMime::ForwardMail(const char* sourceFile, const char* outputFile, const char* from, const char* to,
                             const char* subject) {
    if (sourceFile == nullptr) {
        return kNoSourceMessage;
    }
    if (outputFile == nullptr) {
        return kNoOutputFile;
    }
    if (from == nullptr || to == nullptr || subject == nullptr) {
        return kNoHeaders;
    }
    try {
        m_html = false;
        OutFile out(outputFile);
        WriteMessageHeader(out, "From", OneLine(from).c_str());
        // Unlike SetMimeHeaderTo, this does not normalise the list: "a; b" keeps its semicolon.
        WriteMessageHeader(out, "To", OneLine(to).c_str());
        WriteMessageHeader(out, "Subject", OneLine(subject).c_str());
        m_forwardFile = sourceFile;
        int built = MakeMessage(nullptr, out);
        out.Close();
        if (!built) {
            return kBuildFailed;
        }
        ResetEncodeInfo();
        return kSuccess;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::system_error&) {
        return kBuildFailed;
    }
}
