// decode_mime.cpp: CDecodeMime's decode run and its questions about the decoded message.
#include "libs/veskmime/decode_mime.h"

#include "libs/veskmime/decode_records.h"
#include "libs/veskmime/decode_sink.h"
#include "libs/veskmime/message_pump.h"
#include "libs/veskmime/mime_files.h"
#include "libs/veskmime/part_names.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <vector>

using namespace veskmime;

namespace {

// Decodes a mail file into an output folder and answers questions about the result. DecodeMail
// streams the file through a parser whose sink is set up by FillDecodeSink, then writes the main
// text files from the collected records. Parser, sink and questions meet in the DecodeState given
// by State(), so the questions are useful only after a decode and before ResetDecodeInfo. Failures
// in the run are returned as result codes.
constexpr std::size_t kReadBlock = 32768;
// The loop looks at the error fields between slices, so a failure stops the parse within 1024
// bytes instead of after a whole block.
constexpr int kSliceSize = 1024;

struct SinkDeleter {
    // The free function takes the pointer's address, so it gets that of the local copy; unique_ptr
    // clears its own.
    void operator()(mimeDataSink* sink) const { mimeDataSink_free(&sink); }
};
struct ParserDeleter {
    void operator()(mimeDynamicParser* parser) const { mimeDynamicParser_free(&parser); }
};

void MakeFolder(const std::string& folder) {
    // An existing folder is accepted. Only the last level is created, so a missing parent is an
    // error.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(), "cannot create " + folder);
    }
}

void CopyFile(const std::string& from, const std::string& to) {
    InFile in(from);
    OutFile out(to);
    std::vector<char> block(131072);
    while (std::size_t got = in.Read(block.data(), block.size())) {
        out.Write(std::string_view(block.data(), got));
    }
    out.Close();
}

} // namespace

