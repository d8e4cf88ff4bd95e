"""kestrin_zizo against the zizo command line of the same build, bit for bit.

zizo writes every number as the shortest text that reads back to the same
double ("inf" and "nan" included), so its CSV output read here is the core's
result exactly; an empty field is a search without a solution.
"""

import ast
import csv
import io
import os
import re
import signal
import subprocess
import threading
import time
from pathlib import Path

import warnings

import numpy as np
import pytest

import kestrin_zizo as kz

CRITICAL_VOLUME = 55.81322147110397

# A table of states over and around the equation's range: two-phase states
# below the critical temperature, one-phase states, the critical point itself,
# the far vapour side where the curve's vapour density is negative.
TEMPERATURES = [560.0, 600.0, 640.0, 643.0, 646.5, 647.067, 647.5, 650.0, 660.0, 673.15, 695.0, 750.0]
VOLUMES = [20.0, 30.0, 42.8936, 50.0, CRITICAL_VOLUME, 60.0, 70.0, 90.0, 120.0]
PRESSURES = [0.0, 5.0, 20.25542903777279, 21.0, 22.046, 25.0, 30.0, 40.0, 200.0]


def zizo(command, header, rows, *options):
    """Runs zizo COMMAND on a CSV batch and returns its output rows as dicts."""
    executable = os.environ.get("ZIZO_EXECUTABLE")
    if not executable:
        pytest.fail("ZIZO_EXECUTABLE is not set: run these tests through CTest")
    text = io.StringIO()
    text.write(",".join(header) + "\n")
    for row in rows:
        text.write(",".join(repr(float(v)) if not isinstance(v, str) else v for v in row) + "\n")
    done = subprocess.run(
        [executable, command, "--input", "-", "--format", "csv", *options],
        input=text.getvalue(),
        capture_output=True,
        text=True,
        check=False,
    )
    assert done.returncode in (0, 1), done.stderr  # 1: some rows have no solution
    return list(csv.DictReader(io.StringIO(done.stdout)))


def column(rows, key):
    """A column as float64, an empty field (no solution, nothing to show) as NaN."""
    return np.array([np.nan if row[key] == "" else float(row[key]) for row in rows])


def assert_identical(actual, expected, what):
    actual = np.asarray(actual, dtype=np.float64)
    expected = np.asarray(expected, dtype=np.float64)
    assert actual.shape == expected.shape, what
    both_nan = np.isnan(actual) & np.isnan(expected)
    same_bits = actual.view(np.uint64) == expected.view(np.uint64)
    bad = ~(both_nan | same_bits)
    assert not bad.any(), f"{what}: differs at {np.flatnonzero(bad)[:5]}: {actual[bad][:5].tolist()} != {expected[bad][:5].tolist()}"


def grid(*axes):
    """Every combination of the axes, as flat arrays."""
    mesh = np.meshgrid(*[np.asarray(a, dtype=np.float64) for a in axes], indexing="ij")
    return [m.ravel() for m in mesh]


# --- every function against the command line --------------------------------


def test_pressure_and_eos_match_zizo():
    T, V = grid(TEMPERATURES, VOLUMES)
    rows = zizo("pressure", ["temperature", "volume"], zip(T, V))
    assert_identical(kz.pressure(T, V), column(rows, "pressure_MPa"), "pressure")
    for selector in range(6):
        rows = zizo("eos", ["temperature", "volume"], zip(T, V), "--selector", str(selector))
        a = kz.eos(selector, T, V)
        for i, key in enumerate(["value", "r", "theta", "rho_liquid_kg_m3", "rho_vapour_kg_m3"]):
            assert_identical(a[:, i], column(rows, key), f"eos {selector} {key}")


def test_temperature_matches_zizo():
    P, V = grid(PRESSURES, VOLUMES)
    rows = zizo("temperature", ["pressure", "volume"], zip(P, V))
    T = kz.temperature(P, V)
    assert_identical(T, column(rows, "temperature_K"), "temperature")
    assert np.isnan(T).any() and np.isfinite(T).any()  # the table holds both outcomes


@pytest.mark.parametrize("side", ["auto", "liquid", "vapour"])
def test_volume_matches_zizo(side):
    T, P = grid(TEMPERATURES, PRESSURES)
    rows = zizo("volume", ["temperature", "pressure"], zip(T, P), "--side", side)
    V = kz.volume(T, P, side)
    assert_identical(V, column(rows, "volume_cm3_mol"), f"volume {side}")
    assert np.isnan(V).any() and np.isfinite(V).any()


def test_saturation_matches_zizo():
    T = np.array(TEMPERATURES + [300.0, 569.0, 569.5, 647.0670000001])
    rows = zizo("saturation", ["temperature"], [(t,) for t in T])
    table = kz.saturation(T)
    # The temperature comes back too, first, as zizo gives it.
    keys = [k for k in rows[0] if k not in ("temperature_C", "status")]
    assert list(table)[0] == "temperature_K"
    assert sorted(table) == sorted(keys)
    for key in keys:
        assert_identical(table[key], column(rows, key), f"saturation {key}")


