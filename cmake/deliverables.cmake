# The five deliverables and their three build parameters: host interface,
# printer model and user-interface language. Parameters choose file names,
# texts, layouts and code pages; no code path depends on them.
set(TOVAN_DELIVERABLES tovan_mx1_sp_6 tovan_mx2_ko_7 tovan_mx2_tc_6 tovan_mx1_tc_7 tovan_mx1_ge_6)
set(TOVAN_INTERFACES 6 7)
set(TOVAN_LANGUAGES sp ge ko tc)

# tovan_parameters(<deliverable> <prefix>) sets <prefix>_MODEL (mx1/mx2),
# <prefix>_LANG (sp/ge/ko/tc), <prefix>_IFACE (6/7) and <prefix>_CODEPAGE.
function(tovan_parameters name prefix)
  string(REGEX MATCH "^tovan_(mx[12])_(sp|ge|ko|tc)_([67])$" ok "${name}")
  if(NOT ok)
    message(FATAL_ERROR "not a deliverable name: ${name}")
  endif()
  set(${prefix}_MODEL ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${prefix}_LANG ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(${prefix}_IFACE ${CMAKE_MATCH_3} PARENT_SCOPE)
  tovan_codepage(${CMAKE_MATCH_2} cp)
  set(${prefix}_CODEPAGE ${cp} PARENT_SCOPE)
endfunction()

# Windows code page of a language's texts, as the compiler and iconv name it.
function(tovan_codepage lang out)
  if(lang STREQUAL "ko")
    set(${out} CP949 PARENT_SCOPE)
  elseif(lang STREQUAL "tc")
    set(${out} CP950 PARENT_SCOPE)
  else()
    set(${out} CP1252 PARENT_SCOPE)
  endif()
endfunction()

# Compile options of everything that goes into a driver module.
function(tovan_module_code target iface)
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  target_compile_definitions(${target} PRIVATE DK_HOST_INTERFACE=${iface})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC win32 mfc dravi${iface} dxreg${iface} imgeng)
  tovan_source_paths_relative(${target})
endfunction()

# tovan_link_deliverable(<target> <deliverable>): the objects and resources of
# one deliverable, linked into a module or into a test program.
function(tovan_link_deliverable target name)
  tovan_parameters(${name} d)
  target_link_libraries(${target} PRIVATE
    tovan_driver_${d_IFACE} tovan_lang_${d_LANG} tovan_identity_${name} mfc_dllmodule
    win32 mfc dravi${d_IFACE} dxreg${d_IFACE} imgeng)
  tovan_add_resources(${target} ${name})
endfunction()

# Adds the deliverable's resource section to the linked file.
function(tovan_add_resources target name)
  set(blob ${CMAKE_BINARY_DIR}/res/${name}.rsrc)
  add_dependencies(${target} tovan_resources_${name})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${blob})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --add-section .rsrc=${blob} --set-section-flags .rsrc=readonly
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# Every test gets a time limit, so that a hang fails instead of holding CI;
# a slow test sets a longer TIMEOUT after it is added.
set(TOVAN_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run unless it sets its own limit")
function(tovan_limit_test name)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${TOVAN_TEST_TIMEOUT})
endfunction()

# tovan_add_driver_test(<name> SOURCES ...): one test program per deliverable,
# each linking the driver code of that deliverable, registered with CTest.
function(tovan_add_driver_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  foreach(dlv ${TOVAN_DELIVERABLES})
    set(exe ${name}_${dlv})
    add_executable(${exe} ${T_SOURCES})
    tovan_parameters(${dlv} d)
    target_compile_definitions(${exe} PRIVATE DK_HOST_INTERFACE=${d_IFACE}
      TOVAN_DELIVERABLE="${dlv}" TOVAN_MODEL="${d_MODEL}" TOVAN_LANG="${d_LANG}")
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    tovan_link_deliverable(${exe} ${dlv})
    target_link_libraries(${exe} PRIVATE tovan_test_main GTest::gtest ${T_LIBS})
    add_dependencies(${exe} tovan_modules)
    add_test(NAME ${exe} COMMAND ${exe} WORKING_DIRECTORY ${TOVAN_BIN})
    tovan_limit_test(${exe})
  endforeach()
endfunction()

# tovan_add_platform_test(<name> IFACE <6|7> SOURCES ... LIBS ...): a test
# program of the platform layers, registered with CTest.
function(tovan_add_platform_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE tovan_test_main GTest::gtest ${T_LIBS})
  add_dependencies(${name} tovan_modules)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${TOVAN_BIN})
  tovan_limit_test(${name})
endfunction()
