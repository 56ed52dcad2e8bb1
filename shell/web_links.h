#pragma once

#include <QString>
#include <QUrl>
#include <array>

namespace tavro {

// One entry of the main window's link list.
struct WebLink {
    QString caption;      // the list item
    QString description;  // shown in the status line while the pointer is over the item
    QString statusText;   // shown in the status line when the item is clicked
    QUrl address;
};

inline constexpr int kWebLinkCount = 11;

// The eleven links, in list order. The last is the program's own page: the user guide shipped
// beside the program.
[[nodiscard]] const std::array<WebLink, kWebLinkCount>& webLinks();

// The user guide shipped beside the program, as a local file address.
[[nodiscard]] QUrl userGuideAddress();

// The file address of `localPath`, a name as localPathFromBytes gives it: the address keeps the
// name's own bytes, also those that are not UTF-8.
[[nodiscard]] QUrl localFileAddress(const QString& localPath);

// Opens `document` the platform's way (the web browser for a web or file address). Whether it
// opened is not examined.
void OpenDocument(const QUrl& document);

}  // namespace tavro
