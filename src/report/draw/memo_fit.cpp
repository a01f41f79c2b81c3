#include "report/draw/memo_fit.h"

#include "report/render/text_metrics.h"

namespace lum::memo {

namespace {

// Widths are not needed to count lines a memo does not wrap; they are
// measured only for the lines a cut text prints.
constexpr int kUnmeasured = -1;

// A line that prints nothing: what trimmed() leaves empty, found without its copy.
bool isBlank(QStringView line) {
    for (const QChar c : line)
        if (!c.isSpace()) return false;
    return true;
}

QStringView textOf(const QString& line) { return line; }
QStringView textOf(const WrappedLine& line) { return line.text; }

// The lines up to the last that prints something: empty lines at the end
// (a last Enter, the blank lines a new document leaves for filling in)
// print nothing and never make a text too long.
template <typename Lines>
qsizetype printedCount(const Lines& lines) {
    qsizetype n = lines.size();
    while (n > 0 && isBlank(textOf(lines.at(n - 1)))) --n;
    return n;
}

// One printed line always counts as whole (a box too low for it is never
// cut), and so does rotated text.
bool wholeAsCounted(const TfrMemoView& m, qsizetype printed) { return printed <= 1 || (m.Adjust & adRotated); }

// The same for lines not yet counted: a single line is not even looked at.
template <typename Lines>
bool wholeAsCounted(const TfrMemoView& m, const Lines& lines) {
    return lines.size() <= 1 || wholeAsCounted(m, printedCount(lines));
}

}  // namespace

bool wholeWithoutLayout(const TfrMemoView& m, const QStringList& text) {
    // Word wrap may make one line several (only measuring tells); a blank
    // text wraps into blank lines only.
    if (m.Flags & TfrMemoView::flWordWrap) return (m.Adjust & adRotated) || printedCount(text) == 0;
    return wholeAsCounted(m, text);
}

bool wholeWithoutLayout(const TfrMemoView& m, const QList<WrappedLine>& lines) { return wholeAsCounted(m, lines); }

Fit fitLines(const TfrMemoView& m, QList<WrappedLine> lines) {
    Fit f;
    f.lines = std::move(lines);
    const qsizetype printed = printedCount(f.lines);
    if (printed < f.lines.size()) f.lines.remove(printed, f.lines.size() - printed);
    if (wholeAsCounted(m, printed)) {
        f.held = int(printed);
        return f;
    }
    f.held = linesThatFit(m, f.lines);
    if (f.held == 0) f.held = int(f.lines.size());
    return f;
}

Fit fit(const TfrMemoView& m, const QStringList& text) {
    if (m.Flags & TfrMemoView::flWordWrap) return fitLines(m, wrapText(m, text).lines);
    QList<WrappedLine> lines;
    lines.reserve(text.size());
    for (const QString& line : text) lines.append({line, true, kUnmeasured});
    return fitLines(m, std::move(lines));
}

QList<WrappedLine> cutToBox(const TfrMemoView& m, const Fit& f) {
    QList<WrappedLine> kept = f.lines.mid(0, f.held);
    const CanvasFont font = canvasFont(m, measureHeight(m));
    for (WrappedLine& line : kept)
        if (line.width == kUnmeasured) line.width = TextMetrics::width(font, line.text, m.CharSpacing);
    if (f.whole() || kept.isEmpty()) return kept;
    const ViewGeometry g = scaleForDrawing(m);
    const int available = m.Width - 2 * g.GapX;
    WrappedLine& last = kept.last();
    QString t = last.text;
    const auto marked = [&] { return t + kCutMark; };
    while (!t.isEmpty() && TextMetrics::width(font, marked(), m.CharSpacing) > available) {
        t.chop(t.size() >= 2 && t.at(t.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    last.text = marked();
    last.width = TextMetrics::width(font, last.text, m.CharSpacing);
    last.paragraphEnd = true;
    return kept;
}

}  // namespace lum::memo
