// svc_record.cpp: reading and consuming one record of the service ring.
#include "client/session/svc_record.h"

#include "client/session/service_manager.h"

// Takes the pending record from the ring and turns it into fields plus the length to release. That
// length is kept in the result, so a caller that defers consumption can hand the same record to
// ConsumeSvcRecord later.
SvcRecord ReadSvcRecord(CServiceManager& manager, short option, bool consume) {
    SvcRecord record;
    char* data = nullptr;
    LONG length = 0;
    manager.GetSvcData(&data, &length, option);
    if (!data || length <= 0) {
        return record;
    }
    record.length = length;
    if (data[0] == '\0') {
        manager.UpdateSvcData(length);
        record.read = SvcRead::EmptyText;
        return record;
    }
    record.fields.DoParsing(data, static_cast<int>(length), '|');
    record.read = SvcRead::Fields;
    if (consume) {
        manager.UpdateSvcData(length);
    }
    return record;
}

// For records read with consume false: after a consuming read this would release the same length a
// second time.
void ConsumeSvcRecord(CServiceManager& manager, const SvcRecord& record) {
    if (record.read == SvcRead::Fields) {
        manager.UpdateSvcData(record.length);
    }
}
