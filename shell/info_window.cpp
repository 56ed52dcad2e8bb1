/*
 * Builds a frameless, fixed-size dialog whose parts are placed from a layout given in twips and
 * converted to pixels. The text label sits inside a light picture surface. The constructor only
 * creates and places the widgets; Load must then draw their skins and fill in the text. placeOver
 * ties the window to its owner and centres it before it is shown. OK runs okClicked, which
 * subclasses supply, and a left click on the link is caught by this window's event filter.
 */
#include "shell/info_window.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "controls/skin/units.h"
#include "shell/app_icon.h"
#include "shell/web_links.h"

namespace tavro {
namespace {

QRect pixels(const QRect& twips) {
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

QFont fontOf(const char* family, double points) {
    QFont chosen{QString::fromLatin1(family)};
    chosen.setPointSizeF(points);
    return chosen;
}

}  // namespace

InfoWindow::InfoWindow(const InfoWindowLayout& layout, const QString& text) : text_(text) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowIcon(appIcon());
    // Fixed to the layout's client size, so the window cannot be resized and the twip positions
    // below stay valid.
    setFixedSize(twipsToPixels(layout.client.width()), twipsToPixels(layout.client.height()));
    // Without tracking, mouseMoveEvent fires only while a button is held, and the OK button would
    // not be refreshed as the pointer leaves it.
    setMouseTracking(true);

    frame_ = new ctrl_SkinableForm(this);
    frame_->setObjectName(QStringLiteral("ctrl_SkinableForm"));
    frame_->ReadProperties(PropertyBag{{QStringLiteral("Caption"), QStringLiteral("About...")},
                                       {QStringLiteral("MaximizeBtn"), false},
                                       {QStringLiteral("MinimizeBtn"), false},
                                       {QStringLiteral("BackColor"), kTitaniumGrey}});

    panel_ = new ctrl_Panel(this);
    panel_->setObjectName(QStringLiteral("ctrl_Panel"));
    panel_->setGeometry(pixels(layout.panel));
    panel_->ReadProperties(PropertyBag{});

    // A picture box keeps the system's light face, so the text reads dark on light.
    textBox_ = new QWidget(this);
    textBox_->setObjectName(QStringLiteral("Picture1"));
    textBox_->setGeometry(pixels(layout.picture));
    textBox_->setAutoFillBackground(true);
    textBox_->setBackgroundRole(QPalette::Button);
    // A child of the picture, so its rectangle is taken in the picture's coordinates, as the
    // layout says.
    textLabel_ = new QLabel(textBox_);
    textLabel_->setObjectName(QStringLiteral("lbl_About"));
    textLabel_->setGeometry(pixels(layout.text));
    textLabel_->setFont(fontOf("Tahoma", 9));
    textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel_->setWordWrap(true);
    textLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    okButton_ = new ctrl_SkinableButton(this);
    okButton_->setObjectName(QStringLiteral("ctrl_btn_OK"));
    okButton_->setGeometry(pixels(layout.okButton));
    okButton_->ReadProperties(PropertyBag{{QStringLiteral("Caption"), QStringLiteral("OK")}});
    // okClicked is pure virtual. The lambda calls it only on a click, after construction has
    // finished, so the subclass's version runs.
    connect(okButton_, &ctrl_SkinableButton::Click, this, [this] { okClicked(); });

    linkLabel_ = new QLabel(layout.linkCaption, this);
    linkLabel_->setObjectName(QStringLiteral("Label1"));
    linkLabel_->setGeometry(pixels(layout.link));
    QFont linkFont = fontOf("Times New Roman", 12);
    linkFont.setUnderline(true);
    linkLabel_->setFont(linkFont);
    QPalette linkPalette = linkLabel_->palette();
    linkPalette.setColor(QPalette::WindowText, toQColor(kWhite));
    linkLabel_->setPalette(linkPalette);
    linkLabel_->setCursor(Qt::PointingHandCursor);
    linkLabel_->setToolTip(userGuideAddress().toString());
    linkLabel_->installEventFilter(this);
}

// The text is set only after the skins are drawn. If one of them throws SkinError, the later parts
// are not drawn and the label stays empty.
void InfoWindow::Load() {
    frame_->LoadSkin(*this);
    panel_->DrawPanel();
    okButton_->LoadSkin();
    textLabel_->setText(text_);
}

void InfoWindow::placeOver(QWidget& owner) {
    winId();  // the native window must exist before it can be given an owner
    if (QWindow* ownerWindow = owner.windowHandle(); ownerWindow != nullptr) {
        windowHandle()->setTransientParent(ownerWindow);
    }
    // Centres on the owner's screen, not on the owner. With 1920x1040 available at the origin, the
    // centre is (959, 519); a 400x300 window's rect centre is (199, 149), so the window moves to
    // (760, 370).
    move(owner.screen()->availableGeometry().center() - rect().center());
}

// The link opens the user guide and leaves the window open.
bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the link is taken and consumed. Every other event goes on to
    // the base filter.
    if (watched == linkLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenDocument(userGuideAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InfoWindow::mouseMoveEvent(QMouseEvent*) {
    // The OK button cannot tell that the pointer has left it; the window's surface can.
    okButton_->Refresh();
}

}  // namespace tavro
