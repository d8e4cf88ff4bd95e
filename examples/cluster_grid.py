#!/usr/bin/env python3
"""Water's whole state over a large grid of temperature and density, on a Dask cluster.

Evaluates kestrin_zizo.state over an N x N grid of (T, rho), 643-695 K by
200-420 kg/m³ (default 4,000 x 4,000: 16 million states), in chunks of grid
rows on a Dask distributed cluster, and writes one NumPy .npz file that holds
each chosen column of state as an N x N array (axis 0 the temperature, axis 1
the density). The chunks are written as they arrive, to one temporary .npy
file per column beside the output, so the client never holds the whole grid;
at the end the columns are copied into the .npz, which replaces FILE only
when it is complete.

By default the cluster is a LocalCluster of --workers processes on this
machine, without its dashboard. With --scheduler tcp://HOST:8786 it is a
running cluster: every worker needs Python 3 with NumPy and kestrin_zizo
(the same version) installed; the chunks go to the workers and their results
come back here.

    PYTHONPATH=build/python /usr/bin/python3 examples/cluster_grid.py --grid 1000 --workers 2 --out grid.npz
"""

import argparse
import os
import sys
import tempfile
import time
import zipfile

import numpy as np

import kestrin_zizo as kz

TEMPERATURES = (643.0, 695.0)  # K
DENSITIES = (200.0, 420.0)  # kg/m3
ALWAYS = ("temperature_K", "density_kg_m3")
STATES_PER_CHUNK = 1 << 18  # a chunk's results are some tens of megabytes


def axes(n):
    """The grid's temperatures (K) and the molar volumes (cm3/mol) of its densities."""
    T = np.linspace(*TEMPERATURES, n)
    rho = np.linspace(*DENSITIES, n)
    return T, 1000.0 * kz.MOLAR_MASS / rho


def state_chunk(T, V, columns):
    """On a worker: the chosen columns of the state of rows T by the volumes V, on one thread."""
    import kestrin_zizo

    values = kestrin_zizo.state(T[:, None], V[None, :], threads=1)
    return {c: values[c] for c in columns}


def chosen_columns(text):
    """The columns asked for (default every column of state), temperature_K and density_kg_m3 always."""
    every = kz.state(650.0, 55.0)
    dtypes = {key: value.dtype for key, value in every.items()}
    if text is None:
        return dtypes
    names = [c.strip() for c in text.split(",") if c.strip()]
    unknown = [c for c in names if c not in dtypes]
    if unknown:
        sys.exit(f"cluster_grid: --columns: no column {', '.join(unknown)}; the columns are {','.join(dtypes)}")
    for c in reversed(ALWAYS):
        if c not in names:
            names.insert(0, c)
    return {c: dtypes[c] for c in dict.fromkeys(names)}


def size_text(n):
    return f"{n / 1e9:.2f} GB" if n >= 1e9 else f"{n / 1e6:.1f} MB"


