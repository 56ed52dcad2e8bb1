/*
 * Builds the main window's link list and turns local file names into file addresses. The helper
 * link converts UTF-8 literals into one WebLink. webLinks builds the eleven entries once and keeps
 * them. The last entry is the program's own page, which points at the user guide through
 * userGuideAddress and so through localFileAddress. OpenDocument hands any of these addresses to
 * the platform.
 */
#include "shell/web_links.h"

#include <QDesktopServices>

#include "controls/skin/local_path.h"

namespace tavro {
namespace {

WebLink link(const char* caption, const char* description, const char* statusText,
             const char* address) {
    // Every text is read as UTF-8 and the address is parsed by QUrl from that text. The leading
    // space of each description and status text is kept as written.
    return {QString::fromUtf8(caption), QString::fromUtf8(description),
            QString::fromUtf8(statusText), QUrl(QString::fromUtf8(address))};
}

}  // namespace

QUrl userGuideAddress() {
    // The guide is looked for in the application folder, so its address follows the program
    // wherever it is installed.
    return localFileAddress(applicationFolder() + QStringLiteral("/tavro-guide.html"));
}

// Percent-encoded from the name's bytes: the toolkit's own conversion would turn a byte that is
// not UTF-8 into U+FFFD, and the address would lead nowhere.
QUrl localFileAddress(const QString& localPath) {
    // toPercentEncoding leaves '/' alone, so the path keeps its separators. Every other reserved
    // or non-ASCII byte becomes %XX; for example, a lone byte 0xFF becomes %FF. fromEncoded then
    // takes the result as already encoded.
    return QUrl::fromEncoded("file://" + localPathToBytes(localPath).toPercentEncoding("/"));
}

// Stable public pages on the format of addresses and on mailing with care.
const std::array<WebLink, kWebLinkCount>& webLinks() {
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe. Every later call returns the same array, so references to its entries stay
    // valid for the rest of the run.
    static const std::array<WebLink, kWebLinkCount> kLinks = {
        link("Message Format",
             " RFC 5322 - Internet Message Format: how an e-mail address is written",
             " Opening RFC 5322....", "https://www.rfc-editor.org/rfc/rfc5322"),
        link("Mail Transfer",
             " RFC 5321 - Simple Mail Transfer Protocol: how mail reaches an address",
             " Opening RFC 5321....", "https://www.rfc-editor.org/rfc/rfc5321"),
        link("Checking Names", " RFC 3696 - Techniques for checking names and e-mail addresses",
             " Opening RFC 3696....", "https://www.rfc-editor.org/rfc/rfc3696"),
        link("Intl. Addresses", " RFC 6531 - Mail for addresses written in any language (SMTPUTF8)",
             " Opening RFC 6531....", "https://www.rfc-editor.org/rfc/rfc6531"),
        link("Role Mailboxes",
             " RFC 2142 - Common mailbox names such as postmaster, abuse and info",
             " Opening RFC 2142....", "https://www.rfc-editor.org/rfc/rfc2142"),
        link("Netiquette", " RFC 1855 - Netiquette Guidelines: courtesy in e-mail and lists",
             " Opening Netiquette Guidelines....", "https://www.rfc-editor.org/rfc/rfc1855"),
        link("Email Address", " Wikipedia - Email address: syntax, examples and validation",
             " Opening Wikipedia....", "https://en.wikipedia.org/wiki/Email_address"),
        link("Email Etiquette", " Wikipedia - Etiquette in technology: e-mail manners",
             " Opening Wikipedia....", "https://en.wikipedia.org/wiki/Etiquette_in_technology"),
        link("CAN-SPAM Guide", " FTC - CAN-SPAM Act: a compliance guide for commercial e-mail",
             " Opening FTC Guide....",
             "https://www.ftc.gov/business-guidance/resources/"
             "can-spam-act-compliance-guide-business"),
        link("Sender Practices", " M3AAWG - Published best practices for senders of bulk e-mail",
             " Opening M3AAWG....", "https://www.m3aawg.org/published-documents"),
        {QStringLiteral("TAVRO Website"),
         QStringLiteral(
             " TAVRO Email Extractor - Extract Emails from Clipboard, Validate and Save"),
         QStringLiteral(" Opening TAVRO Website...."), userGuideAddress()},
    };
    return kLinks;
}

void OpenDocument(const QUrl& document) {
    QDesktopServices::openUrl(document);
}

}  // namespace tavro
