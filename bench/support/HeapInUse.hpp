// The bytes of the heap's live blocks, as the allocator the process runs on counts them: mimalloc's
// blocks in use on this thread's heap (each at its size class) in the native build, glibc's in-use
// count where the C library's allocator stays (the sanitizers' builds).
#pragma once

namespace barrage::bench {

long long HeapBytesInUse();

}  // namespace barrage::bench
