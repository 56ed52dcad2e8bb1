#pragma once

#include <QString>
#include <cstddef>

// The texts that tell how many addresses are listed: the count line under the list and the
// tray icon's tool tip. The tool tip is spelled differently at different moments; users and
// tests know each spelling as it stands, so each lives here once.
namespace tavro::count_texts {

inline QString countLine(std::size_t count) {
    return QStringLiteral("mail id's : ") + QString::number(count);
}

// Before anything is harvested.
inline QString toolTipAtStartUp() {
    return QStringLiteral("TAVRO - mail Id's : 0");
}

// While a pass runs, at the pace the count line rises.
inline QString toolTipWhileHarvesting(std::size_t count) {
    return QStringLiteral("TAVRO - mail ID's : ") + QString::number(count);
}

// After the list changed: a pass, Reset, Undo, Restore Last List.
inline QString toolTipListed(std::size_t count) {
    return QStringLiteral("TAVRO - mail id's : ") + QString::number(count);
}

// Added to the count line and the tool tip while watching the clipboard is paused.
inline QString pausedMark() {
    return QStringLiteral(" (paused)");
}

// As the window goes to the notification area.
inline QString toolTipMinimised(std::size_t count) {
    return QStringLiteral("TAVRO - mail ID's  :") + QString::number(count);
}

}  // namespace tavro::count_texts
