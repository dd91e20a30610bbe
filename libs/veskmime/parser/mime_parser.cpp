// mime_parser.cpp: the dynamic MIME parser behind vesk_libmime.h. Bytes are cut into lines whatever
// the slices they arrive in, so the callbacks come in the same order for any slicing. The open
// entities form a stack (message, enclosed message part, multipart, basic part); a boundary line of
// any open multipart closes everything opened inside it. A header block is read whole before its
// entity starts, since its content type decides what the entity is.
//
// Callback order for a message: startMessage, its headers (header, or addHeader for a repeated name),
// contentEncoding, endMessageHeader; then its body entity: startMultiPart or startBasicPart, the
// content callbacks of the message's Content-* fields (and its Content-Location as the header
// "Content_Location"), boundary for a multipart; a basic part's body in one OnPartBody; the end
// callbacks innermost first. A part of a multipart gets its own header callbacks before and between
// its content callbacks, in field order. An enclosed message (message/rfc822) is startMessagePart, then
// the message as above, endMessage, endMessagePart.
#include "libs/veskmime/parser/vesk_libmime.h"

#include "libs/veskmime/parser/mime_fields.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace vesk_libmime;

namespace {

// Nesting deeper than this is taken for a broken message rather than followed.
constexpr std::size_t kMaxDepth = 64;

struct Header {
    std::string name;
    std::string value;
};

enum class Kind { Message, MessagePart, MultiPart, BasicPart };

// A part's body, grown with realloc: a large block is extended in place rather than copied, which
// keeps a body of many megabytes cheap to collect.
class BodyBuffer {
public:
    BodyBuffer() = default;
    BodyBuffer(BodyBuffer&& other) noexcept { Swap(other); }
    BodyBuffer& operator=(BodyBuffer&& other) noexcept {
        Swap(other);
        return *this;
    }
    BodyBuffer(const BodyBuffer&) = delete;
    BodyBuffer& operator=(const BodyBuffer&) = delete;
    ~BodyBuffer() { std::free(m_data); }

    void Append(std::string_view bytes) {
        if (bytes.empty()) {
            return;
        }
        if (bytes.size() > m_capacity - m_size) {
            Grow(m_size + bytes.size());
        }
        std::memcpy(m_data + m_size, bytes.data(), bytes.size());
        m_size += bytes.size();
    }
    const char* Data() const { return m_data != nullptr ? m_data : ""; }
    std::size_t Size() const { return m_size; }

private:
    void Grow(std::size_t needed) {
        std::size_t capacity = std::max({needed, m_capacity * 2, std::size_t{4096}});
        char* data = static_cast<char*>(std::realloc(m_data, capacity));
        if (data == nullptr) {
            throw std::bad_alloc();
        }
        m_data = data;
        m_capacity = capacity;
    }
    void Swap(BodyBuffer& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

struct Entity {
    Kind kind;
    void* object;
    std::string boundary;   // multipart
    bool digest = false;    // multipart/digest: parts default to message/rfc822
    BodyBuffer body;        // basic part
    std::string pendingEol; // basic part: the line end that belongs to a following boundary line
};

// What the lines arriving now are.
enum class Mode {
    Headers, // a header block (of the top message entity, or of a new part of the top multipart)
    Body,    // the body of the top basic part
    Skip     // a preamble or epilogue
};

} // namespace

struct mimeDynamicParser {
    mimeDataSink* sink = nullptr;
    bool begun = false;
    bool failed = false;
    bool atStart = false; // before the first line of the outermost message
    Mode mode = Mode::Headers;
    bool headersOfMessage = false; // the header block belongs to the top message entity
    std::vector<Header> block;
    std::vector<Entity> open;
    std::string line;

    ~mimeDynamicParser() { Abandon(); }

