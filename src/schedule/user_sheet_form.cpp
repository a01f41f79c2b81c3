/*
 * Shows a month's summary of treatment bookings as a fixed-size grid: one row per client, with
 * number, name, a mark column per day and a day total. The constructor builds a menu, two tool
 * buttons and a panel holding a two-row day header, the grid and a legend. Opening the form hides
 * ScheduleMenuForm, and closing it shows that form again. Each Open runs the cure dialog, and
 * ShowMonth then reads the clients and their booking days and fills the grid from
 * lum::BuildSummaryHeader and lum::BuildBookingSummary. PlacePanel re-centres the panel below
 * kBand on every show and resize.
 */
#include "schedule/user_sheet_form.h"

#include "app/main_form.h"
#include "app/registory.h"
#include "clients/person_store.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "common/calendar_helpers.h"
#include "schedule/open_cure_dialog.h"
#include "schedule/schedule_menu_form.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QCloseEvent>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QMenuBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The form's global pointer, null until something assigns it.
TUserSheetForm* UserSheetForm = nullptr;

using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;

namespace {
// Two text columns, columns 2 to 32 for the days and column 33 for the total.
constexpr int kColumns = 34;
constexpr int kNumberWidth = 82;
constexpr int kNameWidth = 107;
constexpr int kDayWidth = 23;
constexpr int kTotalWidth = 45;
// The header and grid must share this width so each caption sits over its column; if
// lum::SummaryDays is 31, matching columns 2–32, it is 82 + 107 + 23·31 + 45 = 947 pixels.
constexpr int kGridWidth = kNumberWidth + kNameWidth + kDayWidth * lum::SummaryDays + kTotalWidth;

// Database failures are shown with the Abort button, parented to the form.
void abortBox(const QString& text, QWidget* parent) { lum::message(MsgKind::Error, text, MsgButton::Abort, parent); }
}  // namespace

TUserSheetForm::TUserSheetForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("UserSheetForm"));
    setWindowTitle(QStringLiteral("治療予約状況サマリー"));
    setFont(lum::uiFont(10));

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = MainMenu->addMenu(QStringLiteral("ファイル"));
    OpenMenu = file->addAction(QStringLiteral("開く"));
    OpenMenu->setObjectName(QStringLiteral("OpenMenu"));
    CloseMenu = file->addAction(QStringLiteral("閉じる"));
    CloseMenu->setObjectName(QStringLiteral("CloseMenu"));
    // The menu takes the top 22 pixels; resizeEvent widens it to the window.
    MainMenu->setGeometry(0, 0, 400, 22);
    // Tool buttons sit just under the menu at y = 22; 86 wide, so the second starts at 92, leaving
    // a 2-pixel gap after the first at 4.
    auto tool = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon, int left) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(caption);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setGeometry(left, 22, 86, 25);
        return b;
    };
    OpenButton = tool("OpenButton", QStringLiteral("開く"), QStyle::SP_DialogOpenButton, 4);
    CloseButton = tool("CloseButton", QStringLiteral("閉じる"), QStyle::SP_DialogCloseButton, 92);

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The header: captions over the number and name columns, each day's
    // number over its weekday above its column, the total's caption.
    auto* header = new QWidget(MainPanel);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    // 44 pixels high: two 22-pixel rows, matching the grid's row height.
    header->setFixedSize(kGridWidth, 44);
    auto caption = [header](const QString& text, int left, int width) {
        auto* l = new QLabel(text, header);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setGeometry(left, 0, width, 44);
    };
    caption(QStringLiteral("治療番号"), 0, kNumberWidth);
    caption(QStringLiteral("利用者名"), kNumberWidth, kNameWidth);
    caption(QStringLiteral("日数計"), kGridWidth - kTotalWidth, kTotalWidth);
    for (int d = 0; d < lum::SummaryDays; ++d) {
        const int left = kNumberWidth + kNameWidth + d * kDayWidth;
        for (int part = 0; part < 2; ++part) {
            auto* l = new QLabel(header);
            l->setObjectName(QStringLiteral("%1%2").arg(part == 0 ? u'L' : u'w').arg(d + 1));
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Raised);
            // Row 0 of each day column goes into L and row 1 into w, both at the day column's x in
            // the grid.
            l->setGeometry(left, part * 22, kDayWidth, 22);
            (part == 0 ? L : w)[static_cast<size_t>(d)] = l;
        }
    }
    StrGrid = new QTableWidget(0, kColumns, MainPanel);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->verticalHeader()->setDefaultSectionSize(22);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar is always on so its width is a fixed part of the grid's size below and the
    // columns never shift.
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StrGrid->setColumnWidth(0, kNumberWidth);
    StrGrid->setColumnWidth(1, kNameWidth);
    for (int c = 2; c <= 32; ++c) StrGrid->setColumnWidth(c, kDayWidth);
    StrGrid->setColumnWidth(33, kTotalWidth);
    // Width is the columns plus the scroll bar and both frames; height shows 24 rows of 22 pixels
    // (528) without a horizontal bar.
    StrGrid->setFixedSize(kGridWidth + StrGrid->verticalScrollBar()->sizeHint().width() + 2 * StrGrid->frameWidth(),
                          22 * 24 + 2 * StrGrid->frameWidth());
    auto* legend = new QLabel(QStringLiteral("○：入所 ／ □：短期入所 ／ △：通所 ／ ◇：訪問"), MainPanel);
    legend->setObjectName(QStringLiteral("LegendLabel"));
    legend->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(header);
    layout->addWidget(StrGrid);
    layout->addWidget(legend);
    // Spacing and margins are 0, so the panel is exactly header + grid + legend high and as wide
    // as the grid.
    MainPanel->setFixedSize(StrGrid->width(), 44 + StrGrid->height() + legend->sizeHint().height());
    // The window leaves 40 pixels across and 30 below beyond the kBand band on top, so PlacePanel
    // has a margin to centre in.
    resize(MainPanel->width() + 40, kBand + MainPanel->height() + 30);
    lum::centreOnScreen(*this);

    connect(OpenButton, &QToolButton::clicked, this, &TUserSheetForm::OpenButtonClick);
    connect(OpenMenu, &QAction::triggered, this, &TUserSheetForm::OpenButtonClick);
    // Both close paths go through QWidget::close, so closeEvent always brings back the schedule
    // menu.
    connect(CloseButton, &QToolButton::clicked, this, &QWidget::close);
    connect(CloseMenu, &QAction::triggered, this, &QWidget::close);
}

void TUserSheetForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The saved window state applies only when the main form and its settings exist.
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    if (ScheduleMenuForm) ScheduleMenuForm->hide();
    PlacePanel();
    // A default header and 30 empty rows, before any month is chosen.
    ShowHeader({});
    ClearGrid(30);
}

void TUserSheetForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The menu bar spans the current width on every resize.
    MainMenu->setGeometry(0, 0, width(), 22);
    PlacePanel();
}

void TUserSheetForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (ScheduleMenuForm) ScheduleMenuForm->show();
}

// Centred across, and down in the area below the band.
void TUserSheetForm::PlacePanel() {
    // Clamped at 0 so a window narrower than the panel pins it to the left edge instead of going
    // negative; e.g. width 1000, panel 960 gives left 20.
    const int left = std::max(0, (width() - MainPanel->width()) / 2);
    const int top = std::max(0, (height() - MainPanel->height() - kBand) / 2) + kBand;
    MainPanel->move(left, top);
}

void TUserSheetForm::ClearGrid(int rows) {
    // Removes the items but keeps the column widths and row height set in the constructor.
    StrGrid->clearContents();
    StrGrid->setRowCount(rows);
}

void TUserSheetForm::ShowHeader(const lum::SummaryHeader& header) {
    // Expects header.Days, Weekdays and Sunday to have at least as many entries as L.
    for (size_t d = 0; d < L.size(); ++d) {
        L[d]->setText(header.Days[d]);
        w[d]->setText(header.Weekdays[d]);
        const QColor colour = header.Sunday[d] ? QColor(255, 0, 0) : QColor(Qt::black);
        for (QLabel* label : {L[d], w[d]}) {
            // Only the text colour changes, so the label's frame and background stay as the style
            // draws them.
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, colour);
            label->setPalette(p);
        }
    }
}

void TUserSheetForm::OpenButtonClick() {
    TOpenCureDialog& dialog = lum::openCureDialog();
    // A cancelled dialog leaves the month shown before untouched.
    if (lum::runModal(dialog) != QDialog::Accepted) return;
    ShowMonth(lum::FirstDayOfMonth(dialog.UseMonth), dialog.RihaType, dialog.KubunCode);
}

void TUserSheetForm::ShowMonth(TDateTime monthStart, int rihaType, int kubunCode) {
    MonthStart = monthStart;
    const lum::DateRange month = lum::monthRange(MonthStart);
    // The end of the month's range is kept as the next month's start.
    NextMonthStart = month.end;
    RihaType = rihaType;
    KubunCode = kubunCode;
    ShowHeader(lum::BuildSummaryHeader(MonthStart));
    // Whatever happens next, nothing of the month shown before stays under
    // the new month's days.
    ClearGrid(30);
    std::vector<TPerson> clients;
    try {
        // A client-read failure shows its message and leaves the new header over 30 empty rows.
        clients = lum::PersonStore(lum::requireFacilityDatabase()).monthClients(MonthStart, RihaType, KubunCode);
    } catch (const lum::db::DbError& e) {
        abortBox(lum::db::failureMessage(QStringLiteral("SystemError : 利用者の抽出 error "), e), this);
        return;
    }
    // With no clients, the 30 empty rows stay.
    if (clients.empty()) return;
    std::vector<lum::ClientBookingDay> bookings;
    try {
        bookings = lum::BookingStore(lum::requireFacilityDatabase()).clientBookingDays(month);
    } catch (const lum::db::DbError& e) {
        // Each client then shows no day and a total of 0.
        abortBox(lum::db::failureMessage(QStringLiteral("SystemError : スケジュールの抽出 error "), e), this);
    }
    // bookings may be empty after a failure above; the summary is still built from the clients.
    const std::vector<lum::SummaryRow> rows = lum::BuildBookingSummary(clients, bookings, MonthStart);
    // The grid now has exactly one row per summary row, with no blank filler rows.
    ClearGrid(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const lum::SummaryRow& row = rows[static_cast<size_t>(r)];
        // Each cell gets a new item; setItem hands it to the grid, which replaces any item already
        // there.
        auto set = [this, r](int column, const QString& text, Qt::Alignment align) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(align | Qt::AlignVCenter);
            StrGrid->setItem(r, column, item);
        };
        set(0, row.Number, Qt::AlignLeft);
        set(1, row.Name, Qt::AlignLeft);
        for (int d = 0; d < lum::SummaryDays; ++d) set(d + 2, row.Marks[static_cast<size_t>(d)], Qt::AlignCenter);
        set(33, row.Total, Qt::AlignRight);
    }
}
