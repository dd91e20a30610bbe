// headercombobox.cpp: the board selector's header, fixed-width rows and placement.
#include "listwnd/headercombobox.h"

#include "platform/text/cp949.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <algorithm>
#include <cstring>

// Keeps a drop-down list and a separate header in line by turning titles and records into
// blank-padded strings of a fixed-pitch font, so a single header section carries a whole title
// row. Create must come first, since SetHeading refuses to work without a header. SetHeading
// stores the column widths that FormatRow then applies to the titles and to each later record.
// Rows are formatted once, when AddRow is called, so the widths have to be set before the rows are
// added. Move finally places the header and the box as one unit.
CHeaderComboBox::CHeaderComboBox() = default;

// The header is a child of the parent window, not of this box, so it has to be deleted here. If
// the parent has destroyed it already, the QPointer is null and the delete does nothing. The model
// belongs to the header and goes with it.
CHeaderComboBox::~CHeaderComboBox() {
    delete m_pHeader.data();
}

BOOL CHeaderComboBox::Create(QWidget* parent, int id, const QFont& font) {
    if (!parent) {
        return FALSE;
    }
    QFont fixed = font;
    fixed.setFamilies({platform::FromCp949("\xB1\xBC\xB8\xB2\xC3\xBC"),
                       QString::fromLatin1("NanumGothicCoding")}); // 굴림체
    fixed.setFixedPitch(true);
    // pixelSize() is -1 for a font sized in points, and the measured height is used then. A
    // 12-pixel font gives a header 12 + 4 = 16 pixels high.
    const int height = fixed.pixelSize() > 0 ? fixed.pixelSize() : QFontMetrics(fixed).height();
    m_nHeaderHeight = height + 4;
    m_pHeader = new QHeaderView(Qt::Horizontal, parent);
    m_pHeader->setObjectName(QString::number(kHeaderId));
    m_pHeaderModel = new QStandardItemModel(0, 0, m_pHeader);
    m_pHeader->setModel(m_pHeaderModel);
    m_pHeader->setFont(fixed);
    m_pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pHeader->show();
    // Qt hides a widget when its parent changes, so show() has to follow this call.
    setParent(parent);
    setObjectName(QString::number(id));
    setFont(fixed);
    show();
    return TRUE;
}

int CHeaderComboBox::SetHeading(const char* widths, const char* titles) {
    if (!widths || !titles || !m_pHeader) {
        return -1;
    }
    // The length passed includes the terminating zero byte. New widths replace the old ones, but
    // rows already in the list keep their former layout.
    m_widths.DoParsing(widths, static_cast<int>(std::strlen(widths)) + 1, '|');
    // The new title row goes in front: earlier ones move up by one index, and the returned 0 is
    // the index of the newest.
    m_pHeaderModel->insertColumn(0);
    m_pHeaderModel->setHeaderData(0, Qt::Horizontal, platform::FromCp949(FormatRow(titles)));
    m_pHeader->resizeSection(0, 2000);
    ++m_nHeaderCount;
    return 0;
}

// Widths count CP949 bytes, so a Hangul syllable takes two places. With widths "4|6" the record
// "ab|cdefgh|x" gives "ab", two pad blanks and a separator, then "cdefgh" and a separator; the
// third field has no column and is dropped. A field longer than its width is not cut and pushes
// the later columns right.
std::string CHeaderComboBox::FormatRow(const std::string& record) const {
    CBufferParser fields;
    fields.DoParsing(record.c_str(), static_cast<int>(record.size()) + 1, '|');
    std::string row;
    const int count = std::min(fields.GetCount(), m_widths.GetCount());
    for (int i = 0; i < count; ++i) {
        // A width from the host is held to something a line can show.
        const int width = std::clamp(m_widths.GetInt(i), 0, 1024);
        std::string field = fields.GetAt(i);
        if (static_cast<int>(field.size()) < width) {
            field.append(width - field.size(), ' ');
        }
        row += field + ' ';
    }
    return row;
}

void CHeaderComboBox::AddRow(const std::string& record) {
    addItem(platform::FromCp949(FormatRow(record)));
}

BOOL CHeaderComboBox::GetHeaderItem(int index, std::string& text) const {
    if (!m_pHeader || index < 0 || index >= m_nHeaderCount) {
        return FALSE;
    }
    text = platform::ToCp949(m_pHeaderModel->headerData(index, Qt::Horizontal).toString());
    return TRUE;
}

void CHeaderComboBox::ShowHeader(bool show) {
    if (m_pHeader) {
        m_pHeader->setVisible(show);
    }
}

void CHeaderComboBox::Move(int x, int y, int width, int height) {
    // The row count is taken at this moment, so Move has to be called again after adding rows if
    // the open list is to show them without scrolling.
    setMaxVisibleItems(std::max(count(), 1));
    if (m_pHeader) {
        m_pHeader->setGeometry(x, y, width, m_nHeaderHeight);
        // The given height is the box's alone. With y = 5 and a 16-pixel header the box starts at
        // 21, and the pair takes up 16 + height pixels.
        setGeometry(x, y + m_nHeaderHeight, width, height);
    } else {
        setGeometry(x, y, width, height);
    }
}