def test_thermo_side_above_the_critical_temperature_names_the_root():
    # One root above 647.067 K: liquid where its density exceeds 322.778 kg/m3.
    values = kz.thermo(np.array([650.0, 650.0, 700.0]), np.array([23.0, 22.5, 25.0]))
    density = values["density_kg_m3"]
    assert list(values["side"]) == [0 if d > 322.778 else 1 for d in density]
    assert values["side"][0] == 0 and density[0] > 390.0


def test_thermo_matches_zizo():
    T, P = grid(TEMPERATURES, PRESSURES)
    rows = zizo("thermo", ["temperature", "pressure"], zip(T, P))
    values = kz.thermo(T, P)
    keys = [k for k in rows[0] if k not in ("temperature_K", "temperature_C", "pressure_MPa", "side", "status")]
    assert sorted(values) == sorted(keys + ["side", "solved"])
    for key in keys:
        assert_identical(values[key], column(rows, key), f"thermo {key}")
    assert values["side"].dtype == np.int8 and values["solved"].dtype == np.bool_
    assert_identical(values["side"], [0 if r["side"] == "liquid" else 1 for r in rows], "thermo side")
    assert list(values["solved"]) == [r["volume_cm3_mol"] != "" for r in rows]
    assert not values["solved"].all() and values["solved"].any()


@pytest.mark.parametrize(
    "V, tmin, tmax, step",
    [(55.0, 643.0, 695.0, 1.0), (90.0, 600.5, 700.0, 0.7), (CRITICAL_VOLUME, 0.0, 10.0, 3.0), (42.8936, 647.0, 647.1, 1e-3)],
)
def test_isochore_matches_zizo(V, tmin, tmax, step):
    rows = zizo("isochore", ["volume", "tmin", "tmax", "step"], [(V, tmin, tmax, step)])
    table = kz.isochore(V, tmin, tmax, step)
    assert sorted(table) == ["pressure_MPa", "r", "temperature_C", "temperature_K", "theta"]
    for key in table:
        assert table[key].ndim == 1
        assert_identical(table[key], column(rows, key), f"isochore {key}")


def test_isochore_theta_is_the_one_of_state():
    # 645 K on the 70 cm3/mol isochore is two-phase on the vapour side: theta -1 as `state` gives it.
    table = kz.isochore(70.0, 645.0, 647.0, 2.0)
    assert table["theta"][0] == -1.0
    assert table["theta"][0] == kz.state(645.0, 70.0)["theta"]
    assert -1.0 < table["theta"][1] < 0.0


def test_isochore_of_the_window_range_has_its_53_rows():
    table = kz.isochore(55.0, 643.0, 695.0, 1.0, max_rows=53)
    assert len(table["temperature_C"]) == 53
    assert table["temperature_C"][0] == 643.0 - 273.15 and table["temperature_C"][-1] == 695.0 - 273.15


def test_a_long_isochore_on_threads_is_the_one_of_one_thread():
    many = kz.isochore(60.0, 640.0, 700.0, 1e-3, threads=2)
    one = kz.isochore(60.0, 640.0, 700.0, 1e-3, threads=1)
    assert len(one["r"]) == 60_001
    for key in one:
        assert_identical(many[key], one[key], f"isochore {key}")


def test_state_matches_zizo():
    T, V = grid(TEMPERATURES, VOLUMES + [400.0])
    T, V = np.append(T, 647.067), np.append(V, CRITICAL_VOLUME)  # the critical point: derivatives at their limits
    rows = zizo("state", ["temperature", "volume"], zip(T, V))
    values = kz.state(T, V)
    assert list(values) == [k for k in rows[0] if k != "status"] + ["solved"]
    for key in values:
        if key not in ("phase", "solved", "in_range"):
            assert_identical(values[key], column(rows, key), f"state {key}")
    assert values["phase"].dtype == np.int8 and values["solved"].dtype == np.bool_
    assert values["in_range"].dtype == np.bool_
    assert list(values["phase"]) == [1 if r["phase"] == "two phase" else 0 for r in rows]
    assert list(values["solved"]) == [r["status"] == "ok" for r in rows]
    assert list(values["in_range"]) == [r["in_range"] == "true" for r in rows]
    assert values["phase"].any() and not values["phase"].all()
    assert values["in_range"].any() and not values["in_range"].all()
    assert values["solved"][-1] and values["cv_J_mol_K"][-1] == np.inf and values["speed_of_sound_m_s"][-1] == 0.0


