# What every module's CMakeLists.txt is made of.

set(QUORVI_PYTHON_ROOT /usr/lib/enigma2/python)
set(QUORVI_EXTENSIONS ${QUORVI_PYTHON_ROOT}/Plugins/Extensions)

find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt, which makes the modules' catalogues, was not found: it comes with the package gettext.")
endif()

# quorvi_module(<target> IMPORTED_AS <name> DESTINATION <folder> SOURCES <file>... [SKINS <file>...])
#
# Builds and installs <name>.so. The name carries no ABI tag, because other plugins test for "plugin.so".
# A skin "skins/a_b.xml" becomes the constant skins::a_b of the generated header "skins.hpp".
function(quorvi_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "IMPORTED_AS;DESTINATION" "SOURCES;SKINS")
  add_library(${target} MODULE ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${arg_IMPORTED_AS})
  target_include_directories(${target} PRIVATE . ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PRIVATE quorvi_host)
  target_precompile_headers(${target} REUSE_FROM quorvi_host)

  # Hidden visibility alone leaves the standard library's template instances exported.
  file(CONFIGURE OUTPUT exports.map CONTENT "{ global: PyInit_${arg_IMPORTED_AS}; local: *; };\n")
  target_link_options(${target} PRIVATE LINKER:--version-script=${CMAKE_CURRENT_BINARY_DIR}/exports.map)
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")

  if(arg_SKINS)
    _quorvi_embed_skins(${arg_SKINS})
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${arg_DESTINATION})
endfunction()

function(_quorvi_embed_skins)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
  foreach(skin IN LISTS ARGN)
    cmake_path(GET skin STEM name)
    file(READ ${skin} markup)
    string(REGEX REPLACE "\n +" "\n" markup "${markup}")
    string(APPEND constants "inline constexpr std::string_view ${name} = R\"skin(${markup})skin\";\n\n")
  endforeach()
  file(CONFIGURE OUTPUT skins.hpp @ONLY
       CONTENT "#pragma once\n\n#include <string_view>\n\nnamespace skins {\n\n@constants@}  // namespace skins\n")
endfunction()

# quorvi_compile_catalogue(<po file> <mo file>)
function(quorvi_compile_catalogue source output)
  cmake_path(GET output PARENT_PATH folder)
  add_custom_command(OUTPUT ${output} DEPENDS ${source}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${MSGFMT} --check-format --no-hash -o ${output} ${source})
endfunction()

# quorvi_catalogues(<domain> <folder>)
#
# Installs each locale/<language>.po as <folder>/locale/<language>/LC_MESSAGES/<domain>.mo.
function(quorvi_catalogues domain destination)
  file(GLOB translations CONFIGURE_DEPENDS locale/*.po)
  foreach(translation IN LISTS translations)
    cmake_path(GET translation STEM language)
    set(catalogue ${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/${domain}.mo)
    quorvi_compile_catalogue(${translation} ${catalogue})
    list(APPEND catalogues ${catalogue})
    install(FILES ${catalogue} DESTINATION ${destination}/locale/${language}/LC_MESSAGES)
  endforeach()
  add_custom_target(${domain}_catalogues ALL DEPENDS ${catalogues})
endfunction()
