# The third-party targets of the browser build, under the names the desktop build finds them by.
# SDL2 and Bullet come as WebAssembly static libraries from BARRAGE_WEB_DEPS (scripts/web builds them
# from Debian's source packages); nlohmann-json, glm, spdlog and fmt are Debian's headers, spdlog and
# fmt header-only. The system include folder itself cannot be searched: its C library headers would
# shadow Emscripten's, so each header tree is linked into a folder of its own.
set(BARRAGE_WEB_DEPS "" CACHE PATH "Install prefix of SDL2 and Bullet built for WebAssembly")
if(NOT EXISTS "${BARRAGE_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${BARRAGE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "BARRAGE_WEB_DEPS='${BARRAGE_WEB_DEPS}' holds no WebAssembly SDL2 and Bullet: build with scripts/web")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
foreach(tree nlohmann glm spdlog fmt)
  if(NOT EXISTS /usr/include/${tree})
    message(FATAL_ERROR "The browser build needs the Debian headers /usr/include/${tree} (scripts/setup installs them)")
  endif()
  file(MAKE_DIRECTORY ${web_headers})
  file(CREATE_LINK /usr/include/${tree} ${web_headers}/${tree} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_include_directories(spdlog::spdlog SYSTEM INTERFACE ${web_headers})
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${BARRAGE_WEB_DEPS}/lib/libSDL2.a
                      INTERFACE_INCLUDE_DIRECTORIES ${BARRAGE_WEB_DEPS}/include/SDL2)
set(BULLET_INCLUDE_DIRS ${BARRAGE_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${BARRAGE_WEB_DEPS}/lib/libBulletDynamics.a ${BARRAGE_WEB_DEPS}/lib/libBulletCollision.a
                     ${BARRAGE_WEB_DEPS}/lib/libLinearMath.a)
# WebGL 2 comes with Emscripten; there are no threads.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# Standard headers that Emscripten's C++ library lacks (see the folder's files).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)

# The engine reports errors as exceptions: Emscripten's are off unless asked for.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
