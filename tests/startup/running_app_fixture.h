#pragma once
// The whole application started on a test database: the start-up list run
// with a scripted login, its windows destroyed after the case. Tiles and
// menus are then driven as a user would.
#include "app/app_windows.h"
#include "app/facility_fixture.h"
#include "app/startup.h"
#include "clients/user_regist_form.h"
#include "startup/startup_windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class RunningAppTest : public FacilityTest {
protected:
    void TearDown() override {
        windows_.destroyAll();
        lum::AppWindows::setCurrent(nullptr);
        FacilityTest::TearDown();
    }
    // Scripts the login of staff member 3 and runs every start-up step.
    bool startLoggedIn(lum::ScriptedDialogs& d) {
        expectLogin(d, "3", "riha");
        lum::AppWindows::setCurrent(&windows_);
        return lum::startApplication(lum::startupWindows(), windows_);
    }
    // 新規 in the open client registration and a client's details typed.
    static void typeNewClient() {
        UserRegistForm->NewBtn->click();
        UserRegistForm->RegistName->setText(QStringLiteral("山田太郎"));
        UserRegistForm->RegistKanaName->setText(QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
        UserRegistForm->BirthDay->setText(QStringLiteral("昭和15年04月01日"));
        UserRegistForm->SexBox->setCurrentIndex(0);
        UserRegistForm->RihaTypeBox->setCurrentIndex(0);
        UserRegistForm->NyushoDay->setText(QStringLiteral("平成14年05月01日"));
    }
    lum::AppWindows windows_;
};
