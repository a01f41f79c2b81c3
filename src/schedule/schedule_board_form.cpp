/*
 * Builds the schedule board window: a date bar on top, a client list on the right filtered by
 * category boxes and a type, and a chart of columns where each listed frame becomes a FrameLabel
 * named after its LName. Display reads the frames into the shared scheduleData().Frames list and
 * draws them; Clear hides the chart and empties that list. The label, column and header menus pass
 * the clicked widget to handlers that call BookingRules on that same list and then redraw or
 * recaption the affected label. LabelCount names new labels, and Clip holds one copied frame or
 * column between a copy and a paste.
 */
#include "schedule/schedule_board_form.h"

#include "app/main_form.h"
#include "app/main_module.h"
#include "app/registory.h"
#include "app/staff_box.h"
#include "common/code_tables.h"
#include "platform/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "schedule/board_chart.h"
#include "schedule/board_layout.h"
#include "schedule/booking_rules.h"
#include "schedule/client_drag.h"
#include "schedule/client_list_query.h"
#include "schedule/drag_person_grid.h"
#include "schedule/frame_caption.h"
#include "schedule/person_property_form.h"
#include "schedule/schedule_data.h"
#include "schedule/schedule_menu_form.h"
#include "schedule/stuff_change_form.h"
#include "schedule/stuff_time_form.h"
#include "schedule/time_table_form.h"
#include "platform/ui/wheel_rule.h"
#include "widgets/lazy_window.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace board = lum::board;

namespace {

// Error texts for a failed frame read on display, a label missing from the frame list on erase,
// and a client list query that cannot open.
const QString kDisplayFailed = QStringLiteral("System Error 予約の表示でエラーが発生しました。");
const QString kFrameMissing = QStringLiteral("*** System Error 時間枠が見つかりません。");
const QString kClientListFailed = QStringLiteral("System Error リハビリ形態テーブル オープンで失敗しました。");

using lum::board::setBackground;

QLabel* panelLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return label;
}

}  // namespace

// The window parts are built first, then the two-panel status bar; the chart stays hidden until a
// display succeeds.
TScheduleBoardForm::TScheduleBoardForm(const Names& names, QWidget* parent)
    : QWidget(parent, Qt::Window), headerPrefix_(QString::fromLatin1(names.headerPrefix)) {
    setObjectName(QString::fromLatin1(names.objectName));
    setWindowTitle(QString::fromUtf8(names.caption));
    setFont(lum::uiFont(10));
    BuildTopBar();
    BuildClientList();
    BuildChart(names);
    BuildMenus();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        statusPanels_[i] = new QLabel(StatusBar1);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Panel 0 keeps its width and panel 1 takes the rest; the copy handlers write the
        // clipboard text to panel 1.
        StatusBar1->addWidget(statusPanels_[i], i == 0 ? 0 : 1);
    }
    statusPanels_[0]->setMinimumWidth(200);

    // The wheel steps the chart wherever the pointer is on the board; the client
    // list, a list, scrolls itself.
    lum::scrollByOwnRule(this, [this](const QWheelEvent& turn) { FormMouseWheel(turn.angleDelta().y()); });

    // Geometry is placed by hand in LayOut, so it runs here once and again on every resize.
    resize(1100, 720);
    lum::centreOnScreen(*this);
    LayOut();
    ShowChart(false);
}

// ---- building the window ---------------------------------------------------

void TScheduleBoardForm::BuildTopBar() {
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    setBackground(TopPanel, board::SkyBlue);
    // The form filters releases on the top bar so a pending client drag is disarmed; eventFilter
    // does the dispatch.
    TopPanel->installEventFilter(this);
    topBar_ = new QHBoxLayout(TopPanel);
    topBar_->setContentsMargins(10, 4, 10, 4);
    topBar_->setSpacing(8);

    RVDate = new QDateEdit(TopPanel);
    RVDate->setObjectName(QStringLiteral("RVDate"));
    RVDate->setCalendarPopup(true);
    RVDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    RVDate->setMinimumWidth(130);
    DispButton = new QPushButton(QStringLiteral("表示"), TopPanel);
    DispButton->setObjectName(QStringLiteral("DispButton"));
    ClearButton = new QPushButton(QStringLiteral("クリア"), TopPanel);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    for (QPushButton* b : {DispButton, ClearButton}) {
        b->setAutoDefault(true);  // Enter presses the focused button
        b->setMinimumWidth(80);
    }
    topBar_->addWidget(panelLabel(QStringLiteral("日付"), TopPanel));
    topBar_->addWidget(RVDate);
    topBar_->addSpacing(12);
    topBar_->addWidget(DispButton);
    topBar_->addWidget(ClearButton);
    topBar_->addStretch();
    connect(DispButton, &QPushButton::clicked, this, &TScheduleBoardForm::DispButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TScheduleBoardForm::ClearButtonClick);
}

