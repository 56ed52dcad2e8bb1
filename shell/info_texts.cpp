/*
 * Builds the help and about texts as single strings from nested lists of lines. Line breaks come
 * from how the lines are grouped, not from breaks written inside the strings.
 */
#include "shell/info_texts.h"

#include <QStringList>

namespace tavro {
namespace {

// Lines within a group are broken once, groups are set apart by an empty line.
QString groups(const QList<QStringList>& parts) {
    // For example, {{"a","b"},{"c"}} gives "a\nb\n\nc". An empty list gives an empty string, and
    // an empty group still adds its own separator, which leaves a wider gap.
    QStringList joined;
    for (const QStringList& lines : parts) {
        joined.append(lines.join(QLatin1Char('\n')));
    }
    return joined.join(QStringLiteral("\n\n"));
}

}  // namespace

QString helpText() {
    // Each braced list is one group. Two literals joined with + form one line, not two.
    return groups({
        {QStringLiteral("Tavro "), QStringLiteral("Version 1.0 ")},
        {QStringLiteral("Using TAVRO - Select and copy, Extract Emails, Validate And List ")},
        {QStringLiteral("Collect and Storing emails while browsing the Internet or reading "
                        "documents is made easy, If you use TAVRO.")},
        {QStringLiteral("Simply select the text portion in part or full which contains the email "
                        "ids ") +
         QStringLiteral("and copy the same to clipboard. Ensure that TAVRO is running before "
                        "doing this.")},
        {QStringLiteral("TAVRO extracts,validates and lists after removing duplicates of all the "
                        "contents in the Clipboard ") +
         QStringLiteral("and now you can save or copy the email ids and use it for mailing.")},
        {QStringLiteral("Why the name TAVRO?"),
         QStringLiteral("The name says what the program does with every text you copy: it Takes "
                        "the Addresses, Validates them, Removes the duplicates and Offers them "
                        "to you in one list.")},
    });
}

QString aboutText() {
    // Same grouping: the title and tagline form one group, the credit and help pointer another,
    // and the web and e-mail lines are one-line groups each.
    return groups({
        {QStringLiteral("TAVRO v1.0"),
         QStringLiteral("(Select and Copy,Extract Email,Validate and List)")},
        {QStringLiteral("The TAVRO developers"), QStringLiteral("Help: see the user guide")},
        {QStringLiteral("Web: Visit Web below")},
        {QStringLiteral("E-mail: none")},
    });
}

}  // namespace tavro
