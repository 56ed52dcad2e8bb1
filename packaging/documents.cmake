# The documents that a Debian package must hold: compressed manual pages, the changelog made
# from the release notes, the copyright file, and lintian's overrides. Included by
# CMakeLists.txt; sets TAVRO_MAN_PAGES and TAVRO_CHANGELOG for the checks there.

# Who answers for the Debian package, in its Maintainer field and in its changelog. The project
# has no mailing list; the default is a project address that reaches no person.
set(TAVRO_PACKAGE_MAINTAINER "TAVRO developers <tavro-developers@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# Debian ships manual pages and the changelog compressed, with neither name nor time inside.
find_program(TAVRO_GZIP gzip REQUIRED)
set(TAVRO_GZIP_SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake")
function(tavro_gzip input output)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DGZIP=${TAVRO_GZIP}" "-DINPUT=${input}" "-DOUTPUT=${output}" -P
            "${TAVRO_GZIP_SCRIPT}"
    DEPENDS "${input}" "${TAVRO_GZIP_SCRIPT}"
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()

set(TAVRO_MAN_PAGES "")
set(TAVRO_DOC_OUTPUTS "")  # made at build time, by the target tavro_docs

foreach(program IN ITEMS tavro tavro-extract)
  set(page "${CMAKE_CURRENT_BINARY_DIR}/${program}.1")
  configure_file("${program}.1.in" "${page}" @ONLY)
  tavro_gzip("${page}" "${page}.gz")
  list(APPEND TAVRO_MAN_PAGES "${page}")
  list(APPEND TAVRO_DOC_OUTPUTS "${page}.gz")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()

# The package's changelog is made from the project's release notes.
set(TAVRO_RELEASE_NOTES "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
set(TAVRO_CHANGELOG "${CMAKE_CURRENT_BINARY_DIR}/changelog")
add_custom_command(
  OUTPUT "${TAVRO_CHANGELOG}"
  COMMAND "${CMAKE_COMMAND}" "-DNOTES=${TAVRO_RELEASE_NOTES}" "-DOUTPUT=${TAVRO_CHANGELOG}"
          "-DPACKAGE=${PROJECT_NAME}" "-DVERSION=${PROJECT_VERSION}"
          "-DMAINTAINER=${TAVRO_PACKAGE_MAINTAINER}" -P
          "${CMAKE_CURRENT_SOURCE_DIR}/debian_changelog.cmake"
  DEPENDS "${TAVRO_RELEASE_NOTES}" "${CMAKE_CURRENT_SOURCE_DIR}/debian_changelog.cmake"
  COMMENT "Making the Debian changelog from CHANGELOG.md"
  VERBATIM)
tavro_gzip("${TAVRO_CHANGELOG}" "${TAVRO_CHANGELOG}.gz")
list(APPEND TAVRO_DOC_OUTPUTS "${TAVRO_CHANGELOG}.gz")
install(FILES "${TAVRO_CHANGELOG}.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(TAVRO_COPYRIGHT "${CMAKE_CURRENT_BINARY_DIR}/copyright")
configure_file(copyright.in "${TAVRO_COPYRIGHT}" @ONLY)
install(FILES "${TAVRO_COPYRIGHT}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

add_custom_target(tavro_docs ALL DEPENDS ${TAVRO_DOC_OUTPUTS})

# What lintian would otherwise note about the package, each with the reason it stays.
install(FILES lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME tavro)
