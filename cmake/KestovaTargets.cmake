# SPDX-License-Identifier: GPL-3.0-or-later
# Shared settings of every target: warnings on; as errors only in the developers' and CI's builds.
function(kestova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(KESTOVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# An incremental Ninja build runs moc again only when a header it already knew changes, so the
# class of a header new to the library lacks its meta-object at link time. When the listed files
# are not those of the last configure, the moc step's stamp goes, and the next build runs it anew.
function(kestova_rescan_for_moc name sources)
  set(known ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  set(before "")
  if(EXISTS ${known})
    file(READ ${known} before)
  endif()
  if(NOT "${sources}" STREQUAL "${before}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    file(WRITE ${known} "${sources}")
  endif()
endfunction()

# One static library per source folder, made of the SOURCES listed (file names in the folder).
# Its headers are included by the folder's name ("portfolio/Real6.h", "platform/SpinEdit.h"), so
# the folder above it is the include root.
function(kestova_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${name} STATIC ${ARG_SOURCES})
  kestova_rescan_for_moc(${name} "${ARG_SOURCES}")
  get_filename_component(include_root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  kestova_warnings(${name})
endfunction()
