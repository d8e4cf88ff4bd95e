"""kestrin_zizo.pressure over 1,000,000 states against the core called from C++.

Runs the C++ reference (pressure_array_bench, one thread, the same states) and
kestrin_zizo.pressure with one thread and with every core, and prints the
Python throughput per core as a ratio to the C++ one, and the speed-up of the
threads over one thread. One thread is timed in CPU time on both sides, so that
other load on the machine does not count; the threads are timed by the clock,
wall time being what they save. Each figure is the best of several runs, the
runs of both sides interleaved.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_pressure.py build/bench/pressure_array_bench
"""

import json
import os
import subprocess
import sys
import time

import numpy as np

import kestrin_zizo

ROUNDS = 5


def states():
    # The doubles of PressureArrayBench.cpp, by the same operations.
    i = np.arange(1000, dtype=np.float64)
    T = 643.0 + 52.0 * i / 999.0
    V = 42.8936 + (90.0 - 42.8936) * i / 999.0
    return np.repeat(T, 1000), np.tile(V, 1000)


def cpp_states_per_second(reference):
    done = subprocess.run(
        [reference, "--benchmark_format=json", "--benchmark_min_time=1"],
        capture_output=True, text=True, check=True,
    )
    return json.loads(done.stdout)["benchmarks"][0]["items_per_second"]


def python_states_per_second(T, V, threads, clock):
    start = clock()
    kestrin_zizo.pressure(T, V, threads=threads)
    return T.size / (clock() - start)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python_pressure.py PATH/TO/pressure_array_bench")
    T, V = states()
    cores = os.cpu_count() or 1
    cpp, one, one_wall, all_cores = 0.0, 0.0, 0.0, 0.0
    for _ in range(ROUNDS):
        cpp = max(cpp, cpp_states_per_second(sys.argv[1]))
        one = max(one, python_states_per_second(T, V, 1, time.process_time))
        one_wall = max(one_wall, python_states_per_second(T, V, 1, time.perf_counter))
        all_cores = max(all_cores, python_states_per_second(T, V, None, time.perf_counter))
    print(f"pressure of {T.size:,} states, best of {ROUNDS} interleaved runs, {cores} cores")
    print(f"  C++ core, one thread (CPU time):         {cpp / 1e6:7.3f} million states/s")
    print(f"  kestrin_zizo, threads=1 (CPU time):      {one / 1e6:7.3f} million states/s, {one / cpp:.3f} of C++")
    print(f"  kestrin_zizo, threads=1 (wall time):     {one_wall / 1e6:7.3f} million states/s")
    print(f"  kestrin_zizo, threads={cores} (wall time):     {all_cores / 1e6:7.3f} million states/s, "
          f"speed-up {all_cores / one_wall:.2f} over one thread")


if __name__ == "__main__":
    main()