    void Begin();
    void Feed(const char* bytes, std::size_t count);
    void End();
    void Abandon();

private:
    std::size_t AppendBodyLines(const char* bytes, std::size_t count);
    void OnLine(std::string_view content, std::string_view eol);
    void OnHeaderLine(std::string_view content, std::string_view eol);
    int MatchBoundary(std::string_view content, bool& close) const;
    void OnBoundary(std::size_t index, bool close);
    void FinishHeaders();
    void StartEntity(const std::vector<Header>& headers, bool isPart);
    void Deliver(void* object, const std::vector<Header>& headers, bool isPart, bool defaultedText);
    void DeliverStructured(void* object, const Header& header);
    void CloseAbove(std::size_t keep, bool atEnd);
    void EndEntity(Entity& entity, bool atEnd);
    bool Push(Kind kind, void* object);
    bool InsideMultiPart() const;
};

void mimeDynamicParser::Abandon() {
    for (Entity& entity : open) {
        std::free(entity.object);
    }
    open.clear();
    block.clear();
    line.clear();
    begun = false;
}

void mimeDynamicParser::Begin() {
    Abandon();
    failed = false;
    begun = true;
    atStart = true;
    void* object = sink->startMessage ? sink->startMessage(sink) : nullptr;
    Push(Kind::Message, object);
    mode = Mode::Headers;
    headersOfMessage = true;
}

bool mimeDynamicParser::Push(Kind kind, void* object) {
    if (open.size() >= kMaxDepth) {
        std::free(object);
        failed = true;
        return false;
    }
    open.push_back(Entity{kind, object, {}, false, {}, {}});
    return true;
}

bool mimeDynamicParser::InsideMultiPart() const {
    return std::any_of(open.begin(), open.end(),
                       [](const Entity& entity) { return entity.kind == Kind::MultiPart; });
}

void mimeDynamicParser::Feed(const char* bytes, std::size_t count) {
    while (count > 0 && !failed) {
        if (mode == Mode::Body && line.empty()) {
            std::size_t used = AppendBodyLines(bytes, count);
            bytes += used;
            count -= used;
            if (count == 0) {
                break;
            }
        }
        const void* lf = std::memchr(bytes, '\n', count);
        std::size_t take = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) + 1 : count;
        line.append(bytes, take);
        bytes += take;
        count -= take;
        if (lf != nullptr) {
            std::string_view whole(line);
            std::size_t eolLength = whole.size() >= 2 && whole[whole.size() - 2] == '\r' ? 2 : 1;
            OnLine(whole.substr(0, whole.size() - eolLength), whole.substr(whole.size() - eolLength));
            line.clear();
        }
    }
}

// The body's fast path: whole lines that cannot be boundary lines (they do not start with "-") go
// straight into the body; the first other line, or an unfinished one, is left to the line path.
std::size_t mimeDynamicParser::AppendBodyLines(const char* bytes, std::size_t count) {
    std::size_t pos = 0;
    std::size_t contentEnd = 0;
    std::size_t eolLength = 0;
    while (pos < count && bytes[pos] != '-') {
        const void* lf = std::memchr(bytes + pos, '\n', count - pos);
        if (lf == nullptr) {
            break;
        }
        std::size_t lfPos = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes);
        eolLength = lfPos > pos && bytes[lfPos - 1] == '\r' ? 2 : 1;
        contentEnd = lfPos + 1 - eolLength;
        pos = lfPos + 1;
    }
    if (pos > 0) {
        Entity& part = open.back();
        part.body.Append(part.pendingEol);
        part.body.Append(std::string_view(bytes, contentEnd));
        part.pendingEol.assign(bytes + contentEnd, eolLength);
    }
    return pos;
}

void mimeDynamicParser::End() {
    if (!line.empty() && !failed) {
        std::string last;
        last.swap(line);
        OnLine(last, {});
    }
    if (!failed) {
        CloseAbove(0, true);
    }
    Abandon();
}

void mimeDynamicParser::OnLine(std::string_view content, std::string_view eol) {
    bool close = false;
    int index = MatchBoundary(content, close);
    if (index >= 0) {
        atStart = false;
        OnBoundary(static_cast<std::size_t>(index), close);
        return;
    }
    switch (mode) {
    case Mode::Headers:
        OnHeaderLine(content, eol);
        break;
    case Mode::Body: {
        Entity& part = open.back();
        part.body.Append(part.pendingEol);
        part.body.Append(content);
        part.pendingEol.assign(eol);
        break;
    }
    case Mode::Skip:
        break;
    }
}

void mimeDynamicParser::OnHeaderLine(std::string_view content, std::string_view eol) {
    bool first = atStart;
    atStart = false;
    if (content.empty()) {
        FinishHeaders();
        return;
    }
    if (content.front() == ' ' || content.front() == '\t') {
        if (!block.empty()) {
            block.back().value += content;
            return;
        }
    } else if (first && content.substr(0, 5) == "From ") {
        return; // the mailbox envelope line in front of a stored message
    } else if (std::size_t nameLength = HeaderNameLength(content); nameLength > 0) {
        block.push_back(Header{std::string(content.substr(0, nameLength)),
                               std::string(TrimBlanks(content.substr(nameLength + 1)))});
        return;
    }
    // Not a header line: the header block ended without its empty line, and this line is the first
    // of what follows it.
    FinishHeaders();
    if (!failed) {
        OnLine(content, eol);
    }
}