def test_state_of_any_pair_matches_zizo():
    # One-phase states, mixtures, the critical point; each pair handed to
    # kestrin_zizo and to zizo state gives the same state bit for bit.
    T, V = grid([640.0, 646.5, 647.067, 650.0, 673.15], [42.8936, 50.0, CRITICAL_VOLUME, 60.0, 90.0])
    origin = kz.state(T, V)
    for keyword, option, key in [("P", "pressure", "pressure_MPa"), ("h", "enthalpy", "enthalpy_J_mol"),
                                 ("s", "entropy", "entropy_J_mol_K"), ("u", "internal-energy", "internal_energy_J_mol")]:
        first = ("rho", "density", "density_kg_m3") if keyword == "P" else ("P", "pressure", "pressure_MPa")
        values = kz.state(**{first[0]: origin[first[2]], keyword: origin[key]})
        rows = zizo("state", [first[1], option], zip(origin[first[2]], origin[key]))
        for name in ("temperature_K", "volume_cm3_mol", "enthalpy_J_mol", "cp_J_mol_K", "vapour_fraction"):
            assert_identical(values[name], column(rows, name), f"{first[0]}, {keyword}: {name}")
        assert list(values["solved"]) == [r["status"] == "ok" for r in rows]
        assert values["solved"].all(), (first[0], keyword)
        np.testing.assert_allclose(values["volume_cm3_mol"], V, rtol=1e-6)


def test_state_of_a_pair_broadcasts_and_is_nan_without_a_state():
    P = np.array([[21.0], [25.0]])  # (2, 1)
    h = np.array([37000.0, 38000.0, 1e6])  # (3,): the last has no state
    values = kz.state(P=P, h=h)
    assert values["temperature_K"].shape == (2, 3)
    assert values["solved"].tolist() == [[True, True, False], [True, True, False]]
    assert np.isnan(values["temperature_K"][:, 2]).all() and np.isnan(values["cv_J_mol_K"][:, 2]).all()
    assert not values["in_range"][:, 2].any()
    for i in range(2):
        for j in range(2):
            one = kz.state(P=P[i, 0], h=h[j])
            assert one["temperature_K"] == values["temperature_K"][i, j]
            assert one["pressure_MPa"] == pytest.approx(P[i, 0], rel=1e-9)
    # NaN in, NaN out; a vapour fraction outside 0-1 has no state.
    assert np.isnan(kz.state(T=[np.nan, 650.0], P=25.0)["density_kg_m3"][0])
    assert not kz.state(T=640.0, x=[1.5, -0.1])["solved"].any()


def test_state_root_chooses_the_phase_on_the_coexistence_curve():
    sat = kz.saturation(640.0)
    dense = kz.state(T=640.0, P=sat["pressure_MPa"])
    light = kz.state(T=640.0, P=sat["pressure_MPa"], root="light")
    assert dense["density_kg_m3"] == pytest.approx(sat["density_liquid_kg_m3"], rel=1e-9)
    assert light["density_kg_m3"] == pytest.approx(sat["density_vapour_kg_m3"], rel=1e-9)


# --- shapes -----------------------------------------------------------------


def loop(function, *arrays):
    """The function element by element with scalar arguments."""
    shape = np.broadcast_shapes(*[np.shape(a) for a in arrays])
    out = np.empty(shape)
    for index in np.ndindex(shape):
        out[index] = function(*[np.broadcast_to(a, shape)[index] for a in arrays])
    return out


T_COLUMN = np.array([[640.0], [647.067], [660.0]])  # (3, 1)
V_ROW = np.array([42.8936, CRITICAL_VOLUME, 70.0, 90.0])  # (4,)


@pytest.mark.parametrize(
    "T, V, shape",
    [
        (650.0, 55.0, ()),
        (np.float32(650.0), np.int64(55), ()),
        (np.array(650.0), 55, ()),
        (V_ROW * 0 + 650.0, V_ROW, (4,)),
        ([640.0, 650.0, 660.0, 670.0], 55, (4,)),
        (T_COLUMN, V_ROW, (3, 4)),
        (T_COLUMN, 55.0, (3, 1)),
        (np.full((2, 3, 4), 650.0), V_ROW, (2, 3, 4)),
        (np.linspace(640, 700, 24).reshape(4, 6).T, 60.0, (6, 4)),  # not C-ordered
        (np.linspace(640, 700, 20)[::3], V_ROW[:1], (7,)),  # strided
        (np.zeros((0,)), 55.0, (0,)),
        (np.zeros((0, 4)), V_ROW, (0, 4)),
    ],
)
def test_broadcasting_gives_the_shape_and_the_scalar_values(T, V, shape):
    p = kz.pressure(T, V)
    # Single values give a NumPy scalar, as NumPy's own functions do.
    assert isinstance(p, np.float64 if shape == () else np.ndarray) and p.dtype == np.float64 and p.shape == shape
    assert_identical(p, loop(lambda t, v: kz.pressure(float(t), float(v)), T, V), "pressure")
    assert kz.eos(0, T, V).shape == shape + (5,)
    for name, values in [("saturation", kz.saturation(T)), ("thermo", kz.thermo(T, V)), ("state", kz.state(T, V))]:
        for key, a in values.items():
            assert a.shape == np.broadcast_shapes(np.shape(T), np.shape(V) if name != "saturation" else ()), (name, key)


