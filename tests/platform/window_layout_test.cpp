// Window state from the WinState setting, the centring of a window's panel,
// and a window placed by its show handler.
#include "platform/ui/window_layout.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace lum {
namespace {

// Each case expects (area - panel) / 2 under C++ integer division, so a negative half rounds
// toward zero: 97 against 100 gives -3 / 2 = -1, not -2, and -10 against 5 gives -15 / 2 = -7.
TEST(WindowLayout, CentringTruncatesTowardZero) {
    struct Case {
        int area, panel, offset;
    } const cases[] = {
        {100, 100, 0},   {107, 100, 3},   {108, 100, 4},   {101, 100, 0},
        {97, 100, -1},   {99, 100, 0},    {96, 100, -2},   {0, 545, -272},
        {641, 545, 48},  {-10, 5, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(centredOffset(c.area, c.panel), c.offset) << c.area << " " << c.panel;
    }
    // Each axis uses the same rule: (800 - 545) / 2 = 127 and (600 - 585) / 2 = 7. In the next
    // line, -45 / 2 = -22 and -5 / 2 = -2, so a panel larger than its area reaches past its top
    // left.
    EXPECT_EQ(centredPosition(QSize(800, 600), QSize(545, 585)), QPoint(127, 7));
    EXPECT_EQ(centredPosition(QSize(500, 580), QSize(545, 585)), QPoint(-22, -2));
}

// Only an exact, case-sensitive match with no surrounding spaces counts; every other text, the
// empty one included, means not maximised.
TEST(WindowLayout, OnlyTheExactWordMaximises) {
    const std::pair<QString, bool> cases[] = {
        {"wsMaximized", true},  {"wsmaximized", false}, {"WSMAXIMIZED", false},
        {"wsNormal", false},    {"", false},            {" wsMaximized", false},
        {"wsMaximized ", false}, {"wsMinimized", false},
    };
    for (const auto& [text, maximised] : cases) {
        EXPECT_EQ(isMaximizedSetting(text), maximised) << text.toStdString();
    }
}

TEST(WindowLayout, WindowStateFollowsTheSetting) {
    QWidget window;
    // The window starts minimised, and the second call shows that a word which is not exact clears
    // the state to none rather than keeping the maximised state before it.
    window.setWindowState(Qt::WindowMinimized);
    applyWindowState(window, "wsMaximized");
    EXPECT_EQ(window.windowState(), Qt::WindowMaximized);
    applyWindowState(window, "wsmaximized");
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

// A 400 x 300 window holds a 300 x 200 child area, and the area holds a 97 x 50 panel. The area is
// the panel's parent, so it is the client area centring measures against. Qt parents own both
// children.
struct Screen {
    QWidget window;
    QWidget* area = new QWidget(&window);
    QWidget* panel = new QWidget(area);
    Screen() {
        window.resize(400, 300);
        area->setGeometry(0, 0, 300, 200);
        panel->resize(97, 50);
    }
};

TEST(WindowLayout, PanelsAreCentredInTheirClientArea) {
    Screen s;
    centrePanel(*s.panel);
    // (300 - 97) / 2 = 101 and (200 - 50) / 2 = 75.
    EXPECT_EQ(s.panel->pos(), QPoint(101, 75));
    centrePanel(*s.panel, {Centring::Area::Client, 60});  // horizontally, top at 60
    EXPECT_EQ(s.panel->pos(), QPoint(101, 60));
    s.panel->resize(303, 205);  // larger than the area
    centrePanel(*s.panel);
    // (300 - 303) / 2 = -1 and (200 - 205) / 2 = -2.
    EXPECT_EQ(s.panel->pos(), QPoint(-1, -2));
    s.panel->resize(97, 50);
    centrePanel(*s.panel, {Centring::Area::Outer, {}});  // the window's outer size
    const QSize outer = s.window.frameGeometry().size();
    EXPECT_EQ(s.panel->pos(), QPoint((outer.width() - 97) / 2, (outer.height() - 50) / 2));
    // The window is never shown here, and its outer size is its own 400 x 300: (400 - 97) / 2 =
    // 151 and (300 - 50) / 2 = 125.
    EXPECT_EQ(s.panel->pos(), QPoint(151, 125));
}

TEST(WindowLayout, KeepCentredFollowsShowAndResize) {
    Screen s;
    keepCentred(*s.panel);
    // keepCentred centres the panel at once, before anything is shown.
    EXPECT_EQ(s.panel->pos(), QPoint(101, 75));
    // The window is shown first so that the area's resizes reach the panel as they happen.
    s.window.show();
    s.area->resize(200, 100);
    EXPECT_EQ(s.panel->pos(), QPoint(51, 25));
    s.area->resize(94, 47);
    // An area smaller than the panel still centres it: (94 - 97) / 2 = -1 and (47 - 50) / 2 = -1.
    EXPECT_EQ(s.panel->pos(), QPoint(-1, -1));
    s.window.hide();
    s.panel->move(0, 0);
    s.window.show();
    // Showing the window again puts back the panel that was moved while the window was hidden.
    EXPECT_EQ(s.panel->pos(), QPoint(-1, -1));
}

// A dialog that places itself whenever it is shown, as the frame editor does.
struct PlacedOnShow : QDialog {
    // This is where the client area must land. It is read on every show, so it is set before the
    // first one.
    QPoint at;
    explicit PlacedOnShow(Qt::WindowFlags flags) : QDialog(nullptr, flags) { resize(200, 120); }
    void showEvent(QShowEvent* event) override {
        // The base handler runs first, and the move follows on each showing, not only the first.
        QDialog::showEvent(event);
        moveClientArea(*this, at);
    }
};

// Its client area lands on the point on every showing, with a frame Qt
// knows (the headless platform's) or none; the frame goes round it.
TEST(WindowLayout, AWindowPlacedByItsShowHandlerOpensAtThePointEveryTime) {
    // One pass keeps the headless platform's dialog frame and the other has no frame at all.
    for (const Qt::WindowFlags flags : {Qt::WindowFlags(Qt::Dialog), Qt::Dialog | Qt::FramelessWindowHint}) {
        PlacedOnShow dialog(flags);
        dialog.at = QPoint(300, 250);
        for (int showing = 1; showing <= 3; ++showing) {
            dialog.show();
            EXPECT_EQ(dialog.geometry(), QRect(QPoint(300, 250), QSize(200, 120))) << "showing " << showing;
            EXPECT_TRUE(dialog.frameGeometry().contains(dialog.geometry())) << "showing " << showing;
            dialog.hide();
        }
        // The frame and the client rectangles are equal only for the frameless dialog.
        EXPECT_EQ(dialog.frameGeometry() == dialog.geometry(), flags.testFlag(Qt::FramelessWindowHint))
            << "a frame Qt knows, or none";
    }
}

}  // namespace
}  // namespace lum
