# Every area of the tree that has a CMakeLists.txt takes part in the build.
foreach(dir src/platform src tools/puzzlegen tests bench)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()
