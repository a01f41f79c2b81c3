// The modal windows' rule: a modal window follows the window it stands over.
// Minimised with it, it stays minimised; that window restored or activated,
// it comes back in front and active; minimised alone, it comes back as soon
// as a window it blocks is activated. Other windows minimise as usual. The
// windows are shown modal as QDialog::exec and the dialog service show them
// (application-modal), without the nested event loop; a window manager's
// minimise and restore are the window states it reports, one window at a
// time.
#include "platform/ui/modal_rule.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lum {
namespace {

// Delivers what the window system and the rule queued.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void minimise(QWidget& window) {
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    settle();
}

// An owner window with a modal dialog over it.
struct Blocked {
    QWidget owner;
    QWidget other;  // a second window of the application, blocked as well
    std::unique_ptr<QDialog> dialog;

    explicit Blocked(std::function<QDialog*(QWidget& owner)> make) : dialog(make(owner)) {
        owner.setWindowTitle(QStringLiteral("owner"));
        owner.resize(400, 300);
        other.resize(200, 100);
        owner.show();
        other.show();
        owner.activateWindow();
        settle();
        dialog->show();
        dialog->activateWindow();
        settle();
    }
};

QDialog* applicationModal(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowModality(Qt::ApplicationModal);  // as exec sets it
    dialog->resize(200, 120);
    return dialog;
}

struct DialogCase {
    const char* name;
    std::function<QDialog*(QWidget& owner)> make;
};

// Every kind of modal window the application runs.
const DialogCase modalDialogs[] = {
    {"parentless, as the mode dialog of the copy", [](QWidget&) { return applicationModal(nullptr); }},
    {"over its owner", [](QWidget& owner) { return applicationModal(&owner); }},
    {"a message box",
     [](QWidget& owner) {
         auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("警告"), QStringLiteral("本文"),
                                     QMessageBox::Ok, &owner);
         box->setWindowModality(Qt::ApplicationModal);
         return box;
     }},
    {"window-modal",
     [](QWidget& owner) {
         auto* dialog = new QDialog(&owner);
         dialog->setWindowModality(Qt::WindowModal);
         return dialog;
     }},
    {"maximised",
     [](QWidget& owner) {
         QDialog* dialog = applicationModal(&owner);
         dialog->setWindowState(Qt::WindowMaximized);  // as the modal preview
         return dialog;
     }},
};

TEST(ModalRule, AModalWindowBlocksTheWindowsQtKeepsInputFrom) {
    QWidget main, unrelated;
    auto* child = new QWidget(&main, Qt::Window);  // a window the main window owns
    QDialog appModal(&main);
    appModal.setWindowModality(Qt::ApplicationModal);
    auto* inner = new QDialog(&appModal);  // a dialog the modal one opened
    QDialog above;                         // a modal one opened over it without an owner
    above.setWindowModality(Qt::ApplicationModal);
    QDialog windowModal(child);
    windowModal.setWindowModality(Qt::WindowModal);
    QDialog plain(&main);
    struct Case {
        const char* name;
        const QWidget& modal;
        const QWidget& window;
        bool blocked;
    } const cases[] = {
        {"application-modal: its owner", appModal, main, true},
        {"application-modal: any other window", appModal, unrelated, true},
        {"application-modal: itself", appModal, appModal, false},
        {"application-modal: a dialog it opened", appModal, *inner, false},
        {"application-modal: a modal window over it, which closes first", appModal, above, true},
        {"window-modal: its owner", windowModal, *child, true},
        {"window-modal: its owner's owner", windowModal, main, true},
        {"window-modal: another window", windowModal, unrelated, false},
        {"not modal", plain, main, false},
    };
    for (const Case& c : cases) EXPECT_EQ(blocks(c.modal, c.window), c.blocked) << c.name;
}

// Minimised alone (a window manager that leaves its owner on the screen),
// it is back in front, active and in the state it had, once a window it
// blocks is activated: a click on it, or the window manager giving it the
// focus the dialog left.
TEST(ModalRule, AModalDialogMinimisedAloneComesBackWhenAWindowItBlocksIsActivated) {
    for (const DialogCase& c : modalDialogs) {
        for (const bool owner : {true, false}) {
            Blocked windows(c.make);
            QDialog& dialog = *windows.dialog;
            const Qt::WindowStates before = dialog.windowState() & ~Qt::WindowActive;
            ASSERT_EQ(QApplication::activeWindow(), &dialog) << c.name;
            minimise(dialog);
            QWidget& clicked = owner ? windows.owner : windows.other;
            if (!blocks(dialog, clicked)) continue;  // a window-modal dialog leaves the other window free
            clicked.activateWindow();
            settle();
            EXPECT_TRUE(dialog.isVisible()) << c.name;
            EXPECT_FALSE(dialog.isMinimized()) << c.name;
            EXPECT_EQ(dialog.windowState() & ~Qt::WindowActive, before) << c.name << ": in the state it had";
            EXPECT_EQ(QApplication::activeWindow(), &dialog) << c.name;
            EXPECT_FALSE(windows.owner.isMinimized()) << c.name;
        }
    }
}

