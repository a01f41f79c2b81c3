/*
 * Helpers shared by the window sweeps. They read a window's visible values and compare two
 * readings, store a client whose fields are filled, and drive the client search and the document
 * open dialogs through scripted modal handlers. forEveryWindow walks the created windows in
 * creation order and picks an Arrangement for each, first by class name, then by being a document
 * form. It runs beforeShow, shows the window and runs afterShow, and calls `look` only if the
 * window is still visible. Each dialog helper registers its handler before clicking the button
 * that opens the modal, then checks that every expectation was used.
 */
#include "every_window.h"

#include "app/app_windows.h"
#include "clients/person_store.h"
#include "clients/user_regist_form.h"
#include "clients/user_search_form.h"
#include "common/code_tables.h"
#include "plans/document_form.h"
#include "plans/open_document_dialog.h"
#include "platform/ui/scripted_dialogs.h"
#include "results/results_edit_form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace lum::test {

QString nameOf(const QWidget* w) {
    // Unnamed widgets fall back to their class name, so two unnamed widgets of one class get the
    // same label.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Values come in a fixed order: combo boxes, then spin boxes, then line edits, each in
// findChildren order. changes() pairs the entries by position, so both readings must come from the
// same window.
QStringList valuesOf(const QWidget* window) {
    QStringList values;
    for (const QComboBox* c : window->findChildren<QComboBox*>())
        values << QStringLiteral("%1=%2 %3").arg(nameOf(c)).arg(c->currentIndex()).arg(c->currentText());
    for (const QAbstractSpinBox* s : window->findChildren<QAbstractSpinBox*>())
        values << QStringLiteral("%1=%2").arg(nameOf(s), s->text());
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        values << QStringLiteral("%1=%2").arg(nameOf(e), e->text());
    return values;
}

std::string changes(const QStringList& before, const QStringList& after) {
    QStringList differ;
    // The loop runs to the longer list, and value(i) gives an empty string past the end. With 3
    // entries before and 2 after, the third yields "c -> ".
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString was = before.value(i), is = after.value(i);
        if (was != is) differ << was + QStringLiteral(" -> ") + is;
    }
    return differ.join(QStringLiteral("; ")).toStdString();
}

int storeFullClient(db::Database& db) {
    TPerson p;
    p.Name = QStringLiteral("山田　花子");
    p.Kana = QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ");
    p.Sex = 1;
    p.Birth = TDateTime::fromYmd(1935, 4, 1);
    p.RihaType = 2;
    // Bits 1 and 8 together, giving 9.
    p.KubunCode = 1 | 8;
    p.Jiritsu_KBN = 2;
    // The index of that entry in NinchiNames; the registration arrangement reads it back from
    // NinchidoBox as "Ⅲa".
    p.Ninchi_KBN = NinchiNames.indexOf(u"Ⅲa");
    p.YOUKAIGO_KBN = 2;
    p.HP_TAISHO_YMD = TDateTime::fromYmd(2002, 4, 20);
    p.NYUSHOBI_YMD = TDateTime::fromYmd(2002, 5, 1);
    p.TAISHOBI_YMD = TDateTime::fromYmd(2003, 3, 31);
    p.Disease = {QStringLiteral("脳梗塞"), QStringLiteral("高血圧")};
    return PersonStore(db).insert(p);
}

int pickClient(QDialog& dialog, int cureNo, const std::function<void(QWidget&)>& inSearch) {
    auto& search = static_cast<TUserSearchForm&>(dialog);
    search.RegistCureNo->setText(QString::number(cureNo));
    search.CureNoButton->click();
    // The search by number must list exactly one row; otherwise the dialog is reported as rejected
    // without touching the grid or 確定.
    if (search.Rows().size() != 1) return int(QDialog::Rejected);
    if (inSearch) inSearch(search);
    QTableWidget* grid = search.DBGrid1;
    // Clicks the centre of row 0, column 1 through the viewport, as a user's click; processEvents
    // lets the selection settle before 確定 is clicked.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
    QCoreApplication::processEvents();
    search.DecideButton->click();
    return search.result();
}

void openClient(TUserRegistForm& form, int cureNo, const std::function<void(QWidget&)>& inSearch) {
    ScriptedDialogs d;
    // Registered before the click because the modal runs inside OpenBtn->click(); inSearch is
    // captured by reference, which only works while this call is on the stack.
    d.expectModal(QStringLiteral("TUserSearchForm"),
                  [cureNo, &inSearch](QDialog& search) { return pickClient(search, cureNo, inSearch); });
    form.OpenBtn->click();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
}

