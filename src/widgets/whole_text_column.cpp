#include "widgets/whole_text_column.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace lum {

int wholeTextColumnWidth(const QTableView& grid, int column, const QStringList& values) {
    // The option a text cell is drawn with; its size is what the style gives
    // a cell of that text (the delegate's size hint).
    grid.ensurePolished();  // its style sheet's padding and font, as when it is shown
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    option.font = grid.font();  // a view item's own font, which initFrom leaves as the application's
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = grid.textElideMode();
    int width = 0;
    for (const QString& value : values) {
        option.text = value;
        width = std::max(width, grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid).width());
    }
    if (grid.showGrid()) ++width;  // the grid line is drawn inside the cell
    return std::max(width, grid.horizontalHeader()->sectionSizeHint(column));
}

QStringList withEveryDigit(const QString& text) {
    QStringList texts;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        QString t = text;
        for (QChar& c : t) {
            if (c >= u'0' && c <= u'9') c = QChar(digit);
        }
        texts << t;
    }
    return texts;
}

}  // namespace lum
