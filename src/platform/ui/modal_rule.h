#pragma once
// The one rule of modal windows, put on the application object so every
// modal window has it, whoever runs it (QDialog::exec, lum::runModal, the
// dialog service's message boxes and file dialogs, the report engine's
// dialogs, a window shown application-modal). A modal window follows the
// window it stands over (its owner; for one without, the window it was
// opened from):
// - minimised with that window (the user puts the application away, the
//   desktop's "show desktop", a window manager minimising a dialog's whole
//   chain), it stays minimised with it;
// - when a window it blocks is restored or activated (a click on it
//   activates it), it comes back in front, active, in the state it had
//   (maximised stays maximised), with the windows it stands over that went
//   down with it; so a modal window minimised alone while that window shows
//   comes back as soon as the window is clicked or activated (a window
//   manager gives the focus to the window below at once). One restored by
//   itself brings back the windows it stands over. Over the splash alone
//   (nothing there takes a click) it comes back at once;
// - it acts on what the windows did, never on the order a window manager
//   reports them in: a dialog's chain goes down one window after the other;
// - a modal window without an owner window (most dialogs live for the run
//   without a parent) is told to the window manager as standing over the
//   window it was opened from (the active one, else the topmost window it
//   blocks), so a click on that window, or on one further down a chain of
//   dialogs, never puts the dialog behind it: the window manager keeps each
//   over the one below;
// - a window minimised and brought back (a modal one, or the windows under
//   it that a window manager minimised with it, or any window the user
//   restores) is the same showing going on: the show and hide events of the
//   minimise and the restore never reach it or its widgets, so nothing that
//   starts a showing (clearing what was typed, resetting a date, placing the
//   window) runs again. Show handlers rely on it and test for nothing;
// - while modal, a window offers no minimise button, where the window
//   manager honours that (some offer one on every window anyway).
// Windows that are not modal are minimised and restored as usual.
#include <QEvent>
#include <QObject>

class QWidget;

namespace lum {

// Whether `window` waits on `modal`: an application-modal window blocks every
// window but itself and the windows it owns (a modal window opened over it
// without an owner included: Qt lets that one through, but it closes first
// and leaves the rest waiting on this one); a window-modal one blocks the
// windows that own it and the windows those own.
bool blocks(const QWidget& modal, const QWidget& window);

// Whether a modal window comes back when a window it blocks is restored or
// activated: it is shown and minimised.
bool mustComeBack(const QWidget& modal);

// The window a modal window without a parent stands over: the window that
// was active when it was shown, if it blocks that one; else the topmost
// modal window it blocks, else a window it blocks that is on the screen.
// Null when there is none (or the modal window has a parent of its own).
QWidget* standingOver(const QWidget& modal, QWidget* active);

// The application object asks it where every event is delivered, before
// the event filters: only the few events it watches reach it, so every other
// event pays one comparison of its type.
class ModalRule : public QObject {
public:
    using QObject::QObject;

    static bool watches(const QEvent& event) {
        switch (event.type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
            return true;
        default:
            return false;
        }
    }
    // Acts on a watched event; true when it must not reach `receiver` (the
    // show and hide events of a minimise and a restore).
    bool filter(QObject* receiver, QEvent* event);

private:
    // Acts once the events of the moment are delivered: a window manager
    // restores a dialog and its owners one after the other.
    void bringBackSoon();
    void bringBack();

    bool pending_ = false;
};

}  // namespace lum
