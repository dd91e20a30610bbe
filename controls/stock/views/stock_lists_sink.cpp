// stock_lists_sink.cpp: the views' sink over their header and lists; a list the view lacks takes
// nothing and reads as empty.
#include "controls/stock/views/stock_lists_sink.h"

#include "controls/stock/views/stock_header_edit.h"
#include "controls/stock/views/stock_list_ctrl.h"

// Passes the screen sink's calls on to the header or the list they name, so record parsing needs
// to know nothing of the windows. Calls with a list number look their target up through List and
// do nothing, or answer 0 or empty text, when it is null; SetSortable walks all the slots instead.
// The derived view fills the header and list slots. The paging state is only pointed to, so it
// must outlive the sink.
CStockListsSink::CStockListsSink(CStockPaging& paging) : m_paging(&paging) {}

// Defined here, where the header and list classes are complete; unique_ptr cannot delete a type
// that is only forward declared.
CStockListsSink::~CStockListsSink() = default;

// The range is tested before the cast, which would turn -1 into a huge index. An empty slot gives
// null as well.
CStockListCtrl* CStockListsSink::List(int list) const {
    return list >= 0 && list < kStockMaxLists ? m_lists[static_cast<std::size_t>(list)].get() : nullptr;
}

// On page 3, more data moves the count to 4; the last page sets it back to 1 and sets endOfData.
void CStockListsSink::SetMorePages(bool more) {
    m_paging->page = more ? m_paging->page + 1 : 1;
    m_paging->endOfData = !more;
}

void CStockListsSink::ReplaceHeaderLine(int line, const std::string& text) {
    if (m_pHeader) {
        m_pHeader->ReplaceLine(line, text);
    }
}

void CStockListsSink::ResetList(int list) {
    if (CStockListCtrl* target = List(list)) {
        target->Reset();
    }
}

void CStockListsSink::AddRow(int list, const StockRow& cells) {
    if (CStockListCtrl* target = List(list)) {
        target->AddRow(cells);
    }
}

void CStockListsSink::EnsureRowsVisible(int list) {
    if (CStockListCtrl* target = List(list)) {
        target->EnsureRowsVisible();
    }
}

void CStockListsSink::SelectCurrentRow(int list) {
    if (CStockListCtrl* target = List(list)) {
        target->SelectCurrentRow();
    }
}

void CStockListsSink::SetCurrentRow(int list, int row) {
    if (CStockListCtrl* target = List(list)) {
        target->SetCurrentRow(row);
    }
}

void CStockListsSink::HideHorizontalScrollBar(int list) {
    if (CStockListCtrl* target = List(list)) {
        target->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void CStockListsSink::SetSortable(bool on) {
    for (const auto& list : m_lists) {
        if (list) {
            list->m_bSortable = on;
        }
    }
}

// Only switches the flag on; no method of this class switches it off again.
void CStockListsSink::SetHighlight(int list) {
    if (CStockListCtrl* target = List(list)) {
        target->m_bHighlight = true;
    }
}

std::string CStockListsSink::HeaderLine(int line) const {
    return m_pHeader ? m_pHeader->GetLineText(line) : std::string();
}

int CStockListsSink::RowCount(int list) const {
    const CStockListCtrl* target = List(list);
    return target != nullptr ? target->RowCount() : 0;
}

std::string CStockListsSink::ItemText(int list, int row, int column) const {
    const CStockListCtrl* target = List(list);
    return target != nullptr ? target->GetItemText(row, column) : std::string();
}
