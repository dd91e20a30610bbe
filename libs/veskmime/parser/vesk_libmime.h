/* vesk_libmime.h: the C interface of the MIME parser that the veskmime library links. A message is
 * pushed through a dynamic parse in slices of bytes; its structure comes back through a data sink of
 * callbacks. The header records and the file-type lookup serve the message writer. Zero means
 * success throughout. */
#ifndef VESK_LIBMIME_H
#define VESK_LIBMIME_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Content type codes. */
enum mime_content_type {
    MIME_TYPE_TEXT = 0,
    MIME_TYPE_AUDIO = 1,
    MIME_TYPE_IMAGE = 2,
    MIME_TYPE_VIDEO = 3,
    MIME_TYPE_APPLICATION = 4
};

/* Content disposition codes. */
typedef enum mime_disp_type { MIME_DISP_INLINE = 1, MIME_DISP_ATTACHMENT = 2 } mime_disp_type;

/* Content transfer encoding codes. */
enum mime_encoding_type {
    MIME_ENC_BASE64 = 1,
    MIME_ENC_QUOTED_PRINTABLE = 2,
    MIME_ENC_7BIT = 3,
    MIME_ENC_8BIT = 4,
    MIME_ENC_BINARY = 5
};

typedef struct mime_header {
    char* name;
    char* value;
    struct mime_header* next;
} mime_header;

/* What getFileMIMEType knows of an extension. The texts belong to the parser. */
typedef struct mime_file_type {
    int type; /* mime_content_type */
    const char* subtype;
    const char* params; /* "" when there are none */
    int encoding;       /* mime_encoding_type */
} mime_file_type;

typedef struct mimeDataSink mimeDataSink;
typedef struct mimeDynamicParser mimeDynamicParser;

/* The callbacks. A start callback returns the callback object (memory from mime_malloc, which the
 * parser frees after the matching end callback); every later callback about that entity gets it back.
 * A slot left null is skipped. */
struct mimeDataSink {
    void* reserved; /* left to the parser */
    void (*header)(mimeDataSink* sink, void* object, const char* name, const char* value);
    void (*addHeader)(mimeDataSink* sink, void* object, const char* name, const char* value);
    void (*endMessageHeader)(mimeDataSink* sink, void* object);
    void (*contentType)(mimeDataSink* sink, void* object, int type);
    void (*contentSubType)(mimeDataSink* sink, void* object, const char* subtype);
    void (*contentTypeParams)(mimeDataSink* sink, void* object, const char* params);
    void (*contentID)(mimeDataSink* sink, void* object, const char* id);
    void (*contentMD5)(mimeDataSink* sink, void* object, const char* md5);
    void (*contentDisposition)(mimeDataSink* sink, void* object, int disposition);
    void (*contentDispParams)(mimeDataSink* sink, void* object, const char* params);
    void (*contentDescription)(mimeDataSink* sink, void* object, const char* description);
    void (*contentEncoding)(mimeDataSink* sink, void* object, int encoding);
    void* (*startMessage)(mimeDataSink* sink);
    void (*endMessage)(mimeDataSink* sink, void* object);
    void* (*startBasicPart)(mimeDataSink* sink);
    void (*OnPartBody)(mimeDataSink* sink, void* object, const char* bytes, size_t count);
    void (*endBasicPart)(mimeDataSink* sink, void* object);
    void* (*startMultiPart)(mimeDataSink* sink);
    void (*boundary)(mimeDataSink* sink, void* object, const char* boundary);
    void (*endMultiPart)(mimeDataSink* sink, void* object);
    void* (*startMessagePart)(mimeDataSink* sink);
    void (*endMessagePart)(mimeDataSink* sink, void* object);
};

int mimeDataSink_new(mimeDataSink** sink);
void mimeDataSink_free(mimeDataSink** sink);

int mimeDynamicParser_new(mimeDataSink* sink, mimeDynamicParser** parser);
void mimeDynamicParser_free(mimeDynamicParser** parser);

int beginDynamicParse(mimeDynamicParser* parser);
/* Runs the callbacks for what the bytes complete; nonzero once the message cannot be parsed. */
int dynamicParse(mimeDynamicParser* parser, const char* bytes, int count);
/* Delivers the rest; nonzero when the message could not be parsed. */
int endDynamicParse(mimeDynamicParser* parser);

void* mime_malloc(size_t size);

/* A record holding copies of both texts, or null. */
mime_header* mime_header_new(const char* name, const char* value);
void mime_header_freeAll(mime_header* first);

/* extension: without the dot, may be null. Zero when the extension is known. */
int getFileMIMEType(const char* extension, mime_file_type* record);

#ifdef __cplusplus
}
#endif

#endif /* VESK_LIBMIME_H */
