// The heap's pages. On the desktop the process allocates through mimalloc (linked in place of the C
// library's allocator), and this asks it to back its memory with 2 MiB pages where the kernel gives
// them: transparent huge pages on request, as most desktop kernels are set. A level of thousands of
// tanks spreads the objects a frame visits over a couple of hundred megabytes; with 4 KiB pages nearly
// every one of them misses the address translation cache as well as the data cache. In a browser, and
// in builds that keep the C library's allocator (the sanitizers' and the fuzzers'), it does nothing.
#pragma once

namespace engine::platform {

/// Idempotent; memory the allocator already holds keeps its pages.
void UseLargeHeapPages();

}  // namespace engine::platform
