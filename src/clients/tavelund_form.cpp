/*
 * Edits and tests the link settings for the other system: no link, a SQL Server connection string
 * with user and password, or an Access MDB connection string. Showing the window hides the system
 * menu and fills the fields from the settings object held by the main form, and closing shows the
 * menu again. 接続確認 runs the connection-string editor on one field and writes its result back into
 * that field. 確定 stores every field in the settings and closes all links; for the two link modes
 * it then opens and probes the chosen link and reports the result.
 */
#include "clients/tavelund_form.h"

#include "app/link_connection.h"
#include "app/main_form.h"
#include "app/main_module.h"
#include "app/registory.h"
#include "app/system_menu_form.h"
#include "clients/connection_string_dialog.h"
#include "clients/linked_client_source.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TTavelundForm* TavelundForm = nullptr;

namespace {

// Connection fields have the input method off and are wide enough for long connection strings.
QLineEdit* makeEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setMinimumWidth(420);
    return edit;
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Auto-default off, so a focused button does not take over the Enter key.
    button->setAutoDefault(false);
    button->setMinimumSize(110, 32);
    return button;
}

}  // namespace

TTavelundForm::TTavelundForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TavelundForm"));
    setWindowTitle(QStringLiteral("他システムデータ取り込み"));
    setFont(lum::uiFont(11));

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));

    Connection = new QGroupBox(QStringLiteral(" Tavelundシステム連動オプション "), MainPanel);
    Connection->setObjectName(QStringLiteral("Connection"));
    // The button ids 0 to 2 are what ConnectionIndex returns and what 確定 stores as ServFlg.
    connectionGroup_ = new QButtonGroup(this);
    auto* items = new QHBoxLayout(Connection);  // three columns
    const char* const captions[3] = {"連動しない", "SQLServer連動", "MS-ACCESS MDB連動"};
    for (int i = 0; i < 3; ++i) {
        ConnectionItems[i] = new QRadioButton(QString::fromUtf8(captions[i]), Connection);
        ConnectionItems[i]->setObjectName(QStringLiteral("ConnectionItem%1").arg(i));
        connectionGroup_->addButton(ConnectionItems[i], i);
        items->addWidget(ConnectionItems[i], 1);
    }

    SQLServerFrame = new QGroupBox(QStringLiteral(" 連動設定　(SQLServer) "), MainPanel);
    SQLServerFrame->setObjectName(QStringLiteral("SQLServerFrame"));
    SQLServerName = makeEdit("SQLServerName", SQLServerFrame);
    SQLUserID = makeEdit("SQLUserID", SQLServerFrame);
    SQLPassword = makeEdit("SQLPassword", SQLServerFrame);  // shown in plain text, as stored
    SQLConfirm = makeButton("SQLConfirm", QStringLiteral("接続確認"), SQLServerFrame);
    auto* server = new QGridLayout(SQLServerFrame);
    server->setHorizontalSpacing(10);
    server->addWidget(new QLabel(QStringLiteral("接続文字"), SQLServerFrame), 0, 0);
    server->addWidget(SQLServerName, 0, 1);
    server->addWidget(SQLConfirm, 0, 2);
    server->addWidget(new QLabel(QStringLiteral("ユーザーID"), SQLServerFrame), 1, 0);
    server->addWidget(SQLUserID, 1, 1);
    server->addWidget(new QLabel(QStringLiteral("パスワード"), SQLServerFrame), 2, 0);
    server->addWidget(SQLPassword, 2, 1);

    MDBFrame = new QGroupBox(QStringLiteral(" 連動設定　(MS-ACCESS for MDB) "), MainPanel);
    MDBFrame->setObjectName(QStringLiteral("MDBFrame"));
    MDBConnection = makeEdit("MDBConnection", MDBFrame);
    MDBConfirm = makeButton("MDBConfirm", QStringLiteral("接続確認"), MDBFrame);
    auto* file = new QGridLayout(MDBFrame);
    file->setHorizontalSpacing(10);
    file->addWidget(new QLabel(QStringLiteral("接続文字"), MDBFrame), 0, 0);
    file->addWidget(MDBConnection, 0, 1);
    file->addWidget(MDBConfirm, 0, 2);

    Setting = makeButton("Setting", QStringLiteral("確定"), MainPanel);
    CloseButton = makeButton("CloseButton", QStringLiteral("戻る"), MainPanel);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Setting);
    bottom->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    layout->addWidget(Connection);
    layout->addWidget(SQLServerFrame);
    layout->addWidget(MDBFrame);
    layout->addLayout(bottom);
    MainPanel->setFixedSize(MainPanel->sizeHint());

    // Each 接続確認 tests its own field: the SQL Server string in Tavelund mode and the MDB string in
    // Access mode.
    connect(SQLConfirm, &QPushButton::clicked, this, [this] { Confirm(lum::TavelundLink, SQLServerName); });
    connect(MDBConfirm, &QPushButton::clicked, this, [this] { Confirm(lum::AccessLink, MDBConnection); });
    connect(Setting, &QPushButton::clicked, this, &TTavelundForm::SettingClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    // The panel has a fixed natural size, and the window is 80 pixels larger each way with the
    // panel kept centred in it.
    resize(MainPanel->width() + 80, MainPanel->height() + 80);
    lum::keepCentred(*MainPanel, {lum::Centring::Area::Outer, {}});
    lum::centreOnScreen(*this);
}