void TScheduleBoardForm::BuildClientList() {
    UserPanel = new QWidget(this);
    UserPanel->setObjectName(QStringLiteral("UserPanel"));
    setBackground(UserPanel, board::MoneyGreen);
    UserPanel->installEventFilter(this);
    auto makeBox = [this](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, UserPanel);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(true);
        // Every box click closes the client list and clears the type, because the list was opened
        // with the old category mask.
        connect(box, &QCheckBox::clicked, this, &TScheduleBoardForm::KubunBoxClick);
        return box;
    };
    TankiBox = makeBox("TankiBox", QStringLiteral("短期集中"));
    NinchiBox = makeBox("NinchiBox", QStringLiteral("認知症"));
    ShudanBox = makeBox("ShudanBox", QStringLiteral("集団"));
    KobetsuBox = makeBox("KobetsuBox", QStringLiteral("個別"));
    RihaTypeBox = new QComboBox(UserPanel);
    RihaTypeBox->setObjectName(QStringLiteral("RihaTypeBox"));
    // activated fires on a user choice only, so the setCurrentIndex(-1) calls in KubunBoxClick and
    // showEvent do not reopen the list.
    connect(RihaTypeBox, &QComboBox::activated, this, [this] { RihaTypeBoxChange(); });

    DragPersonQuery = new ClientListQuery(this);
    DragPersonDBGrid = new DragPersonGrid(UserPanel);
    DragPersonDBGrid->setModel(DragPersonQuery);
    DragPersonDBGrid->setColumnWidth(ClientListQuery::ColName, 100);
    DragPersonDBGrid->setColumnWidth(ClientListQuery::ColKubun, 52);
    DragPersonDBGrid->horizontalHeader()->setStretchLastSection(true);
    // A release in the grid may arm a drag of the clicked client; the end of a drag clears the
    // grid's selection.
    connect(DragPersonDBGrid, &DragPersonGrid::mouseUp, this, &TScheduleBoardForm::DragPersonDBGridMouseUp);
    connect(DragPersonDBGrid, &DragPersonGrid::dragEnded, this, &TScheduleBoardForm::LabelEndDrag);

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(6);
    boxes->addWidget(TankiBox, 0, 0);
    boxes->addWidget(NinchiBox, 0, 1);
    boxes->addWidget(ShudanBox, 1, 0);
    boxes->addWidget(KobetsuBox, 1, 1);
    auto* layout = new QVBoxLayout(UserPanel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(boxes);
    layout->addWidget(RihaTypeBox);
    layout->addWidget(DragPersonDBGrid, 1);
}

void TScheduleBoardForm::BuildChart(const Names& names) {
    // The builder returns the chart's widgets; the form keeps pointers to them but still asks
    // chart_ for layout, column lookup and scrolling.
    chart_ = board::buildBoardChart(this, names.headerPanel, names.headerPrefix, this);
    ChartArea = chart_.Area;
    HeaderPanel = chart_.HeaderPanel;
    Headers = chart_.Headers;
    TimePanel = chart_.TimePanel;
    SchedulePanel = chart_.SchedulePanel;
    Columns = chart_.Columns;
    DayScrollBar = chart_.DayScrollBar;
    TimeScrollBar = chart_.TimeScrollBar;
    connect(DayScrollBar, &QScrollBar::valueChanged, this, &TScheduleBoardForm::DayScrollBarScroll);
    connect(TimeScrollBar, &QScrollBar::valueChanged, this, &TScheduleBoardForm::TimeScrollBarScroll);
}

