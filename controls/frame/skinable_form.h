#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

#include "controls/frame/caption_button.h"
#include "controls/frame/skin_surface.h"
#include "controls/skin/colour.h"
#include "controls/skin/property_bag.h"
#include "controls/skin/skin_picture.h"

namespace tavro {

// The skinned frame of a window without a system frame: a caption strip 48 pixels high with the
// caption text and the close, minimise, maximise and restore buttons, borders down the sides
// and along the bottom, all cut from the skin folder. Placed on its host window it covers it;
// the host's background, which the frame sets, shows through the interior. Dragging the caption
// strip moves the host.
//
// The frame fits its host as of the last LoadSkin call: a host that changes size calls it again
// (the frame does so itself after maximise and restore).
class ctrl_SkinableForm : public QWidget {
    Q_OBJECT

  public:
    explicit ctrl_SkinableForm(QWidget* parent = nullptr);

    // Takes the stored design, as the host window's load does: which caption buttons show, the
    // caption text, its place and colour, the skin folder and the host's background.
    void ReadProperties(const PropertyBag& design);
    // Stores the design, leaving out values equal to their defaults.
    void WriteProperties(PropertyBag& design) const;

    // Sizes the frame to `host`, gives the host its background colour and title, loads the
    // eight skin pictures and draws every piece afresh for the host's current size. Throws
    // SkinError, before anything is drawn, when a picture cannot be used.
    void LoadSkin(QWidget& host);

    // Setting a property changes nothing visible until the next LoadSkin or ReadProperties.
    [[nodiscard]] bool MaximizeBtn() const { return maximizeShown_; }
    void setMaximizeBtn(bool shown) { maximizeShown_ = shown; }
    [[nodiscard]] bool MinimizeBtn() const { return minimizeShown_; }
    void setMinimizeBtn(bool shown) { minimizeShown_ = shown; }
    [[nodiscard]] QString Caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    [[nodiscard]] QString SkinPath() const { return skinPath_; }
    void setSkinPath(const QString& path) { skinPath_ = path; }
    [[nodiscard]] ColourValue BackColor() const { return backColor_; }
    void setBackColor(ColourValue colour) { backColor_ = colour; }
    [[nodiscard]] ColourValue ForeColor() const { return foreColor_; }
    void setForeColor(ColourValue colour) { foreColor_ = colour; }
    [[nodiscard]] int CaptionTop() const { return captionTop_; }  // twips
    void setCaptionTop(int twips) { captionTop_ = static_cast<qint16>(twips); }
    [[nodiscard]] ColourValue CaptionColor() const { return captionColor_; }
    void setCaptionColor(ColourValue colour) { captionColor_ = colour; }

    // The pieces, for hosts and tests that look at what was drawn.
    [[nodiscard]] SkinSurface& leftCaption() const { return *leftCaption_; }
    [[nodiscard]] SkinSurface& centerCaption() const { return *centerCaption_; }
    [[nodiscard]] SkinSurface& rightCaption() const { return *rightCaption_; }
    [[nodiscard]] SkinSurface& leftBorder() const { return *leftBorder_; }
    [[nodiscard]] SkinSurface& rightBorder() const { return *rightBorder_; }
    [[nodiscard]] SkinSurface& downBorder() const { return *bottomBorder_; }
    [[nodiscard]] CaptionButton& closeButton() const { return *closeButton_; }
    [[nodiscard]] CaptionButton& restoreButton() const { return *restoreButton_; }
    [[nodiscard]] CaptionButton& maximizeButton() const { return *maximizeButton_; }
    [[nodiscard]] CaptionButton& minimizeButton() const { return *minimizeButton_; }
    [[nodiscard]] QLabel& captionLabel() const { return *captionLabel_; }

  signals:
    // Mouse activity on the frame's own surface, the part its pieces leave uncovered. Button
    // and Shift are masks (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt); x and y are
    // twips from the frame's corner.
    void Click();
    void MouseMove(int button, int shift, double x, double y);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // A skin file failed while the frame laid itself out again after maximise or restore. The
    // frame stays as it was drawn last; the host decides what the user is told.
    void SkinFailed(const SkinError& error);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    static constexpr int kPictureCount = 8;
    static constexpr qint16 kDefaultCaptionTop = 195;  // twips
    using SkinPictures = std::array<QImage, kPictureCount>;

    void createElements();
    void stackElements();
    [[nodiscard]] SkinPictures loadPictures() const;
    void drawCaption(const SkinPictures& pictures);
    void placeCaptionButtons(const SkinPictures& pictures);
    void drawSideBorders();
    void drawBottomBorder();
    [[nodiscard]] int minimizeLeft(int rightCaptionWidth) const;

    void closeClicked();
    void minimizeClicked();
    void maximizeClicked();
    void restoreClicked();
    void relayoutAfterStateChange();
    void reloadForNewSize();
    void captionMouseDown(QWidget& element, QMouseEvent& event);
    void captionMouseMove(QWidget& element, QMouseEvent& event);

    QPointer<QWidget> host_;
    bool maximizeShown_ = true;
    bool minimizeShown_ = true;
    QString caption_;
    QString skinPath_;
    ColourValue backColor_ = kBlack;
    ColourValue foreColor_ = kBlack;
    qint16 captionTop_ = kDefaultCaptionTop;
    ColourValue captionColor_ = kBlack;
    double dragStartX_ = 0;
    qint16 dragStartY_ = 0;
    bool relayoutPending_ = false;  // a maximise or restore waits for the host's new size

    SkinSurface* leftCaption_;
    SkinSurface* centerCaption_;
    SkinSurface* rightCaption_;
    SkinSurface* leftBorder_;
    SkinSurface* rightBorder_;
    SkinSurface* bottomBorder_;
    QImage bordersPicture_;
    CaptionButton* closeButton_;
    CaptionButton* restoreButton_;
    CaptionButton* maximizeButton_;
    CaptionButton* minimizeButton_;
    QLabel* captionLabel_;
    QLabel* logo_;
    SkinPictures skinPictures_;
};

}  // namespace tavro
