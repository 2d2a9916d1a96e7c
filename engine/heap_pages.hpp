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

}  // namespace engine
