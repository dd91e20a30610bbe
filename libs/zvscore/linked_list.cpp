// linked_list.cpp: the engine's doubly linked ring list.
#include "zvscore/linked_list.h"

#include <new>

// Keeps untyped data in a ring of heap nodes closed by the embedded sentinel m_Head; in an empty
// list the sentinel points at itself, so linking at either end needs no special case. Every
// insertion goes through Link and every removal through PackNode, the two places that change
// m_nCount. Deleting a node unlinks it, passes its data to DeleteContent and then frees the node.
CLinkedList::CLinkedList() {
    m_Head.next = &m_Head;
    m_Head.prev = &m_Head;
}

CLinkedList::~CLinkedList() {
    // The destructor of a derived list has run already, so only this class's DeleteContent would be
    // called here: derived owning lists empty themselves in their own destructors.
    Reset();
}

void CLinkedList::DeleteContent(void*) {}

void CLinkedList::Reset() {
    while (m_Head.prev != &m_Head) {
        DelNode(m_Head.prev);
    }
}

tagLINKNODE* CLinkedList::CreateNode(void* data) {
    auto* node = new (std::nothrow) tagLINKNODE;
    if (node == nullptr) {
        return nullptr;
    }
    node->data = data;
    node->next = node;
    node->prev = node;
    return node;
}

// Puts the node in front of before; with the sentinel as before that is the end of the list.
// before->prev is overwritten last, because the line above still needs it to reach the old
// neighbour.
void CLinkedList::Link(tagLINKNODE* node, tagLINKNODE* before) {
    node->next = before;
    node->prev = before->prev;
    before->prev->next = node;
    before->prev = node;
    ++m_nCount;
}

// The list takes over the node and later frees it with delete, so it has to come from new and be
// in no list.
void CLinkedList::AddNode(tagLINKNODE* node) {
    Link(node, &m_Head);
}

int CLinkedList::AddNode(void* data) {
    if (data == nullptr) {
        return -1;
    }
    tagLINKNODE* node = CreateNode(data);
    if (node == nullptr) {
        return -2;
    }
    AddNode(node);
    return 1;
}

int CLinkedList::InsertAfter(tagLINKNODE* at, void* data) {
    if (at == nullptr) {
        return -1;
    }
    tagLINKNODE* node = CreateNode(data);
    if (node == nullptr) {
        return -2;
    }
    // at->next may be the sentinel, which makes this an append; passing the sentinel as at inserts
    // at the front.
    Link(node, at->next);
    return 1;
}

int CLinkedList::InsertBefore(tagLINKNODE* at, void* data) {
    if (at == nullptr) {
        return -1;
    }
    tagLINKNODE* node = CreateNode(data);
    if (node == nullptr) {
        return -2;
    }
    Link(node, at);
    return 1;
}

void CLinkedList::DelNode(tagLINKNODE* node) {
    if (node == nullptr || node == &m_Head) {
        return;
    }
    // Unlinked first, so DeleteContent meets a ring and a count that no longer include this node.
    PackNode(node);
    if (node->data != nullptr) {
        DeleteContent(node->data);
    }
    delete node;
}

int CLinkedList::DelNode(void* data) {
    if (data == nullptr) {
        return -1;
    }
    tagLINKNODE* node = SearchNode(data);
    if (node == nullptr) {
        return -3;
    }
    DelNode(node);
    return 1;
}

int CLinkedList::DelNode(int n) {
    tagLINKNODE* node = SearchNode(n);
    if (node == nullptr) {
        return -3;
    }
    DelNode(node);
    return 1;
}

// Takes a node out without freeing it or its data; the caller then owns both. The node must be in
// this list, as the count drops unconditionally, and must not be the sentinel.
int CLinkedList::PackNode(tagLINKNODE* node) {
    if (node == nullptr) {
        return -1;
    }
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->next = node;
    node->prev = node;
    --m_nCount;
    return 1;
}

tagLINKNODE* CLinkedList::SearchNode(void* data) const {
    for (tagLINKNODE* node = m_Head.next; node != &m_Head; node = node->next) {
        if (node->data == data) {
            return node;
        }
    }
    return nullptr;
}

tagLINKNODE* CLinkedList::SearchNode(int n) const {
    if (n < 0 || n >= m_nCount) {
        return nullptr;
    }
    // Walks from the nearer end: of 10 nodes, number 7 is reached from the last one in two steps
    // back.
    if (n < m_nCount / 2) {
        tagLINKNODE* node = m_Head.next;
        for (int i = 0; i < n; ++i) {
            node = node->next;
        }
        return node;
    }
    tagLINKNODE* node = m_Head.prev;
    for (int i = m_nCount - 1; i > n; --i) {
        node = node->prev;
    }
    return node;
}

int CLinkedList::GetIndex(const tagLINKNODE* node) const {
    int index = 0;
    for (const tagLINKNODE* p = m_Head.next; p != &m_Head; p = p->next, ++index) {
        if (p == node) {
            return index;
        }
    }
    return -1;
}
