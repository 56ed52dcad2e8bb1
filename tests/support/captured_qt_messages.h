#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavro::test {

// Collects what the toolkit logs (warnings and the like) for as long as it lives, instead of
// printing it, then puts back the handler that was there before. One at a time.
class CapturedQtMessages {
  public:
    CapturedQtMessages() : previous_(qInstallMessageHandler(&CapturedQtMessages::collect)) {
        messages() = {};
    }
    CapturedQtMessages(const CapturedQtMessages&) = delete;
    CapturedQtMessages& operator=(const CapturedQtMessages&) = delete;
    ~CapturedQtMessages() { qInstallMessageHandler(previous_); }

    // How many of the messages so far contain `part`.
    [[nodiscard]] int containing(const QString& part) const {
        return static_cast<int>(messages().filter(part).size());
    }

  private:
    static QStringList& messages() {
        static QStringList collected;
        return collected;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        messages().append(message);
    }

    QtMessageHandler previous_;
};

}  // namespace tavro::test
