// The fit check's answer from line counts alone: every memo it calls whole
// the full fit calls whole too, and it leaves to the fit what needs measuring.
#include "report/draw/memo_fit.h"

#include <gtest/gtest.h>
#include <memory>

using namespace lum;

namespace {

// A 12-point memo 68 pixels wide whose box holds one line.
std::unique_ptr<TfrMemoView> oneLineBox(quint16 flags, qint32 adjust = 0) {
    auto m = std::make_unique<TfrMemoView>();
    m->Font.Size = 12;
    // The height is 24 pixels, room for one line of this font, so a second printed line makes the
    // memo not whole.
    m->SetBounds(0, 0, 68, 2 + 18 + 4);
    m->Flags = flags;
    m->Adjust = adjust;
    return m;
}

// Every text becomes a WrappedLine with the same second and third fields, so cases differ only in
// their strings.
QList<WrappedLine> wrapped(const QStringList& texts) {
    QList<WrappedLine> lines;
    for (const QString& t : texts) lines.append({t, true, 16});
    return lines;
}

}  // namespace

// A true from wholeWithoutLayout is matched by a true fit in every case; a false means the
// question is left to the fit, as the wrapped line that fits shows.
TEST(MemoFitWithoutLayout, AgreesWithTheFitAndLeavesWhatNeedsMeasuringToIt) {
    const quint16 wrap = TfrMemoView::flWordWrap;
    struct Case {
        const char* what;
        quint16 flags;
        qint32 adjust;
        QStringList text;
        bool withoutLayout;  // answered from the lines alone
        bool whole;          // what the full fit says
    };
    // Blank lines after the text, even of ideographic spaces or tabs, add no line; a blank line
    // before a printed one does, and rotated memos are answered without layout.
    const Case cases[] = {
        {"one line", 0, 0, {"あ"}, true, true},
        {"one line wider than its box, not wrapped", 0, 0, {"あいうえおかきくけこ"}, true, true},
        {"one line and blank lines after it", 0, 0, {"一行", "", "　", " \t"}, true, true},
        {"two lines in a box of one", 0, 0, {"一行", "二行"}, false, false},
        {"a blank line before a printed one", 0, 0, {" ", "二行"}, false, false},
        {"rotated lines", 0, adRotated, {"一行", "二行"}, true, true},
        {"rotated wrapped lines", wrap, adRotated, {"あいうえおかきくけこ"}, true, true},
        {"a wrapped line that fits", wrap, 0, {"短"}, false, true},
        {"a wrapped line that wraps", wrap, 0, {"あいうえおかきくけこ"}, false, false},
        {"wrapped blank lines", wrap, 0, {"", "　　　　　　　　　　", " "}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = oneLineBox(c.flags, c.adjust);
        EXPECT_EQ(memo::wholeWithoutLayout(*m, c.text), c.withoutLayout);
        EXPECT_EQ(memo::fit(*m, c.text).whole(), c.whole);
    }
}

// The same check for lines already wrapped, passed through fitLines instead of fit; an empty list
// is whole both ways.
TEST(MemoFitWithoutLayout, LinesWrappedAlreadyAreCountedAsTheFitCountsThem) {
    struct Case {
        const char* what;
        qint32 adjust;
        QStringList lines;
        bool withoutLayout;
        bool whole;
    };
    const Case cases[] = {
        {"none", 0, {}, true, true},
        {"one", 0, {"一行"}, true, true},
        {"one and a blank one", 0, {"一行", "　"}, true, true},
        {"two in a box of one", 0, {"一行", "二行"}, false, false},
        {"two rotated", adRotated, {"一行", "二行"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = oneLineBox(TfrMemoView::flWordWrap, c.adjust);
        // wrapped is called twice, so each function gets its own fresh list.
        EXPECT_EQ(memo::wholeWithoutLayout(*m, wrapped(c.lines)), c.withoutLayout);
        EXPECT_EQ(memo::fitLines(*m, wrapped(c.lines)).whole(), c.whole);
    }
}
