#include "shell/frm_main.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "clipboard/background_clipboard_reader.h"
#include "clipboard/toolkit_clipboard_reader.h"
#include "controls/skin/units.h"
#include "shell/app_icon.h"
#include "shell/count_texts.h"
#include "shell/frm_help.h"
#include "shell/frm_menu.h"
#include "shell/trace.h"

namespace tavro {
namespace {

const QString kWindowCaption = QStringLiteral("TAVRO - Email Extractor");
// The frame's caption, which also becomes the window's title once the frame is drawn.
const QString kFrameCaption =
    QStringLiteral("TAVRO  -   Select and copy, Extract emails, Validate And List");
constexpr int kClientWidth = 9990;  // twips
constexpr int kClientHeight = 7260;

QFont statusFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    return font;
}

QLabel* statusLabel(QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(statusFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(kWhite));
    label->setPalette(palette);
    return label;
}

// A command button as the window's design places it; its own stored design holds the caption.
ctrl_SkinableButton* commandButton(QWidget* parent, const char* name, int top,
                                   const QString& caption, const QString& toolTip) {
    auto* button = new ctrl_SkinableButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(twipsRect(8160, top, 1335, 375));
    button->setToolTip(toolTip);
    button->ReadProperties(PropertyBag{{QStringLiteral("Caption"), caption}});
    return button;
}

constexpr int kRowsPerLayoutBatch = 10'000;

// How long the owner of the clipboard may keep the reading thread waiting at any step of a
// transfer. The window goes on meanwhile; a change that comes meanwhile is read after it.
constexpr std::chrono::milliseconds kOwnerPatience(5000);

// On X11 the program reads clipboard texts itself, on a thread of its own; elsewhere the
// toolkit does.
std::unique_ptr<ClipboardReader> clipboardReader() {
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        if (std::unique_ptr<X11ClipboardReader> x11 = X11ClipboardReader::open()) {
            return std::make_unique<BackgroundClipboardReader>(std::move(x11), kOwnerPatience);
        }
    }
    return std::make_unique<ToolkitClipboardReader>(QGuiApplication::clipboard());
}

}  // namespace

frm_Main::frm_Main() {
    setWindowTitle(kWindowCaption);
    setWindowIcon(appIcon());
    // The skinned frame draws the caption bar and borders; the window system draws none.
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setMouseTracking(true);

    buildControls();
    buildDropHint();
    menus_ = std::make_unique<frm_Menu>(*this);
    addAction(menus_->ppi_Copy);
    addAction(menus_->ppi_Exit);
    addAction(menus_->ppi_SaveListAs);
    addAction(menus_->ppi_Undo);
    addAction(menus_->ppi_HarvestFile);
    listView_->addAction(menus_->listDelete);
    startUp();
    keepListAtTheEnd();

    move(screen()->availableGeometry().center() - rect().center());
}

frm_Main::~frm_Main() {
    stopBackgroundWork();
}

