# lumo_add_test(<name> [QT_APP core|widgets] [CASE_BY_CASE] SOURCES <files...> LIBS <targets...>
#               [ENVIRONMENT <VAR=value...>])
# One GoogleTest executable per module and one CTest test per executable, run headless: starting Qt
# and the sanitizers' runtime once per case cost more than the cases. GoogleTest names each failing
# case in the output. QT_APP gives the program a QCoreApplication or a QApplication for all its
# cases; ENVIRONMENT is set over what the caller's environment says. Test code is built without
# optimisation: it is compiled far more often than it runs. CASE_BY_CASE runs each case in a process
# of its own, for road tests whose cases meet state the client keeps for the whole process.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)

  # What every test program shares is compiled once: the main with the run-time path lookup, and the
  # Qt application of each kind.
  set(_support ${PROJECT_SOURCE_DIR}/tests/support)
  add_library(lumo_test_main OBJECT ${_support}/test_main.cpp ${_support}/test_paths.cpp
                                    ${_support}/pump_until.cpp)
  target_include_directories(lumo_test_main PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(lumo_test_main PUBLIC Qt6::Core GTest::gmock GTest::gtest)
  add_library(lumo_test_qt_core OBJECT ${_support}/qt_app_environment.cpp)
  target_link_libraries(lumo_test_qt_core PUBLIC Qt6::Core GTest::gtest)
  add_library(lumo_test_qt_widgets OBJECT ${_support}/qt_app_environment.cpp)
  target_compile_definitions(lumo_test_qt_widgets PRIVATE LUMO_TEST_WIDGETS)
  target_link_libraries(lumo_test_qt_widgets PUBLIC Qt6::Widgets GTest::gtest)
endif()

function(lumo_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "CASE_BY_CASE" "QT_APP" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT_APP)
    target_link_libraries(${name} PRIVATE lumo_test_qt_${ARG_QT_APP})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE lumo_test_main ${ARG_LIBS} GTest::gmock GTest::gtest)
  target_compile_options(${name} PRIVATE -O0)
  set_target_properties(${name} PROPERTIES LUMO_TEST_CODE ON)
  add_dependencies(${name} platform_modules)
  if(ARG_CASE_BY_CASE AND ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    return()
  elseif(ARG_CASE_BY_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# lumo_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program in bin/; run by hand, never by ctest.
function(lumo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks DEPENDS platform_modules)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()
