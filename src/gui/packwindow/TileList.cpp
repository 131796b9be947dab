#include "packwindow/TileList.h"

#include <QItemSelectionModel>
#include <QPainter>

namespace tgx {

TileList::TileList(QWidget* parent) : QTreeWidget(parent)
{
}

void TileList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // One visible column: the tile's name, left aligned and elided, on the selection colour when
    // the row is selected.
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    if (selected)
        painter->fillRect(option.rect, m_selected);
    const QRect text = option.rect.adjusted(4, 0, -2, 0);
    painter->setPen(selected ? m_selectedText : m_text);
    painter->setFont(option.font);
    painter->drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
}

} // namespace tgx
