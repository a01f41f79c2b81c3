/*
 * Builds the parts that every print-menu window shares, and hands the screen between that window
 * and the print menu. setUpPrintWindow names, sizes and centres the window and returns its panel,
 * on which the title, label and button helpers place their widgets. A window calls
 * enterFromPrintMenu when it is shown and returnToPrintMenu when it closes. The settings and the
 * facility name come from the global main form and data module, and are null or empty while those
 * are absent.
 */
#include "printing/print_window.h"

#include "app/app_folder.h"
#include "app/main_form.h"
#include "app/main_module.h"
#include "app/registory.h"
#include "platform/db/db_error.h"
#include "platform/ui/window_layout.h"
#include "printing/print_menu_form.h"
#include "report/templates/report_templates.h"

#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace lum {

// The window is 60 pixels wider and taller than its panel: a 1040 x 720 panel gives a 1100 x 780
// window, resized before centring so the centring uses its final size.
QWidget* setUpPrintWindow(QWidget& window, const QString& objectName, const QString& caption, QSize panel) {
    window.setObjectName(objectName);
    window.setWindowTitle(caption);
    window.setFont(uiFont(11));
    auto* mainPanel = new QWidget(&window);
    mainPanel->setObjectName(QStringLiteral("MainPanel"));
    mainPanel->setFixedSize(panel);
    keepCentred(*mainPanel);
    window.resize(panel.width() + 60, panel.height() + 60);
    lum::centreOnScreen(window);
    return mainPanel;
}

QLabel* printWindowTitle(const QString& text, QWidget* panel) {
    auto* title = new QLabel(text, panel);
    title->setFont(uiFont(16, QFont::Bold));
    return title;
}

QLabel* printWindowLabel(const QString& text, QWidget* panel, int pointSize) {
    auto* label = new QLabel(text, panel);
    label->setFont(uiFont(pointSize));
    return label;
}

const QString PrintListFailedText = QStringLiteral("System Error\n表示に失敗しました。");

void readForPage(const std::function<void()>& read) {
    // Only a database error becomes a std::runtime_error carrying the driver's message; any other
    // exception passes through unchanged.
    try {
        read();
    } catch (const db::DbError& e) {
        throw std::runtime_error(db::failureMessage(QString(), e, db::Detail::Driver).toStdString());
    }
}

QPushButton* printWindowButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(true);
    button->setMinimumSize(96, 34);
    return button;
}

void enterFromPrintMenu(QWidget& window) {
    if (PrintMenuForm) PrintMenuForm->hide();
    // The window state is applied only once the settings exist; while there is no menu yet, the
    // hide is skipped.
    if (TRegistory* settings = printSettings()) applyWindowState(window, settings->WinState);
    // It takes the menu's place, keyboard included.
    window.activateWindow();
}

void returnToPrintMenu() {
    if (PrintMenuForm) PrintMenuForm->show();
}

QString printTemplatePath(const QString& fileName) { return applicationTemplatePath(fileName); }

TRegistory* printSettings() { return MainForm ? MainForm->Registory.get() : nullptr; }

QString printFacilityName() { return MainModule ? MainModule->FacilityName : QString(); }

}  // namespace lum