def test_single_values_give_numpy_scalars_as_numpy_functions_do():
    results = [kz.pressure(650.0, 55.0), kz.temperature(25.0, 60.0), kz.volume(650.0, 25.0)]
    for values in (kz.saturation(645.0), kz.thermo(650.0, 25.0), kz.state(650.0, 55.0)):
        results += list(values.values())
    for r in results:
        assert isinstance(r, np.generic) and not isinstance(r, np.ndarray), type(r)
    assert type(kz.thermo(650.0, 25.0)["side"]) is np.int8 and type(kz.state(650.0, 55.0)["in_range"]) is np.bool_
    # An array of one element stays an array.
    assert type(kz.pressure([650.0], 55.0)) is np.ndarray and kz.saturation([645.0])["pressure_MPa"].shape == (1,)


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: kz.pressure(700.0, 55.0), "the state lies"),
        (lambda: kz.pressure([650.0, 700.0, 710.0], 55.0), "2 of 3 states lie"),
        (lambda: kz.temperature(25.0, 100.0), "the state lies"),
        (lambda: kz.volume([660.0, 700.0], 25.0), "1 of 2 states lies"),
        (lambda: kz.thermo(700.0, 25.0), "the state lies"),
        (lambda: kz.saturation([640.0, 645.0, 650.0]), "1 of 2 states lies"),
        (lambda: kz.state(700.0, 55.0), "the state lies"),
    ],
)
def test_states_outside_the_range_are_warned_of_as_zizo_does(call, message):
    with pytest.warns(RuntimeWarning) as caught:
        call()
    assert [str(w.message) for w in caught] == [message + " outside the equation's range (643-695 K, 200-420 kg/m\u00b3)"]


def test_states_inside_the_range_give_no_warning():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        kz.pressure([650.0, 690.0], 55.0)
        kz.saturation(645.0)
        kz.state(650.0, 55.0)
        kz.pressure(0.0, 55.0)  # no state: NaN, nothing to warn of


def test_every_vectorised_function_broadcasts_a_column_against_a_row():
    P_ROW = np.array([21.0, 25.0, 30.0, 0.0])
    cases = [
        (kz.temperature, (P_ROW, T_COLUMN * 0 + 55.0 + np.array([[0.0], [10.0], [20.0]]))),
        (lambda t, p: kz.volume(t, p, "liquid"), (T_COLUMN, P_ROW)),
        (lambda t, p: kz.thermo(t, p)["cp_J_mol_K"], (T_COLUMN, P_ROW)),
        (lambda t, v: kz.saturation(t)["enthalpy_vapour_J_mol"] + 0 * v, (T_COLUMN, V_ROW)),
        (lambda s, t, v: kz.eos(s, t, v)[..., 0], (np.array([[0], [2], [5]]), 650.0, V_ROW)),
        (lambda t, v: kz.state(t, v)["speed_of_sound_m_s"], (T_COLUMN, V_ROW)),
    ]
    for function, arrays in cases:
        expected = loop(lambda *xs: function(*[x.item() for x in np.broadcast_arrays(*xs)]), *arrays)
        assert_identical(function(*arrays), expected, function)


def test_eos_selector_broadcasts_and_other_selectors_follow_the_core():
    a = kz.eos(np.arange(6), 650.0, 55.0)
    assert a.shape == (6, 5)
    assert_identical(a[0, 0], kz.pressure(650.0, 55.0), "selector 0 is the pressure")
    assert (a[:, 1:] == a[0, 1:]).all()  # r, theta and the densities do not depend on the selector


# --- no solution --------------------------------------------------------------


def test_a_search_without_a_solution_is_nan_never_zero():
    assert np.isnan(kz.temperature(0.0, CRITICAL_VOLUME))
    assert np.isnan(kz.volume(650.0, 5.0, "liquid")) and np.isnan(kz.volume(650.0, 5.0))
    failed = kz.thermo(640.0, 5.0)
    assert not failed["solved"] and failed["side"] == 1
    assert all(np.isnan(v) for k, v in failed.items() if k not in ("side", "solved"))
    # Cp is the state's exact value: where a difference over 1e-6 K had no
    # second molar volume (531 K, 31.75 MPa) it is a number now.
    exact_cp = kz.thermo(531.0, 31.75)
    state = kz.state(531.0, exact_cp["volume_cm3_mol"])
    assert exact_cp["solved"] and exact_cp["cp_J_mol_K"] == state["cp_J_mol_K"]
    assert exact_cp["cv_J_mol_K"] == state["cv_J_mol_K"]
    above = kz.saturation(650.0)
    assert above["temperature_K"] == 650.0
    assert all(np.isnan(v) for k, v in above.items() if k != "temperature_K")
    # Below about 569 K the curve's vapour density is negative: the whole table
    # is placeholders, its pressure included.
    low = kz.saturation(560.0)
    assert all(np.isnan(v) for k, v in low.items() if k != "temperature_K")
    mixed = kz.temperature([0.0, 25.0], CRITICAL_VOLUME)
    assert np.isnan(mixed[0]) and mixed[1] == pytest.approx(657.9084487, rel=1e-9)


