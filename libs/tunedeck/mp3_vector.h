// mp3_vector.h: eight floats as one value of the compiler's vector type, for the filter banks. Code
// built for AVX2 takes one register for it, other code two SSE registers; each lane does the same
// operations in the same order either way, so the results are the same.
#pragma once

#include <cstdint>
#include <cstring>

typedef float Vec8 __attribute__((vector_size(32)));
typedef int32_t Vec8i __attribute__((vector_size(32)));
typedef int16_t Vec8s __attribute__((vector_size(16)));

// Vectors pass by reference only: passing them by value would depend on whether AVX is on.
inline void Load8(Vec8& v, const float* p) {
    std::memcpy(&v, p, sizeof v);
}