void TScheduleBoardForm::BuildMenus() {
    LabelPopupMenu = new QMenu(this);
    LabelPopupMenu->setObjectName(QStringLiteral("LabelPopupMenu"));
    // Each handler receives MenuLabel, the label saved by DispLabelMouseUp when the menu opened,
    // not whatever is under the pointer when the item is chosen.
    auto labelItem = [this](const char* name, const QString& caption, void (TScheduleBoardForm::*handler)(QLabel*)) {
        QAction* action = LabelPopupMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (handler) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(MenuLabel); });
        return action;
    };
    TimeCopyMenu = labelItem("TimeCopyMenu", QStringLiteral("時間枠コピー"), &TScheduleBoardForm::TimeCopyMenuClick);
    AllCopyMenu = labelItem("AllCopyMenu", QStringLiteral("全てコピー"), &TScheduleBoardForm::AllCopyMenuClick);
    LabelPopupMenu->addSeparator();
    AllEraseMenu = labelItem("AllEraseMenu", QStringLiteral("全て消去"), &TScheduleBoardForm::AllEraseMenuClick);
    LabelPopupMenu->addSeparator();
    BoxUpdateMenu = labelItem("BoxUpdateMenu", QStringLiteral("時間枠の変更"), &TScheduleBoardForm::BoxUpdateClick);
    ReserveUpdateMenu =
        labelItem("ReserveUpdateMenu", QStringLiteral("予約詳細"), &TScheduleBoardForm::ReserveUpdateMenuClick);
    LabelPopupMenu->addSeparator();
    TantouChangeMenu =
        labelItem("TantouChangeMenu", QStringLiteral("担当者変更"), &TScheduleBoardForm::TantouChangeMenuClick);

    PanelPopupMenu = new QMenu(this);
    PanelPopupMenu->setObjectName(QStringLiteral("PanelPopupMenu"));
    NewBoxMenu = PanelPopupMenu->addAction(QStringLiteral("新規作成"));
    NewBoxMenu->setObjectName(QStringLiteral("NewBoxMenu"));
    // MenuColumn is the column saved by SchdulePanelMouseUp when this menu opened.
    connect(NewBoxMenu, &QAction::triggered, this, [this] { NewBoxMenuClick(MenuColumn); });
    PasteTimeMenu = PanelPopupMenu->addAction(QStringLiteral("貼り付け"));
    PasteTimeMenu->setObjectName(QStringLiteral("PasteTimeMenu"));
    // Paste stays off until a single-frame copy exists; SchdulePanelMouseUp sets it again at each
    // popup.
    PasteTimeMenu->setEnabled(false);
    connect(PasteTimeMenu, &QAction::triggered, this, [this] { PasteTimeMenuClick(MenuColumn); });

    // Left empty here: EditPopupMenuPopup fills it when a header is clicked.
    EditPopupMenu = new QMenu(this);
    EditPopupMenu->setObjectName(QStringLiteral("EditPopupMenu"));
}

void TScheduleBoardForm::LayOut() {
    // With the starting size 1100 by 720 and a 20-pixel status bar, the client panel sits at x
    // 890, 210 wide and 660 high, and the chart takes the 890 pixels to its left.
    const int top = 40;
    const int status = StatusBar1->sizeHint().height();
    const int userWidth = 210;
    const int w = width();
    const int h = height();
    TopPanel->setGeometry(0, 0, w, top);
    StatusBar1->setGeometry(0, h - status, w, status);
    UserPanel->setGeometry(w - userWidth, top, userWidth, h - top - status);
    ChartArea->setGeometry(0, top, w - userWidth, h - top - status);
    chart_.LayOut();
}

void TScheduleBoardForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

// ---- small helpers ----------------------------------------------------------

lum::db::Database& TScheduleBoardForm::Db() const { return lum::scheduleData().database(); }

// A fresh BookingRules is made for each use, on whatever database scheduleData holds at that
// moment.
lum::BookingRules TScheduleBoardForm::Rules() const {
    return lum::BookingRules(Db(), lum::staffName);
}

void TScheduleBoardForm::ShowNotices(const lum::Notices& notices) { lum::showNotices(notices, this); }

QString TScheduleBoardForm::StatusText(int panel) const {
    // Any panel number other than 0 or 1 reads as an empty string and writes nothing.
    return panel == 0 || panel == 1 ? statusPanels_[panel]->text() : QString();
}

void TScheduleBoardForm::SetStatusText(int panel, const QString& text) {
    if (panel == 0 || panel == 1) statusPanels_[panel]->setText(text);
}

int TScheduleBoardForm::ColumnOf(const QWidget* column) const { return chart_.ColumnOf(column); }

QLabel* TScheduleBoardForm::FrameLabelNamed(const QString& name) const {
    for (QWidget* column : Columns) {
        // Only direct children of each column are searched, and the first label with the name
        // wins.
        if (auto* label = column->findChild<FrameLabel*>(name, Qt::FindDirectChildrenOnly)) return label;
    }
    return nullptr;
}

// Counts the labels now on the chart; LabelCount is separate, names new labels and is not lowered
// when a label is erased.
int TScheduleBoardForm::LabelTotal() const {
    int n = 0;
    for (QWidget* column : Columns) {
        n += static_cast<int>(column->findChildren<FrameLabel*>(Qt::FindDirectChildrenOnly).size());
    }
    return n;
}

void TScheduleBoardForm::ShowChart(bool shown) {
    ChartArea->setVisible(shown);
    UserPanel->setVisible(shown);
}

