/*
 * Sends failed engine checks to one replaceable, process-wide handler; the default prints and
 * aborts.
 */
#include "platform/core/engine_assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void defaultHandler(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine assert failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

AssertHandler g_handler = defaultHandler;

}  // namespace

AssertHandler setAssertHandler(AssertHandler handler) {
    AssertHandler previous = g_handler;
    // g_handler is never left null, so assertFailed can call it unchecked.
    g_handler = handler ? handler : defaultHandler;
    return previous;
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    // When an installed handler returns, execution continues past the failed check.
    g_handler(condition, message, file, line);
}

}  // namespace engine
