# The program finds its skin folder beside its executable; so do the tests and benchmarks that
# build its windows. Copies Skins/ next to a target after each build.
function(tavro_ship_skin target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory
            ${PROJECT_SOURCE_DIR}/Skins $<TARGET_FILE_DIR:${target}>/Skins
    VERBATIM)
endfunction()

# The user guide, which the program opens as its own web page, lies beside the executable too.
function(tavro_ship_guide target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/shell/guide/tavro-guide.html
            $<TARGET_FILE_DIR:${target}>/tavro-guide.html
    VERBATIM)
endfunction()
