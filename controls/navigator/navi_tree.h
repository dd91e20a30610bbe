// navi_tree.h: CNaviTree, the navigator's tree view (child id 300). It mirrors the service-menu tree
// (each item's data is its node, each node keeps its item) with a picture per node type, and has
// click rules of its own: a single click only opens or closes a menu branch, and only once 300 ms
// have passed without a second click; a double click or Enter starts the node; Escape goes back to
// the parent menu; while a service is current, a single click shows the pop-up instead. Clicks and
// keys are turned into messages to the tree's own window, so that the loops they may run (the click
// wait, the wait for a started service) never run inside a Qt event handler.
#pragma once

#include "controls/navigator/navigator.h"
#include "controls/navigator/tree_rules.h"
#include "platform/core/messages.h"

#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <vector>

class CNaviPopup;

class CNaviTree final : public QTreeWidget, public MessageWindow, public navigator::NaviView {
public:
    static constexpr UINT_PTR kClickTimer = 1;
    static constexpr UINT kClickWaitMs = 300;

    // picturesFile: bitmap 201; without it the items have no pictures.
    CNaviTree(QWidget* parent, std::shared_ptr<navigator::Navigator> navigator, const QString& picturesFile);
    ~CNaviTree() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // NaviView.
    void PlaceNode(CMenuItem* node, bool reused) override;
    void SetMenuPicture(CMenuItem* node, bool open) override;
    bool IsExpanded(CMenuItem* node) override;
    void Expand(CMenuItem* node) override;
    void CollapseBranch(CMenuItem* node) override;
    void CollapseAll() override;
    void EnsureVisible(CMenuItem* node) override;
    void Select(CMenuItem* node) override;
    void Mark(CMenuItem* node, bool toTop) override;
    void ClearMarks() override;
    void SortChildren(CMenuItem* node) override;
    void Clear() override;

    static QTreeWidgetItem* ItemOf(const CMenuItem* node);
    static CMenuItem* NodeOf(const QTreeWidgetItem* item);
    CNaviPopup* Popup() const;
    // The picture index an item shows (normal, selected), for tests.
    std::pair<int, int> PictureOf(const QTreeWidgetItem* item) const;

protected:
    // A label the view cuts off shows whole in a tip while the mouse rests on it.
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    enum class Hit { None, Button, Item };
    Hit HitTest(const QPoint& point, CMenuItem** node) const;
    void OnClick(const QPoint& point);
    void OnDoubleClick(const QPoint& point);
    // A double click on a node (also the pop-up's button on a menu).
    void StartNode(CMenuItem* node);
    void OnEnter();
    void OnEscape();
    void OnNotiOut();
    void ShowPopup(CMenuItem* node, const QPoint& screenPoint);
    void ClosePopup();
    // A menu's branch expanded with its open picture, or collapsed with its closed one.
    void SetBranchOpen(CMenuItem* node, bool open);
    void SetPictures(QTreeWidgetItem* item, const navigator::NodePictures& pictures);
    // Makes the items of the node's subtree again, below its own item.
    void PlaceChildren(CMenuItem* node);
    void ForgetItems(CMenuItem* node);

    std::shared_ptr<navigator::Navigator> m_pNavigator;
    std::vector<QPixmap> m_pictures;
    QPointer<CNaviPopup> m_pPopup;
    CMenuItem* m_pPopupNode = nullptr;
    UINT m_nNotiOut;
    bool m_bWaitingClick = false;
    bool m_bClickTimeUp = false;
    bool m_bDoubleClickSeen = false;
    bool m_bEnterDown = false;
    // Cleared when the tree is destroyed, so that a wait it runs stops touching it.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