// Counts the show and hide events that reach a widget's own handlers.
struct Showings : QObject {
    int shown = 0, hidden = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show;
        hidden += event->type() == QEvent::Hide;
        return false;
    }
};

// A dialog that starts each showing afresh (the mode dialog ticks 上書き, the
// login clears its fields, most dialogs place themselves) keeps what the
// user did when it is minimised and brought back, and stays where it was.
TEST(ModalRule, AModalDialogBroughtBackIsTheSameShowing) {
    Blocked windows([](QWidget& owner) { return applicationModal(&owner); });
    QDialog& dialog = *windows.dialog;
    auto* field = new QWidget(&dialog);
    field->show();
    Showings ofDialog, ofField;
    dialog.installEventFilter(&ofDialog);
    field->installEventFilter(&ofField);
    const QPoint place = dialog.pos();
    minimise(dialog);
    windows.owner.activateWindow();
    settle();
    ASSERT_FALSE(dialog.isMinimized());
    EXPECT_EQ(ofDialog.shown + ofDialog.hidden + ofField.shown + ofField.hidden, 0);
    EXPECT_EQ(dialog.pos(), place);
    // A showing of its own starts as usual.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(ofDialog.shown, 1);
    EXPECT_EQ(ofDialog.hidden, 1);
}

// The login over the splash: nothing else is on the screen, and the splash
// alone would look like a program that hangs at its start.
TEST(ModalRule, AModalDialogOverTheSplashAloneComesBack) {
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash.show();
    std::unique_ptr<QDialog> login(applicationModal(nullptr));
    login->show();
    settle();
    minimise(*login);
    EXPECT_FALSE(login->isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), login.get());
}

// Shown minimised, a modal window follows its window too: over one on the
// screen it comes up at once (nothing would activate that window for it),
// over one put away it stays down with it.
TEST(ModalRule, AModalDialogShownMinimisedFollowsItsWindow) {
    for (const bool ownerDown : {false, true}) {
        QWidget owner;
        owner.show();
        if (ownerDown) owner.setWindowState(Qt::WindowMinimized);
        settle();
        std::unique_ptr<QDialog> dialog(applicationModal(&owner));
        dialog->setWindowState(Qt::WindowMinimized);
        dialog->show();
        settle();
        EXPECT_EQ(dialog->isMinimized(), ownerDown) << (ownerDown ? "owner put away" : "owner on the screen");
        EXPECT_EQ(owner.isMinimized(), ownerDown);
    }
}

// The application put away while a question waits: the user minimises the
// main window (the window manager takes the dialog down with it, before or
// after it) or the desktop's "show desktop" takes every window down; all
// stay down. The main window restored (with the dialog, as a window manager
// restores a chain, or alone), or the dialog restored by itself: the dialog
// in front and active, with the window it stands over; windows not under it
// stay away.
TEST(ModalRule, AModalDialogMinimisedWithItsWindowStaysDownUntilTheyAreRestored) {
    enum class Down { OwnerFirst, DialogFirst, EveryWindow };
    enum class Up { Owner, OwnerThenDialog, Dialog, EveryWindow };
    struct Case {
        const char* name;
        Down down;
        Up up;
    } const cases[] = {
        {"main window minimised, restored from the task bar", Down::OwnerFirst, Up::Owner},
        {"chain minimised and restored", Down::DialogFirst, Up::OwnerThenDialog},
        {"chain minimised, the dialog restored by itself", Down::OwnerFirst, Up::Dialog},
        {"show desktop and back", Down::EveryWindow, Up::EveryWindow},
    };
    for (const DialogCase& c : modalDialogs) {
        for (const Case& k : cases) {
            const std::string name = std::string(c.name) + ", " + k.name;
            Blocked windows(c.make);
            QDialog& dialog = *windows.dialog;
            const Qt::WindowStates before = dialog.windowState() & ~Qt::WindowActive;
            std::vector<QWidget*> down{&windows.owner, &dialog};
            if (k.down == Down::DialogFirst) std::swap(down[0], down[1]);
            if (k.down == Down::EveryWindow) down.push_back(&windows.other);
            if (k.down != Down::EveryWindow) minimise(windows.other);  // put away before
            for (QWidget* w : down) minimise(*w);
            for (QWidget* w : {static_cast<QWidget*>(&windows.owner), static_cast<QWidget*>(&dialog), &windows.other})
                EXPECT_TRUE(w->isMinimized()) << name << ": " << w->metaObject()->className() << " stays down";

            std::vector<QWidget*> up;
            switch (k.up) {
            case Up::Owner: up = {&windows.owner}; break;
            case Up::OwnerThenDialog: up = {&windows.owner, &dialog}; break;
            case Up::Dialog: up = {&dialog}; break;
            case Up::EveryWindow: up = {&windows.other, &windows.owner, &dialog}; break;
            }
            for (QWidget* w : up) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            settle();
            EXPECT_FALSE(dialog.isMinimized()) << name;
            EXPECT_EQ(dialog.windowState() & ~Qt::WindowActive, before) << name << ": in the state it had";
            EXPECT_EQ(QApplication::activeWindow(), &dialog) << name;
            EXPECT_FALSE(windows.owner.isMinimized()) << name << ": its owner with it";
            if (k.up != Up::EveryWindow) {
                EXPECT_TRUE(windows.other.isMinimized()) << name << ": the rest stays away";
            }
        }
    }
}

