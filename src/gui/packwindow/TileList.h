#pragma once

#include <QColor>
#include <QTreeWidget>

namespace tgx {

// The pack window's list of the shown image's tiles. Its rows are painted plainly in the window's
// colours, not through the window's style sheet: a pick changes two rows, and only those two are
// drawn again, each in a few calls.
class TileList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TileList(QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    QColor m_text{0xE0, 0xE0, 0xE0};
    QColor m_selected{0x55, 0x60, 0x6E};
    QColor m_selectedText{Qt::white};
};

} // namespace tgx
