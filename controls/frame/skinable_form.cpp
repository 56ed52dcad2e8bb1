/*
 * Builds the skinned frame's children and stacks them once in the constructor: six hidden
 * SkinSurface pieces, four caption buttons on the right caption piece, a caption label on the
 * centre piece and a logo. ReadProperties applies the stored design to those buttons and the
 * label, so the pieces must already exist; WriteProperties stores the same properties. Caption
 * button clicks go to the frame's own slots, and events on the caption label and centre piece pass
 * through the frame's event filter. Mouse activity on the frame's own surface becomes signals in
 * twips.
 */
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
    // The rectangle is shrunk by one pixel at the right and bottom so the one-pixel outline lands
    // inside the 50-pixel image.
    painter.drawRect(logo.rect().adjusted(0, 0, -1, -1));
    return QPixmap::fromImage(logo);
}

}  // namespace

ctrl_SkinableForm::ctrl_SkinableForm(QWidget* parent)
    : QWidget(parent), caption_(kDefaultCaption), skinPath_(defaultSkinPath()) {
    // Tracking makes MouseMove fire over the frame without a button held.
    setMouseTracking(true);
    createElements();
    stackElements();
}

void ctrl_SkinableForm::createElements() {
    auto surface = [this](const char* name) {
        // Each piece is a hidden child of the frame until something shows it.
        auto* box = new SkinSurface(this);
        box->setObjectName(QLatin1String(name));
        box->hide();
        return box;
    };
    leftCaption_ = surface("pic_LeftCaption");
    centerCaption_ = surface("pic_CenterCaption");
    rightCaption_ = surface("pic_RightCaption");
    leftBorder_ = surface("pic_LeftBorder");
    rightBorder_ = surface("pic_RightBorder");
    bottomBorder_ = surface("pic_DownBorder");

    auto captionButton = [this](const char* name, const QString& action,
                                void (ctrl_SkinableForm::*click)()) {
        // The buttons are children of the right caption piece, so their x counts from that piece;
        // each starts at x 0 until placed.
        auto* button = new CaptionButton(action, rightCaption_);
        button->setObjectName(QLatin1String(name));
        button->move(0, twipsToPixels(frame::kButtonTopTwips));
        connect(button, &QAbstractButton::clicked, this, click);
        return button;
    };
    closeButton_ = captionButton("img_CloseBtn", tr("Close"), &ctrl_SkinableForm::closeClicked);
    restoreButton_ =
        captionButton("img_RestoreBtn", tr("Restore"), &ctrl_SkinableForm::restoreClicked);
    maximizeButton_ =
        captionButton("img_MaximizeBtn", tr("Maximize"), &ctrl_SkinableForm::maximizeClicked);
    minimizeButton_ =
        captionButton("img_MinimizeBtn", tr("Minimize"), &ctrl_SkinableForm::minimizeClicked);

    captionLabel_ = new QLabel(caption_, centerCaption_);
    captionLabel_->setObjectName(QStringLiteral("lbl_Caption"));
    captionLabel_->setFont(captionFont());
    captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    captionLabel_->setGeometry(0, twipsToPixels(kDefaultCaptionTop), captionLabel_->width(),
                               twipsToPixels(kCaptionHeightTwips));
    // Presses on the label stop at it instead of reaching the centre piece's or the frame's
    // handlers; the event filter installed next still sees them first.
    captionLabel_->setAttribute(Qt::WA_NoMousePropagation);
    captionLabel_->installEventFilter(this);
    centerCaption_->installEventFilter(this);

    // The logo is never raised, so every skin piece that overlaps it lies above it.
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("img_Logo"));
    logo_->setPixmap(builtInLogo());
    logo_->resize(kLogoSize, kLogoSize);
}

// The bottom border with its corners lies over the foot of the side borders.
void ctrl_SkinableForm::stackElements() {
    // Each raise lifts the box over all its siblings, so the last one ends on top: the left
    // caption piece lies over every other piece.
    for (SkinSurface* box :
         {centerCaption_, rightCaption_, leftBorder_, rightBorder_, bottomBorder_, leftCaption_}) {
        box->raise();
    }
}

