// boardkit_classes_test.cpp: the module's class table names every list control as the
// service-window library creates it: same wrapper, class id and ProgID.
#include "controls/boardkit/boardkit_classes.h"
#include "libs/panehost/service_classes.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(BoardkitClassesTest, EveryListControlAsTheServiceWindowLibraryNamesIt) {
    for (const boardkit::ClassEntry& entry : boardkit::kClasses) {
        bool found = false;
        for (std::size_t i = 0; i < panehost::kWrapperCount; ++i) {
            const panehost::ServiceClass& service =
                panehost::ServiceClassOf(static_cast<panehost::Wrapper>(i));
            if (std::strcmp(service.className, entry.wrapper) == 0) {
                found = true;
                EXPECT_EQ(service.clsid, entry.clsid) << entry.wrapper;
                EXPECT_STREQ(service.progId, entry.progId);
            }
        }
        EXPECT_TRUE(found) << entry.wrapper;
    }
}

} // namespace
