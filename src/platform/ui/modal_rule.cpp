#include "platform/ui/modal_rule.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace lum {
namespace {

// Set on a modal window whose minimise button the rule took, to give back.
constexpr const char* kMinimiseButtonTaken = "lumModalRuleMinimiseButtonTaken";
// Set on a modal window the rule gave an owner for the window manager.
constexpr const char* kOwnerGiven = "lumModalRuleOwnerGiven";

// `owner` is `widget` or one of the widgets it belongs to, across windows.
bool owns(const QWidget& owner, const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w == &owner) return true;
    return false;
}

// A window the user sees standing (the splash behind the login included):
// popups, tooltips and the like block nothing and close by themselves.
bool isStandingWindow(const QWidget& widget) {
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::SplashScreen:
        return widget.isWindow();
    default:
        return false;
    }
}

bool onScreen(const QWidget& window) {
    return isStandingWindow(window) && window.isVisible() && !window.isMinimized() &&
           !window.testAttribute(Qt::WA_DontShowOnScreen);
}

bool blockedByTopModal(const QWidget& window) {
    const QWidget* top = QApplication::activeModalWidget();
    return top && blocks(*top, window);
}

// Flags changed on the window system's window too, before the window is
// mapped: setWindowFlags would hide and make the window anew.
void setFlagsInPlace(QWidget& window, Qt::WindowFlags flags) {
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

void takeMinimiseButton(QWidget& modal) {
    if (!modal.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) return;
    setFlagsInPlace(modal, modal.windowFlags() & ~Qt::WindowMinimizeButtonHint);
    modal.setProperty(kMinimiseButtonTaken, true);
}

void giveMinimiseButtonBack(QWidget& window) {
    if (!window.property(kMinimiseButtonTaken).toBool()) return;
    window.setProperty(kMinimiseButtonTaken, QVariant());
    setFlagsInPlace(window, window.windowFlags() | Qt::WindowMinimizeButtonHint);
}

// Without one, an X11 window manager takes a parentless dialog as standing
// over the application as a whole, and a click on one of its windows may
// raise that window over the dialog.
void giveOwner(QWidget& modal) {
    QWindow* handle = modal.windowHandle();
    if (!handle || handle->transientParent() || modal.parentWidget()) return;
    QWidget* owner = standingOver(modal, QApplication::activeWindow());
    if (!owner || !owner->windowHandle()) return;
    handle->setTransientParent(owner->windowHandle());
    modal.setProperty(kOwnerGiven, true);
}

void takeOwnerBack(QWidget& window) {
    if (!window.property(kOwnerGiven).toBool()) return;
    window.setProperty(kOwnerGiven, QVariant());
    if (QWindow* handle = window.windowHandle()) handle->setTransientParent(nullptr);
}

QWidget* widgetOf(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// Back from the minimised state, if it is in it, with the windows it stands
// over that went down with it, the lowest first.
void restoreWithOwners(QWidget& window) {
    if (QWidget* owner = widgetOf(window.windowHandle() ? window.windowHandle()->transientParent() : nullptr);
        owner && owner != &window && owner->isVisible()) {
        restoreWithOwners(*owner);
    }
    if (!window.isMinimized()) return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
}

// The login minimised over the splash: nothing on the screen takes a click
// to bring it back, and a splash alone looks like a program hanging at its
// start.
bool overTheSplashAlone(const QWidget& modal) {
    bool splash = false;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &modal || !onScreen(*w) || !blocks(modal, *w)) continue;
        if (w->windowType() != Qt::SplashScreen) return false;
        splash = true;
    }
    return splash;
}

// A modal window shown minimised over a window on the screen: nothing would
// activate that window for it.
bool shownOverAWindowOnScreen(const QWidget& modal) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const QWidget* w) { return w != &modal && onScreen(*w) && blocks(modal, *w); });
}

}  // namespace

QWidget* standingOver(const QWidget& modal, QWidget* active) {
    if (modal.parentWidget() || !modal.isModal()) return nullptr;
    if (active && active != &modal && isStandingWindow(*active) && blocks(modal, *active)) return active;
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &modal || !onScreen(*w) || !blocks(modal, *w)) continue;
        // A modal window below this one is the one it was opened over.
        if (w->isModal() && (!found || !found->isModal() || blocks(*w, *found))) found = w;
        else if (!found) found = w;
    }
    return found;
}

bool blocks(const QWidget& modal, const QWidget& window) {
    if (!modal.isModal() || owns(modal, window)) return false;
    if (modal.windowModality() == Qt::ApplicationModal) return true;
    // Window-modal: the windows that own it, and the windows those own.
    for (const QWidget* w = &window; w; w = w->parentWidget())
        if (owns(*w, modal)) return true;
    return false;
}

bool mustComeBack(const QWidget& modal) {
    return modal.isWindow() && modal.isModal() && modal.isVisible() && modal.isMinimized();
}

bool ModalRule::filter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool shownOrHidden = type == QEvent::Show || type == QEvent::Hide;
    if (!watched->isWidgetType()) return false;
    auto& widget = *static_cast<QWidget*>(watched);
    // A minimise and a restore send hide and show events of their own to the
    // window and every widget in it. A window brought back (by the user, or
    // with a modal window over it) is the same showing going on: the
    // handlers that start a showing (clearing fields, resetting a date,
    // ticking defaults, placing the window) must not run again.
    if (shownOrHidden && event->spontaneous()) return isStandingWindow(*widget.window());
    if (!widget.isWindow()) return false;
    if (type == QEvent::Hide) {
        giveMinimiseButtonBack(widget);
        takeOwnerBack(widget);
    }
    if (widget.isModal()) {
        if (type == QEvent::Show) {
            takeMinimiseButton(widget);
            giveOwner(widget);
        }
        // Minimised, it stays down with the window it stands over (a window
        // manager may report that window's minimise after the dialog's) until
        // a window it blocks comes back.
        const bool minimised = widget.isMinimized();
        if (minimised && type == QEvent::Show && shownOverAWindowOnScreen(widget)) bringBackSoon();
        if (type == QEvent::WindowStateChange) {
            if (minimised && overTheSplashAlone(widget)) bringBackSoon();
            // Restored by itself: the windows it stands over come back under it.
            const auto& change = static_cast<const QWindowStateChangeEvent&>(*event);
            if (!minimised && change.oldState().testFlag(Qt::WindowMinimized)) bringBackSoon();
        }
    }
    const bool cameBack =
        type == QEvent::WindowActivate || (type == QEvent::WindowStateChange && !widget.isMinimized());
    if (cameBack && blockedByTopModal(widget)) bringBackSoon();
    return false;
}

void ModalRule::bringBackSoon() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &ModalRule::bringBack, Qt::QueuedConnection);
}

void ModalRule::bringBack() {
    // Every modal window that is down; the one on top is raised last. What
    // the restores report now is this bringing back.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (mustComeBack(*window)) restoreWithOwners(*window);
    }
    if (QWidget* top = QApplication::activeModalWidget(); top && top->isVisible() && !top->isMinimized()) {
        restoreWithOwners(*top);
        top->raise();
        top->activateWindow();
    }
    pending_ = false;
}

}  // namespace lum
