// decode_mime.h: CDecodeMime takes a received internet mail message (a MIME file) apart into plain
// files in an output folder: attachments under their own names, inline resources of an HTML body
// under generated names, each body text as a file of its own, and one page "veskmail.html" showing the
// body texts of the message and of the messages enclosed in it, with the HTML bodies' references to
// inline resources pointed at the saved files. Afterwards it answers questions about the headers and
// the saved parts.
//
// The decoded model is shared by all decoders of the process (one decode runs at a time); a decoder
// holds only its two cursors over the saved parts. Texts returned stay valid until the next reset.
// A file that cannot be opened, created or written ends the decode with kFileError.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct tag_veskmime_basicPart_t;
namespace veskmime {
class OutFile;
} // namespace veskmime

class CDecodeMime {
public:
    CDecodeMime();
    ~CDecodeMime();
    CDecodeMime(const CDecodeMime&) = default;
    CDecodeMime& operator=(const CDecodeMime&) = default;

    // Result codes of DecodeMail.
    enum : int {
        kSuccess = 0,
        kSinkFailed = 20,
        kParserFailed = 21,
        kParseError = 23, // also: a part without a name that has no place
        kNoMessageFile = 24,
        kNoOutputFolder = 25,
        kNoEncodedText = 28,   // an encoded file name lacks the "?" opening its text
        kUnknownEncoding = 29, // an encoded file name names an encoding other than B or Q
        kFileError = 30,       // the message could not be read, or a part or the page not written
        kOutOfMemory = 40
    };

    // Decodes the message file into the folder (created when missing, one level).
    int DecodeMail(const char* messageFile, const char* outputFolder);

    // Forgets the decoded model and deletes the body-text files; attachments, inline files and the page
    // stay on disk.
    void ResetDecodeInfo();

    // First header of the outermost message with that name (ignoring case); null when none.
    const char* GetMimeHeaderEx(const char* name);
    const char* GetMimeHeaderFrom();
    const char* GetMimeHeaderTo();
    const char* GetMimeHeaderCC();
    const char* GetMimeHeaderDate();
    const char* GetMimeHeaderSubject();

    // Next saved attachment (inline file) after this decoder's cursor, or null. `end` becomes 1, and
    // the cursor starts over, once the walk has reached the end of the saved parts, which may come
    // with a returned name.
    const char* GetAttachedFile(int& end);
    const char* GetInlineFile(int& end);

    // File name of the saved inline part whose Content-Location (or else Content-ID) is `reference`.
    const char* FindInlineFile(const char* reference);

    // 1 when the page shows more than one message or the first body text is HTML.
    int IsBaseMailContentHTML();

private:
    const char* NextSavedFile(std::size_t& cursor, int disposition, int& end);
    void LookUpMailBaseContent();
    void ChangeResourceCIDInHtml(veskmime::OutFile& page, const std::string& partFile);
    void ChangeTextToHtml(veskmime::OutFile& page, const std::string& partFile);
    tag_veskmime_basicPart_t* SearchInlineFileAboutCID(std::string_view tagText);
    tag_veskmime_basicPart_t* FindFirstMailContent();

    std::size_t m_attachedCursor = 0; // index of the next saved part to look at
    std::size_t m_inlineCursor = 0;
};
