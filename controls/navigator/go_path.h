// go_path.h: the host's go-path record (the 'I' letter) read into the navigator's three queues:
// the pages, titles and recipes of the hops from the top menu down to the target. "SKIP" marks a
// hop whose menu need not be asked for, "REQ" one that must be.
#pragma once

#include "veskutil/stringqueue.h"

#include <functional>
#include <string>

namespace navigator {

// Whether a go-path record holds a walk at all: it begins with "TOP" and is not only "TOP|TOP|".
// The navigator releases its modal-lock slot for a record that does not.
bool GoPathHasWalk(const std::string& record);

struct GoPathQueues {
    CStringQueue pages;   // m_sQueue
    CStringQueue titles;  // m_sTitleQ
    CStringQueue recipes; // m_sRecipeQ
};

// Empties the queues and fills them from record. Irregular records are reported through box and
// read on as far as they go; false when the record has no field at all.
bool ReadGoPath(const std::string& record, GoPathQueues& queues,
                const std::function<void(const std::string&)>& box);

} // namespace navigator
