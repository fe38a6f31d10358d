// The harmless module the resource fuzz target loads: it holds no code to run.
extern "C" __attribute__((visibility("default"))) int fuzz_holder_marker() { return 1; }
