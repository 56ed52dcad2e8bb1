# The program finds its skin folder beside its executable; so do the tests and benchmarks that
# build its windows. Copies Skins/ next to a target after each build.
function(tavro_ship_skin target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory
            ${PROJECT_SOURCE_DIR}/Skins $<TARGET_FILE_DIR:${target}>/Skins
    VERBATIM)
endfunction()
