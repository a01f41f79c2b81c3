# Helpers that keep each folder's CMakeLists short.
#
# Automatic moc remembers the headers it saw through a depfile, so a header
# that a later glob adds (a new Q_OBJECT class) is not seen until the next
# clean build, and linking fails with "undefined reference to vtable". When
# the list of sources changes, the moc step's stamp is removed so it runs again.
function(lumorind_rescan_moc_on_new_files target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${sources}")
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# lumorind_library(<folder> [DEPS ...])
#   One static library `lumorind_<folder>` from every .cpp under src/<folder>
#   (sub-folders included), with src/ on the include path. A folder that has
#   no sources yet becomes an interface library so its dependents still link.
function(lumorind_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  set(target lumorind_${folder})
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE lumorind_warnings)
    lumorind_rescan_moc_on_new_files(${target} "${sources}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lumorind_test(<folder> [OWN_MAIN] LIBS ... [PROPERTIES ...])
#   One test program `test_<folder>` from every *_test.cpp under tests/<folder>,
#   linked with the shared test main and only the libraries named. OWN_MAIN:
#   the folder has its own main, which ends in lum::test::runTests
#   (support/test_run.h). PROPERTIES are set on each of its tests, besides
#   the environment every test gets.
function(lumorind_test folder)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "LIBS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/tests/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.qrc)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  lumorind_rescan_moc_on_new_files(${target} "${sources}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  if(ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE lumorind_test_run ${ARG_LIBS} lumorind_warnings)
  else()
    target_link_libraries(${target} PRIVATE lumorind_test_main ${ARG_LIBS} lumorind_warnings)
  endif()
  # One value per property: the discovered tests' properties are passed on as
  # a list, so "A=1;B=2" would reach ENVIRONMENT as its first half alone.
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${ARG_PROPERTIES} ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8)
endfunction()

# lumorind_report_templates(<target> OUTPUT_DIR <dir>)
#   Builds every report template description under src/ (<name>.frs, kept in
#   the repository) with lumorind-report into <dir>/<name>.frf, the folder the
#   application loads its templates from. Call it once lumorind-report exists.
function(lumorind_report_templates target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.frs)
  set(outputs "")
  foreach(frs IN LISTS sources)
    get_filename_component(name ${frs} NAME_WE)
    set(frf ${ARG_OUTPUT_DIR}/${name}.frf)
    add_custom_command(OUTPUT ${frf}
                       COMMAND lumorind-report build ${frs} ${frf}
                       DEPENDS ${frs} lumorind-report
                       COMMENT "Building the report template ${name}.frf"
                       VERBATIM)
    list(APPEND outputs ${frf})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# lumorind_print_queues_next_to(<target>...)
#   The print-queue module (src/CMakeLists.txt) is looked for in the running
#   program's folder: each named program that exists gets a copy next to it,
#   renewed whenever the module is rebuilt.
function(lumorind_print_queues_next_to)
  set(file ${LUMORIND_PRINT_QUEUES_MODULE_NAME}${CMAKE_SHARED_MODULE_SUFFIX})
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT dir)
      get_target_property(dir ${target} BINARY_DIR)
    endif()
    if(dir STREQUAL "${PROJECT_BINARY_DIR}/src")
      add_dependencies(${target} lumorind_print_queues)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_BINARY_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "print_queues_in_${rel}" copy)
    if(NOT TARGET ${copy})
      add_custom_command(OUTPUT ${dir}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lumorind_print_queues> ${dir}/${file}
        DEPENDS lumorind_print_queues $<TARGET_FILE:lumorind_print_queues>
        COMMENT "Print-queue module next to the programs in ${rel}")
      add_custom_target(${copy} DEPENDS ${dir}/${file})
    endif()
    add_dependencies(${target} ${copy})
  endforeach()
endfunction()
