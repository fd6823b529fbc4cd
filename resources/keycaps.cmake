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

# kp-keycaps refuses a word without its translation, one that fits no size of
# its key, and a translated word on anything but a key, naming the row.
function(kp_keycaps_refusal name table expect)
  add_test(NAME resources.${name}
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:kp-keycaps>
            -DTABLE=${CMAKE_CURRENT_SOURCE_DIR}/tools/tests/${table}
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name} -DLANGUAGE=de
            -DQM=${KP_RUNTIME_DIR}/language/Translation_de.qm -DEXPECT=${expect}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/tests/keycaps_refusal.cmake)
  set_tests_properties(resources.${name} PROPERTIES LABELS resources ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
kp_keycaps_refusal(keycaps_missing_translation keycaps-untranslated.txt
  "keycaps-untranslated.txt:3: \"没有这个键\": no de translation in context KeyCaps")
kp_keycaps_refusal(keycaps_too_small keycaps-too-small.txt "keycaps-too-small.txt:3: \"Entf\" \\(de\\) does not fit a 12x12 key")
kp_keycaps_refusal(keycaps_not_a_key keycaps-not-a-key.txt "keycaps-not-a-key.txt:3: a translated legend reads tr=source, on a key")