# What is no state of water (r = theta = 0 away from the critical point, a
# negative pressure, a coexistence table without a vapour) is NaN in every
# function, exactly where zizo says no_solution; the critical point itself is
# a state.
def test_one_verdict_for_what_is_no_state():
    # 650 K at 15 cm3/mol (1201 kg/m3) is far outside the range, but the
    # model's equations have a solution there: a state.
    T = np.array([650.0, 650.0, 650.0, 300.0, 640.0, 647.067, 700.0])
    V = np.array([15.0, 1e-10, 1e-300, 30.0, 55.0, CRITICAL_VOLUME, 60.0])
    rows = zizo("pressure", ["temperature", "volume"], zip(T, V))
    no_state = np.array([row["status"] == "no_solution" for row in rows])
    assert list(no_state[:3]) == [False, True, True] and not no_state[5]
    assert no_state.any() and not no_state.all()
    assert (np.isnan(kz.pressure(T, V)) == no_state).all()
    assert (np.isnan(kz.eos(0, T, V)[..., 0]) == no_state).all()
    assert (np.isnan(kz.eos(4, T, V)).all(axis=-1) == no_state).all()
    assert (np.isnan(kz.state(T, V)["pressure_MPa"]) == no_state).all()
    for t, v, none in zip(T, V, no_state):
        assert np.isnan(kz.isochore(v, t, t + 1.0, 1.0)["pressure_MPa"][0]) == none

    temperatures = np.array([1.0, 100.0, 300.0, 560.0, 600.0, 640.0])
    rows = zizo("saturation", ["temperature"], [[t] for t in temperatures])
    no_coexistence = np.array([row["status"] == "no_solution" for row in rows])
    assert list(no_coexistence) == [True, True, True, True, False, False]
    assert (np.isnan(kz.saturation(temperatures)["pressure_MPa"]) == no_coexistence).all()


# zizo refuses these; over an array they are NaN in their elements.
NOT_A_STATE = [0.0, -650.0, np.nan, np.inf]


@pytest.mark.parametrize("bad", NOT_A_STATE)
def test_an_element_that_is_no_state_of_water_is_nan(bad):
    good_T, good_V, good_P = 650.0, 55.0, 25.0
    cases = [
        kz.pressure([bad, good_T], good_V),
        kz.pressure(good_T, [bad, good_V]),
        kz.temperature(good_P, [bad, good_V]),
        kz.volume([bad, good_T], good_P),
        kz.saturation([bad, 640.0])["pressure_MPa"],
        kz.thermo([bad, good_T], good_P)["volume_cm3_mol"],
        kz.state([bad, good_T], good_V)["pressure_MPa"],
        kz.state(good_T, [bad, good_V])["cv_J_mol_K"],
        kz.eos(0, [bad, good_T], good_V)[:, 0],
        kz.eos(0, good_T, [bad, good_V])[:, 2],
    ]
    if not np.isfinite(bad):  # a pressure only needs to be finite
        cases += [kz.temperature([bad, good_P], good_V), kz.volume(good_T, [bad, good_P]),
                  kz.thermo(good_T, [bad, good_P])["enthalpy_J_mol"]]
    for values in cases:
        assert np.isnan(values[0]) and np.isfinite(values[1])
    assert not kz.thermo(bad, good_P)["solved"] and not kz.state(bad, good_V)["solved"]


# --- bad arguments -------------------------------------------------------------


