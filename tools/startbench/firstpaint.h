#pragma once

// The child side of sonvera-startbench: watches for the first paint of a top-level
// widget of one class and, once that paint has finished, reports on the file
// descriptor that SONVERA_BENCH_FD names (standard output without it):
//
//   painted <ms since FirstPaint::start()> <resident kB>
//   settled <resident kB>        (300 ms later, with the event loop running)
//
// and ends the process.
namespace FirstPaint {

// Starts the clock; call first thing in main().
void start();
// Watches windows of this class; call once the application object exists.
void watch(const char *className);

} // namespace FirstPaint
