#pragma once

#include <QDialog>
#include <QLabel>
#include <QRect>
#include <QSize>

#include "controls/button/skinable_button.h"
#include "controls/frame/skinable_form.h"
#include "controls/panel/panel.h"

namespace tavro {

// Where an information window's parts lie, in twips: the client area's size, then rectangles in
// the window's coordinates unless said otherwise.
struct InfoWindowLayout {
    QSize client;
    QRect panel;
    QRect picture;  // the light surface that holds the text
    QRect text;     // in the picture's coordinates
    QRect okButton;
    QRect link;
    QString linkCaption;
};

// A small skinned window with a framed text, an OK button and a link to the user guide. The
// help and about windows are two of these, laid out alike.
class InfoWindow : public QDialog {
    Q_OBJECT

  public:
    InfoWindow(const InfoWindowLayout& layout, const QString& text);

    // Draws the frame, the panel and the OK button from their skin folders and fills in the
    // text. Throws SkinError.
    void Load();

    // Keeps the window above `owner`, which the window manager would otherwise let cover it
    // when the user clicks there, and centres it on the owner's screen. Call before showing.
    void placeOver(QWidget& owner);

    [[nodiscard]] ctrl_SkinableButton& okButton() const { return *okButton_; }
    [[nodiscard]] QLabel& textLabel() const { return *textLabel_; }
    [[nodiscard]] QLabel& linkLabel() const { return *linkLabel_; }

    // Escape closes the window the way OK and the frame's close button do.
    void reject() override { close(); }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void okClicked() = 0;

  private:
    QString text_;
    ctrl_SkinableForm* frame_;
    ctrl_Panel* panel_;
    QWidget* textBox_;
    QLabel* textLabel_;
    ctrl_SkinableButton* okButton_;
    QLabel* linkLabel_;
};

}  // namespace tavro
