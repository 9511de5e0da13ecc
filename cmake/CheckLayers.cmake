# Fails when a source file includes a header from a folder above its own.
# The folders of src/ form layers; a folder may include itself and the
# folders listed for it, nothing else:
#
#   base -> model -> geometry -> check -> output -> view -> editor, print -> app -> gui, cli
#   check -> kicad -> view
#   base -> platform, language -> view
#
# Run as: cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed_base)
set(allowed_model base)
set(allowed_geometry base model)
set(allowed_check base model geometry)
set(allowed_output base model geometry check)
set(allowed_kicad base model geometry check)
set(allowed_platform base)
set(allowed_language base)
set(allowed_view base model geometry check output kicad platform language)
set(allowed_editor ${allowed_view} view)
set(allowed_print ${allowed_view} view)
set(allowed_app ${allowed_view} view editor print)
set(allowed_gui ${allowed_app} app)
set(allowed_cli ${allowed_app} app)
set(layers base model geometry check output kicad platform language view editor print app gui cli)

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*$" "\\1" target "${line}")
      if(target STREQUAL layer)
        continue()
      endif()
      if(NOT target IN_LIST layers)
        continue()  # not one of our folders (a system or Qt path)
      endif()
      if(NOT target IN_LIST allowed_${layer})
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND violations "  ${rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layers (see cmake/CheckLayers.cmake):\n${violations}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
