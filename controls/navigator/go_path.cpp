// go_path.cpp: splitting a go-path record into its hops and their recipes.
#include "controls/navigator/go_path.h"

#include "veskutil/bufferparser.h"

#include <vector>

namespace navigator {

namespace {

// Stands for the top menu at the head of the recipes, so that a first hop can mark its predecessor.
constexpr char kTopPlaceholder[] = "Redundancy For Lower Bound Capacity";

} // namespace

bool GoPathHasWalk(const std::string& record) {
    return record != "TOP|TOP|" && record.rfind("TOP", 0) == 0;
}

bool ReadGoPath(const std::string& record, GoPathQueues& queues,
                const std::function<void(const std::string&)>& box) {
    CBufferParser parser;
    parser.DoParsing(record.c_str(), static_cast<int>(record.size()) + 1, '|');
    const int count = parser.GetCount();
    if (count == 0) {
        box("ZERO INFOPATH");
        return false;
    }
    queues.pages.Reset();
    queues.titles.Reset();
    queues.recipes.Reset();
    std::vector<std::string> recipes{kTopPlaceholder};
    if (parser.GetAt(0) != "TOP")
        box("INFO_PATH-->There's no Top");
    for (int i = 1; i < count - 1; i += 3) {
        // GetAt gives an empty text past the record's end.
        const std::string page = parser.GetAt(i);
        const std::string title = parser.GetAt(i + 1);
        const std::string recipe = parser.GetAt(i + 2);
        if (page.empty())
            box("Length 0 at m_sQueue");
        else
            queues.pages.AddTail(page.c_str());
        if (title.empty())
            box("Length 0 at m_sTitleQ");
        else
            queues.titles.AddTail(title.c_str());
        if (recipe.empty()) {
            box("Length 0 at m_sRecipeQ");
        } else if (recipe == "MENU") {
            recipes.emplace_back("SKIP");
        } else if (recipe == "PAWD" || recipe == "EXEC") {
            recipes.back() = "REQ";
            recipes.emplace_back("REQ");
        }
    }
    if (recipes.back() == "SKIP")
        recipes.back() = "REQ";
    for (std::size_t i = 1; i < recipes.size(); ++i)
        queues.recipes.AddTail(recipes[i].c_str());
    return true;
}

} // namespace navigator
