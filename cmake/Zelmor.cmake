# Helpers shared by every module's CMakeLists.txt.

# Precompiled Qt headers, the ones our sources include most. Every C++ compile of the build
# defines QT_CORE_LIB and QT_NO_DEBUG (NDEBUG in the release types) with the same code
# flags, and none of these headers tests another macro (QT_GUI_LIB, QT_TESTCASE_BUILDDIR, ...),
# so one precompiled header, made once by zelmor_pch, serves the libraries, the programs and
# the tests alike (GCC refuses it, with a warning, to a compile whose flags or macros differ).
# <QtCore> whole, because <QtTest> includes it and most tests include <QtTest>.
option(ZELMOR_PCH "Compile with the shared precompiled Qt headers" ON)
set(ZELMOR_PCH_HEADERS
  <QtCore>
  <QString> <QStringList> <QList> <QHash> <QVariant> <QPointer> <QObject> <QTimer>
  <QFile> <QFileInfo> <QDir> <QTemporaryDir> <QRegularExpression> <QDate> <QDateTime>
  <QCoreApplication> <QStandardPaths> <QMimeData>
  <QKeyEvent> <QFocusEvent> <QAction> <QImage> <QPainter>
  <QApplication> <QWidget> <QDialog> <QLineEdit> <QLabel> <QPushButton> <QComboBox> <QCheckBox>
  <QRadioButton> <QGroupBox> <QVBoxLayout> <QHBoxLayout> <QFormLayout> <QGridLayout>
  <QPlainTextEdit> <QDateEdit> <QDateTimeEdit> <QTabBar> <QTreeWidget> <QTreeView> <QListWidget>
  <QHeaderView> <QToolBar> <QMenu> <QStyle> <QMdiArea> <QMdiSubWindow>
  <QSqlDatabase> <QSqlQuery> <QSqlError>)

# The holder of the shared precompiled header: an object library that compiles nothing else.
function(zelmor_pch_library)
  if(NOT ZELMOR_PCH)
    return()
  endif()
  add_library(zelmor_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/zelmor_pch.cpp)
  set_target_properties(zelmor_pch PROPERTIES AUTOMOC OFF)
  # The macros of Qt6::Core only; the other modules give their include folders alone.
  target_link_libraries(zelmor_pch PRIVATE Qt6::Core)
  foreach(qt Gui Widgets Sql)
    target_include_directories(zelmor_pch SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::${qt},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(zelmor_pch PRIVATE ${ZELMOR_PCH_HEADERS})
endfunction()

# zelmor_precompiled(<target>...): the targets compile with the shared precompiled header.
function(zelmor_precompiled)
  if(ZELMOR_PCH)
    foreach(target ${ARGN})
      target_precompile_headers(${target} REUSE_FROM zelmor_pch)
    endforeach()
  endif()
endfunction()

# A module's sources compile in batches, one compile per batch (CMake's unity build): each
# compile loads the precompiled header and instantiates what it holds anew (some 2.5 s of
# CPU for an empty file), and a batch reads the module's own headers once. The sources of a
# batch share one translation unit, so two of them must not define the same name at file
# scope (docs/DEVELOPING.md, "Build time"); a file that cannot join one is marked
# SKIP_UNITY_BUILD_INCLUSION. -DZELMOR_UNITY=OFF compiles each file alone, as a check that
# every file includes what it uses.
option(ZELMOR_UNITY "Compile each module's sources in batches (unity build)" ON)
set(ZELMOR_UNITY_BATCH 8 CACHE STRING "Sources in one batch of a module's unity build")

# zelmor_unity(<target>...): the targets compile their sources in batches.
function(zelmor_unity)
  if(ZELMOR_UNITY)
    foreach(target ${ARGN})
      set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${ZELMOR_UNITY_BATCH})
    endforeach()
  endif()
endfunction()

# zelmor_module(<target> [SHARED|STATIC] SOURCES ... [LIBS ...])
# A module library; its folder is on the include path of whoever links it.
function(zelmor_module target)
  cmake_parse_arguments(Z "SHARED;STATIC" "" "SOURCES;LIBS" ${ARGN})
  if(Z_SHARED)
    add_library(${target} SHARED ${Z_SOURCES})
  else()
    add_library(${target} STATIC ${Z_SOURCES})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  zelmor_precompiled(${target})
  zelmor_unity(${target})
  if(Z_LIBS)
    target_link_libraries(${target} PUBLIC ${Z_LIBS})
  endif()
