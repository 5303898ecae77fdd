// Linked into every program of the sanitized build: the runtime reads these
// options before ASAN_OPTIONS, so a program run by hand behaves as under the
// test driver, and ASAN_OPTIONS can still override them.
//
// GCC 12's runtime guesses where a dlopen'ed library's thread-local block
// starts from a header this glibc no longer writes: a block that lands 16
// bytes past a page start gets garbage bounds, and the leak checker's tracer
// crashes on them at exit. glibc allocates those blocks with malloc and keeps
// them in the thread's block vector, so the leak checker still reaches them
// without the runtime's own tracking.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