void TScheduleBoardForm::DestroyLabels() {
    for (QWidget* column : Columns) {
        // Labels are deleted at once, so a pointer to one, such as MenuLabel, must not be used
        // afterwards.
        for (FrameLabel* label : column->findChildren<FrameLabel*>(Qt::FindDirectChildrenOnly)) delete label;
    }
}

void TScheduleBoardForm::ResetColumns() { chart_.ResetColumns(); }

// ---- frame labels -----------------------------------------------------------

FrameLabel* TScheduleBoardForm::CreateFrameLabel(const TIMETABLE_ITEM& frame, const QString& caption) {
    // A frame whose column number is out of range gets no label, and the caller gets nullptr.
    if (frame.PNo < 0 || frame.PNo >= board::Columns) return nullptr;
    // The label's object name is the frame's LName, which is how the rules find the list item from
    // a clicked label.
    auto* label = new FrameLabel(frame.LName, *this, Columns[static_cast<size_t>(frame.PNo)]);
    PlaceFrameLabel(label, frame, caption);
    label->show();
    return label;
}

void TScheduleBoardForm::PlaceFrameLabel(QLabel* label, const TIMETABLE_ITEM& frame, const QString& caption) {
    label->setGeometry(board::FrameGeometry(frame));
    // The colour follows the capacity, so placing a label again after a capacity change recolours
    // it.
    setBackground(label, board::FrameColour(frame.Cap));
    label->setText(caption);
}

// ---- showing and closing ------------------------------------------------------

void TScheduleBoardForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    if (ScheduleMenuForm) ScheduleMenuForm->hide();
    ShowChart(false);
    displayed_ = false;
    Axis = ScrollAxis::None;
    DayScrollBar->setValue(0);
    TimeScrollBar->setValue(0);
    // Setting the bars to zero may emit valueChanged and so set Axis through the scroll handlers;
    // this second reset keeps the wheel idle until a bar is moved.
    Axis = ScrollAxis::None;
    ClearButton->setEnabled(false);
    DispButton->setEnabled(true);
    for (QLabel* header : Headers) header->clear();
    ResetColumns();
    RihaTypeBox->clear();
    for (const QString& name : lum::RihaTypeNames) RihaTypeBox->addItem(name);
    RihaTypeBox->setCurrentIndex(-1);
    RihaTypeBox->setEnabled(true);
    RVDate->setDate(lum::today());
    ResetInputs();
    SetInputsEnabled(true);
    Clip.Clear();
    SetStatusText(1, {});
}

// Closing tears down the drag, the client query and the labels, then shows the schedule menu form
// again.
void TScheduleBoardForm::closeEvent(QCloseEvent* event) {
    event->accept();
    DragPersonDBGrid->disarm();
    DragPersonQuery->Close();
    DestroyLabels();
    if (ScheduleMenuForm) ScheduleMenuForm->show();
}

// ---- display and clear ----------------------------------------------------------

void TScheduleBoardForm::DispButtonClick() {
    if (!CanDisplay()) return;
    // The clipboard survives a redisplay only when KeepsClipOnDisplay allows it; otherwise its
    // status text goes too.
    if (!KeepsClipOnDisplay()) {
        Clip.Clear();
        SetStatusText(1, {});
    }
    FirstDay = lum::TDateTime::fromDate(RVDate->date());
    // Read first: an empty chart after a failed read would invite frames made twice.
    lum::FrameBookingSummaries booked;
    try {
        // LoadFrames fills the shared frame list and a booking summary per reservation number. On
        // failure the list is emptied, while the labels already on the chart stay and the inputs
        // stay enabled.
        LoadFrames(booked);
    } catch (const lum::db::DbError& e) {
        lum::scheduleData().ClearFrames();
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(kDisplayFailed, e), lum::MsgButton::Ok, this);
        return;
    }
    FillHeaders();
    SetInputsEnabled(false);
    DestroyLabels();
    const TTimeTable& frames = lum::scheduleData().Frames;
    // New labels are numbered from the loaded count: with 12 frames loaded, the next new frame is
    // named L12.
    LabelCount = frames.Count();
    for (int i = 0; i < frames.Count(); ++i) {
        const TIMETABLE_ITEM frame = frames.GetItem(i);
        const auto found = booked.find(frame.ResNo);
        // A frame with no summary for its ResNo shows a zero count; otherwise the caption takes
        // the count and the summary's name, type and category code.
        const QString caption = found == booked.end()
                                    ? lum::CaptionForBookings(frame, 0)
                                    : lum::CaptionForBookings(frame, found->second.Count, found->second.Name,
                                                              found->second.RihaType, found->second.KubunCode);
        CreateFrameLabel(frame, caption);
    }
    ShowChart(true);
    ClearButton->setEnabled(true);
    displayed_ = true;
}