// Parentless modal dialogs (most live for the run without one) are told to
// the window manager as standing over the window they were opened from, each
// over the one below, so a click on a window further down never puts one of
// them behind it; closed, they stand over nothing.
TEST(ModalRule, AParentlessModalDialogStandsOverTheWindowItWasOpenedFrom) {
    QWidget sheet, other;
    sheet.resize(400, 300);
    other.resize(200, 100);
    other.show();
    sheet.show();
    sheet.activateWindow();
    settle();
    std::unique_ptr<QDialog> import(applicationModal(nullptr));
    import->show();
    import->activateWindow();
    settle();
    ASSERT_NE(import->windowHandle(), nullptr);
    EXPECT_EQ(import->windowHandle()->transientParent(), sheet.windowHandle());
    const QWidget* below = standingOver(*import, nullptr);
    EXPECT_TRUE(below == &sheet || below == &other) << "without an active window: a window it blocks";

    std::unique_ptr<QDialog> mode(applicationModal(nullptr));
    mode->show();
    settle();
    EXPECT_EQ(mode->windowHandle()->transientParent(), import->windowHandle());
    EXPECT_EQ(standingOver(*mode, nullptr), import.get()) << "the modal window below it, not the sheet";

    // Minimised together, as a window manager does with a chain, all stay
    // down; the mode dialog restored from the task bar, all come back.
    QWidget* const chain[] = {mode.get(), import.get(), &sheet};
    for (QWidget* w : chain) minimise(*w);
    for (const QWidget* w : chain) EXPECT_TRUE(w->isMinimized()) << w->metaObject()->className();
    mode->setWindowState(mode->windowState() & ~Qt::WindowMinimized);
    settle();
    for (const QWidget* w : chain) EXPECT_FALSE(w->isMinimized()) << w->metaObject()->className();
    EXPECT_EQ(QApplication::activeWindow(), mode.get());

    mode->hide();
    settle();
    EXPECT_EQ(mode->windowHandle()->transientParent(), nullptr);
    // A dialog with an owner of its own keeps the one Qt gives it.
    std::unique_ptr<QDialog> owned(applicationModal(&sheet));
    EXPECT_EQ(standingOver(*owned, &sheet), nullptr);
    import->hide();
    settle();
    EXPECT_EQ(import->windowHandle()->transientParent(), nullptr);
}

TEST(ModalRule, AWindowItBlocksActivatedBringsTheModalDialogInFront) {
    Blocked windows([](QWidget& owner) { return applicationModal(&owner); });
    for (QWidget* blocked : {&windows.owner, &windows.other}) {
        blocked->activateWindow();
        settle();
        EXPECT_EQ(QApplication::activeWindow(), windows.dialog.get());
    }
}

TEST(ModalRule, WindowsThatAreNotModalMinimiseAsUsual) {
    QWidget main;
    main.show();
    settle();
    QDialog tool(&main);  // a dialog shown without modality
    tool.show();
    settle();
    for (QWidget* window : {static_cast<QWidget*>(&tool), &main}) {
        minimise(*window);
        EXPECT_TRUE(window->isMinimized());
        EXPECT_FALSE(mustComeBack(*window));
    }
    // Closed, a modal dialog leaves its owner to be minimised.
    QDialog modal(&main);
    main.setWindowState(Qt::WindowNoState);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    settle();
    modal.hide();
    minimise(main);
    EXPECT_TRUE(main.isMinimized());
}

// Any window minimised and restored is the same showing going on: a board
// that resets its date when shown keeps the date the user typed.
TEST(ModalRule, AWindowRestoredIsTheSameShowing) {
    QWidget board;
    auto* date = new QWidget(&board);
    board.show();
    settle();
    Showings ofBoard, ofDate;
    board.installEventFilter(&ofBoard);
    date->installEventFilter(&ofDate);
    minimise(board);
    board.setWindowState(Qt::WindowNoState);
    settle();
    EXPECT_FALSE(board.isMinimized());
    EXPECT_EQ(ofBoard.shown + ofBoard.hidden + ofDate.shown + ofDate.hidden, 0);
    board.hide();
    board.show();
    EXPECT_EQ(ofBoard.shown, 1) << "a showing of its own starts as usual";
}

// A window that asks for a minimise button (the preview, a document window)
// offers none while it is modal, and has it back once closed.
TEST(ModalRule, AModalWindowOffersNoMinimiseButton) {
    QMainWindow window;
    window.setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    settle();
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    window.close();
    window.setWindowModality(Qt::NonModal);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    window.show();
    settle();
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowMinimizeButtonHint));
}

}  // namespace
}  // namespace lum
