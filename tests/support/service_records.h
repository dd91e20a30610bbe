// service_records.h: the host's records that a test's stand-in session queues in the service-data
// ring. They are handed out one at a time (read option 0) and must be taken whole.
#pragma once

#include "platform/core/wintypes.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>

struct ServiceRecords : std::deque<std::string> {
    LPARAM Get(char** data, LONG* length, short option) {
        EXPECT_EQ(option, 0) << "one record at a time";
        if (empty()) {
            *data = nullptr;
            *length = 0;
            return 0;
        }
        *data = front().data();
        *length = static_cast<LONG>(front().size());
        return reinterpret_cast<LPARAM>(*data);
    }
    void Take(LONG count) {
        ASSERT_FALSE(empty());
        EXPECT_EQ(count, static_cast<LONG>(front().size())) << "a record is taken whole";
        pop_front();
    }
};
