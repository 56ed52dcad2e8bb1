// A small window to drag from, as a file manager or a browser would: a press on it starts a
// drag of the files or the text given on the command line.
//
// usage: drag_source --files PATH... | --text TEXT

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
  public:
    explicit DragSource(QMimeData* (*makeData)()) : makeData_(makeData) {
        setWindowTitle(QStringLiteral("drag source"));
        resize(kSide, kSide);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        drag->setMimeData(makeData_());
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("drag ended: %s\n", done == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
    }

  private:
    static constexpr int kSide = 120;
    QMimeData* (*makeData_)();
};

QStringList arguments;

QMimeData* filesData() {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : arguments.mid(2)) {
        urls.push_back(QUrl::fromLocalFile(path));
    }
    data->setUrls(urls);
    return data;
}

QMimeData* textData() {
    auto* data = new QMimeData;
    data->setText(arguments.value(2));
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    arguments = QApplication::arguments();
    if (arguments.size() < 3 ||
        (arguments[1] != QStringLiteral("--files") && arguments[1] != QStringLiteral("--text"))) {
        std::fprintf(stderr, "usage: drag_source --files PATH... | --text TEXT\n");
        return 2;
    }
    DragSource source(arguments[1] == QStringLiteral("--files") ? filesData : textData);
    source.move(0, 0);
    source.show();
    return QApplication::exec();
}
