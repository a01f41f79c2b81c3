// Every care document's window while the database server is stopped: 保存,
// 開く and 消去 each tell the road's own text, "データベースに接続されていません。"
// and the reason, once; what was typed stays on screen and is saved by the
// same window once the server is back. The client lookup of 新規 likewise,
// and the list of clients without plans; a window shown meanwhile fills its
// phrase lists only up to the first that fails, one message.
#include "plans/before_conference_form.h"
#include "plans/blob_document_road.h"
#include "plans/conference_form.h"
#include "plans/cure_plan_form.h"
#include "plans/life_estimate_form.h"
#include "plans/practice_plan_form.h"
#include "plans/print_outstanding_form.h"
#include "plans/sheet_scroll_box.h"
#include "support/server_away.h"
#include "plans/urin_fixture.h"
#include "plans/urin_plan_form.h"
#include "plans/urin_pract_form.h"
#include "support/private_postgres.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using lum::DocumentId;
using lum::MsgButton;
using lum::MsgKind;
using lum::test::serverAwayMessage;

const QString kDiscard = QStringLiteral("データ保存の確認\n破棄して良いですか?");
const QString kOverwrite = QStringLiteral("保存されたデータがあります。\n上書きしますか？");
const QString kClientLookup = QStringLiteral("*** SystemError : 治療番号の確認に失敗しました。");

// One document window as the table drives it.
struct Document {
    const char* name;
    DocumentId id;
    std::function<std::unique_ptr<TDocumentForm>()> make;
    // What a new document needs before it saves (beyond the defaults).
    std::function<void(TDocumentForm&)> afterNew;
    // Something typed into it, and what the window shows of it.
    std::function<void(TDocumentForm&, int)> type;
    std::function<QString(TDocumentForm&)> shown;
    // The first own text each road reaches with the server away.
    QString saveText;
    QString deleteText;
    bool deleteAsksFirst;  // the delete question comes before the first statement
    bool saveAgainAsks;    // a save asks before it replaces even the document on screen
};

template <class Form>
std::unique_ptr<TDocumentForm> make() {
    return std::make_unique<Form>();
}

// Typing into one memo of the sheet.
template <class Form>
std::function<void(TDocumentForm&, int)> typingInto(QPlainTextEdit* Form::*memo) {
    return [memo](TDocumentForm& f, int n) {
        QPlainTextEdit* edit = static_cast<Form&>(f).*memo;
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(QStringLiteral("入力%1\n").arg(n));
    };
}
template <class Form>
std::function<QString(TDocumentForm&)> memoText(QPlainTextEdit* Form::*memo) {
    return [memo](TDocumentForm& f) { return (static_cast<Form&>(f).*memo)->toPlainText(); };
}

class DocumentsServerAway : public lum::test::OnPrivatePostgres<lum::test::UrinTest> {
protected:
    void TearDown() override {
        for (TGetDocumentForm* dialog : std::initializer_list<TGetDocumentForm*>{
                 GetCurePlanForm, GetPractPlanForm, GetUrinPlanForm, GetUrinPractForm, GetBeforeConfForm, GetConfForm,
                 GetEstimateForm}) {
            delete dialog;
        }
        UrinTest::TearDown();
    }

