#include "bench/support/HeapInUse.hpp"

#ifdef BARRAGE_MIMALLOC
#include <mimalloc.h>
#else
#include <malloc.h>
#endif

namespace barrage::bench {

long long HeapBytesInUse() {
#ifdef BARRAGE_MIMALLOC
    // Collected first, so that blocks other threads freed count as free.
    mi_heap_t* heap = mi_heap_get_default();
    mi_heap_collect(heap, false);
    long long bytes = 0;
    // Areas only: each tells how many of its blocks are in use.
    mi_heap_visit_blocks(
        heap, false,
        [](const mi_heap_t*, const mi_heap_area_t* area, void*, std::size_t, void* sum) {
            if (area) *static_cast<long long*>(sum) += static_cast<long long>(area->used * area->block_size);
            return true;
        },
        &bytes);
    return bytes;
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace barrage::bench