// The checked button's id, or -1 when no button is checked.
int TTavelundForm::ConnectionIndex() const { return connectionGroup_->checkedId(); }

// Checks the button for a stored mode from 0 to 2; any other index leaves all three buttons
// unchecked.
void TTavelundForm::SetConnectionIndex(int index) {
    QAbstractButton* item = connectionGroup_->button(index);
    if (item) {
        item->setChecked(true);
        return;
    }
    // Another stored mode: none of the three is checked.
    connectionGroup_->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted around
    // this loop and then restored.
    for (QRadioButton* b : ConnectionItems) b->setChecked(false);
    connectionGroup_->setExclusive(true);
}

// Hides the system menu while this window is up, restores the saved window state and copies the
// settings into the fields. Without a main form or settings, every field starts empty and the
// first option is checked.
void TTavelundForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (SystemMenuForm) SystemMenuForm->hide();
    const TRegistory* settings = MainForm ? MainForm->Registory.get() : nullptr;
    if (settings) lum::applyWindowState(*this, settings->WinState);
    SetConnectionIndex(settings ? settings->ServFlg : 0);
    SQLServerName->setText(settings ? settings->Tavelund : QString());
    SQLUserID->setText(settings ? settings->ID : QString());
    SQLPassword->setText(settings ? settings->Password : QString());
    MDBConnection->setText(settings ? settings->MDBConnection : QString());
    // Long strings are shown from their start, not from where setText left the cursor.
    for (QLineEdit* edit : {SQLServerName, SQLUserID, SQLPassword, MDBConnection}) edit->setCursorPosition(0);
}

// Closing always succeeds and brings the system menu back.
void TTavelundForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (SystemMenuForm) SystemMenuForm->show();
}

// Only Tavelund mode passes the user and password fields to the editor. A cancelled editor leaves
// the field unchanged.
void TTavelundForm::Confirm(int mode, QLineEdit* field) {
    // The editor starts from what the field holds and gives its result back to
    // the field, so what is tested is what 確定 stores.
    TConnectionStringDialog& editor = lum::connectionStringDialog();
    if (mode == lum::TavelundLink) editor.Prepare(mode, field->text(), SQLUserID->text(), SQLPassword->text());
    else editor.Prepare(mode, field->text());
    if (lum::runModal(editor) == QDialog::Accepted) field->setText(editor.ConnectionString());
}

void TTavelundForm::SettingClick() {
    // With no option checked, mode is -1; it is stored as it is and handled like the no-link
    // option.
    const int mode = ConnectionIndex();
    // The values for the chosen mode are the server string with user and password, or the MDB
    // string alone; for no link they are built but not used.
    const TMainModule::LinkValues values =
        mode == lum::TavelundLink ? TMainModule::LinkValues{SQLServerName->text(), SQLUserID->text(), SQLPassword->text()}
                                  : TMainModule::LinkValues{MDBConnection->text(), QString(), QString()};
    // The settings take the new values in any case; they reach the settings
    // file at exit and the start-up link uses them next time.
    if (MainForm && MainForm->Registory) {
        TRegistory& settings = *MainForm->Registory;
        settings.ServFlg = mode;
        settings.Tavelund = SQLServerName->text();
        settings.ID = SQLUserID->text();
        settings.Password = SQLPassword->text();
        settings.MDBConnection = MDBConnection->text();
    }
    // Every link is closed first, so no link made with the old settings stays open, whether or not
    // a new one is opened.
    if (MainModule) MainModule->CloseLinks();
    if (mode == lum::TavelundLink || mode == lum::AccessLink) {
        // Opened with what the fields hold, the link counts as made only when
        // the other system's client table reads with its columns.
        QString why;
        // The cursor is set by hand here and restored before the result is reported.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!MainModule) {
            why = QStringLiteral("no data module");
        } else {
            why = MainModule->OpenLinkWith(mode, values);
            if (why.isEmpty()) why = lum::LinkedClientSource::probe(*MainModule->Link(mode));
            // A link that opens but fails the probe is closed again, so no half-made link stays
            // open.
            if (!why.isEmpty()) MainModule->CloseLink(mode);
        }
        QApplication::restoreOverrideCursor();
        if (!why.isEmpty()) {
            // The reason goes to the log. The user sees only the mode's failure message, and the
            // success notice is skipped.
            qWarning("Link %d not made: %s", mode, qPrintable(why));
            lum::message(lum::MsgKind::Error,
                         mode == lum::TavelundLink ? QStringLiteral("Tavelund接続に失敗しました。")
                                                   : QStringLiteral("Access接続に失敗しました。"),
                         lum::MsgButton::Yes, this);
            return;
        }
    }
    // Reached when a link was made and also when no link was chosen, in which case the links were
    // only closed.
    lum::message(lum::MsgKind::Information, QStringLiteral("接続しました。"), lum::MsgButton::Ok, this);
}
