# The benchmarks compiled to WebAssembly, as Node programs on the real file system, so that a frame of
# the browser build can be timed beside the same frame of the native build (scripts/web --bench).
# Google Benchmark comes from BARRAGE_WEB_DEPS like SDL2 and Bullet.
if(NOT EXISTS "${BARRAGE_WEB_DEPS}/lib/libbenchmark.a")
  message(FATAL_ERROR "BARRAGE_WEB_DEPS='${BARRAGE_WEB_DEPS}' holds no WebAssembly Google Benchmark: build with scripts/web --bench")
endif()
add_library(benchmark::benchmark STATIC IMPORTED)
set_target_properties(benchmark::benchmark PROPERTIES IMPORTED_LOCATION ${BARRAGE_WEB_DEPS}/lib/libbenchmark.a
                      INTERFACE_INCLUDE_DIRECTORIES ${BARRAGE_WEB_DEPS}/include)
add_library(benchmark::benchmark_main STATIC IMPORTED)
set_target_properties(benchmark::benchmark_main PROPERTIES IMPORTED_LOCATION ${BARRAGE_WEB_DEPS}/lib/libbenchmark_main.a)

add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)
