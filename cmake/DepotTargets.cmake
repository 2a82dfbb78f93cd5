# Every target compiles with the same Qt modules and definitions so that they all reuse the one
# precompiled header of depot_pch (tests reuse depot_test_support's, which adds the test
# frameworks to it).
add_library(depot_qt INTERFACE)
target_link_libraries(depot_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

add_library(depot_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(depot_pch PUBLIC depot_qt)
target_precompile_headers(depot_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# depot_moc(target sources...): moc runs only for a target whose sources declare a meta-object. A
# target without one would still get a generated unit holding nothing, compiled like any other
# with the precompiled header loaded; a source that gains its first Q_OBJECT in such a target
# takes effect at the next configure.
function(depot_moc target)
  foreach(src ${ARGN})
    if(src MATCHES "\\.(h|cpp)$")
      file(STRINGS ${src} found REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
      if(found)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# depot_layer(name REL path DEPS deps...): one static library from every source under
# src/<path>. Its public include root holds only a link to its own folder, so a header of a
# layer it does not link to cannot be included: the build enforces the layering.
function(depot_layer name)
  cmake_parse_arguments(L "" "REL" "DEPS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${L_REL})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.c)
  set(inc ${CMAKE_BINARY_DIR}/inc/${name})
  get_filename_component(parent ${inc}/${L_REL} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${inc}/${L_REL})
    file(CREATE_LINK ${dir} ${inc}/${L_REL} SYMBOLIC)
  endif()
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${inc})
    target_link_libraries(${name} INTERFACE depot_qt ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  depot_moc(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${inc})
  target_link_libraries(${name} PUBLIC depot_qt ${L_DEPS})
  target_precompile_headers(${name} REUSE_FROM depot_pch)
endfunction()

# depot_tests(name DIR dir DEPS deps...): one GoogleTest executable from every source under dir.
function(depot_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp ${T_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  depot_moc(${name} ${srcs})
  target_link_libraries(${name} PRIVATE depot_test_support ${T_DEPS})
  target_precompile_headers(${name} REUSE_FROM depot_test_support)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DEPOT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 1200)
endfunction()
