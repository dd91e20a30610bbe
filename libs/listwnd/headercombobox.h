// headercombobox.h: CHeaderComboBox, the board selector of the file-room lists: a drop-down list
// whose rows are laid out in fixed-width columns, with a header above it showing the column
// titles in the same layout. Records are CP949 fields separated by '|'.
#pragma once

#include "veskutil/bufferparser.h"

#include <QComboBox>
#include <QPointer>
#include <string>

class QHeaderView;
class QStandardItemModel;

class CHeaderComboBox : public QComboBox {
public:
    static constexpr int kHeaderId = 100;

    CHeaderComboBox();
    ~CHeaderComboBox() override;

    // The combo box and its header as children of parent, in the font with the fixed face
    // "굴림체". FALSE without a parent.
    BOOL Create(QWidget* parent, int id, const QFont& font);
    // -1 when either record is missing; else the header's new first item's index.
    int SetHeading(const char* widths, const char* titles);
    // Each field up to the column count, left-aligned and padded to its column's width, one blank
    // behind each.
    std::string FormatRow(const std::string& record) const;
    void AddRow(const std::string& record);
    // FALSE when the index is outside the header's items or there is no header.
    BOOL GetHeaderItem(int index, std::string& text) const;
    int GetHeaderCount() const { return m_nHeaderCount; }
    void ShowHeader(bool show);
    int HeaderHeight() const { return m_nHeaderHeight; }
    QHeaderView* Header() const { return m_pHeader; }
    // The header at (x, y) and the box below it, both width wide; the dropped list shows every line.
    void Move(int x, int y, int width, int height);

private:
    QPointer<QHeaderView> m_pHeader;
    QStandardItemModel* m_pHeaderModel = nullptr;
    CBufferParser m_widths;
    int m_nHeaderHeight = 0;
    int m_nHeaderCount = 0;
};