CDecodeMime::CDecodeMime() {
    DecodeState& state = State();
    state.messageCount = 0;
    state.basicPartCount = 0;
    state.multiPartCount = 0;
    state.result = 0;
    state.currentMessage = nullptr;
    state.currentMultiPart = nullptr;
    state.currentPart = nullptr;
    state.unsavedPart.reset();
    state.random.seed(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
}

CDecodeMime::~CDecodeMime() {
    ResetDecodeInfo();
}

// A file error is reported ahead of a parse error, and that ahead of a result code left in the
// state. The text files are written only when none of the three occurred.
int CDecodeMime::DecodeMail(const char* messageFile, const char* outputFolder) {
    if (messageFile == nullptr) {
        return kNoMessageFile;
    }
    if (outputFolder == nullptr) {
        return kNoOutputFolder;
    }
    DecodeState& state = State();
    try {
        std::string folder = outputFolder;
        MakeFolder(folder);
        // File names are appended to the folder directly, so it must end in a slash: "/tmp/m"
        // becomes "/tmp/m/".
        if (folder.empty() || folder.back() != '/') {
            folder += '/';
        }
        state.ClearRecords();
        state.fileError = nullptr;
        state.outputFolder = folder;
        state.inputName = LowerName(BaseName(messageFile));

        mimeDataSink* rawSink = nullptr;
        if (mimeDataSink_new(&rawSink) != 0) {
            return kSinkFailed;
        }
        // The sink is declared before the parser that uses it, so an early return or an exception
        // frees the parser first.
        std::unique_ptr<mimeDataSink, SinkDeleter> sink(rawSink);
        FillDecodeSink(sink.get());
        mimeDynamicParser* rawParser = nullptr;
        if (mimeDynamicParser_new(sink.get(), &rawParser) != 0) {
            return kParserFailed;
        }
        std::unique_ptr<mimeDynamicParser, ParserDeleter> parser(rawParser);
        int parseError = beginDynamicParse(parser.get());

        InFile in(messageFile);
        std::vector<char> block(kReadBlock);
        while (parseError == 0) {
            PumpWaitingMessages();
            // Checked after the dispatch and before the next read, so a failure already noted
            // costs no further input.
            if (state.result != 0 || state.fileError) {
                break;
            }
            std::size_t got = in.Read(block.data(), block.size());
            for (std::size_t offset = 0;
                 offset < got && parseError == 0 && state.result == 0 && !state.fileError;
                 offset += kSliceSize) {
                // The last slice takes what is left: 2500 bytes go in as 1024, 1024 and 452.
                int count = static_cast<int>(std::min<std::size_t>(kSliceSize, got - offset));
                parseError = dynamicParse(parser.get(), block.data() + offset, count);
            }
            // A short block marks the end of the file. A file of exactly 32768 bytes takes one
            // more read, which gives 0.
            if (got < block.size()) {
                break;
            }
        }
        // The parse is ended even after a failure, but the first error is the one kept.
        int endError = endDynamicParse(parser.get());
        if (parseError == 0) {
            parseError = endError;
        }
        // Same order as on the early exits: the parser goes before the sink it was made with.
        parser.reset();
        sink.reset();
        // An exception kept in the state during parsing is thrown again only here, once the parser
        // is gone, and the handlers below turn it into a result code. The field is emptied first
        // so that the error is not met twice.
        if (state.fileError) {
            std::exception_ptr error = state.fileError;
            state.fileError = nullptr;
            std::rethrow_exception(error);
        }
        if (parseError != 0) {
            return kParseError;
        }
        if (state.result != 0) {
            return state.result;
        }

        OutFile(folder + "veskmail.txt").Close();
        OutFile(folder + "veskmail.html").Close();
        if (!state.messages.empty()) {
            LookUpMailBaseContent();
            // The text file gets the same bytes as the HTML file, so the copy must follow
            // LookUpMailBaseContent.
            CopyFile(folder + "veskmail.html", folder + "veskmail.txt");
        }
        return state.result;
    } catch (const std::bad_alloc&) {
        state.result = kOutOfMemory;
        return kOutOfMemory;
    } catch (const std::system_error&) {
        // Failures stay result codes: no exception leaves the library.
        state.result = kFileError;
        return kFileError;
    }
}

// Removes the saved body text files from disk but leaves attachments and inline files in place.
// The destructor calls this too, so body files must be read while the object lives.
void CDecodeMime::ResetDecodeInfo() {
    m_attachedCursor = 0;
    m_inlineCursor = 0;
    DecodeState& state = State();
    // The paths are built from the records and the output folder, so the files go before either is
    // cleared.
    for (const auto& part : state.savedParts) {
        if (part->bodyText) {
            std::remove((state.outputFolder + part->fileName).c_str());
        }
    }
    state.ClearRecords();
    state.messageCount = 0;
    state.basicPartCount = 0;
    state.multiPartCount = 0;
    state.outputFolder.clear();
}

// Looks only at the first message's headers, ignoring case, and returns the first match when a
// header is repeated. The text belongs to the header record and must not be freed.
const char* CDecodeMime::GetMimeHeaderEx(const char* name) {
    DecodeState& state = State();
    if (name == nullptr || state.messages.empty()) {
        return nullptr;
    }
    for (mime_header* header = state.messages.front()->headers; header != nullptr; header = header->next) {
        if (platform::EqualsNoCase(header->name, name)) {
            return header->value;
        }
    }
    return nullptr;
}

const char* CDecodeMime::GetMimeHeaderFrom() {
    return GetMimeHeaderEx("From");
}
const char* CDecodeMime::GetMimeHeaderTo() {
    return GetMimeHeaderEx("To");
}
const char* CDecodeMime::GetMimeHeaderCC() {
    return GetMimeHeaderEx("CC");
}
const char* CDecodeMime::GetMimeHeaderDate() {
    return GetMimeHeaderEx("Date");
}
const char* CDecodeMime::GetMimeHeaderSubject() {
    return GetMimeHeaderEx("Subject");
}

// Steps the cursor to the next saved file of the given disposition, passing over body texts. end
// becomes 1 when the list is used up, which can come together with a file: for attachment, body,
// attachment the second call returns the last file and sets end. If other parts follow the last
// attachment, a further call returns null with end at 1. The caller must therefore look at both;
// the cursor is then back at 0.
const char* CDecodeMime::NextSavedFile(std::size_t& cursor, int disposition, int& end) {
    const auto& parts = State().savedParts;
    end = 0;
    const char* found = nullptr;
    while (cursor < parts.size() && found == nullptr) {
        const tag_veskmime_basicPart_t& part = *parts[cursor++];
        if (!part.bodyText && part.disposition == disposition) {
            found = part.fileName.c_str();
        }
    }
    if (cursor >= parts.size()) {
        end = 1;
        cursor = 0;
    }
    return found;
}

// Attachments and inline files have separate cursors, so the two listings can be interleaved.
const char* CDecodeMime::GetAttachedFile(int& end) {
    return NextSavedFile(m_attachedCursor, MIME_DISP_ATTACHMENT, end);
}

const char* CDecodeMime::GetInlineFile(int& end) {
    return NextSavedFile(m_inlineCursor, MIME_DISP_INLINE, end);
}

const char* CDecodeMime::FindInlineFile(const char* reference) {
    if (reference == nullptr) {
        return nullptr;
    }
    for (const auto& part : State().savedParts) {
        if (part->disposition != MIME_DISP_INLINE || part->bodyText) {
            continue;
        }
        // The location is preferred and the content id is used only when it is empty; the whole
        // key must equal the reference, ignoring case.
        const std::string& key = part->contentLocation.empty() ? part->contentId : part->contentLocation;
        if (platform::EqualsNoCase(key, reference)) {
            return part->fileName.c_str();
        }
    }
    return nullptr;
}

int CDecodeMime::IsBaseMailContentHTML() {
    const DecodeState& state = State();
    if (state.savedParts.empty()) {
        return 0;
    }
    // More than one message counts as HTML whatever the subtype of the first body.
    if (state.messageCount > 1) {
        return 1;
    }
    const tag_veskmime_basicPart_t* first = FindFirstMailContent();
    return first != nullptr && platform::EqualsNoCase(first->subtype, "html") ? 1 : 0;
}

tag_veskmime_basicPart_t* CDecodeMime::FindFirstMailContent() {
    for (const auto& part : State().savedParts) {
        if (part->bodyText) {
            return part.get();
        }
    }
    return nullptr;
}

// Finds the part whose id appears somewhere inside the tag's text, so the tag need not be taken
// apart: "img1@x" is found in src="cid:img1@x". Here the content id comes before the location, the
// reverse of FindInlineFile, and case matters.
tag_veskmime_basicPart_t* CDecodeMime::SearchInlineFileAboutCID(std::string_view tagText) {
    for (const auto& part : State().savedParts) {
        if (part->bodyText) {
            continue;
        }
        const std::string& key = part->contentId.empty() ? part->contentLocation : part->contentId;
        // An empty key is found in any text, so without this test a part with neither id nor
        // location would match every tag.
        if (!key.empty() && tagText.find(key) != std::string_view::npos) {
            return part.get();
        }
    }
    return nullptr;
}
