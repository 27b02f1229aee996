# Every target is built as Debian hardens its packages, in every build type:
# a stack protector on functions with local arrays, checked string and memory
# functions, read-only relocations resolved at start, control-flow protection
# and position-independent executables.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES C CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "The linker cannot link position-independent executables")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
check_cxx_compiler_flag(-fcf-protection KORVANTA_HAS_CF_PROTECTION)
if(KORVANTA_HAS_CF_PROTECTION)
  add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro,-z,now)

# The checked functions need the optimiser's knowledge of object sizes, so a
# Debug build optimises for debugging (-Og) rather than not at all. Under a
# sanitizer the checked variants would bypass its interceptors, which check
# the same calls more strictly, so those builds leave them out.
set(KORVANTA_FORTIFY ON)
if(KORVANTA_SANITIZE OR KORVANTA_FUZZ)
  set(KORVANTA_FORTIFY OFF)
endif()
if(KORVANTA_FORTIFY)
  add_compile_options($<$<CONFIG:Debug>:-Og> -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
