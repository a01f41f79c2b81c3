// The default error handler: an exception escaping an event handler is shown
// with the application's title and the event loop goes on.
#include "platform/application.h"
#include "platform/db/db_error.h"
#include "platform/error_handler.h"
#include "platform/ui/scripted_dialogs.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace lum {
namespace {

// Throws a different kind of exception for each user event type: a standard exception, a
// non-standard value (an int), and a DbError for a lost connection.
class ThrowingWidget : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("利用者を読めませんでした。");
        if (e->type() == QEvent::User + 1) throw 42;
        if (e->type() == QEvent::User + 2) {
            throw db::DbError::connectionFailure(QStringLiteral("SQL を実行できません: terminating\n[SELECT 1]"),
                                                 QStringLiteral("terminating connection"));
        }
        // Every other event goes to QWidget so that the widget behaves normally.
        return QWidget::event(e);
    }
};

class ErrorHandler : public ::testing::Test {
protected:
    // The display name set here is what the tests expect as the caption of the dialogs.
    void SetUp() override { QGuiApplication::setApplicationDisplayName("Lumorind"); }
    // Clearing it again keeps it from leaking into other tests, such as the fallback test below.
    void TearDown() override { QGuiApplication::setApplicationDisplayName(QString()); }
};

TEST_F(ErrorHandler, AnExceptionFromAnEventHandlerIsShownWithTheApplicationTitle) {
    // The catching is expected of lum::Application, so the test stops early under any other qApp.
    ASSERT_NE(qobject_cast<Application*>(qApp), nullptr);
    // The scripted dialogs answer in this order: a standard exception shows its own text, any
    // other thrown value shows a generic message, and a connection failure shows a fixed line
    // followed by its reason.
    ScriptedDialogs d;
    d.expect(MsgKind::Error, "利用者を読めませんでした。", MsgButton::Ok)
        .expect(MsgKind::Error, "予期しないエラーが発生しました。", MsgButton::Ok)
        // A lost connection no window's road caught says so, with its reason.
        .expect(MsgKind::Error, "データベースに接続されていません。\nterminating connection", MsgButton::Ok);
    ThrowingWidget w;
    QEvent first(QEvent::User);
    // sendEvent returns false because the throwing handler never reported the event as handled.
    EXPECT_FALSE(QApplication::sendEvent(&w, &first));
    QEvent second(QEvent::Type(QEvent::User + 1));
    QApplication::sendEvent(&w, &second);
    QEvent third(QEvent::Type(QEvent::User + 2));
    QApplication::sendEvent(&w, &third);
    ASSERT_TRUE(d.allDone()) << d.report().toStdString();
    EXPECT_EQ(d.messages()[0].caption(), "Lumorind");
    EXPECT_EQ(d.messages()[0].buttons, MsgButton::Ok);
}

TEST_F(ErrorHandler, TheEventLoopGoesOnAfterAnException) {
    ScriptedDialogs d;
    d.expect(MsgKind::Error, "タイマーの失敗", MsgButton::Ok);
    QEventLoop loop;
    bool later = false;
    // The throwing timer fires first. The second timer proves the loop kept dispatching, and the
    // 5000 ms timer stops a stuck loop from hanging the test.
    QTimer::singleShot(0, [] { throw std::runtime_error("タイマーの失敗"); });
    QTimer::singleShot(1, [&] { later = true; loop.quit(); });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(later);
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
}

TEST_F(ErrorHandler, AnotherThreadsFailureIsShownOnTheUserInterfaceThread) {
    ScriptedDialogs d;
    d.expect(MsgKind::Error, "作業スレッドの失敗", MsgButton::Ok);
    QThread worker;
    worker.start();
    QObject inWorker;
    inWorker.moveToThread(&worker);
    // The BlockingQueuedConnection returns only after the lambda has thrown on the worker thread.
    QMetaObject::invokeMethod(&inWorker, [] { throw std::runtime_error("作業スレッドの失敗"); },
                              Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
    // Nothing is shown until events posted to this thread are delivered, so the report has to
    // cross back to the user-interface thread.
    EXPECT_TRUE(d.messages().isEmpty());  // not shown on the worker
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
}

TEST_F(ErrorHandler, GuardedReportsOutsideTheEventLoop) {
    ScriptedDialogs d;
    d.expect(MsgKind::Error, "設定を読めません", MsgButton::Ok);
    // guarded returns true when the callable returns, and false after showing the exception it
    // threw.
    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("設定を読めません"); }));
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    EXPECT_EQ(d.messages()[0].title, "Lumorind");
}

// applicationTitle uses the display name when one is set, and the application name otherwise. The
// saved name is restored at the end.
TEST(ApplicationTitle, FallsBackToTheApplicationName) {
    QGuiApplication::setApplicationDisplayName(QString());
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("lumorind");
    EXPECT_EQ(applicationTitle(), "lumorind");
    QGuiApplication::setApplicationDisplayName("Lumorind  Ver 5.0 SHR");
    EXPECT_EQ(applicationTitle(), "Lumorind  Ver 5.0 SHR");
    QGuiApplication::setApplicationDisplayName(QString());
    QCoreApplication::setApplicationName(name);
}

}  // namespace
}  // namespace lum