void ctrl_SkinableForm::ReadProperties(const PropertyBag& design) {
    maximizeShown_ = design.ReadProperty(QStringLiteral("MaximizeBtn"), true).toBool();
    // Restore starts hidden whatever the design says; it has no stored property.
    maximizeButton_->setVisible(maximizeShown_);
    restoreButton_->setVisible(false);
    // The button is placed after MaximizeBtn is read, because minimizeLeft leaves room for
    // maximise only when it shows. The width used is the right caption piece's current one.
    minimizeButton_->move(minimizeLeft(rightCaption_->width()), minimizeButton_->y());
    minimizeShown_ = design.ReadProperty(QStringLiteral("MinimizeBtn"), true).toBool();
    minimizeButton_->setVisible(minimizeShown_);
    caption_ = design.ReadProperty(QStringLiteral("Caption"), kDefaultCaption).toString();
    captionLabel_->setText(caption_);
    skinPath_ = design.ReadProperty(QStringLiteral("SkinPath"), defaultSkinPath()).toString();
    backColor_ = design.ReadProperty(QStringLiteral("BackColor"), kBlack).value<ColourValue>();
    foreColor_ = design.ReadProperty(QStringLiteral("ForeColor"), kBlack).value<ColourValue>();
    // The value is narrowed to 16 bits, so a stored value outside -32768 to 32767 does not come
    // back unchanged.
    captionTop_ = static_cast<qint16>(
        design.ReadProperty(QStringLiteral("CaptionTop"), kDefaultCaptionTop).toInt());
    // Only the top moves; the label keeps its x.
    captionLabel_->move(captionLabel_->x(), twipsToPixels(captionTop_));
    // The caption colour replaces the text colour.
    captionColor_ =
        design.ReadProperty(QStringLiteral("CaptionColor"), kBlack).value<ColourValue>();
    // The label gets a copy of its palette with only WindowText replaced, so its other colours
    // stay.
    QPalette palette = captionLabel_->palette();
    palette.setColor(QPalette::WindowText, toQColor(captionColor_));
    captionLabel_->setPalette(palette);
}

void ctrl_SkinableForm::WriteProperties(PropertyBag& design) const {
    // Every colour property defaults to black, so a black colour is left out of the store.
    const auto colour = [&design](const char* name, ColourValue value) {
        design.WriteProperty(QLatin1String(name), QVariant::fromValue(value),
                             QVariant::fromValue(kBlack));
    };
    design.WriteProperty(QStringLiteral("MaximizeBtn"), maximizeShown_, true);
    design.WriteProperty(QStringLiteral("MinimizeBtn"), minimizeShown_, true);
    design.WriteProperty(QStringLiteral("Caption"), caption_, kDefaultCaption);
    design.WriteProperty(QStringLiteral("SkinPath"), skinPath_, defaultSkinPath());
    colour("BackColor", backColor_);
    colour("ForeColor", foreColor_);
    design.WriteProperty(QStringLiteral("CaptionTop"), static_cast<int>(captionTop_),
                         static_cast<int>(kDefaultCaptionTop));
    colour("CaptionColor", captionColor_);
}

// The minimise button sits left of the close button, and left of maximise when that is offered.
int ctrl_SkinableForm::minimizeLeft(int rightCaptionWidth) const {
    const int maximizeWidth = maximizeShown_ ? maximizeButton_->width() : 0;
    return rightCaptionWidth - minimizeButton_->width() - closeButton_->width() - maximizeWidth -
           twipsToPixels(frame::kButtonMarginTwips);
}

void ctrl_SkinableForm::mousePressEvent(QMouseEvent* event) {
    // Any mouse button counts; the point is in twips from the frame's corner.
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
    // Qt keeps sending the pressed widget its events after the pointer leaves, so a release
    // outside the frame still arrives here and emits MouseUp, but no Click.
    if (rect().contains(event->position().toPoint())) {
        emit Click();
    }
}

}  // namespace tavro