@pytest.mark.parametrize(
    "call, error, argument",
    [
        (lambda: kz.pressure("650", 55.0), TypeError, "T"),
        (lambda: kz.pressure(650.0, b"55"), TypeError, "V"),
        (lambda: kz.pressure(650.0, ["55", "60"]), TypeError, "V"),
        (lambda: kz.pressure(None, 55.0), TypeError, "T"),
        (lambda: kz.pressure(True, 55.0), TypeError, "T"),
        (lambda: kz.pressure(650.0, 55.0 + 1j), TypeError, "V"),
        (lambda: kz.temperature({"P": 21}, 55.0), TypeError, "P"),
        (lambda: kz.pressure([640.0, 650.0, 660.0], [55.0, 60.0]), ValueError, "T and V"),
        (lambda: kz.thermo(np.ones((2, 3)), np.ones((2, 4))), ValueError, "T and P"),
        (lambda: kz.eos(0, np.ones(3), np.ones(4)), ValueError, "T and V"),
        (lambda: kz.volume(640.0, 25.0, "gas"), ValueError, "side"),
        (lambda: kz.volume(640.0, 25.0, "Liquid"), ValueError, "side"),
        (lambda: kz.volume(640.0, 25.0, 0), TypeError, "side"),
        (lambda: kz.eos(6, 650.0, 55.0), ValueError, "selector"),
        (lambda: kz.eos([0, -1], 650.0, 55.0), ValueError, "selector"),
        (lambda: kz.eos(np.array([2**64 - 1], dtype=np.uint64), 650.0, 55.0), ValueError, "selector"),
        (lambda: kz.eos(0.5, 650.0, 55.0), TypeError, "selector"),
        (lambda: kz.isochore(55.0, 643.0, 695.0, -1.0), ValueError, "step"),
        (lambda: kz.isochore(55.0, 643.0, 695.0, 0.0), ValueError, "step"),
        (lambda: kz.isochore(55.0, 643.0, 695.0, 1e-20), ValueError, "step"),
        (lambda: kz.isochore(55.0, -1.0, 695.0, 1.0), ValueError, "tmin"),
        (lambda: kz.isochore(55.0, 643.0, 643.0, 1.0), ValueError, "tmax"),
        (lambda: kz.isochore(55.0, 700.0, 643.0, 1.0), ValueError, "tmax"),
        (lambda: kz.isochore(55.0, float("nan"), 695.0, 1.0), ValueError, "tmin"),
        (lambda: kz.isochore(55.0, 643.0, float("inf"), 1.0), ValueError, "tmax"),
        (lambda: kz.isochore([55.0, 60.0], 643.0, 695.0, 1.0), TypeError, "V"),
        (lambda: kz.isochore(0.0, 643.0, 695.0, 1.0), ValueError, "V"),
        (lambda: kz.isochore(float("nan"), 643.0, 695.0, 1.0), ValueError, "V"),
        (lambda: kz.isochore(55.0, "643", 695.0, 1.0), TypeError, "tmin"),
        (lambda: kz.isochore(55.0, 0.0, 1e8, 1.0), ValueError, "step"),  # 100,000,001 rows
        (lambda: kz.isochore(55.0, 643.0, 695.0, 1.0, max_rows=52), ValueError, "step"),
        (lambda: kz.isochore(55.0, 643.0, 695.0, 1.0, max_rows=0), ValueError, "max_rows"),
        (lambda: kz.pressure(650.0, 55.0, threads=0), ValueError, "threads"),
        (lambda: kz.pressure(650.0, 55.0, threads=1.5), TypeError, "threads"),
        (lambda: kz.saturation(650.0, threads="all"), TypeError, "threads"),
        (lambda: kz.saturation(650.0, threads=True), TypeError, "threads"),
        (lambda: kz.saturation(650.0, threads=-(10**30)), ValueError, "threads"),
        (lambda: kz.isochore(55.0, 643.0, 695.0, 1.0, max_rows=52.0), TypeError, "max_rows"),
        (lambda: kz.state("650", 55.0), TypeError, "T"),
        (lambda: kz.state(np.ones(2), np.ones(3)), ValueError, "T and V"),
        (lambda: kz.state(T=650.0), ValueError, "T"),
        (lambda: kz.state(), ValueError, "state"),
        (lambda: kz.state(650.0, P=25.0, h=37000.0), ValueError, "T, P and h"),
        (lambda: kz.state(V=55.0, rho=300.0), ValueError, "V and rho"),
        (lambda: kz.state(h=37000.0, x=0.5), ValueError, "h and x"),
        (lambda: kz.state(650.0, P=25.0, root="heavy"), ValueError, "root"),
        (lambda: kz.state(P=np.ones(2), h=np.ones(3)), ValueError, "P and h"),
        (lambda: kz.state(P="25", h=37000.0), TypeError, "P"),
    ],
)
def test_bad_arguments_raise_naming_the_argument(call, error, argument):
    with pytest.raises(error) as raised:
        call()
    assert str(raised.value).startswith(argument + ":") or str(raised.value).startswith(argument + " ")


# A masked array is refused: its mask would otherwise be ignored and the masked
# values computed as data. Every array argument of every function says so.
@pytest.mark.parametrize(
    "call, argument",
    [
        (lambda m: kz.pressure(m, 55.0), "T"),
        (lambda m: kz.pressure(650.0, m), "V"),
        (lambda m: kz.temperature(m, 55.0), "P"),
        (lambda m: kz.volume(640.0, m), "P"),
        (lambda m: kz.saturation(m), "T"),
        (lambda m: kz.thermo(m, 25.0), "T"),
        (lambda m: kz.state(650.0, m), "V"),
        (lambda m: kz.eos(0, m, 55.0), "T"),
        (lambda m: kz.eos(np.ma.masked_array([0, 1], mask=[False, True]), 650.0, 55.0), "selector"),
        (lambda m: kz.isochore(np.ma.masked_array(55.0, mask=True), 643.0, 695.0, 1.0), "V"),
    ],
)
def test_masked_arrays_are_refused(call, argument):
    masked = np.ma.masked_array([650.0, 1e300], mask=[False, True])
    with pytest.raises(TypeError, match="^" + argument + ": masked arrays are not accepted"):
        call(masked)
    # What the message offers works: the masked elements as NaN give NaN.
    filled = kz.pressure(np.ma.filled(masked, np.nan), 55.0)
    assert np.isfinite(filled[0]) and np.isnan(filled[1])


