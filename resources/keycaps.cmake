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

# Keys with words on them ("Del", "Enter"), once more per language that names
# them otherwise, in its words from the KeyCaps context: images/<xx>/<folder>/.
# Chinese and English show the plain pictures.
foreach(lang IN ITEMS de fr it es)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/keycaps-${lang}.stamp)
  set(qm ${KP_RUNTIME_DIR}/language/Translation_${lang}.qm)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KP_RUNTIME_DIR}/images/${lang}
    COMMAND kp-keycaps ${KP_KEYCAP_TABLE} ${KP_RUNTIME_DIR}/images ${stamp} ${lang} ${qm}
    DEPENDS ${KP_KEYCAP_TABLE} ${qm} kp-keycaps
    COMMENT "Key pictures in ${lang}"
    VERBATIM)
  list(APPEND kp_picture_outputs ${stamp})
endforeach()
