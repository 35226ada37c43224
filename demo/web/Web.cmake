# The demo for the browser: demo.js and demo.wasm, the fonts and their
# fontconfig set-up in demo.data (loaded into the page's file system before
# the program starts), and the page, index.html.
set(orv_web_fonts
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(orv_web_data "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/web/fonts.conf@/etc/fonts/fonts.conf")
foreach(font ${orv_web_fonts})
  get_filename_component(name ${font} NAME)
  list(APPEND orv_web_data "--preload-file=${font}@/fonts/${name}")
endforeach()
target_link_options(demo PRIVATE ${orv_web_data})
set_property(TARGET demo APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/fonts.conf ${orv_web_fonts})
configure_file(web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
# demo_picture runs under node: the headless composition to compare with.
target_link_options(demo_picture PRIVATE ${ORV_NODE_LINK_FLAGS})
# The form description names classes that only the dialogs layer registers,
# from an initialiser the linker would otherwise leave out here.
target_link_options(orv_demo INTERFACE "LINKER:--whole-archive" "$<TARGET_FILE:orv_dialogs>" "LINKER:--no-whole-archive")