def compute(client, n, columns, parts):
    """Computes every chunk on the cluster into the column files parts; returns the seconds it took."""
    from dask.distributed import as_completed

    T, V = axes(n)
    # Chunks of at most STATES_PER_CHUNK states, and at least four for each
    # worker thread so that a small grid is spread over them all too.
    threads = max(1, sum(client.nthreads().values()))
    rows = max(1, min(STATES_PER_CHUNK // n, -(-n // (4 * threads))))
    starts = list(range(0, n, rows))
    names = list(columns)
    V_on_workers = client.scatter(V, broadcast=True)
    # A few chunks per worker thread in flight: the workers stay busy and the
    # results waiting here stay few.
    window = 2 * threads
    pending = iter(starts)
    futures = {}

    def submit():
        """The next chunk's future, or None when every chunk is under way."""
        start = next(pending, None)
        if start is None:
            return None
        future = client.submit(state_chunk, T[start:start + rows], V_on_workers, names, pure=False)
        futures[future] = start
        return future

    began = time.monotonic()
    running = as_completed([f for f in (submit() for _ in range(window)) if f is not None])
    done = 0
    for future in running:
        start = futures.pop(future)
        chunk = future.result()
        for c in names:
            parts[c][start:start + len(chunk[c])] = chunk[c]
        future.release()
        done += 1
        if (following := submit()) is not None:
            running.add(following)
        if done % max(1, len(starts) // 10) == 0 or done == len(starts):
            print(f"  {done} of {len(starts)} chunks", flush=True)
    return time.monotonic() - began


def write_npz(out, parts, folder):
    """Copies the column files into one .npz beside out, which then replaces out."""
    fd, partial = tempfile.mkstemp(suffix=".npz.partial", dir=folder)
    os.close(fd)
    try:
        with zipfile.ZipFile(partial, "w", compression=zipfile.ZIP_STORED, allowZip64=True) as archive:
            for c, array in parts.items():
                array.flush()
                with open(array.filename, "rb") as source, archive.open(c + ".npy", "w", force_zip64=True) as member:
                    while block := source.read(1 << 24):
                        member.write(block)
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(partial, 0o666 & ~umask)  # as any file written here, not mkstemp's owner-only mode
        os.replace(partial, out)
    except BaseException:
        os.unlink(partial)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--grid", type=int, default=4000, metavar="N", help="N x N states (default 4000)")
    cluster_choice = parser.add_mutually_exclusive_group()
    cluster_choice.add_argument("--workers", type=int, default=2, metavar="K",
                       help="a LocalCluster of K worker processes on this machine (default 2)")
    cluster_choice.add_argument("--scheduler", metavar="ADDRESS", help="the scheduler of a running cluster, tcp://HOST:8786")
    parser.add_argument("--columns", metavar="LIST",
                        help="comma-separated columns of state to write (default all; temperature_K and "
                             "density_kg_m3 always)")
    parser.add_argument("--out", default="grid.npz", metavar="FILE", help="the .npz to write (default grid.npz)")
    args = parser.parse_args(argv)
    if args.grid < 2:
        parser.error("--grid: N must be at least 2")
    if args.workers < 1:
        parser.error("--workers: K must be at least 1")

    from dask.distributed import Client, LocalCluster

    n = args.grid
    columns = chosen_columns(args.columns)
    size = sum(n * n * dtype.itemsize for dtype in columns.values())
    out = os.path.abspath(args.out)
    folder = os.path.dirname(out)
    print(f"{n} x {n} = {n * n:,} states over {TEMPERATURES[0]:g}-{TEMPERATURES[1]:g} K x "
          f"{DENSITIES[0]:g}-{DENSITIES[1]:g} kg/m³, {len(columns)} columns: writes {size_text(size)} to {out}, "
          f"first as column files of the same size beside it", flush=True)

    with tempfile.TemporaryDirectory(prefix=".cluster_grid-", dir=folder) as scratch:
        parts = {c: np.lib.format.open_memmap(os.path.join(scratch, c + ".npy"), mode="w+", dtype=dtype,
                                              shape=(n, n))
                 for c, dtype in columns.items()}
        if args.scheduler:
            with Client(args.scheduler) as client:
                workers = len(client.nthreads())
                where = f"the cluster at {args.scheduler} ({workers} worker{'s' if workers != 1 else ''})"
                seconds = compute(client, n, columns, parts)
        else:
            with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                              dashboard_address=None) as cluster, Client(cluster) as client:
                where = f"a local cluster of {args.workers} worker process{'es' if args.workers > 1 else ''}"
                seconds = compute(client, n, columns, parts)
        print(f"{n * n:,} states in {seconds:.2f} s on {where}: {n * n / seconds:,.0f} states per second",
              flush=True)
        began = time.monotonic()
        write_npz(out, parts, folder)
        parts.clear()  # the column files' maps, before their folder goes
    print(f"wrote {out} ({size_text(os.path.getsize(out))}) in {time.monotonic() - began:.2f} s")


if __name__ == "__main__":
    main()
