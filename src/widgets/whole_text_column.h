#pragma once
// Grid columns as wide as their values: the width a column needs to draw
// each of its values and its title whole, measured as the grid lays its
// cells out and draws them (its font, style, padding and grid line), so
// nothing is cut to "…" whatever the font.
#include <QString>
#include <QStringList>

class QTableView;

namespace lum {

// The width column `column` of `grid` needs for every text of `values` and
// for its header title. Call it once the grid has its font, style sheet and
// header titles.
int wholeTextColumnWidth(const QTableView& grid, int column, const QStringList& values);

// The texts of the shape of `text` with one digit in every digit's place,
// once for each of the ten: what a column of such numbers or dates holds at
// its widest, as a font's digits need not be equally wide.
QStringList withEveryDigit(const QString& text);

}  // namespace lum
