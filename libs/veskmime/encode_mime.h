// encode_mime.h: CEncodeMime writes an internet mail message file from the headers its caller set, a
// body file, inline files (the pictures of an HTML body), attachments and, optionally, an earlier
// message enclosed whole; it also forwards a stored message, enclosed in a new one (ForwardMail) or
// copied with its From, To and Subject replaced (ForwardMailByReplacing).
//
// Header and structure lines end in CR LF; texts go out in the caller's code page. Header values
// never carry a line break from their inputs. A file that cannot be opened, created or written makes
// the operation fail with kBuildFailed.
#pragma once

#include "libs/veskmime/parser/vesk_libmime.h"

#include <random>
#include <string>
#include <vector>

namespace veskmime {
class InFile;
class OutFile;
} // namespace veskmime

struct tagATTACHEDFILE {
    std::string path;
    mime_disp_type disposition;
};

class CEncodeMime {
public:
    CEncodeMime();
    ~CEncodeMime();
    CEncodeMime(const CEncodeMime&) = delete;
    CEncodeMime& operator=(const CEncodeMime&) = delete;

    // Result codes.
    enum : int {
        kSuccess = 0,
        kNoOutputFile = 1,
        kNoHeaderRecord = 3,
        kBuildFailed = 7,
        kNoAttachRecord = 11,
        kNoSourceMessage = 12,
        kNoHeaders = 13, // EncodeMail without headers; ForwardMail without from, to or subject
        kOutOfMemory = 40
    };

    // Forgets headers, files, the forwarded message and the HTML flag.
    void ResetEncodeInfo();

    // Appends a header; the address lists of To and Cc are normalised ("a; b,c" -> "a, b, c").
    int SetMimeHeaderEx(const char* name, const char* value);
    int SetMimeHeaderFrom(const char* value);
    int SetMimeHeaderTo(const char* value);
    int SetMimeHeaderCC(const char* value);
    int SetMimeHeaderSubject(const char* value);
    int SetMimeHeaderDate(const char* value);

    // MIME_DISP_INLINE files go into the related part of an HTML body; others are attachments.
    int AddAttachFile(const char* path, mime_disp_type disposition);

    // Writes the message into the output file (body file and forwarded message may be null), then
    // resets the encoder.
    int EncodeMail(const char* bodyFile, const char* outputFile, int html, const char* forwardFile);

    // A new message from `from` to `to` holding the source message enclosed; resets on success.
    int ForwardMail(const char* sourceFile, const char* outputFile, const char* from, const char* to,
                    const char* subject);

    // A copy of the source message whose From, To and Subject lines carry the given values (a null
    // value keeps the source's line). Leaves the encoder's headers and files alone.
    int ForwardMailByReplacing(const char* sourceFile, const char* outputFile, const char* from,
                               const char* to, const char* subject);

private:
    tagATTACHEDFILE* FindAttachedFile(std::vector<tagATTACHEDFILE>& list, const std::string& path);
    void WriteMessageHeader(veskmime::OutFile& file, const char* name, const char* value);
    void WriteForwardMail(veskmime::OutFile& file, const std::string& boundary);
    int MakeBasicPart(const std::string& path, veskmime::OutFile& file, std::vector<tagATTACHEDFILE>* list,
                      bool body);
    int MakeMultiPart(const char* body, veskmime::OutFile& file, bool hasAttachments, bool hasInlineFiles);
    int MakeMessage(const char* body, veskmime::OutFile& file);
    void WriteBoundary(veskmime::OutFile& file, const std::string& boundary);
    std::string WriteMultipartHeader(veskmime::OutFile& file, const char* subtype, bool preamble);
    void WriteMultipartTail(veskmime::OutFile& file, const std::string& boundary);
    int WriteRelatedPart(veskmime::OutFile& file, const char* body);
    int WriteAttachedFiles(veskmime::OutFile& file, const std::string& boundary,
                           std::vector<tagATTACHEDFILE>& list);
    void WriteBase64(veskmime::InFile& in, veskmime::OutFile& file);
    void CopyUnchanged(veskmime::InFile& in, veskmime::OutFile& file);
    int AddMimeHeader(mime_header* record);
    std::string PreProcessHeaderValue(const char* value);
    void ResetFileList(std::vector<tagATTACHEDFILE>& list);

    std::vector<tagATTACHEDFILE> m_attachedFiles;
    std::vector<tagATTACHEDFILE> m_inlineFiles;
    mime_header* m_firstHeader = nullptr;
    mime_header* m_lastHeader = nullptr;
    std::string m_forwardFile; // empty: none
    bool m_html = false;
    std::mt19937 m_random;
};
