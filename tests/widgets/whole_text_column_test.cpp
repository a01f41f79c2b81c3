// Grid columns as wide as their values: the texts of a shape with every
// digit, and the width that draws each value and the title whole in grids
// of other fonts, paddings and grid lines.
#include "widgets/whole_text_column.h"

#include "support/drawn_texts.h"
#include "widgets/ui_font.h"

#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each of the ten texts puts one digit, 0 through 9 in order, in every digit's place. Signs and
// other characters stay as they are, and a text with no digits comes back as ten copies of itself.
TEST(WithEveryDigit, EachDigitTakesEveryDigitsPlaceAndNothingElseChanges) {
    const QStringList texts = lum::withEveryDigit(QStringLiteral("令和06年05月07日"));
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts.first(), QStringLiteral("令和00年00月00日"));
    EXPECT_EQ(texts[8], QStringLiteral("令和88年88月88日"));
    EXPECT_EQ(lum::withEveryDigit(QStringLiteral("-0012")).last(), QStringLiteral("-9999"));
    EXPECT_EQ(lum::withEveryDigit(QStringLiteral("氏名")), QStringList(10, QStringLiteral("氏名")));
}

// For each grid look, the computed width must equal the larger of the grid's own content and
// header hints. Rendering at that width must then draw every value and the title in full.
TEST(WholeTextColumnWidth, DrawsTheWidestValueAndTheTitleWholeWhateverTheGridsLook) {
    struct Case {
        const char* name;
        double points;
        const char* styleSheet;
        bool gridLines;
        QString title;
    } const cases[] = {
        {"plain", 10, "", true, QStringLiteral("番号")},
        {"padded", 10, "QTableWidget::item { padding-left: 4px; padding-right: 6px; }", true, QStringLiteral("番号")},
        {"large, no grid lines", 16, "", false, QStringLiteral("番号")},
        {"a title wider than the values", 9, "", true, QStringLiteral("利用者の治療番号（八桁）")},
    };
    // Each value repeats a single digit, so whichever digit draws widest in the font appears in
    // some value.
    const QStringList values = lum::withEveryDigit(QStringLiteral("平成30年12月28日"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTableWidget grid(static_cast<int>(values.size()), 2);
        grid.setFont(lum::uiFont(c.points));
        grid.setStyleSheet(QString::fromLatin1(c.styleSheet));
        grid.setShowGrid(c.gridLines);
        grid.setWordWrap(false);
        grid.setHorizontalHeaderLabels({c.title, QStringLiteral("次")});
        // The width is asked for before any cell holds a value, so it has to come from the texts
        // passed in.
        const int width = lum::wholeTextColumnWidth(grid, 0, values);
        grid.setColumnWidth(0, width);
        for (int r = 0; r < values.size(); ++r) grid.setItem(r, 0, new QTableWidgetItem(values[r]));
        // The extra 200 pixels keep the viewport from cutting column 0 off at its right edge.
        grid.resize(width + 200, 600);
        grid.show();

        // What the grid itself asks to show the column's contents and title.
        EXPECT_EQ(width, std::max(static_cast<QAbstractItemView&>(grid).sizeHintForColumn(0),
                                  grid.horizontalHeader()->sectionSizeHint(0)));
        lum::test::DrawnTexts cells(*grid.viewport());
        grid.viewport()->render(&cells);
        // The whole value must be among the drawn texts, so an elided or clipped value fails to
        // match.
        for (const QString& value : values) EXPECT_TRUE(cells.texts().contains(value)) << value.toStdString();
        lum::test::DrawnTexts titles(*grid.horizontalHeader());
        grid.horizontalHeader()->render(&titles);
        // On failure, every drawn title is shown, joined by '|'.
        EXPECT_TRUE(titles.texts().contains(c.title)) << titles.texts().join(u'|').toStdString();
    }
}

}  // namespace
