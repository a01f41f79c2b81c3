#include "platform/ui/modal_rule.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lum {
namespace {

// Set on a modal window whose minimise button the rule took, to give back.
constexpr const char* kMinimiseButtonTaken = "lumModalRuleMinimiseButtonTaken";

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

}  // namespace

bool blocks(const QWidget& modal, const QWidget& window) {
    if (!modal.isModal() || owns(modal, window)) return false;
    if (modal.windowModality() == Qt::ApplicationModal) return true;
    // Window-modal: the windows that own it, and the windows those own.
    for (const QWidget* w = &window; w; w = w->parentWidget())
        if (owns(*w, modal)) return true;
    return false;
}

bool mustComeBack(const QWidget& modal) {
    if (!modal.isWindow() || !modal.isModal() || !modal.isVisible() || !modal.isMinimized()) return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const QWidget* w) { return onScreen(*w) && blocks(modal, *w); });
}

bool ModalRule::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool shownOrHidden = type == QEvent::Show || type == QEvent::Hide;
    if (!shownOrHidden && type != QEvent::WindowStateChange && type != QEvent::WindowActivate) return false;
    if (!watched->isWidgetType()) return false;
    auto& widget = *static_cast<QWidget*>(watched);
    // A minimise and a restore send hide and show events of their own to the
    // window and every widget in it. A modal window brought back is the same
    // showing going on: the handlers that start a showing (clearing fields,
    // ticking defaults, placing the window) must not run again.
    if (shownOrHidden && event->spontaneous()) return widget.window()->isModal();
    if (!widget.isWindow()) return false;
    if (type == QEvent::Hide) giveMinimiseButtonBack(widget);
    if (widget.isModal()) {
        if (type == QEvent::Show) takeMinimiseButton(widget);
        if ((type == QEvent::WindowStateChange || type == QEvent::Show) && widget.isMinimized()) bringBackSoon();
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
    pending_ = false;
    // Every modal window that must; the one on top is raised last.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!mustComeBack(*window)) continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
    }
    QWidget* top = QApplication::activeModalWidget();
    if (!top || !top->isVisible() || top->isMinimized()) return;
    top->raise();
    top->activateWindow();
}

}  // namespace lum
