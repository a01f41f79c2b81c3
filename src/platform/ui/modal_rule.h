#pragma once
// The one rule of modal windows, put on the application object so every
// modal window has it, whoever runs it (QDialog::exec, lum::runModal, the
// dialog service's message boxes and file dialogs, the report engine's
// dialogs, a window shown application-modal):
// - a modal window does not stay minimised while a window it blocks is on
//   the screen: a window that ignores every click and key while the window
//   it waits for is out of sight looks like a frozen application. It comes
//   back in front, active, in the state it had (maximised stays maximised);
// - it stays minimised only with every window it blocks (a window manager
//   minimises a dialog's owners with it, and the user may put the whole
//   application away); it comes back with the first of them restored or
//   activated;
// - a window it blocks that is activated or restored brings it in front;
// - a modal window minimised and brought back is the same showing going on:
//   the show and hide events of the minimise and the restore never reach
//   it or its widgets, so nothing that starts a showing runs again;
// - while modal, a window offers no minimise button, where the window
//   manager honours that (some offer one on every window anyway).
// Windows that are not modal are minimised and restored as usual.
#include <QObject>

class QWidget;

namespace lum {

// Whether `window` waits on `modal`: an application-modal window blocks every
// window but itself and the windows it owns (a modal window opened over it
// without an owner included: Qt lets that one through, but it closes first
// and leaves the rest waiting on this one); a window-modal one blocks the
// windows that own it and the windows those own.
bool blocks(const QWidget& modal, const QWidget& window);

// Whether a minimised modal window comes back now: some window it blocks is
// on the screen (shown and not minimised).
bool mustComeBack(const QWidget& modal);

class ModalRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Acts once the events of the moment are delivered: a window manager
    // minimises a dialog and its owners one after the other.
    void bringBackSoon();
    void bringBack();

    bool pending_ = false;
};

}  // namespace lum
