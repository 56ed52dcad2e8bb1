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
    setFixedSize(twipsToPixels(layout.client.width()), twipsToPixels(layout.client.height()));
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
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(pixels(layout.picture));
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Button);
    lbl_About = new QLabel(Picture1);
    lbl_About->setObjectName(QStringLiteral("lbl_About"));
    lbl_About->setGeometry(pixels(layout.text));
    lbl_About->setFont(fontOf("Tahoma", 9));
    lbl_About->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_About->setWordWrap(true);
    lbl_About->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ctrl_btn_OK = new ctrl_SkinableButton(this);
    ctrl_btn_OK->setObjectName(QStringLiteral("ctrl_btn_OK"));
    ctrl_btn_OK->setGeometry(pixels(layout.okButton));
    ctrl_btn_OK->ReadProperties(PropertyBag{{QStringLiteral("Caption"), QStringLiteral("OK")}});
    connect(ctrl_btn_OK, &ctrl_SkinableButton::Click, this, [this] { ctrl_btn_OK_Click(); });

    Label1 = new QLabel(layout.linkCaption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(pixels(layout.link));
    QFont linkFont = fontOf("Times New Roman", 12);
    linkFont.setUnderline(true);
    Label1->setFont(linkFont);
    QPalette linkPalette = Label1->palette();
    linkPalette.setColor(QPalette::WindowText, toQColor(kWhite));
    Label1->setPalette(linkPalette);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(userGuideAddress().toString());
    Label1->installEventFilter(this);
}

void InfoWindow::Load() {
    frame_->LoadSkin(*this);
    panel_->DrawPanel();
    ctrl_btn_OK->LoadSkin();
    lbl_About->setText(text_);
}

void InfoWindow::placeOver(QWidget& owner) {
    winId();  // the native window must exist before it can be given an owner
    if (QWindow* ownerWindow = owner.windowHandle(); ownerWindow != nullptr) {
        windowHandle()->setTransientParent(ownerWindow);
    }
    move(owner.screen()->availableGeometry().center() - rect().center());
}

// The link opens the user guide and leaves the window open.
bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenDocument(userGuideAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InfoWindow::mouseMoveEvent(QMouseEvent*) {
    // The OK button cannot tell that the pointer has left it; the window's surface can.
    ctrl_btn_OK->Refresh();
}

}  // namespace tavro
