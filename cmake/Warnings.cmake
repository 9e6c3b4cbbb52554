# Project-wide compile flags: warnings everywhere, errors in CI, sanitizers on request.
add_library(cw_flags INTERFACE)
target_compile_options(cw_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports overlaps inside std::string's own copies at -O2 and up
  # (a known false alarm of that release), so this one check stays off.
  target_compile_options(cw_flags INTERFACE -Wno-restrict)
endif()
if(CW_WERROR)
  target_compile_options(cw_flags INTERFACE -Werror)
endif()
# The checks of the sanitizer and fuzz builds. "undefined" leaves out the
# float-to-integer conversion that does not fit, which is undefined all the
# same (a huge or NaN amount cast to a count), so it is added wherever the
# compiler has it.
set(cw_sanitizers address,undefined)
if(CW_SANITIZE OR CW_FUZZ)
  include(CheckCXXCompilerFlag)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=float-cast-overflow)
  check_cxx_compiler_flag(-fsanitize=float-cast-overflow CW_HAS_FLOAT_CAST_OVERFLOW)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(CW_HAS_FLOAT_CAST_OVERFLOW)
    string(APPEND cw_sanitizers ",float-cast-overflow")
  endif()
endif()
if(CW_SANITIZE)
  # Every report stops the program, so no test passes over one.
  target_compile_options(cw_flags INTERFACE -fsanitize=${cw_sanitizers} -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  target_link_options(cw_flags INTERFACE -fsanitize=${cw_sanitizers})
endif()
if(CW_FUZZ)
  # clang 14's function-type check cannot be emitted next to coroutines.
  target_compile_options(cw_flags INTERFACE -fsanitize=fuzzer-no-link,${cw_sanitizers} -fno-sanitize=function
    -fno-sanitize-recover=all)
  target_link_options(cw_flags INTERFACE -fsanitize=${cw_sanitizers})
endif()

# Adds a library of one engine or game folder: every .cpp in it, headers found
# from the repository root ("engine/base/Log.h"), flags from cw_flags.
function(cw_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC cw_flags ${ARGN})
  else()  # headers only, so far
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE cw_flags ${ARGN})
  endif()
endfunction()
