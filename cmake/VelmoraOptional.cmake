# Adds each listed subdirectory that carries a CMakeLists.txt, so a layer's
# tests or benchmarks can be added without touching the parent list.
function(velmora_optional_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
