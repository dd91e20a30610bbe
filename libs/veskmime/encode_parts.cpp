// encode_parts.cpp: the body of a message CEncodeMime writes: the single part, the multipart/mixed
// with attachments and an enclosed message, the multipart/related of an HTML body with its pictures,
// and each part made from a file (Base64, or the bytes unchanged for 7bit, 8bit and binary types).
#include "libs/veskmime/encode_mime.h"

#include "libs/veskmime/file_name_text.h"
#include "libs/veskmime/header_line.h"
#include "libs/veskmime/message_pump.h"
#include "libs/veskmime/mime_files.h"

#include <vector>

using namespace veskmime;

namespace {

// Writes the MIME structure straight into the output file, its shape chosen by what was set. A
// lone body becomes a single part, a body with pictures a multipart/related, and other
// combinations a multipart/mixed that can hold the related part as its first. The parts made from
// files go through MakeBasicPart, which writes a head and then the content. WriteMultipartHeader
// returns the boundary that must go before each part through WriteBoundary and after the last
// through WriteMultipartTail. Output is not rolled back on failure, so a failed build can leave a
// partial file.
constexpr std::size_t kBase64InputBlock = 126480; // a multiple of three
// The flush threshold for encoded text. One group adds at most six characters, line end included,
// so the buffer stays within the 256 spare bytes WriteBase64 reserves.
constexpr std::size_t kBase64OutputChunk = 63488;
constexpr int kGroupsPerLine = 15; // 60 characters
constexpr std::size_t kCopyBlock = 131072;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const char* MainTypeName(int type) {
    // Indexed by the type value, so the order must follow the parser's type constants; a value
    // outside the range gives an empty name.
    constexpr const char* kNames[] = {"text", "audio", "image", "video", "application"};
    return type >= MIME_TYPE_TEXT && type <= MIME_TYPE_APPLICATION ? kNames[type] : "";
}

const char* EncodingName(int encoding) {
    switch (encoding) {
    case MIME_ENC_BASE64:
    // Quoted-printable types are announced as base64 because MakeBasicPart sends their content
    // through WriteBase64; the label and that branch must change together.
    case MIME_ENC_QUOTED_PRINTABLE:
        return "base64";
    case MIME_ENC_7BIT:
        return "7bit";
    case MIME_ENC_8BIT:
        return "8bit";
    case MIME_ENC_BINARY:
        return "binary";
    default:
        return "";
    }
}

} // namespace

// MIME-Version goes out while the message's header block is still open; the branch taken then adds
// its Content-Type to the same block. With nothing set and no body there is nothing to write, and
// the result is 0.
int CEncodeMime::MakeMessage(const char* body, OutFile& file) {
    file.Write("MIME-Version: 1.0\r\n");
    bool attachments = !m_attachedFiles.empty();
    bool inlineFiles = !m_inlineFiles.empty();
    bool forwarded = !m_forwardFile.empty();
    if (!attachments && !inlineFiles && !forwarded) {
        return body != nullptr ? MakeBasicPart(body, file, nullptr, true) : 0;
    }
    if (!attachments && inlineFiles && !forwarded) {
        return WriteRelatedPart(file, body);
    }
    return MakeMultiPart(body, file, attachments, inlineFiles);
}

int CEncodeMime::MakeMultiPart(const char* body, OutFile& file, bool hasAttachments, bool hasInlineFiles) {
    if (!hasAttachments && !hasInlineFiles) {
        // Only a message to enclose: the body, or an empty text part, then the message.
        std::string boundary = WriteMultipartHeader(file, "mixed", true);
        WriteBoundary(file, boundary);
        if (body != nullptr) {
            if (!MakeBasicPart(body, file, nullptr, true)) {
                return 0;
            }
        } else {
            // An empty part: its head, the blank line that ends the head, and then at once the
            // next boundary, written by WriteForwardMail.
            file.Write("Content-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\n");
        }
        WriteForwardMail(file, boundary);
        WriteMultipartTail(file, boundary);
        return 1;
    }
    if (body == nullptr) {
        return 0; // attachments and pictures need a body to go with
    }
    std::string boundary = WriteMultipartHeader(file, "mixed", true);
    file.Write("\r\n");
    WriteBoundary(file, boundary);
    // The related part's own Content-Type line lands right after the mixed boundary and so becomes
    // the head of the first part. The pictures therefore stay grouped with the HTML body, apart
    // from the attachments.
    if (hasInlineFiles ? !WriteRelatedPart(file, body) : !MakeBasicPart(body, file, nullptr, true)) {
        return 0;
    }
    if (hasAttachments) {
        WriteAttachedFiles(file, boundary, m_attachedFiles);
    }
    if (!m_forwardFile.empty()) {
        WriteForwardMail(file, boundary);
    }
    WriteMultipartTail(file, boundary);
    return 1;
}

