# Turns the release notes (CHANGELOG.md) into the changelog of the Debian package:
#
#   cmake -DNOTES=<CHANGELOG.md> -DOUTPUT=<changelog> -DPACKAGE=<name> -DVERSION=<x.y.z>
#         -DMAINTAINER=<"Name <address>"> -P debian_changelog.cmake
#
# Each `## VERSION (YYYY-MM-DD)` heading becomes an entry, its `- ` items become `  * ` items
# and their continuation lines keep their place under the item's text. The newest entry must
# be VERSION, so that a release cannot ship the notes of the one before.
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS NOTES OUTPUT PACKAGE VERSION MAINTAINER)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "debian_changelog.cmake: -D${variable}=... is missing")
  endif()
endforeach()

# Debian's changelog lines are at most 80 characters.
set(kLongestLine 80)
set(kHeading "^## ([0-9A-Za-z.+~-]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# The date of a heading at noon UTC, in the form Debian wants: "Sun, 13 Dec 2026 12:00:00 +0000".
# The weekday comes from Sakamoto's method (0 is Sunday).
function(debian_date year month day out)
  math(EXPR month "${month}")  # drops a leading zero
  math(EXPR day "${day}")
  if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "${NOTES}: ${year}-${month}-${day} is not a date")
  endif()
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  list(GET months ${index} month_name)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS "${NOTES}" lines)
set(result "")
set(entry_open FALSE)
set(entry_date "")
set(newest_version "")
set(line_number 0)

macro(close_entry)
  if(entry_open)
    if(entry_items EQUAL 0)
      message(FATAL_ERROR "${NOTES}: the entry of ${version} lists no change")
    endif()
    string(APPEND result "\n -- ${MAINTAINER}  ${entry_date}\n")
    set(entry_open FALSE)
  endif()
endmacro()

foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  if(line MATCHES "${kHeading}")
    set(heading_version "${CMAKE_MATCH_1}")
    debian_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
    close_entry()
    set(version "${heading_version}")
    if(newest_version STREQUAL "")
      set(newest_version "${version}")
    else()
      string(APPEND result "\n")
    endif()
    string(APPEND result "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(entry_open TRUE)
    set(entry_date "${date}")
    set(entry_items 0)
    continue()
  endif()
  if(NOT entry_open OR line STREQUAL "")
    continue()  # the notes' own introduction, and the blank lines between items
  endif()
  if(line MATCHES "^- (.*)$")
    set(debian_line "  * ${CMAKE_MATCH_1}")
    math(EXPR entry_items "${entry_items} + 1")
  elseif(line MATCHES "^  ([^ ].*)$")
    set(debian_line "    ${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${NOTES}:${line_number}: neither a `## VERSION (YYYY-MM-DD)` heading, "
                        "an item begun by `- ` nor its continuation indented by two spaces: "
                        "\"${line}\"")
  endif()
  string(LENGTH "${debian_line}" length)
  if(length GREATER kLongestLine)
    message(FATAL_ERROR "${NOTES}:${line_number}: the line is too long for the Debian "
                        "changelog (${length} characters there, at most ${kLongestLine})")
  endif()
  string(APPEND result "${debian_line}\n")
endforeach()
close_entry()

if(NOT newest_version STREQUAL VERSION)
  if(newest_version STREQUAL "")
    set(newest_version "none")
  endif()
  message(FATAL_ERROR "${NOTES}: the newest release noted is ${newest_version}, the project's "
                      "version is ${VERSION}: add a `## ${VERSION} (YYYY-MM-DD)` entry")
endif()
file(WRITE "${OUTPUT}" "${result}")
