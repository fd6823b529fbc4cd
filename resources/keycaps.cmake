# Key pictures: kp-keycaps draws every picture that images-src/keycaps.txt
# lists (key caps, controller buttons, stick directions, picker icons,
# streamer parts) into images/<folder>/, with @2x copies. One command for the
# whole table; the stamp file stands for its outputs.
add_executable(kp-keycaps tools/keycaps.cpp)
target_link_libraries(kp-keycaps PRIVATE Qt5::Gui Qt5::Svg)
set_target_properties(kp-keycaps PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(KP_KEYCAP_TABLE ${CMAKE_CURRENT_SOURCE_DIR}/images-src/keycaps.txt)
set(KP_KEYCAP_STAMP ${CMAKE_CURRENT_BINARY_DIR}/keycaps.stamp)
add_custom_command(OUTPUT ${KP_KEYCAP_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KP_RUNTIME_DIR}/images
  COMMAND kp-keycaps ${KP_KEYCAP_TABLE} ${KP_RUNTIME_DIR}/images ${KP_KEYCAP_STAMP}
  DEPENDS ${KP_KEYCAP_TABLE} kp-keycaps
  COMMENT "Key pictures from images-src/keycaps.txt"
  VERBATIM)
list(APPEND kp_picture_outputs ${KP_KEYCAP_STAMP})
