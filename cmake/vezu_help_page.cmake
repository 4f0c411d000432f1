# vezu_help_page(OUTPUT SYSTEM): the help page for one system (linux or
# windows), written at build time from the one source page, which marks what
# only one system has as <!--linux-->…<!--/linux--> and
# <!--windows-->…<!--/windows-->.
function(vezu_help_page output system)
  set(source ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/app/resources/help/Ajuda.html)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vezu_help_page_for.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} -DSYSTEM=${system}
            -P ${script}
    DEPENDS ${source} ${script}
    VERBATIM)
endfunction()