endfunction()

# Stand-ins with Q_OBJECT that many test programs list: their moc output is compiled once,
# into zelmor_testwindows (defined by the top CMakeLists.txt), instead of into each of the
# programs, where it compiled without the precompiled header (some 4 s of CPU each).
set(ZELMOR_SHARED_TEST_HEADERS
  ${CMAKE_SOURCE_DIR}/app/framework/tests/RecordingWindow.h
  ${CMAKE_SOURCE_DIR}/app/framework/tests/ScanEditStandIn.h)

function(zelmor_test_windows_library)
  if(BUILD_TESTING AND TARGET zelmor_framework)
    add_library(zelmor_testwindows STATIC EXCLUDE_FROM_ALL ${ZELMOR_SHARED_TEST_HEADERS})
    set_target_properties(zelmor_testwindows PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(zelmor_testwindows PUBLIC zelmor_framework Qt6::Widgets)
    zelmor_precompiled(zelmor_testwindows)
  endif()
endfunction()

# zelmor_test(<name> SOURCES ... [LIBS ...] [PG] [SCANS])
# A QtTest executable run by CTest offscreen, each in its own working folder, with
# a private settings folder. PG marks a test that needs the PostgreSQL test server
# (the test command exports its address; a test that finds none fails). SCANS marks a
# test that scans from SANE's test backend: one that hangs is run once more
# (scripts/retry-hung-test.sh says why).
function(zelmor_test name)
  cmake_parse_arguments(Z "PG;SCANS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Z_SOURCES})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${name})
  target_link_libraries(${name} PRIVATE Qt6::Test zelmor_testsupport ${Z_LIBS})
  zelmor_precompiled(${name})
  foreach(source ${Z_SOURCES})
    get_filename_component(source ${source} ABSOLUTE)
    if(source IN_LIST ZELMOR_SHARED_TEST_HEADERS)
      set_source_files_properties(${source} PROPERTIES SKIP_AUTOMOC ON)
      target_link_libraries(${name} PRIVATE zelmor_testwindows)
    endif()
  endforeach()
  # A test's own code gains nothing from full optimisation and full debug information, and
  # compiles in about half the time without them; the modules it tests keep both. Line
  # tables stay, so a failing test's backtrace still names its lines.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  # A test includes the moc output of its own classes; the moc file of the target is mostly
  # empty, and loading the precompiled header would cost it more than the few it holds gain.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set(workdir ${CMAKE_BINARY_DIR}/tests/${name})
  if(Z_SCANS)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/retry-hung-test.sh 240 $<TARGET_FILE:${name}>
      WORKING_DIRECTORY ${workdir})
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
  endif()
  set(envs
    "QT_QPA_PLATFORM=offscreen"
    "ZELMOR_CONFIG_DIR=${workdir}/config"
    "ZELMOR_SQLITE_EXT=$<TARGET_FILE:zelmorsqlext>"
    "ZELMOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${envs}" TIMEOUT 600)
  if(Z_PG)
    set_tests_properties(${name} PROPERTIES LABELS "pg")
  endif()
endfunction()

# Copies the run-time files of the program folder next to the programs.
function(zelmor_install_program_folder)
  add_custom_target(program_folder ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELMOR_BIN_DIR}/Data
    COMMAND chmod 700 ${ZELMOR_BIN_DIR}/Data
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/db ${ZELMOR_BIN_DIR}/db
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/reports ${ZELMOR_BIN_DIR}/reports
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/models ${ZELMOR_BIN_DIR}/models
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/empty.tif ${ZELMOR_BIN_DIR}/empty.tif
    COMMENT "Program folder")
  # The settings file is the user's once it exists: only a missing one is laid down.
  # It holds the database passwords, so it is the owner's alone, as is Data/.
  if(NOT EXISTS ${ZELMOR_BIN_DIR}/Zelmor.ini)
    file(COPY ${CMAKE_SOURCE_DIR}/data/Zelmor.ini DESTINATION ${ZELMOR_BIN_DIR}
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
  endif()
endfunction()
