#pragma once

// Checks of the engine's own invariants: a fault that would otherwise corrupt
// state silently (a stale handle followed, a frame re-entered). Active in
// debug and sanitizer builds, compiled out in release (the condition is not
// evaluated). Bad outside input is never an assert: it gets a message.

namespace engine {

// Called with the failed condition, a short message and the place. The
// default prints to stderr and aborts; a test may install one that records.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Returns the handler it replaces; null restores the default.
AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#ifndef NDEBUG
#define ENGINE_ASSERTS_ACTIVE 1
#define ENGINE_ASSERT(condition, message) ((condition) ? (void)0 : ::engine::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERTS_ACTIVE 0
// Still names the condition's variables, so release builds warn about nothing.
#define ENGINE_ASSERT(condition, message) ((void)sizeof(!(condition)))
#endif
