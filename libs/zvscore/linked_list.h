// linked_list.h: CLinkedList, the one list class of the engine: a ring of heap nodes through an
// embedded sentinel, holding untyped data. Lists that own their elements free them in
// DeleteContent, which the list calls whenever it deletes a node.
#pragma once

#include "platform/core/wintypes.h"

struct tagLINKNODE {
    void* data = nullptr;
    tagLINKNODE* next = nullptr;
    tagLINKNODE* prev = nullptr;
};

class CLinkedList {
public:
    CLinkedList();
    virtual ~CLinkedList();
    CLinkedList(const CLinkedList&) = delete;
    CLinkedList& operator=(const CLinkedList&) = delete;

    // Called for the data of every node the list deletes; the base list owns nothing.
    virtual void DeleteContent(void* data);

    void Reset();
    void AddNode(tagLINKNODE* node);
    int AddNode(void* data);
    int InsertAfter(tagLINKNODE* at, void* data);
    int InsertBefore(tagLINKNODE* at, void* data);
    void DelNode(tagLINKNODE* node);
    int DelNode(void* data);
    int DelNode(int n);
    int PackNode(tagLINKNODE* node);
    tagLINKNODE* SearchNode(void* data) const;
    tagLINKNODE* SearchNode(int n) const;
    int GetIndex(const tagLINKNODE* node) const;

    tagLINKNODE* GetHeadNode() { return &m_Head; }
    const tagLINKNODE* GetHeadNode() const { return &m_Head; }
    WORD GetNodeNum() const { return m_nCount; }
    // Neighbours of a node; the sentinel (GetHeadNode) ends a walk.
    tagLINKNODE* GetNextNode(const tagLINKNODE* node) const { return node->next; }
    tagLINKNODE* GetPrevNode(const tagLINKNODE* node) const { return node->prev; }
    void* GetNodeContent(const tagLINKNODE* node) const { return node->data; }
    void* GetNext(const tagLINKNODE* node) const { return node->next->data; }
    void* GetPrev(const tagLINKNODE* node) const { return node->prev->data; }

    // Walks the data in order: for (void* p : list).
    class Iterator {
    public:
        explicit Iterator(const tagLINKNODE* node) : m_pNode(node) {}
        void* operator*() const { return m_pNode->data; }
        Iterator& operator++() {
            m_pNode = m_pNode->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_pNode != other.m_pNode; }

    private:
        const tagLINKNODE* m_pNode;
    };
    Iterator begin() const { return Iterator(m_Head.next); }
    Iterator end() const { return Iterator(&m_Head); }

protected:
    tagLINKNODE* CreateNode(void* data);

private:
    void Link(tagLINKNODE* node, tagLINKNODE* before);

    tagLINKNODE m_Head;
    WORD m_nCount = 0;
};
