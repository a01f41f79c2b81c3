#pragma once
// Windows of the results and their printouts with the PostgreSQL server
// stopped, on a server of the case's own (the medical-record fixture's data
// module, staff, settings and templates): a table of actions, each run with
// the server up to where the user left the window, then with it stopped.
// Each must tell its own text, then "データベースに接続されていません。" and
// the reason, each on a line of its own, in one message; write nothing; and
// keep what the window showed and was typed.
#include "medical_record_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "report/engine/tfr_report.h"
#include "support/private_postgres.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>

namespace lum::test {

struct StoppedAction {
    const char* name;
    QString own;                  // the window's own text ("" where it has none)
    std::optional<MsgKind> kind;  // none: the report engine tells it
    MsgButton button;
    // With the server up: the window as the user left it.
    std::function<void(ScriptedDialogs&)> prepare;
    // With it stopped: the dialogs met before the failure, then the action.
    std::function<void(ScriptedDialogs&)> before;
    std::function<void()> act;
    // What the window kept, once the failure was told.
    std::function<void()> kept;
};

class StoppedServerTest : public OnPrivatePostgres<MedicalRecordTest> {
protected:
    // The windows of the cases go before each case and at the end.
    virtual void closeWindows() = 0;
    void TearDown() override {
        closeWindows();
        OnPrivatePostgres::TearDown();
    }

    // Every stored result, column by column, as another workstation reads it.
    QString storedResults() {
        auto other = scratch().open();
        QSqlQuery q = other->prepare(QStringLiteral("SELECT * FROM CureResults ORDER BY ResultNo"));
        other->exec(q);
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c) values << q.value(c).toString();
            rows << values.join(u'|');
        }
        return rows.join(u'\n');
    }

    // A window's own text ("" for none), then the connection's failure and a
    // reason, each on a line of its own.
    static QRegularExpression toldWithConnection(const QString& own) {
        const QString told = (own.isEmpty() ? QString() : own + u'\n') + db::kNotConnected + u'\n';
        return QRegularExpression(u'^' + QRegularExpression::escape(told) + QStringLiteral("\\S"));
    }
    // The texts of the messages told after the first `shown`.
    static QStringList messagesSince(const ScriptedDialogs& d, qsizetype shown) {
        QStringList texts;
        for (qsizetype m = shown; m < d.messages().size(); ++m) texts << d.messages()[m].text;
        return texts;
    }

    // Runs each action with the server stopped and starts it again after it;
    // `engine` records what the report engine tells.
    void runStopped(std::span<const StoppedAction> actions, const HeadlessReportUi* engine = nullptr) {
        const QString stored = storedResults();
        for (const StoppedAction& a : actions) {
            SCOPED_TRACE(a.name);
            closeWindows();
            ScriptedDialogs d;
            a.prepare(d);
            ASSERT_TRUE(d.allDone()) << d.report().toStdString();
            const qsizetype shown = d.messages().size();
            const qsizetype engineShown = engine ? engine->errors.size() : 0;

            ASSERT_TRUE(server_.stop());
            if (a.before) a.before(d);
            const QRegularExpression pattern = toldWithConnection(a.own);
            if (a.kind) d.expect(*a.kind, pattern, a.button);
            a.act();
            EXPECT_TRUE(d.allDone()) << d.report().toStdString();
            QStringList texts = messagesSince(d, shown);
            if (engine) texts << engine->errors.mid(engineShown);
            EXPECT_EQ(texts.join(u'\n').count(db::kNotConnected), 1) << texts.join(u'|').toStdString();
            if (!a.kind) {
                ASSERT_EQ(engine ? engine->errors.size() - engineShown : 0, 1);
                EXPECT_TRUE(pattern.match(engine->errors.last()).hasMatch()) << engine->errors.last().toStdString();
            }
            if (a.kept) a.kept();

            ASSERT_TRUE(server_.startAgain());
            EXPECT_EQ(storedResults(), stored) << "nothing was written";
        }
    }

    // The named button of a window, clicked.
    template <typename Button>
    static void click(QWidget& window, const char* name) {
        auto* button = window.findChild<Button*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
};

}  // namespace lum::test
