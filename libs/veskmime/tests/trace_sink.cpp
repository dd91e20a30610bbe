// trace_sink.cpp: the tests' recording data sink.
#include "trace_sink.h"
#include "tests/support/test_paths.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace veskmime_test {
namespace {

// Turns one parse into a list of text lines. TraceParse points g_trace at its own vector, builds a
// sink whose callbacks each append a line, and feeds it the message slice by slice. The start
// callbacks hand out a label as the object, and later callbacks print that label to show which
// part they concern. The callbacks reach the trace and the counter through these two globals, so
// only one parse may be traced at a time.
std::vector<std::string>* g_trace = nullptr;
int g_objects = 0;

// Writes every byte outside printable ASCII, and the backslash itself, as \xHH, so an escape can't
// be mistaken for message text: CR LF gives \x0D\x0A and a backslash \x5C.
std::string Printable(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// Valid only for null or an object made by Start, whose memory is the label text itself.
const char* Name(void* object) {
    return object ? static_cast<const char*>(object) : "(null)";
}

void Add(std::string line) {
    g_trace->push_back(std::move(line));
}

// The counter runs across all kinds, so the numbers show the order of starts, as in Message#1 and
// then BasicPart#2. The longest label, MessagePart# with ten digits and the zero, takes 23 of the
// 32 bytes.
void* Start(const char* kind) {
    char* object = static_cast<char*>(mime_malloc(32));
    std::snprintf(object, 32, "%s#%d", kind, ++g_objects);
    Add(std::string("start ") + object);
    return object;
}

void Text(const char* what, void* object, const char* text) {
    Add(std::string(what) + " " + Name(object) + " [" + Printable(text) + "]");
}
void Code(const char* what, void* object, int code) {
    Add(std::string(what) + " " + Name(object) + " " + std::to_string(code));
}
void Plain(const char* what, void* object) {
    Add(std::string(what) + " " + Name(object));
}

mimeDataSink MakeSink() {
    mimeDataSink sink{};
    sink.header = [](mimeDataSink*, void* o, const char* n, const char* v) {
        Add(std::string("header ") + Name(o) + " " + Printable(n) + ": [" + Printable(v) + "]");
    };
    sink.addHeader = [](mimeDataSink*, void* o, const char* n, const char* v) {
        Add(std::string("addHeader ") + Name(o) + " " + Printable(n) + ": [" + Printable(v) + "]");
    };
    sink.endMessageHeader = [](mimeDataSink*, void* o) { Plain("endMessageHeader", o); };
    sink.contentType = [](mimeDataSink*, void* o, int c) { Code("contentType", o, c); };
    sink.contentSubType = [](mimeDataSink*, void* o, const char* t) { Text("contentSubType", o, t); };
    sink.contentTypeParams = [](mimeDataSink*, void* o, const char* t) { Text("contentTypeParams", o, t); };
    sink.contentID = [](mimeDataSink*, void* o, const char* t) { Text("contentID", o, t); };
    sink.contentMD5 = [](mimeDataSink*, void* o, const char* t) { Text("contentMD5", o, t); };
    sink.contentDisposition = [](mimeDataSink*, void* o, int c) { Code("contentDisposition", o, c); };
    sink.contentDispParams = [](mimeDataSink*, void* o, const char* t) { Text("contentDispParams", o, t); };
    sink.contentDescription = [](mimeDataSink*, void* o, const char* t) { Text("contentDescription", o, t); };
    sink.contentEncoding = [](mimeDataSink*, void* o, int c) { Code("contentEncoding", o, c); };
    sink.startMessage = [](mimeDataSink*) { return Start("Message"); };
    sink.endMessage = [](mimeDataSink*, void* o) { Plain("endMessage", o); };
    sink.startBasicPart = [](mimeDataSink*) { return Start("BasicPart"); };
    // The body comes with a length, so zero bytes show as \x00. Each call gives its own line,
    // which keeps the way the body was cut visible in the trace.
    sink.OnPartBody = [](mimeDataSink*, void* o, const char* b, size_t n) {
        Add(std::string("OnPartBody ") + Name(o) + " [" + Printable(std::string_view(b, n)) + "]");
    };
    sink.endBasicPart = [](mimeDataSink*, void* o) { Plain("endBasicPart", o); };
    sink.startMultiPart = [](mimeDataSink*) { return Start("MultiPart"); };
    sink.boundary = [](mimeDataSink*, void* o, const char* t) { Text("boundary", o, t); };
    sink.endMultiPart = [](mimeDataSink*, void* o) { Plain("endMultiPart", o); };
    sink.startMessagePart = [](mimeDataSink*) { return Start("MessagePart"); };
    sink.endMessagePart = [](mimeDataSink*, void* o) { Plain("endMessagePart", o); };
    return sink;
}

} // namespace

std::vector<std::string> TraceParse(std::string_view message, int slice) {
    std::vector<std::string> trace;
    g_trace = &trace;
    // Numbering restarts, so equal callback sequences give equal traces whatever was parsed
    // before.
    g_objects = 0;
    mimeDataSink sink = MakeSink();
    mimeDynamicParser* parser = nullptr;
    if (mimeDynamicParser_new(&sink, &parser) != 0) {
        throw std::runtime_error("no parser");
    }
    int result = beginDynamicParse(parser);
    // slice must be at least 1, since it is the loop's step.
    for (std::size_t offset = 0; offset < message.size() && result == 0;
         offset += static_cast<std::size_t>(slice)) {
        // The last slice is cut to what is left: 10 bytes in slices of 4 go in as 4, 4 and 2.
        std::size_t count = std::min(message.size() - offset, static_cast<std::size_t>(slice));
        result = dynamicParse(parser, message.data() + offset, static_cast<int>(count));
    }
    // Runs even after a failed slice and while g_trace is still set, so callbacks made here are
    // recorded too.
    int endResult = endDynamicParse(parser);
    mimeDynamicParser_free(&parser);
    trace.push_back("result " + std::to_string(result != 0 ? result : endResult));
    g_trace = nullptr;
    return trace;
}

// Binary mode keeps CR LF pairs as they stand in the file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TestData(const std::string& name) {
    return lumo::test::SourcePath("libs/veskmime/tests/data") + "/" + name;
}

} // namespace veskmime_test