# --- threads ---------------------------------------------------------------------


def test_threads_give_the_same_arrays_as_one_thread():
    rng = np.random.default_rng(12)
    n = 20_000
    T = rng.uniform(600.0, 700.0, n)
    V = rng.uniform(30.0, 120.0, n)
    P = rng.uniform(15.0, 45.0, n)
    for threads in (2, 3, np.int64(8), 10**30):
        assert_identical(kz.pressure(T, V, threads=threads), kz.pressure(T, V, threads=1), "pressure")
        assert_identical(kz.eos(4, T, V, threads=threads), kz.eos(4, T, V, threads=1), "eos")
        for name, function in [("saturation", lambda **k: kz.saturation(T, **k)),
                               ("state", lambda **k: kz.state(T, V, **k))]:
            many, one = function(threads=threads), function(threads=1)
            for key in one:
                assert_identical(many[key], one[key], f"{name} {key}")
    # A search costs some hundred evaluations: a few hundred elements already
    # go to several threads.
    few = slice(0, 400)
    for threads in (2, 8):
        assert_identical(kz.temperature(P[few], V[few], threads=threads), kz.temperature(P[few], V[few]), "T")
        assert_identical(kz.volume(T[few], P[few], threads=threads), kz.volume(T[few], P[few], threads=1), "V")
        many, one = kz.thermo(T[few], P[few], threads=threads), kz.thermo(T[few], P[few], threads=1)
        for key in one:
            assert_identical(many[key], one[key], f"thermo {key}")


# --- the module as a package -------------------------------------------------------


def test_version_is_the_programs():
    cmake = (Path(__file__).resolve().parents[2] / "CMakeLists.txt").read_text()
    assert kz.__version__ == re.search(r"project\(\S+ VERSION ([0-9.]+)", cmake).group(1)


def test_constants_are_the_cores():
    assert kz.CRITICAL_TEMPERATURE == 647.067 and kz.CRITICAL_PRESSURE == 22.046
    assert kz.CRITICAL_DENSITY == 322.778 and kz.CRITICAL_MOLAR_VOLUME == CRITICAL_VOLUME
    assert kz.MOLAR_MASS == 18.01528
    assert kz.pressure(kz.CRITICAL_TEMPERATURE, kz.CRITICAL_MOLAR_VOLUME) == kz.CRITICAL_PRESSURE


def test_stubs_name_every_function_with_its_arguments():
    stub = ast.parse((Path(__file__).resolve().parents[1] / "kestrin_zizo.pyi").read_text())
    stubbed = {}
    for node in stub.body:
        if isinstance(node, ast.FunctionDef):
            a = node.args
            stubbed[node.name] = [x.arg for x in a.args] + (["*"] if a.kwonlyargs else []) + [x.arg for x in a.kwonlyargs]
    functions = [name for name in dir(kz) if callable(getattr(kz, name)) and not name.startswith("_")]
    assert sorted(stubbed) == sorted(functions)
    for name in functions:
        # The docstring opens with the signature: name(T, V, *, threads=None) -> ...
        signature = getattr(kz, name).__doc__.splitlines()[0]
        params = re.match(rf"{name}\((.*)\) -> ", signature).group(1)
        assert [p.split("=")[0] for p in params.split(", ")] == stubbed[name], name


def test_help_shows_the_units():
    for function in (kz.pressure, kz.temperature, kz.volume, kz.saturation, kz.thermo, kz.isochore, kz.eos, kz.state):
        assert "K" in function.__doc__ and ("MPa" in function.__doc__ or "cm3/mol" in function.__doc__)
    assert "cm3/mol" in kz.__doc__ and "J/mol" in kz.__doc__


def test_ctrl_c_stops_a_long_calculation():
    # A molar volume search that finds nothing runs its full budget: a million
    # of them take minutes on one thread. A SIGINT a moment after the start
    # must end the call with KeyboardInterrupt within a block or two.
    T = np.full(1_000_000, 700.0)
    timer = threading.Timer(0.3, signal.raise_signal, (signal.SIGINT,))
    start = time.monotonic()
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        kz.volume(T, 0.001, "liquid", threads=1)
    timer.join()
    assert time.monotonic() - start < 30.0


# --- the temperature scale and the zero of the energies -----------------------


