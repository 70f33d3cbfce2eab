// LeakSanitizer's list of leaks to leave unreported in the server's tests. libpq, under libpqxx 6.4,
// loses the error result of a statement whose connection is cut off while it runs (some 2 KiB each
// time): the tests that cut a connection off on purpose would fail for the library's leak, not ours.
// The server's own code holds no libpq object itself, only libpqxx's.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() { return "leak:libpq.so\n"; }
