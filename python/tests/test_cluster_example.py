"""examples/cluster_grid.py on a local Dask cluster of two workers."""

import os
import subprocess
import sys
import time
from pathlib import Path

import numpy as np
import pytest

import kestrin_zizo as kz
from test_kestrin_zizo import assert_identical

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "cluster_grid.py"


def session_members(session):
    """The processes still running in the given session."""
    members = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:  # ended meanwhile
            continue
        if int(fields[3]) == session:
            members.append(int(entry.name))
    return members


@pytest.mark.cluster
def test_the_cluster_grid_is_one_state_call_and_the_cluster_stops(tmp_path):
    out = tmp_path / "grid.npz"
    # In a session of its own, so that any worker process it leaves behind is found.
    run = subprocess.Popen(
        [sys.executable, str(EXAMPLE), "--grid", "200", "--workers", "2", "--out", str(out)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, start_new_session=True,
    )
    stdout, stderr = run.communicate(timeout=240)
    assert run.returncode == 0, stderr
    assert stderr == ""  # no warning of a worker or a port left open
    assert "40,000 states" in stdout and "states per second" in stdout
    deadline = time.monotonic() + 10.0
    while session_members(run.pid) and time.monotonic() < deadline:
        time.sleep(0.2)
    assert session_members(run.pid) == []
    assert sorted(p.name for p in tmp_path.iterdir()) == ["grid.npz"]  # no column files left

    T = np.linspace(643.0, 695.0, 200)
    V = 1000.0 * kz.MOLAR_MASS / np.linspace(200.0, 420.0, 200)
    expected = kz.state(T[:, None], V[None, :])
    with np.load(out) as grid:
        assert sorted(grid.files) == sorted(expected)
        for key, values in expected.items():
            assert grid[key].shape == (200, 200) and grid[key].dtype == values.dtype, key
            assert_identical(grid[key], values, key)
    assert np.isnan(expected["rho_liquid_kg_m3"]).any()  # the grid has cells without a value


def test_the_columns_option_keeps_temperature_and_density(tmp_path):
    out = tmp_path / "few.npz"
    done = subprocess.run(
        [sys.executable, str(EXAMPLE), "--grid", "20", "--workers", "1", "--columns", "cp_J_mol_K,phase",
         "--out", str(out)],
        capture_output=True, text=True, timeout=240, check=False,
    )
    assert done.returncode == 0, done.stderr
    with np.load(out) as grid:
        assert grid.files == ["temperature_K", "density_kg_m3", "cp_J_mol_K", "phase"]
    bad = subprocess.run([sys.executable, str(EXAMPLE), "--grid", "20", "--columns", "colour", "--out", str(out)],
                         capture_output=True, text=True, timeout=60, check=False)
    assert bad.returncode != 0 and "colour" in bad.stderr
