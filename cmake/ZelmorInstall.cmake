# What `cmake --install` lays down: the program folder (the programs, the component
# libraries and the run-time files beside them), a link to Norv on the path, and Norv's
# desktop entry and icon, so that it shows in the desktop's menus.
include(GNUInstallDirs)

set(ZELMOR_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/zelmor CACHE STRING
    "The program folder, relative to the installation prefix")

# Every program and shared library built into the program folder; tests (built into
# folders of their own) and benchmarks stay out.
function(zelmor_program_folder_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$" AND NOT target MATCHES "^bench_"
       AND (NOT folder OR folder STREQUAL ZELMOR_BIN_DIR))
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zelmor_program_folder_targets(${subdir} sub_found)
    list(APPEND found ${sub_found})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(zelmor_install_rules)
  set(program_dir ${ZELMOR_INSTALL_PROGRAM_DIR})
  zelmor_program_folder_targets(${CMAKE_SOURCE_DIR} targets)
  if(TARGET Norv AND NOT Norv IN_LIST targets)
    message(FATAL_ERROR "the program folder's targets miss Norv: ${targets}")
  endif()
  foreach(target ${targets})
    # The programs find the component libraries in lib/ of the program folder first, where
    # the update program puts new ones, then beside themselves; a loadable module (the
    # SQLite extension) links none of them.
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "MODULE_LIBRARY")
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/lib:$ORIGIN")
    endif()
  endforeach()
  install(TARGETS ${targets} RUNTIME DESTINATION ${program_dir} LIBRARY DESTINATION ${program_dir}
          NAMELINK_SKIP)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/db ${CMAKE_SOURCE_DIR}/reports ${CMAKE_SOURCE_DIR}/models
          DESTINATION ${program_dir})
  install(FILES ${CMAKE_SOURCE_DIR}/data/empty.tif DESTINATION ${program_dir})
  # Data/ and Zelmor.ini hold the databases and their passwords: the owner's alone.
  install(DIRECTORY DESTINATION ${program_dir}/Data
          DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  if(NOT TARGET Norv)
    return()
  endif()

  # The settings file is the user's once it exists, as in the build's program folder;
  # Norv is linked onto the path; the desktop entry names the program by its full path
  # under the prefix given at install time. file(INSTALL) puts DESTDIR in front by itself.
  install(CODE "
    set(folder \"\${CMAKE_INSTALL_PREFIX}/${program_dir}\")
    if(NOT EXISTS \"\$ENV{DESTDIR}\${folder}/Zelmor.ini\")
      file(INSTALL \"${CMAKE_SOURCE_DIR}/data/Zelmor.ini\" DESTINATION \"\${folder}\"
           FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${program_dir}/Norv\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Norv\" SYMBOLIC)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Norv\")
    set(NORV_EXEC \"\${CMAKE_INSTALL_PREFIX}/${program_dir}/Norv\")
    configure_file(\"${CMAKE_SOURCE_DIR}/app/norv.desktop.in\" \"${CMAKE_BINARY_DIR}/norv.desktop\" @ONLY)
  ")
  install(FILES ${CMAKE_BINARY_DIR}/norv.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/app/common/icons/norv.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()