// Undoes a display: the chart is hidden, inputs enabled, labels destroyed, the frame list emptied
// and the client list closed. The clipboard is left for the next display to keep or clear.
void TScheduleBoardForm::ClearButtonClick() {
    ClearButton->setEnabled(false);
    ShowChart(false);
    SetInputsEnabled(true);
    ResetColumns();
    DestroyLabels();
    lum::scheduleData().ClearFrames();
    RihaTypeBox->setCurrentIndex(-1);
    DragPersonDBGrid->disarm();
    DragPersonQuery->Close();
    DispButton->setEnabled(true);
    displayed_ = false;
}

// ---- the client list -------------------------------------------------------------

void TScheduleBoardForm::RihaTypeBoxChange() {
    // The old list is closed first, so a failed open or an unchosen type leaves it closed.
    DragPersonDBGrid->disarm();
    DragPersonQuery->Close();
    const int type = RihaTypeBox->currentIndex();
    if (type < 0) return;
    // Each checked box adds one bit: Tanki 1, Ninchi 2, Shudan 4, Kobetsu 8; with only Tanki and
    // Shudan checked the mask is 5, and with none it is 0.
    int mask = 0;
    if (TankiBox->isChecked()) mask |= 1;
    if (NinchiBox->isChecked()) mask |= 2;
    if (ShudanBox->isChecked()) mask |= 4;
    if (KobetsuBox->isChecked()) mask |= 8;
    try {
        DragPersonQuery->Open(Db(), type, mask);
    } catch (const lum::db::DbError& e) {
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(kClientListFailed, e), lum::MsgButton::Ok, this);
    }
}

// A category changed: the list is closed until a type is chosen again.
void TScheduleBoardForm::KubunBoxClick() {
    RihaTypeBox->setCurrentIndex(-1);
    DragPersonDBGrid->disarm();
    DragPersonQuery->Close();
}

void TScheduleBoardForm::DragPersonDBGridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = DragPersonDBGrid->currentIndex();
    // Nothing happens while the list is closed, empty or without a current cell; otherwise the
    // current row becomes DragClient whichever button was released.
    if (!DragPersonQuery->Active() || !current.isValid() || DragPersonQuery->rowCount() == 0) return;
    DragClient = DragPersonQuery->Row(current.row());
    // Control must be the only modifier for the property form; Ctrl and Shift with the left button
    // fall to the next branch and arm a drag.
    if (button == Qt::LeftButton && modifiers == Qt::ControlModifier) {
        DragPersonDBGrid->disarm();
        TPersonPropertyForm& form = lum::lazyWindow(PersonPropertyForm, this);
        form.CureNo = DragClient.CureNo;
        form.NyushoDate = DragClient.NYUSHOBI_YMD;
        form.TaishoDate = DragClient.TAISHOBI_YMD;
        form.RihaTypeText = RihaTypeBox->currentText();
        form.KubunCode = DragClient.KubunCode;
        form.UserName = DragClient.Name;
        lum::runModal(form);
    } else if (button == Qt::LeftButton) {
        // A plain left release arms a drag of this client, and a right release ends any drag and
        // clears the selection.
        DragPersonDBGrid->arm(DragClient.CureNo);
    } else if (button == Qt::RightButton) {
        LabelEndDrag();
    }
}

void TScheduleBoardForm::LabelEndDrag() {
    DragPersonDBGrid->disarm();
    DragPersonDBGrid->clearSelection();
    DragPersonDBGrid->setCurrentIndex({});
}

void TScheduleBoardForm::TopPanelMouseUp() { DragPersonDBGrid->disarm(); }

void TScheduleBoardForm::UserPanelMouseUp() { DragPersonDBGrid->disarm(); }

// ---- the drop of a client on a frame ------------------------------------------------

void TScheduleBoardForm::LabelDragDrop(QLabel* label, const QByteArray& payload) {
    // The drag is disarmed first, so every drop ends it, whether or not it succeeds.
    DragPersonDBGrid->disarm();
    const std::optional<int> cureNo = lum::decodeClientDrag(payload);
    if (!label || !cureNo) {
        lum::message(lum::MsgKind::Error, lum::booking_text::DropFailed, lum::MsgButton::Ok, this);
        return;
    }
    // BookingRules does the checks and writes against the frame list; the caption changes only
    // when a booking was made, and the notices are shown either way.
    const lum::DropOutcome out = Rules().LabelDragDrop(lum::scheduleData().Frames, label->objectName(), *cureNo);
    if (out.booked) label->setText(out.caption);
    ShowNotices(out.notices);
}

