// A reproducible background load for the benchmarks, the busy desktop many
// players have (a compiler, a browser, a video call beside the game): with
// BENCH_BUSY=cores one busy thread per core, with BENCH_BUSY=<n> n of them,
// started and stopped by the benchmark itself. Unset or 0: no load. The
// threads run in a child process, so the benchmark's own process CPU time
// does not count them.
#pragma once

// Starts the threads BENCH_BUSY asks for; returns how many. Call it before
// the benchmark starts threads of its own (it forks).
int StartBusyLoad();

// Ends the child.
void StopBusyLoad();
