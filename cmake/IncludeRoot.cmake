# A library's public include path holds its own room alone: ROOT/NAME links to the room, so that
# "NAME/..." finds it and nothing beside it is in reach of the library's users. The build, not
# habit, then keeps each room to the rooms it links. Entries are folders or files of the current
# source folder; "." is the folder itself, under its own name.
function(brimble_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(entry ${ARGN})
    get_filename_component(path ${CMAKE_CURRENT_SOURCE_DIR}/${entry} ABSOLUTE)
    get_filename_component(name ${path} NAME)
    file(CREATE_LINK ${path} ${root}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