// ---- the menus ------------------------------------------------------------------------

void TScheduleBoardForm::DispLabelMouseUp(FrameLabel* label, Qt::MouseButton, QPoint globalPos) {
    // The button is ignored; the label is kept so the menu handlers act on it once an item is
    // chosen.
    MenuLabel = label;
    LabelPopupMenu->popup(globalPos);
}

void TScheduleBoardForm::SchdulePanelMouseUp(QWidget* column, QPoint globalPos) {
    MenuColumn = column;
    // Paste is offered only for a single-frame copy (ClipKind 0), not for a column copy (ClipKind
    // 1).
    PasteTimeMenu->setEnabled(Clip.HasClip && Clip.ClipKind == 0);
    PanelPopupMenu->popup(globalPos);
}

void TScheduleBoardForm::HeaderMouseUp(QLabel* header, QPoint globalPos) {
    MenuHeader = header;
    EditPopupMenuPopup();
    // A header menu left without actions by EditPopupMenuPopup is not shown.
    if (!EditPopupMenu->actions().isEmpty()) EditPopupMenu->popup(globalPos);
}

// The new frame is first checked against the listed frames in the target column, then handed to
// AppendNewFrame; a column without a staff member ends silently.
void TScheduleBoardForm::NewBoxMenuClick(QWidget* columnPanel) {
    const int column = ColumnOf(columnPanel);
    if (column < 0) return;
    TStuffTimeForm& editor = lum::lazyWindow(StuffTimeForm, this);
    editor.NewFrame = true;
    if (lum::runModal(editor) != QDialog::Accepted) return;
    TTimeTable& frames = lum::scheduleData().Frames;
    if (lum::BookingRules::CheckFrameOverlap(frames, column, editor.Minutes, -1, editor.StartTime)) {
        lum::message(lum::MsgKind::Error, lum::booking_text::TimeOverlap, lum::MsgButton::Ok, this);
        return;
    }
    const int staff = StaffOfColumn(column);
    if (staff < 0) return;
    TIMETABLE_ITEM item;
    item.PNo = column;
    // The label name uses LabelCount, which advances only when the frame was appended, so a
    // refused frame does not use up a number.
    item.LName = QStringLiteral("L%1").arg(LabelCount);
    item.Stf = staff;
    item.RegistDay = DayOfColumn(column);
    item.StartTime = editor.StartTime;
    item.Fnn = editor.Minutes;
    item.Cap = editor.Capacity;
    const lum::NewFrameOutcome out = Rules().AppendNewFrame(frames, item);
    if (out.appended) {
        CreateFrameLabel(out.frame, out.caption);
        ++LabelCount;
    }
    ShowNotices(out.notices);
}

void TScheduleBoardForm::AllEraseMenuClick(QLabel* label) {
    // The clipboard is emptied on every erase attempt, including one that finds no frame.
    Clip.Clear();
    SetStatusText(1, {});
    const int i = label ? lum::scheduleData().IndexOfFrame(label->objectName()) : -1;
    if (i < 0 || ColumnOf(label->parentWidget()) < 0) {
        // Nothing to delete by: never the list's item -1.
        lum::message(lum::MsgKind::Error, kFrameMissing, lum::MsgButton::Ok, this);
        return;
    }
    // The list item is removed before the label is deleted, and both happen only when the label's
    // name is listed and it sits in a chart column.
    lum::scheduleData().DeleteFrame(i);
    delete label;
}

// Returns a copy of the listed frame behind a label; a null or unlisted label shows an error and
// returns no value, so each menu handler using it stops there.
std::optional<TIMETABLE_ITEM> TScheduleBoardForm::ListedFrame(const QLabel* label) {
    const TTimeTable& frames = lum::scheduleData().Frames;
    const int i = label ? frames.IndexOf(label->objectName()) : -1;
    if (i < 0) {
        lum::message(lum::MsgKind::Error, lum::booking_text::FrameNotFound, lum::MsgButton::Ok, this);
        return std::nullopt;
    }
    return frames.GetItem(i);
}

void TScheduleBoardForm::BoxUpdateClick(QLabel* label) {
    const std::optional<TIMETABLE_ITEM> listed = ListedFrame(label);
    if (!listed) return;
    const TIMETABLE_ITEM& frame = *listed;
    TStuffTimeForm& editor = lum::lazyWindow(StuffTimeForm, this);
    editor.NewFrame = false;
    editor.StartTime = frame.StartTime;
    editor.Minutes = frame.Fnn;
    editor.Capacity = frame.Cap;
    if (lum::runModal(editor) != QDialog::Accepted) return;
    const lum::EditOutcome out =
        Rules().BoxUpdateClick(lum::scheduleData().Frames, label->objectName(), {editor.StartTime, editor.Minutes, editor.Capacity});
    // The same label is moved and recaptioned in its column; a refused change leaves it as it was
    // and only the notices appear.
    if (out.changed) PlaceFrameLabel(label, out.frame, out.caption);
    ShowNotices(out.notices);
}

