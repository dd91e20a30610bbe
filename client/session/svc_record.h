// svc_record.h: how the main client reads one host command record from the service ring (ring 1):
// get the pending data with an option, split it at "|" over the returned length, consume exactly
// that length; an empty text is consumed without further use. The session dispatcher and the host
// service commands read their records through it.
#pragma once

#include "libs/veskutil/bufferparser.h"
#include "platform/core/wintypes.h"

class CServiceManager;

enum class SvcRead {
    NoData,    // nothing pending (or no driver): nothing consumed
    EmptyText, // the record was an empty text: consumed, no fields
    Fields,    // split into the fields
};

struct SvcRecord {
    SvcRead read = SvcRead::NoData;
    CBufferParser fields;
    LONG length = 0;
};

// Reads the pending record with the option; consume false leaves a record with fields in the ring
// (an empty text is consumed all the same) for ConsumeSvcRecord or another reader.
SvcRecord ReadSvcRecord(CServiceManager& manager, short option, bool consume = true);
void ConsumeSvcRecord(CServiceManager& manager, const SvcRecord& record);