def test_its90_temperatures_go_in_and_come_out_converted():
    # The published difference t90 - t68 at 374 C, through the pressure and
    # the temperature search back on the equation's scale.
    T90 = np.array([647.15, 650.0])
    T68 = kz.temperature(kz.pressure(T90, 60.0, scale="ITS-90"), 60.0)
    np.testing.assert_allclose(T90[0] - T68[0], -0.0435, rtol=0, atol=6e-5)
    # Every function taking a temperature converts it alike.
    assert_identical(kz.pressure(T90, 60.0, scale="ITS-90"), kz.pressure(T68, 60.0), "pressure")
    assert_identical(kz.volume(T90, 25.0, scale="ITS-90"), kz.volume(T68, 25.0), "volume")
    assert_identical(kz.eos(4, T90, 60.0, scale="ITS-90"), kz.eos(4, T68, 60.0), "eos")
    assert_identical(kz.thermo(T90, 25.0, scale="ITS-90")["enthalpy_J_mol"], kz.thermo(T68, 25.0)["enthalpy_J_mol"],
                     "thermo")
    assert_identical(kz.saturation(640.0, scale="ITS-90")["pressure_MPa"],
                     kz.saturation(kz.temperature(kz.pressure(640.0, 60.0, scale="ITS-90"), 60.0))["pressure_MPa"],
                     "saturation")
    # And a temperature given back is on ITS-90, under its own key.
    state = kz.state(650.0, 60.0, scale="ITS-90")
    assert "temperature_K" not in state and state["temperature_K90"] == 650.0
    np.testing.assert_allclose(kz.temperature(22.046, CRITICAL_VOLUME, scale="ITS-90"), 647.023, atol=5e-4)
    table = kz.isochore(60.0, 640.0, 650.0, 5.0, scale="ITS-90")
    assert_identical(table["temperature_K90"], [640.0, 645.0, 650.0], "isochore temperatures")
    assert_identical(table["pressure_MPa"], kz.pressure([640.0, 645.0, 650.0], 60.0, scale="ITS-90"), "isochore")
    # Beyond the conversion's range there is no temperature on ITS-90.
    assert np.isnan(kz.pressure(1000.0, 60.0, scale="ITS-90"))
    with pytest.raises(ValueError, match="ITS-90"):
        kz.isochore(60.0, 640.0, 950.0, 5.0, scale="ITS-90")
    with pytest.raises(ValueError, match="scale"):
        kz.pressure(650.0, 60.0, scale="ITS-27")


def test_reference_iapws95_meets_its_values_and_shifts_consistently():
    # 673.15 K and 300 kg/m3 on the equation's scale: IAPWS-95's enthalpy and
    # entropy at those numbers; the same numbers on ITS-90 are another state.
    at = kz.state(673.15, 18015.28 / 300.0, reference="iapws95")
    np.testing.assert_allclose(at["enthalpy_kJ_kg"], 2252.487255969073, rtol=0, atol=1e-9)
    np.testing.assert_allclose(at["entropy_kJ_kg_K"], 4.629124700250751, rtol=0, atol=1e-12)
    on90 = kz.state(673.15, 18015.28 / 300.0, scale="ITS-90", reference="iapws95")
    assert abs(on90["enthalpy_kJ_kg"] - 2252.487255969073) > 1e-3
    T = np.array([640.0, 647.067, 660.0])
    V = np.array([60.0, CRITICAL_VOLUME, 40.0])
    own, iapws = kz.state(T, V), kz.state(T, V, reference="iapws95")
    dH = iapws["enthalpy_J_mol"] - own["enthalpy_J_mol"]
    dS = iapws["entropy_J_mol_K"] - own["entropy_J_mol_K"]
    np.testing.assert_allclose(dH, dH[0], rtol=0, atol=1e-9)
    np.testing.assert_allclose(dS, dS[0], rtol=0, atol=1e-12)
    np.testing.assert_allclose(iapws["internal_energy_J_mol"] - own["internal_energy_J_mol"], dH, rtol=0, atol=1e-9)
    for key in ("helmholtz_energy_J_mol", "chemical_potential_J_mol"):
        np.testing.assert_allclose(iapws[key] - own[key], dH - T * dS, rtol=0, atol=1e-8)
    np.testing.assert_allclose(iapws["chemical_potential_J_mol"],
                               iapws["enthalpy_J_mol"] - T * iapws["entropy_J_mol_K"], rtol=1e-12)
    # thermo and saturation take the same zero as zizo does.
    rows = zizo("thermo", ["temperature", "pressure"], [(640.0, 25.0)], "--reference", "iapws95")
    assert_identical(kz.thermo(640.0, 25.0, reference="iapws95")["chemical_potential_kJ_kg"],
                     column(rows, "chemical_potential_kJ_kg")[0], "thermo")
    rows = zizo("saturation", ["temperature"], [(640.0,)], "--reference", "iapws95")
    assert_identical(kz.saturation(640.0, reference="iapws95")["entropy_vapour_J_mol_K"],
                     column(rows, "entropy_vapour_J_mol_K")[0], "saturation")
    with pytest.raises(ValueError, match="reference"):
        kz.state(650.0, 60.0, reference="steam")
