#include "shell/skin_error_report.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "controls/skin/local_path.h"

namespace tavro {

namespace {

// The path as a person reads it: a byte of the name that is not UTF-8 shows as U+FFFD.
QString readablePath(const QString& path) {
    return QString::fromUtf8(localPathToBytes(path));
}

}  // namespace

int reportSkinError(const SkinError& error) {
    const QString nativePath = QDir::toNativeSeparators(error.path());
    // Standard error gets the name's own bytes, as the shell and ls show them.
    std::fprintf(stderr, "tavro: Cannot use the skin file %s: %s.\n",
                 localPathToBytes(nativePath).constData(), error.reason().toUtf8().constData());
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QMessageBox::critical(nullptr, QStringLiteral("TAVRO"),
                              QStringLiteral("Cannot use the skin file %1: %2.")
                                  .arg(readablePath(nativePath), error.reason()));
    }
    return EXIT_FAILURE;
}

}  // namespace tavro