void frm_Main::buildControls() {
    frame_ = new ctrl_SkinableForm(this);
    frame_->setObjectName(QStringLiteral("ctrl_SkinableForm"));
    frame_->ReadProperties(PropertyBag{{QStringLiteral("Caption"), kFrameCaption},
                                       {QStringLiteral("MaximizeBtn"), false},
                                       {QStringLiteral("BackColor"), kTitaniumGrey}});

    menuBar_ = new ctrl_PullDownMenu(this);
    menuBar_->setObjectName(QStringLiteral("ctrl_PullDownMenu"));
    menuBar_->setGeometry(twipsRect(300, 960, 7515, 375));
    connect(menuBar_, &ctrl_PullDownMenu::ItemClick, this, &frm_Main::openMenuBarItem);
    menuBar_->ReadProperties(PropertyBag{{QStringLiteral("ForeColor"), kWhite},
                                         {QStringLiteral("BackColor"), kTitaniumGrey},
                                         {QStringLiteral("HideBorder"), true}});

    links_ = new ctrl_ListObject(this);
    links_->setObjectName(QStringLiteral("ctrl_ListObject"));
    links_->setAccessibleName(QStringLiteral("Web links"));
    links_->setGeometry(twipsRect(360, 1680, 2175, 4815));
    links_->ReadProperties(PropertyBag{{QStringLiteral("MouseDownColor"), kWhite}});
    connect(links_, &ctrl_ListObject::ItemMouseMove, this, &frm_Main::showLinkDescription);
    connect(links_, &ctrl_ListObject::ItemClick, this, &frm_Main::OpenWebLink);

    panel_ = new ctrl_Panel(this);
    panel_->setObjectName(QStringLiteral("ctrl_Panel"));
    panel_->setGeometry(twipsRect(2880, 1680, 4935, 4815));
    panel_->ReadProperties(PropertyBag{});

    listView_ = new ResultListView(this);
    listView_->setObjectName(QStringLiteral("List1"));
    listView_->setGeometry(twipsRect(3000, 1800, 4695, 4590));
    listView_->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    listView_->setModel(&model_);
    listView_->setSelectionMode(QAbstractItemView::MultiSelection);
    listView_->setUniformItemSizes(true);
    // Millions of rows are laid out a batch at a time between other events.
    listView_->setLayoutMode(QListView::Batched);
    listView_->setBatchSize(kRowsPerLayoutBatch);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listView_, &QWidget::customContextMenuRequested, this, &frm_Main::openListMenu);

    skinnedLogo_ = new QLabel(this);
    skinnedLogo_->setObjectName(QStringLiteral("Image1"));
    skinnedLogo_->setGeometry(twipsRect(8160, 960, 1470, 1500));
    skinnedLogo_->setPixmap(QPixmap(QStringLiteral(":/images/image1.png")));
    skinnedLogo_->hide();
    plainLogo_ = new QLabel(this);
    plainLogo_->setObjectName(QStringLiteral("Image2"));
    plainLogo_->setGeometry(twipsRect(8160, 960, 1470, 1500));
    plainLogo_->setPixmap(QPixmap(QStringLiteral(":/images/image2.png")));

    copyButton_ =
        commandButton(this, "ctrl_btn_Copy", 3480, QStringLiteral("Copy"),
                      QStringLiteral("To Copy the selected items from the list to Clipboard"));
    clearButton_ = commandButton(this, "ctrl_btn_Clear", 4320, QStringLiteral("Clear Selection"),
                                 QStringLiteral("To clear the Selected Items from the list"));
    resetButton_ = commandButton(this, "ctrl_btn_Reset", 5160, QStringLiteral("Reset"),
                                 QStringLiteral("Reset All"));
    exitButton_ = commandButton(this, "ctrl_btn_exit", 6000, QStringLiteral("Exit"), QString());
    connect(copyButton_, &ctrl_SkinableButton::Click, this, &frm_Main::ctrl_btn_Copy_Click);
    connect(clearButton_, &ctrl_SkinableButton::Click, this, &frm_Main::ctrl_btn_Clear_Click);
    connect(resetButton_, &ctrl_SkinableButton::Click, this, &frm_Main::ctrl_btn_Reset_Click);
    connect(exitButton_, &ctrl_SkinableButton::Click, this, &QWidget::close);

    statusLine_ = statusLabel(this, twipsRect(360, 6840, 7305, 315));
    statusLine_->setObjectName(QStringLiteral("lbl_Statusbar1"));
    countLine_ = statusLabel(this, twipsRect(7800, 6840, 2025, 315));
    countLine_->setObjectName(QStringLiteral("lbl_statusbar2"));
}

// The start-up sequence. The clipboard is emptied before the watcher listens, so nothing that
// was copied before the program started is ever harvested.
void frm_Main::startUp() {
    PrepareMainWindow();
    sysTray_ = std::make_unique<clsSysTray>(windowIcon(), model_.count());
    sysTray_->setSourceWindow(this);
    sysTray_->setTrayMenu(&menus_->menu_tray);
    plainLogo_->show();
    model_.clear();
    setCountLine(count_texts::countLine(0));
    watcher_ = std::make_unique<ClipboardWatcher>(QGuiApplication::clipboard(), clipboardReader(),
                                                  passTimer_);
    scheduler_ = std::make_unique<PassScheduler>(*watcher_, passTimer_);
    connect(watcher_.get(), &ClipboardWatcher::clipboardChanged, this,
            [] { trace("clipboard", QStringLiteral("changed at=%1").arg(traceClock())); });
    connect(watcher_.get(), &ClipboardWatcher::textCaptured, this, &frm_Main::startpos);
    connect(watcher_.get(), &ClipboardWatcher::emptyTextCaptured, this, &frm_Main::restoreNormal);
    connect(scheduler_.get(), &PassScheduler::passDue, this, &frm_Main::runDuePass);
    connect(&harvestQueue_, &HarvestQueue::textReady, this, &frm_Main::harvestQueued);
    connect(&harvestQueue_, &HarvestQueue::unreadable, this, &frm_Main::queuedFileUnreadable);
    connect(&harvestQueue_, &HarvestQueue::finished, this, &frm_Main::harvestQueueFinished);
    connect(&harvestQueue_, &HarvestQueue::reading, this, [this](const QString& name) {
        setStatus(QStringLiteral(" Reading ") + name + QStringLiteral("... Wait"));
    });
    watcher_->startWithEmptyClipboard();
    setTrayToolTip(count_texts::toolTipAtStartUp());
}

