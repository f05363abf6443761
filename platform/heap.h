// A heap of fixed capacity (4 MiB unless set otherwise) with mark and release,
// for the screen images, saved blocks and help lines of the program.
#pragma once

#include <cstdint>

using HeapMark = std::uint32_t;

void HeapReset(std::uint32_t capacity = 4u * 1024u * 1024u); // empties the heap
void* HeapAlloc(std::uint32_t size);                         // nullptr when it does not fit
HeapMark Mark();
void Release(HeapMark mark); // frees everything allocated since the mark
std::int32_t MemAvail();     // total free bytes
std::int32_t MaxAvail();     // largest free block
