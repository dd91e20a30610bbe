// mime_parser_fuzz.cpp: libFuzzer target for the MIME parser (libs/veskmime/parser). It feeds the
// input once in 1,024-byte slices and once in slices of a size taken from the input's first byte,
// and stops the run when the parser breaks its contract: a callback about an entity that is not the
// innermost open one, an end without its start, entities left open after a successful parse, or a
// callback sequence that depends on the slicing.
#include "libs/veskmime/parser/vesk_libmime.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Recorder {
    std::string trace;
    std::vector<void*> open;
};
Recorder* g_recorder = nullptr;

[[noreturn]] void Broken() {
    std::abort();
}

void* Start(char kind) {
    void* object = mime_malloc(1);
    g_recorder->open.push_back(object);
    g_recorder->trace += kind;
    return object;
}

void About(void* object, char what, const std::string& text = {}) {
    if (g_recorder->open.empty() || g_recorder->open.back() != object) {
        Broken();
    }
    g_recorder->trace += what;
    g_recorder->trace += text;
    g_recorder->trace += '\n';
}

void End(void* object, char what) {
    About(object, what);
    g_recorder->open.pop_back();
}

mimeDataSink MakeSink() {
    mimeDataSink sink{};
    sink.header = [](mimeDataSink*, void* o, const char* n, const char* v) {
        About(o, 'h', std::string(n) + v);
    };
    sink.addHeader = [](mimeDataSink*, void* o, const char* n, const char* v) {
        About(o, 'a', std::string(n) + v);
    };
    sink.endMessageHeader = [](mimeDataSink*, void* o) { About(o, 'e'); };
    sink.contentType = [](mimeDataSink*, void* o, int c) { About(o, 't', std::to_string(c)); };
    sink.contentSubType = [](mimeDataSink*, void* o, const char* s) { About(o, 's', s); };
    sink.contentTypeParams = [](mimeDataSink*, void* o, const char* s) { About(o, 'p', s); };
    sink.contentID = [](mimeDataSink*, void* o, const char* s) { About(o, 'i', s); };
    sink.contentMD5 = [](mimeDataSink*, void* o, const char* s) { About(o, '5', s); };
    sink.contentDisposition = [](mimeDataSink*, void* o, int c) { About(o, 'd', std::to_string(c)); };
    sink.contentDispParams = [](mimeDataSink*, void* o, const char* s) { About(o, 'q', s); };
    sink.contentDescription = [](mimeDataSink*, void* o, const char* s) { About(o, 'r', s); };
    sink.contentEncoding = [](mimeDataSink*, void* o, int c) { About(o, 'c', std::to_string(c)); };
    sink.startMessage = [](mimeDataSink*) { return Start('M'); };
    sink.endMessage = [](mimeDataSink*, void* o) { End(o, 'm'); };
    sink.startBasicPart = [](mimeDataSink*) { return Start('B'); };
    sink.OnPartBody = [](mimeDataSink*, void* o, const char* b, size_t n) {
        About(o, 'y', std::string(b, n));
    };
    sink.endBasicPart = [](mimeDataSink*, void* o) { End(o, 'b'); };
    sink.startMultiPart = [](mimeDataSink*) { return Start('U'); };
    sink.boundary = [](mimeDataSink*, void* o, const char* s) { About(o, 'x', s); };
    sink.endMultiPart = [](mimeDataSink*, void* o) { End(o, 'u'); };
    sink.startMessagePart = [](mimeDataSink*) { return Start('P'); };
    sink.endMessagePart = [](mimeDataSink*, void* o) { End(o, 'z'); };
    return sink;
}

// The trace of one parse, ending in the parser's answer.
std::string Parse(const uint8_t* data, size_t size, size_t slice) {
    Recorder recorder;
    g_recorder = &recorder;
    mimeDataSink sink = MakeSink();
    mimeDynamicParser* parser = nullptr;
    if (mimeDynamicParser_new(&sink, &parser) != 0) {
        Broken();
    }
    int result = beginDynamicParse(parser);
    for (size_t offset = 0; offset < size && result == 0; offset += slice) {
        size_t count = size - offset < slice ? size - offset : slice;
        result = dynamicParse(parser, reinterpret_cast<const char*>(data) + offset, static_cast<int>(count));
    }
    int endResult = endDynamicParse(parser);
    mimeDynamicParser_free(&parser);
    if (result == 0 && endResult == 0 && !recorder.open.empty()) {
        Broken();
    }
    g_recorder = nullptr;
    return recorder.trace + (result != 0 || endResult != 0 ? "error" : "ok");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    size_t slice = 1 + data[0] % 97;
    if (Parse(data + 1, size - 1, 1024) != Parse(data + 1, size - 1, slice)) {
        Broken();
    }
    return 0;
}
