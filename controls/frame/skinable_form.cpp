#include "controls/frame/skinable_form.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/frame/frame_layout.h"
#include "controls/skin/fonts.h"
#include "controls/skin/mouse_state.h"
#include "controls/skin/skin_picture.h"
#include "controls/skin/units.h"

namespace tavro {
namespace {

const QString kDefaultCaption = QStringLiteral("Caption");
constexpr int kCaptionHeightTwips = 195;
constexpr int kLogoSize = 50;  // pixels, square

// The frame's own mark, seen only until the first LoadSkin: a small brushed plate.
QPixmap builtInLogo() {
    QImage logo(kLogoSize, kLogoSize, QImage::Format_RGB32);
    QPainter painter(&logo);
    QLinearGradient brushed(0, 0, kLogoSize, kLogoSize);
    brushed.setColorAt(0, QColor(0xB8, 0xBC, 0xC0));
    brushed.setColorAt(1, QColor(0x5A, 0x5E, 0x62));
    painter.fillRect(logo.rect(), brushed);
    painter.setPen(QColor(0x2A, 0x2A, 0x2A));
    painter.drawRect(logo.rect().adjusted(0, 0, -1, -1));
    return QPixmap::fromImage(logo);
}

}  // namespace

ctrl_SkinableForm::ctrl_SkinableForm(QWidget* parent)
    : QWidget(parent), m_Caption(kDefaultCaption), m_SkinPath(defaultSkinPath()) {
    setMouseTracking(true);
    createElements();
    stackElements();
}

void ctrl_SkinableForm::createElements() {
    auto surface = [this](const char* name) {
        auto* box = new SkinSurface(this);
        box->setObjectName(QLatin1String(name));
        box->hide();
        return box;
    };
    pic_LeftCaption = surface("pic_LeftCaption");
    pic_CenterCaption = surface("pic_CenterCaption");
    pic_RightCaption = surface("pic_RightCaption");
    pic_LeftBorder = surface("pic_LeftBorder");
    pic_RightBorder = surface("pic_RightBorder");
    pic_DownBorder = surface("pic_DownBorder");

    auto captionButton = [this](const char* name, const QString& action,
                                void (ctrl_SkinableForm::*click)()) {
        auto* button = new CaptionButton(action, pic_RightCaption);
        button->setObjectName(QLatin1String(name));
        button->move(0, twipsToPixels(frame::kButtonTopTwips));
        connect(button, &QAbstractButton::clicked, this, click);
        return button;
    };
    img_CloseBtn =
        captionButton("img_CloseBtn", tr("Close"), &ctrl_SkinableForm::img_CloseBtn_Click);
    img_RestoreBtn =
        captionButton("img_RestoreBtn", tr("Restore"), &ctrl_SkinableForm::img_RestoreBtn_Click);
    img_MaximizeBtn =
        captionButton("img_MaximizeBtn", tr("Maximize"), &ctrl_SkinableForm::img_MaximizeBtn_Click);
    img_MinimizeBtn =
        captionButton("img_MinimizeBtn", tr("Minimize"), &ctrl_SkinableForm::img_MinimizeBtn_Click);

    lbl_Caption = new QLabel(m_Caption, pic_CenterCaption);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    lbl_Caption->setFont(captionFont());
    lbl_Caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_Caption->setGeometry(0, twipsToPixels(kDefaultCaptionTop), lbl_Caption->width(),
                             twipsToPixels(kCaptionHeightTwips));
    lbl_Caption->setAttribute(Qt::WA_NoMousePropagation);
    lbl_Caption->installEventFilter(this);
    pic_CenterCaption->installEventFilter(this);

    img_Logo = new QLabel(this);
    img_Logo->setObjectName(QStringLiteral("img_Logo"));
    img_Logo->setPixmap(builtInLogo());
    img_Logo->resize(kLogoSize, kLogoSize);
}

// The bottom border with its corners lies over the foot of the side borders.
void ctrl_SkinableForm::stackElements() {
    for (SkinSurface* box : {pic_CenterCaption, pic_RightCaption, pic_LeftBorder, pic_RightBorder,
                             pic_DownBorder, pic_LeftCaption}) {
        box->raise();
    }
}

void ctrl_SkinableForm::ReadProperties(const PropertyBag& design) {
    m_MaximizeBtn = design.ReadProperty(QStringLiteral("MaximizeBtn"), true).toBool();
    img_MaximizeBtn->setVisible(m_MaximizeBtn);
    img_RestoreBtn->setVisible(false);
    img_MinimizeBtn->move(minimizeLeft(pic_RightCaption->width()), img_MinimizeBtn->y());
    m_MinimizeBtn = design.ReadProperty(QStringLiteral("MinimizeBtn"), true).toBool();
    img_MinimizeBtn->setVisible(m_MinimizeBtn);
    m_Caption = design.ReadProperty(QStringLiteral("Caption"), kDefaultCaption).toString();
    lbl_Caption->setText(m_Caption);
    m_SkinPath = design.ReadProperty(QStringLiteral("SkinPath"), defaultSkinPath()).toString();
    m_BackColor = design.ReadProperty(QStringLiteral("BackColor"), kBlack).value<ColourValue>();
    m_ForeColor = design.ReadProperty(QStringLiteral("ForeColor"), kBlack).value<ColourValue>();
    m_CaptionTop = static_cast<qint16>(
        design.ReadProperty(QStringLiteral("CaptionTop"), kDefaultCaptionTop).toInt());
    lbl_Caption->move(lbl_Caption->x(), twipsToPixels(m_CaptionTop));
    // The caption colour replaces the text colour.
    m_CaptionColor =
        design.ReadProperty(QStringLiteral("CaptionColor"), kBlack).value<ColourValue>();
    QPalette palette = lbl_Caption->palette();
    palette.setColor(QPalette::WindowText, toQColor(m_CaptionColor));
    lbl_Caption->setPalette(palette);
}

void ctrl_SkinableForm::WriteProperties(PropertyBag& design) const {
    const auto colour = [&design](const char* name, ColourValue value) {
        design.WriteProperty(QLatin1String(name), QVariant::fromValue(value),
                             QVariant::fromValue(kBlack));
    };
    design.WriteProperty(QStringLiteral("MaximizeBtn"), m_MaximizeBtn, true);
    design.WriteProperty(QStringLiteral("MinimizeBtn"), m_MinimizeBtn, true);
    design.WriteProperty(QStringLiteral("Caption"), m_Caption, kDefaultCaption);
    design.WriteProperty(QStringLiteral("SkinPath"), m_SkinPath, defaultSkinPath());
    colour("BackColor", m_BackColor);
    colour("ForeColor", m_ForeColor);
    design.WriteProperty(QStringLiteral("CaptionTop"), static_cast<int>(m_CaptionTop),
                         static_cast<int>(kDefaultCaptionTop));
    colour("CaptionColor", m_CaptionColor);
}

// The minimise button sits left of the close button, and left of maximise when that is offered.
int ctrl_SkinableForm::minimizeLeft(int rightCaptionWidth) const {
    const int maximizeWidth = m_MaximizeBtn ? img_MaximizeBtn->width() : 0;
    return rightCaptionWidth - img_MinimizeBtn->width() - img_CloseBtn->width() - maximizeWidth -
           twipsToPixels(frame::kButtonMarginTwips);
}

void ctrl_SkinableForm::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwipsPerPixel;
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void ctrl_SkinableForm::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwipsPerPixel;
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
    // The host hears the moves over its own surface too.
    event->ignore();
}

void ctrl_SkinableForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position() * kTwipsPerPixel;
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
    if (rect().contains(event->position().toPoint())) {
        emit Click();
    }
}

}  // namespace tavro
