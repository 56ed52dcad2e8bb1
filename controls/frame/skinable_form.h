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
    [[nodiscard]] bool MaximizeBtn() const { return m_MaximizeBtn; }
    void setMaximizeBtn(bool shown) { m_MaximizeBtn = shown; }
    [[nodiscard]] bool MinimizeBtn() const { return m_MinimizeBtn; }
    void setMinimizeBtn(bool shown) { m_MinimizeBtn = shown; }
    [[nodiscard]] QString Caption() const { return m_Caption; }
    void setCaption(const QString& caption) { m_Caption = caption; }
    [[nodiscard]] QString SkinPath() const { return m_SkinPath; }
    void setSkinPath(const QString& path) { m_SkinPath = path; }
    [[nodiscard]] ColourValue BackColor() const { return m_BackColor; }
    void setBackColor(ColourValue colour) { m_BackColor = colour; }
    [[nodiscard]] ColourValue ForeColor() const { return m_ForeColor; }
    void setForeColor(ColourValue colour) { m_ForeColor = colour; }
    [[nodiscard]] int CaptionTop() const { return m_CaptionTop; }  // twips
    void setCaptionTop(int twips) { m_CaptionTop = static_cast<qint16>(twips); }
    [[nodiscard]] ColourValue CaptionColor() const { return m_CaptionColor; }
    void setCaptionColor(ColourValue colour) { m_CaptionColor = colour; }

    // The pieces, for hosts and tests that look at what was drawn.
    [[nodiscard]] SkinSurface& leftCaption() const { return *pic_LeftCaption; }
    [[nodiscard]] SkinSurface& centerCaption() const { return *pic_CenterCaption; }
    [[nodiscard]] SkinSurface& rightCaption() const { return *pic_RightCaption; }
    [[nodiscard]] SkinSurface& leftBorder() const { return *pic_LeftBorder; }
    [[nodiscard]] SkinSurface& rightBorder() const { return *pic_RightBorder; }
    [[nodiscard]] SkinSurface& downBorder() const { return *pic_DownBorder; }
    [[nodiscard]] CaptionButton& closeButton() const { return *img_CloseBtn; }
    [[nodiscard]] CaptionButton& restoreButton() const { return *img_RestoreBtn; }
    [[nodiscard]] CaptionButton& maximizeButton() const { return *img_MaximizeBtn; }
    [[nodiscard]] CaptionButton& minimizeButton() const { return *img_MinimizeBtn; }
    [[nodiscard]] QLabel& captionLabel() const { return *lbl_Caption; }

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

    void img_CloseBtn_Click();
    void img_MinimizeBtn_Click();
    void img_MaximizeBtn_Click();
    void img_RestoreBtn_Click();
    void relayoutAfterStateChange();
    void reloadForNewSize();
    void captionMouseDown(QWidget& element, QMouseEvent& event);
    void captionMouseMove(QWidget& element, QMouseEvent& event);

    QPointer<QWidget> m_Form;
    bool m_MaximizeBtn = true;
    bool m_MinimizeBtn = true;
    QString m_Caption;
    QString m_SkinPath;
    ColourValue m_BackColor = kBlack;
    ColourValue m_ForeColor = kBlack;
    qint16 m_CaptionTop = kDefaultCaptionTop;
    ColourValue m_CaptionColor = kBlack;
    double DragStartX = 0;
    qint16 DragStartY = 0;
    bool relayoutPending_ = false;  // a maximise or restore waits for the host's new size

    SkinSurface* pic_LeftCaption;
    SkinSurface* pic_CenterCaption;
    SkinSurface* pic_RightCaption;
    SkinSurface* pic_LeftBorder;
    SkinSurface* pic_RightBorder;
    SkinSurface* pic_DownBorder;
    QImage pic_Borders;
    CaptionButton* img_CloseBtn;
    CaptionButton* img_RestoreBtn;
    CaptionButton* img_MaximizeBtn;
    CaptionButton* img_MinimizeBtn;
    QLabel* lbl_Caption;
    QLabel* img_Logo;
    SkinPictures iml_Skin;
};

}  // namespace tavro
