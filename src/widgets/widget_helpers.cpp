/*
 * Helpers that build, place and drive common dialog widgets, with no state shared between them.
 * The centring functions pick a target rectangle and pass the offset that centres the widget's own
 * rectangle on it to moveClientArea. dialogButton and errorLabel create configured children of the
 * given parent. editFocused sends cut, copy or paste to whichever text widget has focus, and lets
 * a KeyEditBinding take over when the line edit has one. handOverCommand moves the enabled state,
 * and focus if held, from one button to its partner.
 */
#include "widgets/widget_helpers.h"

#include "platform/ui/window_layout.h"
#include "widgets/key_edit_binding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace lum {

void SetButtonMultiLine(QAbstractButton* button) {
    if (button) button->update();
}

void centreOnOwner(QWidget& dialog) {
    QRect area;
    // The owner is the parent's top-level window, else the active window; it is passed over when
    // it is the dialog itself or hidden, and the primary screen is used instead.
    if (QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
        owner && owner != &dialog && owner->isVisible()) {
        area = owner->geometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Worked example: an owner at (100,100) sized 800x600 has centre (499,399); a 400x300 dialog
    // has rect centre (199,149), so the offset is (300,250). With no owner and no screen the
    // rectangle stays invalid and nothing moves.
    if (area.isValid()) moveClientArea(dialog, area.center() - dialog.rect().center());
}

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        moveClientArea(window, screen->availableGeometry().center() - window.rect().center());
    }
}


QPushButton* dialogButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Both flags are off, so Enter in the dialog does not press this button unless a caller sets
    // it as default.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumSize(96, 32);
    return button;
}

QLabel* errorLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("ErrorLabel"));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xc0, 0x20, 0x20));
    label->setPalette(pal);
    label->setMinimumHeight(22);
    return label;
}

void setTabChain(const QList<QWidget*>& chain) {
    // Links each widget to the next, starting at index 1; a list of zero or one widget sets no
    // order.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void editFocused(EditAction action) {
    QWidget* focus = QApplication::focusWidget();
    // A memo is checked first and takes all three actions directly.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(focus)) {
        if (action == EditAction::Copy) memo->copy();
        else if (action == EditAction::Cut) memo->cut();
        else memo->paste();
        return;
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(focus);
    // An editable combo box is handled through its line edit; a non-editable one has none, so the
    // return below ends the call.
    if (auto* box = qobject_cast<QComboBox*>(focus)) edit = box->lineEdit();
    if (!edit) return;
    if (action == EditAction::Copy) {
        edit->copy();
    } else if (KeyEditBinding* keys = KeyEditBinding::of(edit)) {
        // A date's mask is never cut; a paste is typed through its editor.
        if (action == EditAction::Paste) keys->paste();
    } else if (action == EditAction::Cut) {
        edit->cut();
    } else {
        edit->paste();
    }
}

void handOverCommand(QWidget* from, QWidget* to) {
    // `to` is enabled first so it can accept focus; the focus check and move come before `from` is
    // disabled, so disabling does not push focus on to the next widget.
    to->setEnabled(true);
    if (from->window()->focusWidget() == from) to->setFocus(Qt::OtherFocusReason);
    from->setEnabled(false);
}

}  // namespace lum
