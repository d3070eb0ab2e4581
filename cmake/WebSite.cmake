# The browser build's site: barrage.js and barrage.wasm linked from the same game code as the desktop
# binary, the assets packed into barrage.data (loaded before main, with progress shown by the page), and
# the page itself from web/. Any static web server can serve the folder.
set(BARRAGE_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build puts its site")

file(GLOB_RECURSE site_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(barrage PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BARRAGE_SITE_DIR}
                      LINK_DEPENDS "${site_assets};${CMAKE_SOURCE_DIR}/web/pre.js")
target_link_options(barrage PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString','addRunDependency','removeRunDependency']"
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)

add_custom_target(barrage_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${BARRAGE_SITE_DIR}/index.html
  DEPENDS barrage ${CMAKE_SOURCE_DIR}/web/index.html
  COMMENT "The site in ${BARRAGE_SITE_DIR}")
