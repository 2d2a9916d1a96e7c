// How a short headless run gets the memory its pictures are drawn in.
#pragma once

namespace engine {

// A headless build draws every part into memory it has never touched, and the first write to
// each 4 KiB page stops the program in the kernel (a shot of a large pistol makes two thousand
// such stops, a tenth of its time). Called once at the start of a headless command, before the
// build: on Linux with the GNU C library the heap is grown at once by a reserve asked for in
// pages of 2 MiB where the system gives them on request, and large buffers come from that heap
// and go back to it when freed (so a freed picture's memory serves the next one) rather than
// being mapped and unmapped one by one. Elsewhere, and under AddressSanitizer, it does nothing.
// Not for the app's window, which runs long and gives memory back as it goes.
void preferLargeHeapPages();

// A session builds one gun after another, and each build frees what the last one held and asks
// for as much again: with the allocator's own settings the freed top of the heap (half a
// megabyte for an ak47) is given back to the system and then written afresh, a stop in the
// kernel for every 4 KiB page, a tenth of a warm build's time. Called when a session starts:
// the heap keeps what is freed for the next build, up to the most the allocator would keep
// once it had met its largest mapped buffer, and buffers up to that size come from the heap.
// After preferLargeHeapPages, which keeps more, it does nothing; where that does nothing, so
// does this.
void keepFreedHeap();

}  // namespace engine
