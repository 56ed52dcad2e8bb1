/*
 * Builds the program's icon from bundled pictures, one per listed pixel size plus a 256-pixel one.
 */
#include "shell/app_icon.h"

namespace tavro {

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/images/tavro-%1.png").arg(size), QSize(size, size));
    }
    icon.addFile(QStringLiteral(":/images/tavro.png"), QSize(256, 256));
    return icon;
}

}  // namespace tavro