void TScheduleBoardForm::ReserveUpdateMenuClick(QLabel* label) {
    const std::optional<TIMETABLE_ITEM> listed = ListedFrame(label);
    if (!listed) return;
    const TIMETABLE_ITEM& frame = *listed;
    // A frame of capacity 0 has no bookings dialog.
    if (frame.Cap == 0) return;
    TTimeTableForm& bookings = lum::lazyWindow(TimeTableForm, this);
    bookings.WorkingNo = frame.ResNo;
    bookings.CancelAllowed = true;
    lum::runModal(bookings);
    // The dialog found the connection gone and said so: the caption stays
    // as it was, and nothing is read again until the server is back.
    if (!Db().connected()) return;
    // The caption by what is left: the client of an individual frame read
    // again (a cancelled one may leave another behind), else the count.
    try {
        // The first remaining booking supplies the name, type and code; the count is the number of
        // rows left.
        const std::vector<lum::FrameBooking> left = lum::BookingStore(Db()).frameBookings(frame.ResNo);
        label->setText(left.empty() ? lum::CaptionForBookings(frame, 0)
                                    : lum::CaptionForBookings(frame, static_cast<int>(left.size()), left.front().Name,
                                                              left.front().RihaType, left.front().KubunCode));
    } catch (const lum::db::DbError&) {
        // Without a fresh read, the dialog's BookedCount is used only where a count caption is
        // enough: a group frame, or an individual frame left empty. An individual frame with a
        // client left keeps its old caption, since that client's name is not known here.
        if (frame.Cap > 1 || bookings.BookedCount == 0) {
            label->setText(lum::CaptionForBookings(frame, bookings.BookedCount));
        }
    }
}

void TScheduleBoardForm::TantouChangeMenuClick(QLabel* label) {
    const std::optional<TIMETABLE_ITEM> listed = ListedFrame(label);
    if (!listed) return;
    const TIMETABLE_ITEM& frame = *listed;
    TStuffChangeForm& change = lum::lazyWindow(StuffChangeForm, this);
    change.WorkDay = frame.RegistDay;
    change.StuffCode = frame.Stf;
    change.StartTime = frame.StartTime;
    change.Minutes = frame.Fnn;
    if (lum::runModal(change) != QDialog::Accepted) return;
    const lum::StaffChangeOutcome out = Rules().TantouChangeMenuClick(
        lum::scheduleData().Frames, label->objectName(), {change.WorkDay, change.StuffCode, change.StartTime, change.Minutes});
    ShowNotices(out.notices);
    if (out.changed) {
        // The frame may now belong to another column, day or staff member.
        ClearButtonClick();
        // The redisplay also clears the clipboard unless KeepsClipOnDisplay allows keeping it.
        DispButtonClick();
    }
}

// ---- the frame clipboard ----------------------------------------------------------------

void TScheduleBoardForm::TimeCopyMenuClick(QLabel* label) {
    const std::optional<TIMETABLE_ITEM> listed = ListedFrame(label);
    if (!listed) return;
    // A time copy holds a single frame (ClipKind 0) without its bookings; the status panel shows
    // what was copied.
    Clip.HasClip = true;
    Clip.ClipKind = 0;
    Clip.WithBookings = false;
    Clip.ClipSource = label->objectName();
    Clip.ClipFrame = *listed;
    SetStatusText(1, FrameClipboard::FrameCopyText(*listed, false));
}

void TScheduleBoardForm::AllCopyMenuClick(QLabel* label) {
    const std::optional<TIMETABLE_ITEM> listed = ListedFrame(label);
    if (!listed) return;
    Clip.HasClip = true;
    Clip.ClipKind = 0;
    // The same as a time copy, but the paste is asked to bring the bookings along.
    Clip.WithBookings = true;
    Clip.ClipSource = label->objectName();
    Clip.ClipFrame = *listed;
    SetStatusText(1, FrameClipboard::FrameCopyText(*listed, true));
}

void TScheduleBoardForm::CopyColumn(const QLabel* header, bool withBookings, const QString& statusText) {
    // The header's object name must map to a column under this board's prefix, or the clipboard is
    // left untouched. A column copy stores no frame, only the header's name as its source.
    if (!header || !HeaderColumn(header->objectName(), HeaderPrefix())) return;
    Clip.HasClip = true;
    Clip.ClipKind = 1;
    Clip.WithBookings = withBookings;
    Clip.ClipSource = header->objectName();
    Clip.ClipFrame = {};
    SetStatusText(1, header->text() + statusText);
}

