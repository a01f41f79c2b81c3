// Every window of the start-up list, and the dialogs its arrangements open,
// minimised and restored from the task bar as a user would: the same showing
// goes on. None of its show or hide handlers runs (no show or hide event
// reaches the window or a widget in it), and every value it shows stays as
// it was. The windows' show handlers test for nothing: the modal rule keeps
// those events away (platform/ui/modal_rule.h).
#include "every_window.h"
#include "running_app_fixture.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QEvent>
#include <gmock/gmock.h>

#include <set>

namespace {

using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// The show and hide events that reach a window or its named widgets (every
// widget of ours is named; Qt's own parts, as a size grip showing itself
// again on a restore, are not), past the application object's rules.
struct ShowingsOf : QObject {
    QWidget& window;
    QStringList reached;
    explicit ShowingsOf(QWidget& w) : window(w) { qApp->installEventFilter(this); }
    ~ShowingsOf() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget && (widget == &window || (window.isAncestorOf(widget) && !widget->objectName().isEmpty())))
            reached << QStringLiteral("%1 %2").arg(event->type() == QEvent::Show ? u"show" : u"hide",
                                                    lum::test::nameOf(widget));
        return false;
    }
};

class EveryWindowRestoredTest : public RunningAppTest {};

TEST_P(EveryWindowRestoredTest, AWindowMinimisedAndRestoredRunsNoShowHandlerAndKeepsItsValues) {
    lum::ScriptedDialogs d;
    ASSERT_TRUE(startLoggedIn(d));
    const int client = lum::test::storeFullClient(*databases_.back()->open());

    QStringList reset;  // "window: what", for every window and dialog
    std::set<QString> restored;
    auto minimiseAndRestore = [&](QWidget& window, const QString& name) {
        const QStringList before = lum::test::valuesOf(&window);
        ShowingsOf showings(window);
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        ASSERT_TRUE(window.isMinimized()) << name.toStdString();
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        QApplication::processEvents();
        EXPECT_FALSE(window.isMinimized()) << name.toStdString();
        for (const QString& event : showings.reached) reset << name + QStringLiteral(": ") + event;
        if (const std::string changed = lum::test::changes(before, lum::test::valuesOf(&window)); !changed.empty())
            reset << name + QStringLiteral(": ") + QString::fromStdString(changed);
        restored.insert(name);
    };
    lum::test::forEveryWindow(windows_, d, client, minimiseAndRestore, [&](QWidget& dialog) {
        minimiseAndRestore(dialog, QString::fromLatin1(dialog.metaObject()->className()));
    });
    EXPECT_THAT(reset, IsEmpty());
    // Among them the windows whose show handlers reset a list, a date or a
    // window state, and a dialog opened from a button.
    EXPECT_THAT(restored,
                IsSupersetOf({"TUserRegistForm", "TTavelundForm", "TCurePlanForm", "TPracticePlanForm", "TPaperMenuForm",
                              "TPrintOutstandingForm", "TPersonMedicalRecordForm", "TDailyMedicalRecordForm",
                              "TAttendScheduleForm", "TUserSheetForm", "TPrintPersonResultForm", "TPrintRihaForm",
                              "TPrintLimitRihaForm", "TUserSearchForm", "TGetPractPlanForm"}));
}

LUM_INSTANTIATE_DATABASE_TESTS(EveryWindowRestoredTest);

}  // namespace
