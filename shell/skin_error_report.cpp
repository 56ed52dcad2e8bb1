#include "shell/skin_error_report.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace tavro {

int reportSkinError(const SkinError& error) {
    const QString message = QStringLiteral("Cannot use the skin file %1: %2.")
                                .arg(QDir::toNativeSeparators(error.path()), error.reason());
    std::fprintf(stderr, "tavro: %s\n", message.toUtf8().constData());
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QMessageBox::critical(nullptr, QStringLiteral("TAVRO"), message);
    }
    return EXIT_FAILURE;
}

}  // namespace tavro