void TScheduleBoardForm::PasteTimeMenuClick(QWidget* columnPanel) {
    const int column = ColumnOf(columnPanel);
    // Only a single-frame clip can be pasted on a column; the overlap check uses the clipped
    // frame's start and length in the target column.
    if (column < 0 || !Clip.HasClip || Clip.ClipKind != 0) return;
    const TIMETABLE_ITEM& source = Clip.ClipFrame;
    if (lum::BookingRules::CheckFrameOverlap(lum::scheduleData().Frames, column, source.Fnn, -1, source.StartTime)) {
        lum::message(lum::MsgKind::Error, lum::booking_text::TimeOverlap, lum::MsgButton::Ok, this);
        return;
    }
    const int staff = StaffOfColumn(column);
    if (staff < 0) return;
    lum::PasteRequest request;
    request.kind = lum::PasteKind::Frame;
    request.sources = {source};
    request.column = column;
    request.staffCode = staff;
    request.day = DayOfColumn(column);
    request.withBookings = Clip.WithBookings;
    // firstLabel tells PasteFrames where the numbers for new label names start.
    request.firstLabel = LabelCount;
    ApplyPaste(Rules().PasteFrames(lum::scheduleData().Frames, request));
}

void TScheduleBoardForm::PasteColumn(lum::PasteKind kind, int source, int target, int staffCode, lum::TDateTime day) {
    lum::PasteRequest request;
    request.kind = kind;
    const TTimeTable& frames = lum::scheduleData().Frames;
    // Every listed frame of the source column, in list order, becomes a source; an empty column
    // gives an empty request.
    for (int i = 0; i < frames.Count(); ++i) {
        if (frames.GetItem(i).PNo == source) request.sources.push_back(frames.GetItem(i));
    }
    request.column = target;
    request.staffCode = staffCode;
    request.day = day;
    request.withBookings = Clip.WithBookings;
    request.firstLabel = LabelCount;
    ApplyPaste(Rules().PasteFrames(lum::scheduleData().Frames, request));
}

void TScheduleBoardForm::ApplyPaste(const lum::PasteOutcome& outcome) {
    if (outcome.committed) {
        // Labels are made only for a committed paste, each one advancing LabelCount: starting at
        // 12 with three frames pasted, it ends at 15. Notices are shown either way.
        for (const lum::PastedFrame& made : outcome.pasted) {
            CreateFrameLabel(made.frame, made.caption);
            ++LabelCount;
        }
    }
    ShowNotices(outcome.notices);
}

// ---- scrolling ------------------------------------------------------------------------

void TScheduleBoardForm::DayScrollBarScroll(int position) {
    chart_.ScrollDays(position);
    Axis = ScrollAxis::Days;
}

void TScheduleBoardForm::TimeScrollBarScroll(int position) {
    chart_.ScrollTimes(position);
    Axis = ScrollAxis::Times;
}

void TScheduleBoardForm::FormMouseWheel(int delta) {
    if (delta == 0) return;
    // The wheel moves the bar last scrolled by one step, forward for a negative delta: delta -120
    // gives +1. While Axis is None the wheel does nothing.
    const int step = delta < 0 ? 1 : -1;
    QScrollBar* bar = Axis == ScrollAxis::Days ? DayScrollBar : Axis == ScrollAxis::Times ? TimeScrollBar : nullptr;
    if (bar) bar->setValue(bar->value() + step);  // the bar keeps to its range
}

// ---- events ---------------------------------------------------------------------------

bool TScheduleBoardForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only mouse releases are handled. Releases on the top bar or the client panel disarm the drag
    // and still pass on; a release on a column sitting directly on SchedulePanel, or on a header
    // of HeaderPanel, opens that menu and is consumed.
    if (type != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint globalPos = mouse->globalPosition().toPoint();
    if (watched == TopPanel) {
        TopPanelMouseUp();
    } else if (watched == UserPanel) {
        UserPanelMouseUp();
    } else if (auto* widget = qobject_cast<QWidget*>(watched); widget && ColumnOf(widget) >= 0 &&
                                                               widget->parentWidget() == SchedulePanel) {
        SchdulePanelMouseUp(widget, globalPos);
        return true;
    } else if (auto* header = qobject_cast<QLabel*>(watched); header && header->parentWidget() == HeaderPanel) {
        HeaderMouseUp(header, globalPos);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