int CEncodeMime::WriteRelatedPart(OutFile& file, const char* body) {
    if (body == nullptr) {
        return 0;
    }
    // No preamble here, since it would close the head with a blank line before Content-Base is
    // written. The next write adds that field and the blank line.
    std::string boundary = WriteMultipartHeader(file, "related", false);
    file.Write("Content-Base: file:///C:/Windows/Temp\r\n\r\n");
    WriteBoundary(file, boundary);
    if (!MakeBasicPart(body, file, nullptr, true)) {
        return 0;
    }
    for (const tagATTACHEDFILE& picture : m_inlineFiles) {
        WriteBoundary(file, boundary);
        if (!MakeBasicPart(picture.path, file, &m_inlineFiles, false)) {
            return 0;
        }
    }
    WriteMultipartTail(file, boundary);
    return 1;
}

// The list is passed on so that MakeBasicPart can look up each file's disposition by path.
int CEncodeMime::WriteAttachedFiles(OutFile& file, const std::string& boundary,
                                    std::vector<tagATTACHEDFILE>& list) {
    for (const tagATTACHEDFILE& attachment : list) {
        WriteBoundary(file, boundary);
        if (!MakeBasicPart(attachment.path, file, &list, false)) {
            return 0;
        }
    }
    return 1;
}

// Two draws from 0 to 32767 are appended without a separator, so 12 and 345 end the boundary in
// "12345". The returned text lacks the leading "--", which WriteBoundary and WriteMultipartTail
// add. A nested multipart calls this again for a boundary of its own.
std::string CEncodeMime::WriteMultipartHeader(OutFile& file, const char* subtype, bool preamble) {
    std::uniform_int_distribution<int> number(0, 32767);
    std::string boundary = "-------vesk-mime-boundary" + std::to_string(number(m_random));
    boundary += std::to_string(number(m_random));
    file.Write(std::string("Content-Type: multipart/") + subtype + "; boundary=\"" + boundary + "\"\r\n");
    // The blank line ends the header block; the sentence stands before the first boundary, where
    // MIME readers ignore it.
    if (preamble) {
        file.Write("\r\nThis is a multi-part message in MIME format\r\n");
    }
    return boundary;
}

// Writes no line break in front, so whatever precedes it must already have ended its line.
// MakeBasicPart and WriteForwardMail both see to that.
void CEncodeMime::WriteBoundary(OutFile& file, const std::string& boundary) {
    file.Write("--" + boundary + "\r\n");
}

void CEncodeMime::WriteMultipartTail(OutFile& file, const std::string& boundary) {
    file.Write("--" + boundary + "--\r\n");
}

// A file the parser's type table does not know goes as application/octet-stream in Base64 rather
// than being left out of the letter; only the body must be of a known type.
int CEncodeMime::MakeBasicPart(const std::string& path, OutFile& file, std::vector<tagATTACHEDFILE>* list,
                               bool body) {
    // Opened before any of the part's head is written, so a file that cannot be opened leaves no
    // half-written head for this part.
    InFile in(path);
    // The path names the file in the file system's encoding; the letter names it in its own.
    std::string name = OneLine(FileNameAsCp949(BaseName(path)));
    // Only the text after the last dot counts: "a.tar.gz" is looked up as "gz". A name without a
    // dot passes null to the lookup.
    std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    mime_file_type type{};
    if (getFileMIMEType(dot == std::string::npos ? nullptr : extension.c_str(), &type) != 0) {
        if (body) {
            return 0;
        }
        type = mime_file_type{MIME_TYPE_APPLICATION, "octet-stream", "", MIME_ENC_BASE64};
    }

    std::string contentType = std::string(MainTypeName(type.type)) + "/";
    // The HTML flag replaces only the subtype, and only for the body; the main type still comes
    // from the table, as in "text" plus "html".
    contentType += body && m_html ? "html" : type.subtype;
    if (type.params != nullptr && *type.params != '\0') {
        contentType += "; ";
        contentType += type.params;
    }
    if (!body) {
        contentType += "; name=" + QuotedValue(name);
    }
    std::string head = FoldedField("Content-Type", contentType);
    head += FoldedField("Content-Transfer-Encoding", EncodingName(type.encoding));
    if (!body) {
        const tagATTACHEDFILE* record = list != nullptr ? FindAttachedFile(*list, path) : nullptr;
        std::string disposition;
        if (record != nullptr && record->disposition == MIME_DISP_INLINE) {
            disposition = "inline; filename=" + QuotedValue(name);
        } else if (record != nullptr && record->disposition == MIME_DISP_ATTACHMENT) {
            disposition = "attachment; filename=" + QuotedValue(name);
        }
        head += FoldedField("Content-Disposition", disposition);
        // The bare name lets the HTML body refer to a picture by its file name, resolved against
        // the Content-Base of the related part.
        if (record != nullptr && record->disposition == MIME_DISP_INLINE) {
            head += FoldedField("Content-Location", name);
        }
    }
    head += "\r\n";
    file.Write(head);

    if (type.encoding == MIME_ENC_BASE64 || type.encoding == MIME_ENC_QUOTED_PRINTABLE) {
        WriteBase64(in, file);
    } else if (type.encoding >= MIME_ENC_7BIT && type.encoding <= MIME_ENC_BINARY) {
        CopyUnchanged(in, file);
    }
    // Ends the content's last line so that the next boundary starts on a new one.
    file.Write("\r\n");
    return 1;
}