    static std::vector<Document> documents() {
        const QString firstStep = lum::transactionStartText(0);
        const auto blob = [&](const char* name, DocumentId id, auto factory, auto type, auto shown) {
            return Document{name, id, factory, {}, type, shown, firstStep,
                            lum::documentKind(id).messages.deleteOpenError, false, true};
        };
        return {
            {"treatment plan", DocumentId::CurePlan, make<TCurePlanForm>,
             [](TDocumentForm& f) {
                 typeDate(static_cast<TCurePlanForm&>(f).PlanRegistDay, QStringLiteral("R060131"));
             },
             typingInto(&TCurePlanForm::DrMemo), memoText(&TCurePlanForm::DrMemo),
             QStringLiteral("SystemError : 治療計画の確認に失敗しました。"), firstStep, true, false},
            {"practice plan", DocumentId::PracticePlan, make<TPracticePlanForm>, {},
             typingInto(&TPracticePlanForm::Remark), memoText(&TPracticePlanForm::Remark), firstStep, firstStep, true,
             true},
            blob("rehabilitation plan", DocumentId::UrinPlan, make<TURinPlanForm>, typingInto(&TURinPlanForm::TokiMemo),
                 memoText(&TURinPlanForm::TokiMemo)),
            blob("preventive care plan", DocumentId::UrinPract, make<TURinPractForm>,
                 typingInto(&TURinPractForm::ShindanMemo), memoText(&TURinPractForm::ShindanMemo)),
            blob("conference", DocumentId::Conference, make<TConferenceForm>, typingInto(&TConferenceForm::Hyouka),
                 memoText(&TConferenceForm::Hyouka)),
            blob("conference survey", DocumentId::BeforeConf, make<TBeforeConferenceForm>,
                 typingInto(&TBeforeConferenceForm::Health), memoText(&TBeforeConferenceForm::Health)),
            {"daily-life evaluation", DocumentId::Estimate, make<TLifeEstimateForm>, {},
             [](TDocumentForm& f, int n) {
                 static_cast<TLifeEstimateForm&>(f).OptionClick(n % lum::EstimateItemCount, 1);
             },
             [](TDocumentForm& f) { return static_cast<TLifeEstimateForm&>(f).TotalLabel->text(); },
             QStringLiteral("SystemError : 日常生活機能の確認に失敗しました。"),
             lum::documentKind(DocumentId::Estimate).messages.deleteOpenError, false, false},
        };
    }

    static QString dialogClass(DocumentId id) { return QString::fromLatin1(lum::documentKind(id).dialog.className); }
    void newDocument(TDocumentForm& f, DocumentId id, int cureNo) {
        lum::ScriptedDialogs d;
        d.expectModal(dialogClass(id), typeNumber(cureNo));
        f.NewToolButton->click();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    }
    // Save with the server there: the member's saved message, after the
    // overwrite question answered はい when it asks one.
    void saved(TDocumentForm& f, bool asks = false) {
        lum::ScriptedDialogs d;
        if (asks) d.expect(MsgKind::Information, kOverwrite, MsgButton::Yes);
        d.expect(MsgKind::Information, MsgButton::Ok);
        f.SaveToolButton->click();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        EXPECT_FALSE(f.IsModified());
    }
    // One action with the server away: the questions before it answered,
    // then its failure told once, as its own text and the connection's lines.
    void failsOnce(const char* action, const std::function<void(lum::ScriptedDialogs&)>& before,
                   const QString& own, const std::function<void()>& run) {
        SCOPED_TRACE(action);
        lum::ScriptedDialogs d;
        before(d);
        d.expect(MsgKind::Error, serverAwayMessage(own), MsgButton::Abort);
        run();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        EXPECT_EQ(std::count_if(d.messages().begin(), d.messages().end(),
                                [](const lum::Message& m) { return m.text.contains(lum::db::kNotConnected); }),
                  1);
    }
};

const auto nothing = [](lum::ScriptedDialogs&) {};

}  // namespace

