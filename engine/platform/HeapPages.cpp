/*
 * Sets one process-wide mimalloc option; without BARRAGE_MIMALLOC the function compiles to an
 * empty body.
 */
#include "engine/platform/HeapPages.hpp"

#ifdef BARRAGE_MIMALLOC
#include <mimalloc.h>
#endif

namespace engine::platform {

void UseLargeHeapPages() {
#ifdef BARRAGE_MIMALLOC
    mi_option_set_enabled(mi_option_large_os_pages, true);
#endif
}

}  // namespace engine::platform