int mimeDynamicParser::MatchBoundary(std::string_view content, bool& close) const {
    if (content.size() < 2 || content[0] != '-' || content[1] != '-') {
        return -1;
    }
    while (!content.empty() && (content.back() == ' ' || content.back() == '\t')) {
        content.remove_suffix(1);
    }
    for (std::size_t i = open.size(); i-- > 0;) {
        const Entity& entity = open[i];
        if (entity.kind != Kind::MultiPart) {
            continue;
        }
        std::string_view b = entity.boundary;
        if (content.size() < 2 + b.size() || content.substr(2, b.size()) != b) {
            continue;
        }
        std::string_view rest = content.substr(2 + b.size());
        if (rest.empty() || rest == "--") {
            close = !rest.empty();
            return static_cast<int>(i);
        }
    }
    return -1;
}

void mimeDynamicParser::OnBoundary(std::size_t index, bool close) {
    CloseAbove(index + 1, false);
    if (failed) {
        return;
    }
    if (close) {
        EndEntity(open.back(), false);
        open.pop_back();
        mode = Mode::Skip;
    } else {
        mode = Mode::Headers;
        headersOfMessage = false;
        block.clear();
    }
}

void mimeDynamicParser::FinishHeaders() {
    std::vector<Header> headers;
    headers.swap(block);
    if (!headersOfMessage) {
        StartEntity(headers, true);
        return;
    }
    void* message = open.back().object;
    std::set<std::string> seen;
    for (const Header& header : headers) {
        bool repeated = !seen.insert(LowerAscii(header.name)).second;
        auto callback = repeated ? sink->addHeader : sink->header;
        if (callback) {
            callback(sink, message, header.name.c_str(), header.value.c_str());
        }
    }
    for (const Header& header : headers) {
        if (EqualsNoCase(header.name, "Content-Transfer-Encoding")) {
            int code = EncodingCode(header.value);
            if (code > 0 && sink->contentEncoding) {
                sink->contentEncoding(sink, message, code);
            }
            break;
        }
    }
    if (sink->endMessageHeader) {
        sink->endMessageHeader(sink, message);
    }
    StartEntity(headers, false);
}

void mimeDynamicParser::StartEntity(const std::vector<Header>& headers, bool isPart) {
    const Header* contentType = nullptr;
    for (const Header& header : headers) {
        if (EqualsNoCase(header.name, "Content-Type")) {
            contentType = &header;
            break;
        }
    }
    MediaType media;
    bool defaulted = contentType == nullptr;
    if (defaulted) {
        bool inDigest = isPart && open.back().kind == Kind::MultiPart && open.back().digest;
        media.type = inDigest ? "message" : "text";
        media.subtype = inDigest ? "rfc822" : "plain";
    } else {
        media = ParseMediaType(contentType->value);
    }

    if (media.type == "multipart") {
        std::string boundary = ParamValue(media.params, "boundary");
        if (boundary.empty()) {
            failed = true; // a multipart whose parts cannot be told apart
            return;
        }
        void* object = sink->startMultiPart ? sink->startMultiPart(sink) : nullptr;
        if (!Push(Kind::MultiPart, object)) {
            return;
        }
        open.back().boundary = boundary;
        open.back().digest = EqualsNoCase(media.subtype, "digest");
        Deliver(object, headers, isPart, false);
        if (sink->boundary) {
            sink->boundary(sink, object, boundary.c_str());
        }
        mode = Mode::Skip;
    } else if (media.type == "message" && EqualsNoCase(media.subtype, "rfc822")) {
        void* part = sink->startMessagePart ? sink->startMessagePart(sink) : nullptr;
        if (!Push(Kind::MessagePart, part)) {
            return;
        }
        void* message = sink->startMessage ? sink->startMessage(sink) : nullptr;
        if (!Push(Kind::Message, message)) {
            return;
        }
        mode = Mode::Headers;
        headersOfMessage = true;
    } else {
        void* object = sink->startBasicPart ? sink->startBasicPart(sink) : nullptr;
        if (!Push(Kind::BasicPart, object)) {
            return;
        }
        Deliver(object, headers, isPart, defaulted);
        mode = Mode::Body;
    }
}

void mimeDynamicParser::Deliver(void* object, const std::vector<Header>& headers, bool isPart,
                                bool defaultedText) {
    if (defaultedText) {
        if (sink->contentType) {
            sink->contentType(sink, object, MIME_TYPE_TEXT);
        }
        if (sink->contentSubType) {
            sink->contentSubType(sink, object, "plain");
        }
    }
    std::set<std::string> seen;
    for (const Header& header : headers) {
        bool location = EqualsNoCase(header.name, "Content-Location");
        const char* name = location ? "Content_Location" : header.name.c_str();
        bool first = seen.insert(LowerAscii(header.name)).second;
        if (isPart || location) {
            auto callback = first ? sink->header : sink->addHeader;
            if (callback) {
                callback(sink, object, name, header.value.c_str());
            }
        }
        if (first) {
            DeliverStructured(object, header);
        }
    }
}

