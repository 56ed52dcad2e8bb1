// Two windows at the same place for the shaped-window test: "Behind", 400 x 400 and green, and
// over it "Shaped", 300 x 300 and grey, cut to the outline in the folder given as the argument.
// Each press of a mouse button is written to standard output as "press <window> <x> <y>".

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "controls/shape/transparent_form.h"

namespace {

class ClickReporter : public QWidget {
  public:
    ClickReporter(const QString& name, QColor colour, QSize size) {
        setWindowTitle(name);
        setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(QRect(QPoint(100, 100), size));
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setAutoFillBackground(true);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        std::printf("press %s %d %d\n", qPrintable(windowTitle()), at.x(), at.y());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: shaped_window_demo FOLDER\n", stderr);
        return 2;
    }
    ClickReporter behind(QStringLiteral("Behind"), QColor(0, 160, 0), QSize(400, 400));
    ClickReporter shaped(QStringLiteral("Shaped"), QColor(128, 128, 128), QSize(300, 300));
    behind.show();
    shaped.show();
    tavro::ctrl_TransparetForm form;
    try {
        form.ShapeForm(shaped, QString::fromLocal8Bit(argv[1]), tavro::FormShape::SkinPolygon);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::puts("shaped");
    std::fflush(stdout);
    return QApplication::exec();
}
