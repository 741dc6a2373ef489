# The first build's time: the Qt, standard and GoogleTest headers nearly every file of a target includes
# are parsed once per target instead of once per file (precompiled headers; targets whose flags and
# definitions match share one, REUSE_FROM), and the tests' own code is not optimised at length.

# Test code is not optimised: at -O3 a test file spends four fifths of its compile time optimising
# assertions, and at -O1 still a third, while the tests' time is spent in the program's code they call
# (which keeps the build type's optimisation) and in the database server.
if(BORDRO_TESTS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(_t bordro_testsupport core_tests engine_tests db_tests services_tests ui_tests reports_tests cli_tests
      voucher-prepare-child)
    if(TARGET ${_t})
      target_compile_options(${_t} PRIVATE -O0)
    endif()
  endforeach()
endif()

option(BORDRO_PCH "Precompile the common Qt and standard headers" ON)
if(NOT BORDRO_PCH)
  return()
endif()

set(_bordro_pch_std <algorithm> <array> <functional> <memory> <optional> <utility> <vector>)
set(_bordro_pch_core ${_bordro_pch_std} <QString> <QStringList> <QVariant> <QVector> <QHash> <QSet> <QDate>
  <QDateTime> <QFile> <QFileInfo> <QDir>)
set(_bordro_pch_sql ${_bordro_pch_core} <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>)
set(_bordro_pch_gui ${_bordro_pch_sql} <QPainter> <QPageLayout> <QPdfWriter> <QFont>)
set(_bordro_pch_widgets ${_bordro_pch_gui} <QWidget> <QDialog> <QLabel> <QPushButton> <QHBoxLayout>
  <QVBoxLayout> <QFormLayout> <QGridLayout> <QGroupBox> <QLineEdit> <QComboBox> <QCheckBox> <QTableView>
  <QHeaderView> <QAbstractTableModel> <QMessageBox>)
set(_bordro_pch_test <gtest/gtest.h> <QTemporaryDir> <QProcess>)

# ccache caches files built with a precompiled header only when told that its defines and time macros
# may be taken as they are; a launcher given at configure time gets that setting.
function(_bordro_pch_launcher target)
  get_target_property(_launcher ${target} CXX_COMPILER_LAUNCHER)
  if(_launcher AND _launcher MATCHES "ccache" AND NOT _launcher MATCHES "CCACHE_SLOPPINESS")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${_launcher})
  endif()
endfunction()

function(bordro_precompile target)
  if(TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
    _bordro_pch_launcher(${target})
  endif()
endfunction()

function(bordro_precompile_like target from)
  if(TARGET ${target} AND TARGET ${from})
    target_precompile_headers(${target} REUSE_FROM ${from})
    _bordro_pch_launcher(${target})
  endif()
endfunction()

bordro_precompile(bordro_db ${_bordro_pch_sql})
bordro_precompile(bordro_services ${_bordro_pch_sql})
bordro_precompile(bordro_reports ${_bordro_pch_gui})
bordro_precompile(bordro_ui ${_bordro_pch_widgets})
bordro_precompile(bordro-cli ${_bordro_pch_gui})

if(BORDRO_TESTS)
  bordro_precompile(bordro_testsupport ${_bordro_pch_sql} ${_bordro_pch_test})
  # Same flags and definitions as the support library: its header serves them.
  foreach(_t db_tests services_tests cli_tests)
    bordro_precompile_like(${_t} bordro_testsupport)
  endforeach()
  bordro_precompile(core_tests ${_bordro_pch_std} <gtest/gtest.h>)
  bordro_precompile(engine_tests ${_bordro_pch_std} <gtest/gtest.h>)
  bordro_precompile(reports_tests ${_bordro_pch_gui} ${_bordro_pch_test})
  bordro_precompile(ui_tests ${_bordro_pch_widgets} ${_bordro_pch_test})
endif()

if(BORDRO_BENCH)
  # Every bench is one file over the services: the services' header serves them.
  get_property(_benches DIRECTORY ${PROJECT_SOURCE_DIR}/bench PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _benches)
    bordro_precompile_like(${_t} bordro_services)
  endforeach()
endif()
