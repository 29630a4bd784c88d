#pragma once
// The host program's one call into the stand-in hook library. Plain C types
// only: on Windows the two sides each carry their own runtime.
#if defined(_WIN32)
#define SIM_API extern "C" __declspec(dllexport)
#else
#define SIM_API extern "C" __attribute__((visibility("default")))
#endif

SIM_API int simMain(int argc, char** argv);