// Lines of 15 four-character groups; the group count runs across input blocks, and a line end is
// written after each block that leaves a line open.
void CEncodeMime::WriteBase64(InFile& in, OutFile& file) {
    std::vector<unsigned char> block(kBase64InputBlock);
    std::string out;
    out.reserve(kBase64OutputChunk + 256);
    int groups = 0;
    // `bits` holds three bytes with the first on top, and `chars` says how many digits are real;
    // the rest become "=". The single byte 0x4D arrives as 0x4D0000 with chars 2: the digits are
    // 19 and 16, giving "TQ==".
    auto putGroup = [&](unsigned bits, int chars) {
        for (int i = 0; i < 4; ++i) {
            out += i < chars ? kAlphabet[(bits >> (18 - 6 * i)) & 0x3F] : '=';
        }
        if (++groups >= kGroupsPerLine) {
            out += "\r\n";
            groups = 0;
        }
        if (out.size() >= kBase64OutputChunk) {
            file.Write(out);
            out.clear();
            PumpWaitingMessages();
        }
    };
    for (;;) {
        // A short read is taken as the end of the file. Full blocks divide by three, so padding
        // can arise only in the last block; any other block size would put "=" in the middle of
        // the data.
        std::size_t got = in.Read(reinterpret_cast<char*>(block.data()), block.size());
        if (got == 0) {
            break;
        }
        std::size_t i = 0;
        for (; i + 3 <= got; i += 3) {
            putGroup((unsigned{block[i]} << 16) | (unsigned{block[i + 1]} << 8) | block[i + 2], 4);
        }
        if (got - i == 1) {
            putGroup(unsigned{block[i]} << 16, 2);
        } else if (got - i == 2) {
            putGroup((unsigned{block[i]} << 16) | (unsigned{block[i + 1]} << 8), 3);
        }
        file.Write(out);
        out.clear();
        // The count is not reset here. A full block makes 42160 groups, which is 2810 lines and 10
        // groups over; those 10 end as a 40-character line, and the next line closes after 5 more
        // groups.
        if (groups > 0) {
            file.Write("\r\n");
        }
        if (got < block.size()) {
            break;
        }
    }
}

void CEncodeMime::CopyUnchanged(InFile& in, OutFile& file) {
    std::vector<char> block(kCopyBlock);
    for (;;) {
        PumpWaitingMessages();
        std::size_t got = in.Read(block.data(), block.size());
        file.Write(std::string_view(block.data(), got));
        if (got < block.size()) {
            break;
        }
    }
}

// The enclosed message as it is stored; its last line is ended when the file does not end one, so
// that the closing boundary stays a line of its own.
void CEncodeMime::WriteForwardMail(OutFile& file, const std::string& boundary) {
    WriteBoundary(file, boundary);
    file.Write("Content-Type: message/rfc822\r\nContent-Transfer-Encoding: 8bit\r\n"
               "Content-Disposition: inline\r\n\r\n");
    InFile in(m_forwardFile);
    std::vector<char> block(kCopyBlock);
    // Starts as a line feed so that an empty source file gets no extra line end.
    char last = '\n';
    for (;;) {
        PumpWaitingMessages();
        std::size_t got = in.Read(block.data(), block.size());
        file.Write(std::string_view(block.data(), got));
        // The final read can return nothing, as when the file is exactly 131072 bytes long, so the
        // last byte of the previous block has to be kept.
        if (got > 0) {
            last = block[got - 1];
        }
        if (got < block.size()) {
            break;
        }
    }
    if (last != '\n') {
        file.Write("\r\n");
    }
}
