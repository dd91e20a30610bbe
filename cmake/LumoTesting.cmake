# lumo_add_test(<name> [QT_APP core|widgets] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module; every case becomes a CTest test, run headless. QT_APP gives
# the program a QCoreApplication or a QApplication for all its cases.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(lumo_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "QT_APP" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT_APP)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_app_environment.cpp)
    if(ARG_QT_APP STREQUAL "widgets")
      target_compile_definitions(${name} PRIVATE LUMO_TEST_WIDGETS)
      target_link_libraries(${name} PRIVATE Qt6::Widgets)
    endif()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMOWIN_SOUND=silent;LUMOWIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# lumo_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program in bin/; run by hand, never by ctest.
function(lumo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