void mimeDynamicParser::DeliverStructured(void* object, const Header& header) {
    const std::string& name = header.name;
    const char* value = header.value.c_str();
    if (EqualsNoCase(name, "Content-Type")) {
        MediaType media = ParseMediaType(header.value);
        int code = TypeCode(media.type);
        if (code >= 0 && sink->contentType) {
            sink->contentType(sink, object, code);
        }
        if (!media.subtype.empty() && sink->contentSubType) {
            sink->contentSubType(sink, object, media.subtype.c_str());
        }
        if (!media.params.empty() && sink->contentTypeParams) {
            sink->contentTypeParams(sink, object, media.params.c_str());
        }
    } else if (EqualsNoCase(name, "Content-ID")) {
        if (*value != '\0' && sink->contentID) {
            sink->contentID(sink, object, value);
        }
    } else if (EqualsNoCase(name, "Content-MD5")) {
        if (*value != '\0' && sink->contentMD5) {
            sink->contentMD5(sink, object, value);
        }
    } else if (EqualsNoCase(name, "Content-Disposition")) {
        TokenWithParams disposition = ParseTokenWithParams(header.value);
        int code = DispositionCode(disposition.token);
        if (code > 0 && sink->contentDisposition) {
            sink->contentDisposition(sink, object, code);
        }
        if (!disposition.params.empty() && sink->contentDispParams) {
            sink->contentDispParams(sink, object, disposition.params.c_str());
        }
    } else if (EqualsNoCase(name, "Content-Description")) {
        if (*value != '\0' && sink->contentDescription) {
            sink->contentDescription(sink, object, value);
        }
    } else if (EqualsNoCase(name, "Content-Transfer-Encoding")) {
        int code = EncodingCode(header.value);
        if (code > 0 && sink->contentEncoding) {
            sink->contentEncoding(sink, object, code);
        }
    }
}

// Ends every open entity above the first `keep`, innermost first; a header block still being read is
// first turned into its entity (with an empty body).
void mimeDynamicParser::CloseAbove(std::size_t keep, bool atEnd) {
    while (mode == Mode::Headers && !failed) {
        FinishHeaders();
    }
    while (open.size() > keep && !failed) {
        EndEntity(open.back(), atEnd);
        open.pop_back();
    }
}

void mimeDynamicParser::EndEntity(Entity& entity, bool atEnd) {
    switch (entity.kind) {
    case Kind::Message:
        if (sink->endMessage) {
            sink->endMessage(sink, entity.object);
        }
        break;
    case Kind::MessagePart:
        if (sink->endMessagePart) {
            sink->endMessagePart(sink, entity.object);
        }
        break;
    case Kind::MultiPart:
        if (sink->endMultiPart) {
            sink->endMultiPart(sink, entity.object);
        }
        break;
    case Kind::BasicPart:
        // The line end before a boundary line is the boundary's; a message that ends where a
        // multipart's boundary should stand leaves it to that missing boundary too.
        if (atEnd && !InsideMultiPart()) {
            entity.body.Append(entity.pendingEol);
        }
        if (sink->OnPartBody) {
            sink->OnPartBody(sink, entity.object, entity.body.Data(), entity.body.Size());
        }
        if (sink->endBasicPart) {
            sink->endBasicPart(sink, entity.object);
        }
        break;
    }
    std::free(entity.object);
    entity.object = nullptr;
    mode = Mode::Skip;
}

extern "C" {

int mimeDynamicParser_new(mimeDataSink* sink, mimeDynamicParser** parser) {
    if (sink == nullptr || parser == nullptr) {
        return 1;
    }
    *parser = new (std::nothrow) mimeDynamicParser;
    if (*parser == nullptr) {
        return 1;
    }
    (*parser)->sink = sink;
    return 0;
}

void mimeDynamicParser_free(mimeDynamicParser** parser) {
    if (parser != nullptr) {
        delete *parser;
        *parser = nullptr;
    }
}

int beginDynamicParse(mimeDynamicParser* parser) {
    if (parser == nullptr) {
        return 1;
    }
    try {
        parser->Begin();
    } catch (const std::bad_alloc&) {
        parser->failed = true;
    }
    return parser->failed ? 1 : 0;
}

int dynamicParse(mimeDynamicParser* parser, const char* bytes, int count) {
    if (parser == nullptr || !parser->begun || count < 0 || (bytes == nullptr && count > 0)) {
        return 1;
    }
    try {
        parser->Feed(bytes, static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        parser->failed = true;
    }
    return parser->failed ? 1 : 0;
}

int endDynamicParse(mimeDynamicParser* parser) {
    if (parser == nullptr || !parser->begun) {
        return 1;
    }
    try {
        parser->End();
    } catch (const std::bad_alloc&) {
        parser->failed = true;
        parser->Abandon();
    }
    return parser->failed ? 1 : 0;
}

} // extern "C"
