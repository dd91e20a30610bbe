// menu_page_builder.h: fills the service-menu tree from the records of one menu text. It owns what
// the records say between <HD> and <END> (the parse node, the header's page, code and prefix, a
// held go-page text, the collected advertisement text, the items still expected); the reader that
// pumps lines and the actions taken at the page's end belong to the navigator.
#pragma once

#include "controls/navigator/menu_record.h"
#include "veskutil/menuitem.h"

#include <string>
#include <vector>

namespace navigator {

// What the tree view and the developer boxes see of the filling.
class MenuTreeSink {
public:
    virtual ~MenuTreeSink() = default;
    // A node was appended as its parent's last child (new or reused): its tree item, and those of
    // its subtree, go at the end of the parent's items; the parent shows its open picture.
    virtual void NodePlaced(CMenuItem* node, bool reused) = 0;
    // An 'S' header made a new top-level node: select and highlight it.
    virtual void NodeSelected(CMenuItem* node) = 0;
    virtual void DeveloperBox(const std::string& text) = 0;
};

enum class MenuStep {
    Continue,
    End,        // <END>: the page is complete
    PageFound,  // 'S' header for a page already in the tree: activate Node(), reading ends
    OpenAtOnce, // 'S' header made a terminal-menu node: activate Node(), reading ends
};

class MenuPageBuilder {
public:
    MenuPageBuilder(CMenuItemTop& root, MenuTreeSink& sink) : m_root(root), m_sink(sink) {}

    // A new menu text under letter 'F', 'E' or 'S'. requestNode is the node whose page was asked
    // for, nodeToOpen the node the text is expected to complete (an 'S' header may replace it).
    void Begin(char letter, CMenuItem* requestNode, CMenuItem* nodeToOpen);
    MenuStep Handle(const MenuRecord& record);

    CMenuItem* ParseNode() const { return m_parseNode; }
    void ClearParseNode() { m_parseNode = nullptr; }
    // The node found or made by the last PageFound or OpenAtOnce step.
    CMenuItem* Node() const { return m_stepNode; }
    // The node whose page this text completes.
    CMenuItem* NodeToOpen() const { return m_nodeToOpen; }
    const std::string& HeaderPage() const { return m_headerPage; }
    bool NotToOpen() const { return m_notToOpen; }
    int ItemsExpected() const { return m_itemsExpected; }
    void ClearItemsExpected() { m_itemsExpected = 0; }
    // The <AD1>/<AD2> text collected so far; taking it empties it.
    std::string TakeAdText();
    bool HasAdText() const { return !m_adText.empty(); }

private:
    MenuStep OnHeader(const std::vector<std::string>& fields);
    void OnItem(const std::vector<std::string>& fields);
    void OnAd(CMenuItem& node, const std::vector<std::string>& fields);
    void OnMenuList(CMenuItem& node, const std::vector<std::string>& fields);
    void FillNode(MenuRecordKind kind, const std::vector<std::string>& fields, CMenuItem& node);

    CMenuItemTop& m_root;
    MenuTreeSink& m_sink;
    char m_letter = 0;
    CMenuItem* m_requestNode = nullptr;
    CMenuItem* m_parseNode = nullptr;
    CMenuItem* m_stepNode = nullptr;
    CMenuItem* m_nodeToOpen = nullptr;
    std::string m_headerPage;
    std::string m_headerCode;
    std::string m_headerPrefix;
    std::string m_category;
    std::string m_goPage;
    bool m_hasGoPage = false;
    std::string m_adText;
    bool m_notToOpen = false;
    int m_itemsExpected = 0;
};

} // namespace navigator