void newDocument(TDocumentForm& form, int cureNo, const std::function<void(QWidget&)>& inDialog) {
    ScriptedDialogs d;
    d.expectModal(QString::fromLatin1(form.Kind().dialog.className), [cureNo, &inDialog](QDialog& dialog) {
        auto& open = static_cast<TGetDocumentForm&>(dialog);
        if (inDialog) inDialog(open);
        // The result is reset first, so a confirm that does not accept returns Rejected rather
        // than an earlier result.
        open.setResult(QDialog::Rejected);
        open.CureNoEdit->setText(QString::number(cureNo));
        open.ConFirmButton->click();
        return open.result();
    });
    form.NewToolButton->click();
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
    // Confirms the new document took the typed client number.
    EXPECT_EQ(form.DocCureNo, cureNo);
}

namespace {

// What a window needs before the user looks at it: what its caller sets
// before showing it, what the user does once it is shown.
struct Arrangement {
    std::function<void(QWidget&)> beforeShow = [](QWidget&) {};
    std::function<void(QWidget&)> afterShow = [](QWidget&) {};
};

}  // namespace

void forEveryWindow(AppWindows& windows, ScriptedDialogs& d, int client,
                    const std::function<void(QWidget&, const QString&)>& look,
                    const std::function<void(QWidget&)>& lookAtDialog) {
    // The two windows of the other care systems' clients refuse to open
    // without their link, which this facility has not set.
    auto refusedWithoutLink = [&d](const char* system) {
        // The refusal message is scripted before show() because the window refuses while it is
        // being shown.
        return Arrangement{.beforeShow = [&d, system](QWidget&) {
            d.expect(MsgKind::Error,
                     QStringLiteral("System Error\n%1の使用設定を確認してください。\nシステムを終了します。")
                         .arg(QLatin1String(system)),
                     MsgButton::Yes);
        }};
    };
    const std::map<QString, Arrangement> arrangements = {
        {QStringLiteral("TUserRegistForm"), {.afterShow = [client, &lookAtDialog](QWidget& w) {
             auto& form = static_cast<TUserRegistForm&>(w);
             openClient(form, client, lookAtDialog);
             EXPECT_EQ(form.CureNo->text(), QString::number(client));
             EXPECT_EQ(form.NinchidoBox->currentText(), QStringLiteral("Ⅲa"));
         }}},
        {QStringLiteral("TResultsEditForm"), {.beforeShow = [client](QWidget& w) {
             auto& form = static_cast<TResultsEditForm&>(w);
             form.CureNo = client;
             form.FromDate = TDateTime::fromYmd(2002, 6, 1);
             form.ToDate = TDateTime::fromYmd(2002, 7, 1);
         }}},
        {QStringLiteral("TTavelundUserForm"), refusedWithoutLink("Tavelund")},
        {QStringLiteral("TAccessUserForm"), refusedWithoutLink("Access")},
    };
    // Used for every TDocumentForm that has no entry of its own in `arrangements`.
    const Arrangement documentOfTheClient{.afterShow = [client, &lookAtDialog](QWidget& w) {
        newDocument(static_cast<TDocumentForm&>(w), client, lookAtDialog);
    }};

    for (const QString& name : windows.created()) {
        auto* window = qobject_cast<QWidget*>(windows.find(name));
        // qobject_cast gives null for the non-widget objects among the created ones.
        if (!window) continue;  // a data module
        SCOPED_TRACE(name.toStdString());
        // A named entry wins over the document rule; anything else gets the empty Arrangement,
        // whose two steps do nothing.
        const Arrangement how = arrangements.contains(name)         ? arrangements.at(name)
                                : qobject_cast<TDocumentForm*>(window) ? documentOfTheClient
                                                                       : Arrangement{};
        how.beforeShow(*window);
        window->show();
        how.afterShow(*window);
        // A window that closed itself during show or afterShow is neither looked at nor hidden.
        if (!window->isVisible()) continue;  // it refused to open
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        look(*window, name);
        if (auto* document = qobject_cast<TDocumentForm*>(window)) {
            // Both change flags are cleared after looking, so the new document counts as
            // unmodified when it is hidden.
            document->DocChanged = false;
            document->ResetModified();
        }
        window->hide();
    }
}

}  // namespace lum::test
