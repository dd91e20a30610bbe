// mime_records.cpp: the parser's memory and record functions: data sinks, callback-object memory and
// the header records that the message writer chains.
#include "libs/veskmime/parser/vesk_libmime.h"

#include <cstdlib>
#include <cstring>

namespace {

// Allocates and releases the C memory behind the parser interface: callback tables, raw blocks and
// linked header records. It all comes from malloc or calloc, so it must go back through free, not
// delete. A header record owns both of its texts, which CopyText duplicates with their terminating
// zero, and a chain of records is released from its first one.
char* CopyText(const char* text) {
    std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

} // namespace

extern "C" {

int mimeDataSink_new(mimeDataSink** sink) {
    if (sink == nullptr) {
        return 1;
    }
    *sink = static_cast<mimeDataSink*>(std::calloc(1, sizeof(mimeDataSink)));
    // The zeroed memory leaves each callback slot null, so a caller sets just the ones it needs.
    return *sink == nullptr ? 1 : 0;
}

void mimeDataSink_free(mimeDataSink** sink) {
    if (sink != nullptr) {
        std::free(*sink);
        *sink = nullptr;
    }
}

void* mime_malloc(size_t size) {
    return std::malloc(size);
}

mime_header* mime_header_new(const char* name, const char* value) {
    if (name == nullptr || value == nullptr) {
        return nullptr;
    }
    // calloc leaves next null, so a new record is already a complete chain of one.
    auto* header = static_cast<mime_header*>(std::calloc(1, sizeof(mime_header)));
    if (header == nullptr) {
        return nullptr;
    }
    header->name = CopyText(name);
    header->value = CopyText(value);
    // free accepts null, so this cleanup serves whichever copy failed.
    if (header->name == nullptr || header->value == nullptr) {
        std::free(header->name);
        std::free(header->value);
        std::free(header);
        return nullptr;
    }
    return header;
}

void mime_header_freeAll(mime_header* first) {
    while (first != nullptr) {
        // The link must be read before the record holding it is freed.
        mime_header* next = first->next;
        std::free(first->name);
        std::free(first->value);
        std::free(first);
        first = next;
    }
}

} // extern "C"