// A line wider than the status bar, such as one naming a saved file deep in folders, loses its
// middle, not its end, which names the file; the whole line is the tool tip then.
void frm_Main::setStatus(const QString& text) {
    const QString shown =
        statusLine_->fontMetrics().elidedText(text, Qt::ElideMiddle, statusLine_->width());
    statusLine_->setText(shown);
    statusLine_->setToolTip(shown == text ? QString() : text);
    trace("status", text);
}

void frm_Main::setCountLine(const QString& text) {
    const QString shown = watcher_ && watcher_->paused() ? text + count_texts::pausedMark() : text;
    countLine_->setText(shown);
    trace("count", shown);
}

void frm_Main::setTrayToolTip(const QString& text) {
    sysTray_->ChangeToolTip(watcher_->paused() ? text + count_texts::pausedMark() : text);
}

void frm_Main::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    if (isMinimized()) {
        if (event->spontaneous() && awaitingScreen_) {
            // A minimised state that the window manager reports for a window it has not yet put
            // back on the screen is its late word on the window hidden in the notification
            // area; the normal state follows once the window is on the screen.
            return;
        }
        sysTray_->MinToSysTray();
        setTrayToolTip(count_texts::toolTipMinimised(static_cast<std::size_t>(model_.count())));
    } else if (windowState() == Qt::WindowNoState && isVisible()) {
        // While the window is hidden in the notification area, the window system may still
        // report it back to normal; only a shown window leaves the notification area.
        sysTray_->RemoveFromSysTray();
    }
}

// Every way back from the notification area shows the window in its normal state. The window
// system's own reports do not count: one may tell of a normal state for the hidden window.
void frm_Main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        awaitingScreen_ = true;
        windowHandle()->installEventFilter(this);  // installed once, however often shown
    }
    if (!event->spontaneous() && windowState() == Qt::WindowNoState) {
        sysTray_->RemoveFromSysTray();
    }
}

void frm_Main::restoreFromTray() {
    setWindowState(Qt::WindowNoState);
    show();
    activateWindow();
}

bool frm_Main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        awaitingScreen_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

// Closing, in any way, is the shut-down: no icon stays behind.
void frm_Main::closeEvent(QCloseEvent* event) {
    model_.stopPass();  // a long pass ends promptly; the list is not kept anyway
    sysTray_->RemoveFromSysTray();
    menus_->menu_tray.close();
    for (QDialog* window : {static_cast<QDialog*>(about_), static_cast<QDialog*>(help_)}) {
        if (window) {
            window->hide();  // ends a modal window's loop
            window->deleteLater();
        }
    }
    event->accept();
    QApplication::quit();
}

void frm_Main::mouseMoveEvent(QMouseEvent*) {
    // A button cannot tell that the pointer has left it; the window's surface can.
    for (ctrl_SkinableButton* button : {copyButton_, clearButton_, resetButton_, exitButton_}) {
        button->Refresh();
    }
}

void frm_Main::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(toQColor(kWhite));
    const int y = twipsToPixels(6720);
    painter.drawLine(twipsToPixels(105), y, twipsToPixels(9840), y);
}

void frm_Main::openMenuBarItem(int index) {
    QMenu* menus[] = {&menus_->ppm_File, &menus_->ppm_Skins, &menus_->ppm_Help};
    if (index < 1 || index > 3) {
        return;
    }
    const QPoint corner(menuBar_->x() + twipsToPixels(menuBar_->pSelectionLeft()),
                        menuBar_->y() + twipsToPixels(menuBar_->pSelectionBottom()));
    menus[index - 1]->exec(mapToGlobal(corner));
}

void frm_Main::openListMenu(const QPoint& position) {
    menus_->menu_list_rt.exec(listView_->viewport()->mapToGlobal(position));
}

}  // namespace tavro
