# vezu_windows_resource(TARGET DESCRIPTION [ICON]): gives a Windows program
# its version resource, read from the one version, and with ICON the
# program's icon.
enable_language(RC)

function(vezu_windows_resource target description)
  set(VEZU_RC_TARGET ${target})
  set(VEZU_RC_DESCRIPTION ${description})
  set(VEZU_RC_ICON "")
  if("ICON" IN_LIST ARGN)
    set(VEZU_RC_ICON "1 ICON \"${PROJECT_SOURCE_DIR}/packaging/icons/korbane-vezu.ico\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  target_link_libraries(${target} PRIVATE vezu_version)
endfunction()
