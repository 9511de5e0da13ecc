# One interface target carries the language level and the warning policy;
# every Veltrica target links it.
add_library(veltrica_options INTERFACE)
add_library(veltrica::options ALIAS veltrica_options)
target_compile_features(veltrica_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(veltrica_options INTERFACE -Wall -Wextra -Werror)
# GCC 12's -O3 inlining (Release) reports std::string concatenation as an
# overlapping memcpy (GCC bug 105329) and engaged optionals as uninitialised;
# there those two stay warnings. Every other configuration keeps them errors.
target_compile_options(veltrica_options INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-error=restrict -Wno-error=maybe-uninitialized>)
target_include_directories(veltrica_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(VELTRICA_SANITIZE)
  target_compile_options(veltrica_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(veltrica_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of one folder; new files are picked up on the next build.
function(veltrica_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
