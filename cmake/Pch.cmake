# Precompiled headers shared by the whole tree (LUMOWIN_PCH). Reading the standard, Qt and GoogleTest
# headers took about half of every compilation; each target that uses Qt now loads them from one of
# two headers compiled once, for product and for test code (test code is built without
# optimisation, and GCC accepts a precompiled header only at the optimisation it was made with; Qt
# makes every user position-independent, so programs and libraries share one). A header made with a
# macro defined on the command line serves only compilations that define it too, so the holders
# define only what every target defines (NDEBUG, QT_NO_DEBUG, and GoogleTest's thread switch for
# test code); they read the Qt headers through the include paths alone.

set(_lumo_pch_product
  <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <string> <string_view> <vector>
  <QApplication> <QDialog> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMouseEvent>
  <QPainter> <QPointer> <QPushButton> <QTimer> <QWidget>)
set(_lumo_pch_test ${_lumo_pch_product} <gtest/gtest.h> <gmock/gmock.h>)

# Every target defines QT_NO_DEBUG where Qt's do, so that one header serves Qt and plain targets.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)

set(_lumo_pch_source ${PROJECT_BINARY_DIR}/lumo_pch_holder.cpp)
file(WRITE ${_lumo_pch_source} "// holds the shared precompiled headers\n")

function(_lumo_pch_holder name headers)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${_lumo_pch_source})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF LUMO_PCH_HOLDER ON)
  foreach(module Core Gui Widgets)
    target_include_directories(${name} SYSTEM PRIVATE
                               $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

_lumo_pch_holder(lumo_pch "${_lumo_pch_product}")
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  _lumo_pch_holder(lumo_pch_test "${_lumo_pch_test}")
  target_compile_options(lumo_pch_test PRIVATE -O0)
  target_include_directories(lumo_pch_test SYSTEM PRIVATE
                             $<TARGET_PROPERTY:GTest::gtest,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(lumo_pch_test PRIVATE GTEST_HAS_PTHREAD=1)
endif()

# Whether a target compiles against Qt: it links Qt, or a library that passes Qt on to its users.
# Sources of the others may use Qt's keywords (slots, emit, ...) as names, and do not link Qt.
function(_lumo_uses_qt target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  _lumo_passes_qt("${links}" answer)
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

function(_lumo_passes_qt links out)
  set(answer OFF)
  foreach(link IN LISTS links)
    if(link MATCHES "^Qt6::")
      set(answer ON)
    elseif(TARGET ${link})
      get_property(known GLOBAL PROPERTY _lumo_passes_qt_${link} SET)
      if(NOT known)
        set_property(GLOBAL PROPERTY _lumo_passes_qt_${link} OFF)
        get_target_property(interface ${link} INTERFACE_LINK_LIBRARIES)
        # what a static library links only for the final program ($<LINK_ONLY:...>) is skipped
        _lumo_passes_qt("${interface}" passes)
        set_property(GLOBAL PROPERTY _lumo_passes_qt_${link} ${passes})
      endif()
      get_property(passes GLOBAL PROPERTY _lumo_passes_qt_${link})
      if(passes)
        set(answer ON)
      endif()
    endif()
    if(answer)
      break()
    endif()
  endforeach()
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# Whether a library the target links (from pkg-config, say) defines macros on the command line: a
# precompiled header read by the system headers would not serve it.
function(_lumo_adds_macros target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link MATCHES "::" AND NOT link MATCHES "^(Qt6|GTest)::")
      # an imported target of another folder cannot be read from here: take it as one that does
      if(NOT TARGET ${link})
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
      get_target_property(definitions ${link} INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(options ${link} INTERFACE_COMPILE_OPTIONS)
      if(definitions OR options MATCHES "(^|;)-D")
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Gives every C++ target under dir that uses Qt the holder that matches how it compiles. Test
# programs mark themselves with LUMO_TEST_CODE (lumo_add_test).
function(lumo_pch_apply_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(holder ${target} LUMO_PCH_HOLDER)
    if(holder OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    _lumo_uses_qt(${target} qt)
    _lumo_adds_macros(${target} macros)
    if(NOT qt OR macros)
      continue()
    endif()
    # Qt's moc output of most targets is empty: loading the header for it would cost a second each
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    get_target_property(test_code ${target} LUMO_TEST_CODE)
    if(test_code)
      target_precompile_headers(${target} REUSE_FROM lumo_pch_test)
    else()
      target_precompile_headers(${target} REUSE_FROM lumo_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    lumo_pch_apply_in(${subdir})
  endforeach()
endfunction()
