// What the leak checker may ignore in these tests when built with sanitizers.
// SDL's audio thread asks for real-time priority over D-Bus (RealtimeKit) when
// a session bus is reachable (under xvfb-run there is one), and libdbus keeps
// that connection's buffers for the life of the process.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