// Whether the first action meets the loss at its first statement (the server
// stopped a moment ago) or at the check of a connection that sat idle (the
// window left open meanwhile), it tells the same.
TEST_P(DocumentsServerAway, SaveOpenAndDeleteTellTheirTextAndTheConnectionOnceAndKeepWhatWasTyped) {
    using namespace std::chrono_literals;
    const struct {
        const char* met;
        std::chrono::milliseconds idleCheck;
        int cureNo;  // a client of its own: nothing stored for it yet
    } rounds[] = {{"met at the statement", 1h, client_}, {"met at the idle check", 0ms, other_}};
    for (const auto& [met, idleCheck, cureNo] : rounds) {
        SCOPED_TRACE(met);
        db().setIdleCheckAfter(idleCheck);
        for (const Document& doc : documents()) {
            SCOPED_TRACE(doc.name);
            const std::unique_ptr<TDocumentForm> form = doc.make();
            TDocumentForm& f = *form;
            f.TemplateDir = QStringLiteral(LUMORIND_TEMPLATE_DIR);
            f.show();
            newDocument(f, doc.id, cureNo);
            if (doc.afterNew) doc.afterNew(f);
            doc.type(f, 1);
            saved(f);
            doc.type(f, 2);
            const QString typed = doc.shown(f);
            ASSERT_TRUE(f.IsModified());
            ASSERT_TRUE(server_.stop());

            failsOnce("save", nothing, doc.saveText, [&] { f.SaveToolButton->click(); });
            failsOnce("open",
                      [&](lum::ScriptedDialogs& d) {
                          d.expect(MsgKind::Warning, kDiscard, MsgButton::Ok)
                              .expectModal(dialogClass(doc.id), typeNumber(cureNo));
                      },
                      lum::documentKind(doc.id).messages.openError, [&] { f.OpenToolButton->click(); });
            failsOnce("delete",
                      [&](lum::ScriptedDialogs& d) {
                          if (doc.deleteAsksFirst) d.expect(MsgKind::Confirm, MsgButton::Ok);
                      },
                      doc.deleteText, [&] { f.DeleteMenu->trigger(); });
            EXPECT_EQ(doc.shown(f), typed);
            EXPECT_TRUE(f.IsModified());

            ASSERT_TRUE(server_.startAgain());
            saved(f, doc.saveAgainAsks);
            EXPECT_EQ(doc.shown(f), typed);
            f.DocChanged = false;
            f.ResetModified();
        }
    }
}

// New's client lookup, common to every document window.
TEST_P(DocumentsServerAway, NewTellsTheClientLookupAndTheConnectionOnce) {
    TURinPlanForm f;
    f.show();
    ASSERT_TRUE(server_.stop());
    failsOnce("new",
              [&](lum::ScriptedDialogs& d) { d.expectModal(dialogClass(DocumentId::UrinPlan), typeNumber(client_)); },
              kClientLookup, [&] { f.NewToolButton->click(); });
    EXPECT_EQ(f.DocCureNo, 0);
    EXPECT_TRUE(f.ScrollBox1->isHidden());
}

TEST_P(DocumentsServerAway, TheListOfClientsWithoutPlansTellsItsTextAndTheConnectionOnce) {
    TPrintOutstandingForm f;
    f.show();
    ASSERT_TRUE(server_.stop());
    lum::ScriptedDialogs d;
    d.expect(MsgKind::Information, serverAwayMessage(QStringLiteral("System Error\n表示に失敗しました。")), MsgButton::Ok);
    f.PlanBtn->click();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    EXPECT_EQ(d.messages().size(), 1);
    EXPECT_FALSE(f.PrintBtn->isEnabled());
}

// A window shown while the server is away fills its phrase lists up to the
// first one that fails: one message, not one per list.
TEST_P(DocumentsServerAway, AWindowShownWithSeveralPhraseListsTellsOnce) {
    const std::pair<const char*, std::function<std::unique_ptr<TDocumentForm>()>> windows[] = {
        {"treatment plan", make<TCurePlanForm>}, {"preventive care plan", make<TURinPractForm>}};
    ASSERT_TRUE(server_.stop());
    for (const auto& [name, makeWindow] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TDocumentForm> f = makeWindow();
        lum::ScriptedDialogs d;
        d.expect(MsgKind::Error, QRegularExpression(QStringLiteral("\\ASystem Error : コメント取り込みエラーです。")),
                 MsgButton::Ok);
        f->show();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        EXPECT_EQ(d.messages().size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DocumentsServerAway, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);
