# The product archive: dist/QuarvelQASpellerH_en_GB.zip, the product folder as one folder
# in a zip file. It lists the shipped files by name, so nothing left in the folder by a
# test run or an older build goes out with it. Beside it the symbols archive
# dist/QuarvelQASpellerH_en_GB-symbols.zip holds the debug files of its binaries.
if(NOT WIN32)
  return()
endif()

get_filename_component(product_parent "${QV_PRODUCT_DIR}" DIRECTORY)
get_filename_component(product_folder "${QV_PRODUCT_DIR}" NAME)
set(QV_PRODUCT_ARCHIVE "${product_parent}/${product_folder}.zip" CACHE INTERNAL "")

set(product_targets QuarvelQASpellerH_en_GB hunspell_wrapper qvspell qvhost)
set(archive_members "")
foreach(target ${product_targets})
  list(APPEND archive_members "${product_folder}/$<TARGET_FILE_NAME:${target}>")
endforeach()
foreach(file ${QV_PRODUCT_DATA_FILES})
  get_filename_component(name "${file}" NAME)
  list(APPEND archive_members "${product_folder}/${name}")
endforeach()

add_custom_command(
    OUTPUT "${QV_PRODUCT_ARCHIVE}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${QV_PRODUCT_ARCHIVE}"
    COMMAND ${CMAKE_COMMAND} -E chdir "${product_parent}"
            ${CMAKE_COMMAND} -E tar cf "${QV_PRODUCT_ARCHIVE}" --format=zip -- ${archive_members}
    DEPENDS ${product_targets} ${QV_PRODUCT_DATA_FILES}
    COMMENT "Packing the product archive ${product_folder}.zip"
    VERBATIM)
add_custom_target(product_archive ALL DEPENDS "${QV_PRODUCT_ARCHIVE}")
add_dependencies(product_archive product_data special_words special_word_index help_file shipped_texts)

# The symbols archive beside it: the debug files the link of each shipped binary left in
# QV_SYMBOLS_DIR (qv_product_output), one folder as well.
get_filename_component(symbols_folder "${QV_SYMBOLS_DIR}" NAME)
set(QV_SYMBOLS_ARCHIVE "${product_parent}/${symbols_folder}.zip" CACHE INTERNAL "")
set(symbols_members "")
foreach(target ${product_targets})
  list(APPEND symbols_members "${symbols_folder}/$<TARGET_FILE_NAME:${target}>.debug")
endforeach()
add_custom_command(
    OUTPUT "${QV_SYMBOLS_ARCHIVE}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${QV_SYMBOLS_ARCHIVE}"
    COMMAND ${CMAKE_COMMAND} -E chdir "${product_parent}"
            ${CMAKE_COMMAND} -E tar cf "${QV_SYMBOLS_ARCHIVE}" --format=zip -- ${symbols_members}
    DEPENDS ${product_targets}
    COMMENT "Packing the symbols archive ${symbols_folder}.zip"
    VERBATIM)
add_custom_target(symbols_archive ALL DEPENDS "${QV_SYMBOLS_ARCHIVE}")
