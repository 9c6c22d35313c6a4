# Compiler cache and fast linker when the machine has them.
include(${CMAKE_CURRENT_LIST_DIR}/Ccache.cmake)

find_program(KRM_MOLD mold)
if(KRM_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
