#pragma once
// Included once by each test main. The loadable libraries (loadcat,
// printview) carry their own copies of the platform libraries, as libraries
// loaded at run time must; a test program that links one of them beside
// those libraries holds two copies, which the address sanitizer's
// one-definition check would refuse before the first test (also when the
// build lists the tests). The environment's ASAN_OPTIONS still apply.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_odr_violation=0"; }
#endif
