// Replaces the global operator new so that the window benchmark can count the
// C++ heap allocations of an operation (allocations by C libraries such as
// GTK, Pango and cairo go through malloc and are not seen).
#include <atomic>
#include <cstdlib>
#include <new>

std::atomic<long> cxx_allocations{0};

void* operator new(std::size_t size) {
    ++cxx_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
