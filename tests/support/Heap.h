#pragma once
// The live heap of the test process, and whether it runs under the
// sanitizers. Under AddressSanitizer the allocator's own count is the only
// fair figure (freed blocks wait in its quarantine and keep the resident size up).
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINTRA_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TINTRA_TEST_ASAN)
#define TINTRA_TEST_ASAN 1
#endif

#ifdef TINTRA_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace testfiles {

// Whether this build checks memory (AddressSanitizer): the long soaks run there.
constexpr bool kSanitized =
#ifdef TINTRA_TEST_ASAN
    true;
#else
    false;
#endif

// Bytes held in live heap blocks now.
inline std::size_t liveHeapBytes()
{
#ifdef TINTRA_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace testfiles
