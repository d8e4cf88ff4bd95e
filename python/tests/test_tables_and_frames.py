"""kestrin_zizo.table against zizo table, and the data frames of as_frame=True.

zizo table --format csv writes every number as the shortest text that reads
back to the same double, so the rows compared here are the core's bit for bit.
"""

import csv
import io
import os
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

import kestrin_zizo as kz
from test_kestrin_zizo import assert_identical, column

UNIT_OPTIONS = {"temperature": "--temperature-unit", "pressure": "--pressure-unit", "density": "--density-unit",
                "volume": "--volume-unit", "energy": "--energy-unit"}


def zizo_table(**kw):
    """Runs zizo table with the options of the keywords; returns (returncode, rows or stderr)."""
    executable = os.environ.get("ZIZO_EXECUTABLE")
    if not executable:
        pytest.fail("ZIZO_EXECUTABLE is not set: run these tests through CTest")
    args = [executable, "table", "--format", "csv"]
    for key, value in kw.items():
        if key == "units":
            for kind, unit in value.items():
                args += [UNIT_OPTIONS[kind], unit]
        elif key == "columns":
            args += ["--columns", ",".join(value)]
        else:
            option = {"start": "--from", "stop": "--to", "max_rows": "--max-rows"}.get(key, "--" + key)
            args += [option, repr(value) if isinstance(value, float) else str(value)]
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if done.returncode == 2:
        return done.returncode, done.stderr
    assert done.returncode in (0, 1), done.stderr
    return done.returncode, list(csv.DictReader(io.StringIO(done.stdout)))


WORDS = {"phase": {"one phase": 0, "two phase": 1, "": -1}, "row_kind": {"grid": 0, "crossing": 1, "cp_maximum": 2}}

TABLES = [
    # through the two-phase band: two crossings at the coexisting densities
    dict(path="isotherm", temperature=640.0, start=100.0, stop=600.0, step=10.0),
    # pressure falling through the saturation pressure, in bar and Celsius
    dict(path="isotherm", temperature=366.0, vary="pressure", start=220.0, stop=180.0, points=17,
         units={"temperature": "C", "pressure": "bar"}),
    dict(path="isotherm", temperature=650.0, vary="pressure", start=20.0, stop=30.0, points=11, spacing="critical",
         units={"energy": "kJ/kg"}),
    dict(path="isobar", pressure=220.0, start=360.0, stop=390.0, points=31, spacing="critical",
         units={"pressure": "bar", "temperature": "C", "density": "mol/L"}),
    # below any saturation pressure in range: rows without a solution
    dict(path="isobar", pressure=5.0, start=640.0, stop=700.0, points=4),
    dict(path="isochore", density=400.0, start=640.0, stop=660.0, step=1.0, columns=["temperature", "pressure", "cv"]),
    dict(path="isochore", volume=0.003, start=660.0, stop=640.0, step=0.5,
         units={"volume": "m3/kg", "energy": "kJ/mol", "pressure": "kPa"}),
    dict(path="saturation", start=640.0, stop=647.067, points=8, units={"energy": "kJ/kg", "density": "g/cm3"}),
    # beyond the critical temperature: no coexistence
    dict(path="saturation", start=645.0, stop=650.0, step=1.0, columns=["temperature_K", "pressure", "in_range"]),
    # ITS-90 temperatures in and out, and IAPWS-95's zero of the energies
    dict(path="isobar", pressure=25.0, start=640.0, stop=660.0, points=5, units={"temperature": "K90", "energy": "kJ/kg"},
         reference="iapws95"),
    dict(path="isotherm", temperature=370.0, start=150.0, stop=450.0, step=50.0, units={"temperature": "C90"},
         reference="iapws95"),
    dict(path="saturation", start=640.0, stop=646.0, points=4, units={"temperature": "K90"}, reference="iapws95"),
    # reduced units in and out: the fixed value, start and stop are T/Tc, P/Pc or rho/rho_c
    dict(path="isotherm", temperature=1.005, start=0.5, stop=1.6, points=12,
         units={"temperature": "reduced", "density": "reduced"}),
    dict(path="isobar", pressure=1.02, start=0.99, stop=1.02, points=13, spacing="critical",
         units={"temperature": "reduced", "pressure": "reduced", "energy": "kJ/kg"}),
    dict(path="isotherm", temperature=0.995, vary="pressure", start=1.1, stop=0.8, points=9,
         units={"temperature": "reduced", "pressure": "reduced"}, columns=["temperature", "pressure", "density", "phase"]),
    dict(path="isochore", density=1.0, start=0.99, stop=1.01, points=9,
         units={"density": "reduced", "temperature": "reduced"}),
    dict(path="saturation", start=0.99, stop=1.0, points=5, units={"temperature": "reduced", "density": "reduced"}),
    # the isenthalp and the isentrope vary the pressure, across the two-phase band
    dict(path="isenthalp", enthalpy=37500.0, start=19.0, stop=24.0, points=11),
    dict(path="isentrope", entropy=4.4, start=20.0, stop=30.0, step=1.0, units={"energy": "kJ/kg", "pressure": "bar"}),
]


@pytest.mark.parametrize("request_", TABLES, ids=lambda r: r["path"])
def test_table_matches_zizo_table(request_):
    status, rows = zizo_table(**request_)
    table = kz.table(**request_)
    header = list(rows[0])
    assert list(table) == header[:-1] + ["solved"]
    for key, values in table.items():
        assert values.ndim == 1 and len(values) == len(rows), key
        if key == "solved":
            assert values.dtype == np.bool_ and list(values) == [r["status"] == "ok" for r in rows]
        elif key in WORDS:
            assert values.dtype == np.int8 and list(values) == [WORDS[key][r[key]] for r in rows], key
        elif key == "in_range":
            assert values.dtype == np.bool_ and list(values) == [r[key] == "true" for r in rows]
        else:
            assert values.dtype == np.float64
            assert_identical(values, column(rows, key), key)
    assert (status == 1) == (not table["solved"].all())


def test_reduced_units_are_the_critical_constants_ratios():
    # The same isochore asked in reduced units and in K, MPa, kg/m3: the reduced
    # request reads its inputs as ratios and gives each row's ratios.
    tc, pc, rhoc = kz.CRITICAL_TEMPERATURE, kz.CRITICAL_PRESSURE, kz.CRITICAL_DENSITY
    reduced = kz.table("isochore", density=1.1, start=0.995, stop=1.005, points=5,
                       units={"temperature": "reduced", "pressure": "reduced", "density": "reduced"})
    plain = kz.table("isochore", density=1.1 * rhoc, start=0.995 * tc, stop=1.005 * tc, points=5)
    assert plain["solved"].all() and reduced["solved"].all()
    for key, plain_key, scale in (("temperature", "temperature_K", tc), ("pressure", "pressure_MPa", pc),
                                  ("density", "density_kg_m3", rhoc)):
        np.testing.assert_allclose(reduced[key + "_reduced"] * scale, plain[plain_key], rtol=1e-12, err_msg=key)
    # what is derived from pressure and density stays in MPa and kg/m3
    for key in ("isothermal_compressibility_1_MPa", "dp_dt_v_MPa_K", "dp_drho_t_MPa_m3_kg"):
        np.testing.assert_allclose(reduced[key], plain[key], rtol=1e-9, err_msg=key)


def test_the_tables_hold_crossings_and_rows_without_a_solution():
    # What the comparisons above rest on: both kinds of rows are in them.
    assert (kz.table(**TABLES[0])["row_kind"] == 1).sum() == 2
    failed = kz.table(**TABLES[4])
    assert not failed["solved"].any() and (failed["phase"] == -1).all() and not failed["in_range"].any()
    assert np.isnan(failed["volume_cm3_mol"]).all() and (failed["pressure_MPa"] == 5.0).all()


REFUSED = [
    dict(path="isochore", density=400.0, start=640.0, stop=660.0, step=1e-9),
    dict(path="isochore", density=400.0, start=640.0, stop=660.0, step=1e-14),
    dict(path="isotherm", temperature=-280.0, start=100.0, stop=200.0, step=1.0, units={"temperature": "C"}),
    dict(path="isotherm", temperature=640.0, start=-1.0, stop=200.0, step=1.0),
    dict(path="isobar", pressure=22.0, start=640.0, stop=0.0, step=1.0),
    dict(path="isotherm", temperature=640.0, start=100.0, stop=200.0, points=1),
    dict(path="isotherm", temperature=640.0, start=100.0, stop=200.0, step=1.0, max_rows=5),
    dict(path="saturation", start=640.0, stop=650.0, step=0.0),
]


@pytest.mark.parametrize("request_", REFUSED)
def test_a_refused_table_raises_the_core_sentence_on_the_keyword(request_):
    status, message = zizo_table(**request_)
    assert status == 2
    option, reason = message.removeprefix("zizo table: --").rstrip("\n").split(": ", 1)
    with pytest.raises(ValueError) as raised:
        kz.table(**request_)
    keyword = {"from": "start", "to": "stop"}.get(option, option)
    assert str(raised.value) == f"{keyword}: {reason}".replace("--max-rows", "max_rows")


@pytest.mark.parametrize(
    "kw, error, start",
    [
        (dict(path="isenthalp"), ValueError, "enthalpy: the isenthalp needs enthalpy"),
        (dict(path="isentrope", enthalpy=2000.0), ValueError, "enthalpy: the isentrope holds entropy fixed"),
        (dict(path="isobar", pressure=22.0, enthalpy=2000.0), ValueError, "enthalpy: the isobar holds pressure fixed"),
        (dict(path="isochore", volume=55.0, entropy=4.0), ValueError, "entropy: the isochore holds volume fixed"),
        (dict(path="isobars"), ValueError, "path:"),
        (dict(path=1), TypeError, "path:"),
        (dict(path="isobar"), ValueError, "pressure: the isobar needs pressure"),
        (dict(path="isochore"), ValueError, "volume: the isochore needs volume or density"),
        (dict(path="isochore", volume=55.0, density=400.0), ValueError, "density: the isochore takes volume or"),
        (dict(path="isotherm", temperature=640.0, pressure=22.0), ValueError, "pressure: the isotherm holds"),
        (dict(path="saturation", temperature=640.0), ValueError, "temperature: the saturation path takes no"),
        (dict(path="isobar", pressure=22.0, vary="pressure"), ValueError, "vary: only an isotherm"),
        (dict(path="isotherm", temperature=640.0, vary="volume"), ValueError, "vary:"),
        (dict(path="isobar", pressure=22.0, points=3), ValueError, "points: give step or points, not both"),
        (dict(path="isobar", pressure=22.0, step=None), ValueError, "step: give step or points"),
        (dict(path="isobar", pressure=22.0, step=None, points=0), ValueError, "points:"),
        (dict(path="isobar", pressure=22.0, step=None, points=2.0), TypeError, "points:"),
        (dict(path="isobar", pressure=22.0, step=float("nan")), ValueError, "step: must be a finite number"),
        (dict(path="isobar", pressure=float("inf")), ValueError, "pressure: must be a finite number"),
        (dict(path="isobar", pressure=[22.0, 23.0]), TypeError, "pressure:"),
        (dict(path="isobar", pressure=22.0, spacing="log"), ValueError, "spacing:"),
        (dict(path="isobar", pressure=22.0, units={"pressure": "psi"}), ValueError, 'units: "pressure": expected'),
        (dict(path="isobar", pressure=22.0, units={"speed": "m/s"}), ValueError, 'units: no unit "speed"'),
        (dict(path="isobar", pressure=22.0, units="bar"), TypeError, "units:"),
        (dict(path="isobar", pressure=22.0, units={"temperature": "F"}), ValueError,
         'units: "temperature": expected "K", "C", "K90", "C90" or "reduced"'),
        (dict(path="isobar", pressure=22.0, reference="steam"), ValueError, "reference: expected"),
        (dict(path="isobar", pressure=22.0, reference=1), TypeError, "reference:"),
        (dict(path="isobar", pressure=22.0, columns=["pressure", "colour"]), ValueError, 'columns: no column "colour"'),
        (dict(path="isobar", pressure=22.0, columns=[]), ValueError, "columns:"),
        (dict(path="isobar", pressure=22.0, max_rows=0), ValueError, "max_rows:"),
    ],
)
def test_bad_table_keywords_raise_naming_the_keyword(kw, error, start):
    arguments = dict(start=640.0, stop=650.0, step=1.0)
    arguments.update(kw)
    with pytest.raises(error) as raised:
        kz.table(**arguments)
    assert str(raised.value).startswith(start)


def test_columns_by_name_in_a_text_or_a_list_and_with_or_without_the_unit():
    kw = dict(path="isobar", pressure=220.0, start=640.0, stop=650.0, step=5.0, units={"pressure": "bar"})
    by_list = kz.table(**kw, columns=["cp", "pressure_bar", "temperature"])
    by_text = kz.table(**kw, columns=" cp, pressure ,temperature_K")
    assert list(by_list) == list(by_text) == ["cp_J_mol_K", "pressure_bar", "temperature_K", "solved"]
    for key in by_list:
        assert_identical(by_list[key], by_text[key], key)
    assert (by_list["pressure_bar"] == 220.0).all()


# --- data frames ------------------------------------------------------------------

T = np.array([640.0, 647.067, 650.0, 660.0])
V = np.array([42.8936, kz.CRITICAL_MOLAR_VOLUME, 70.0, 90.0])
P = np.array([5.0, 22.046, 25.0, 30.0])


def check_frame(frame, inputs, values, order):
    """The frame: the inputs first, then the keys of the dict in the given order, the same numbers."""
    assert isinstance(frame, pd.DataFrame)
    assert list(frame.columns) == order
    for key, given in inputs.items():
        assert frame[key].dtype == np.float64
        assert_identical(frame[key].to_numpy(), np.broadcast_to(given, len(frame)), key)
    for key, a in values.items():
        got = frame[key]
        if key in ("phase", "row_kind"):
            assert isinstance(got.dtype, pd.CategoricalDtype), key
            assert list(got.cat.codes) == list(np.broadcast_to(a, len(frame)))
        else:
            assert got.dtype == a.dtype, key
            assert_identical(got.to_numpy(dtype=np.float64), np.broadcast_to(a, len(frame)).astype(np.float64), key)


def test_state_as_frame_is_the_dict_in_zizo_state_order():
    values = kz.state(T, V)
    frame = kz.state(T, V, as_frame=True)
    assert frame.shape == (4, len(values))
    check_frame(frame, {"temperature_K": T, "volume_cm3_mol": V}, values, list(values))
    assert list(frame["phase"].cat.categories) == ["one phase", "two phase"]
    assert list(frame["phase"]) == ["two phase", "one phase", "one phase", "one phase"]
    assert frame["solved"].dtype == np.bool_


@pytest.mark.parametrize(
    "call, inputs, leading",
    [
        (lambda **k: kz.pressure(T, V, **k), {"temperature_K": T, "volume_cm3_mol": V}, []),
        (lambda **k: kz.temperature(P, V, **k), {"pressure_MPa": P, "volume_cm3_mol": V}, []),
        (lambda **k: kz.volume(T, 25.0, "vapour", **k), {"temperature_K": T, "pressure_MPa": 25.0}, []),
        (lambda **k: kz.saturation(T, **k), {"temperature_K": T}, []),
        (lambda **k: kz.thermo(T, P, **k), {"temperature_K": T, "pressure_MPa": P}, ["side"]),
        (lambda **k: kz.isochore(55.0, 643.0, 650.0, 0.5, **k), {"volume_cm3_mol": 55.0}, []),
    ],
)
def test_every_function_as_frame_has_its_inputs_then_its_keys(call, inputs, leading):
    plain = call()
    values = plain if isinstance(plain, dict) else {list(call(as_frame=True).columns)[-1]: plain}
    frame = call(as_frame=True)
    order = [k for k in inputs if k not in values] + leading + [k for k in values if k not in leading]
    check_frame(frame, inputs, values, order)
    assert len(frame) == len(np.atleast_1d(next(iter(values.values()))))


@pytest.mark.parametrize(
    "call, inputs, leading",
    [
        (lambda **k: kz.state(T, V, scale="ITS-90", reference="iapws95", **k),
         {"temperature_K90": T, "volume_cm3_mol": V}, []),
        (lambda **k: kz.temperature(P, V, scale="ITS-90", **k), {"pressure_MPa": P, "volume_cm3_mol": V}, []),
        (lambda **k: kz.volume(T, 25.0, scale="ITS-90", **k), {"temperature_K90": T, "pressure_MPa": 25.0}, []),
        (lambda **k: kz.saturation(T, scale="ITS-90", reference="iapws95", **k), {"temperature_K90": T}, []),
        (lambda **k: kz.thermo(T, P, scale="ITS-90", reference="iapws95", **k),
         {"temperature_K90": T, "pressure_MPa": P}, ["side"]),
        (lambda **k: kz.isochore(55.0, 643.0, 650.0, 0.5, scale="ITS-90", **k), {"volume_cm3_mol": 55.0}, []),
    ],
)
def test_frames_on_its90_name_the_scale_and_hold_the_numbers_of_the_call(call, inputs, leading):
    plain = call()
    frame = call(as_frame=True)
    values = plain if isinstance(plain, dict) else {list(frame.columns)[-1]: plain}
    order = [k for k in inputs if k not in values] + leading + [k for k in values if k not in leading]
    check_frame(frame, inputs, values, order)
    assert "temperature_K" not in frame.columns and "temperature_K90" in frame.columns


def test_known_column_names_of_the_single_value_functions():
    assert list(kz.pressure(T, V, as_frame=True).columns) == ["temperature_K", "volume_cm3_mol", "pressure_MPa"]
    assert list(kz.temperature(P, V, as_frame=True).columns) == ["pressure_MPa", "volume_cm3_mol", "temperature_K"]
    assert list(kz.volume(T, P, as_frame=True).columns) == ["temperature_K", "pressure_MPa", "volume_cm3_mol"]
    assert list(kz.temperature(P, V, scale="ITS-90", as_frame=True).columns) == [
        "pressure_MPa", "volume_cm3_mol", "temperature_K90"]
    assert kz.thermo(T, P, as_frame=True)["side"].dtype == np.int8


def test_table_as_frame_has_categorical_words_and_the_dict_numbers():
    request_ = TABLES[0]
    values = kz.table(**request_)
    frame = kz.table(**request_, as_frame=True)
    check_frame(frame, {}, values, list(values))
    assert list(frame["row_kind"].cat.categories) == ["grid", "crossing", "cp_maximum"]
    assert (frame["row_kind"] == "crossing").sum() == 2
    failed = kz.table(**TABLES[4], as_frame=True)
    assert failed["phase"].isna().all() and failed["in_range"].dtype == np.bool_


def test_a_single_value_is_a_frame_of_one_row_and_2d_arrays_are_refused():
    one = kz.state(650.0, 55.0, as_frame=True)
    assert one.shape[0] == 1 and one["temperature_K"][0] == 650.0
    with pytest.raises(ValueError, match="^as_frame: "):
        kz.pressure(np.ones((2, 3)) * 650.0, 55.0, as_frame=True)
    assert kz.pressure(np.zeros(0), 55.0, as_frame=True).shape == (0, 3)


def test_without_pandas_as_frame_raises_import_error_and_the_rest_works(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)  # import pandas now fails
    for call in (lambda: kz.state(T, V, as_frame=True), lambda: kz.pressure(T, V, as_frame=True),
                 lambda: kz.isochore(55.0, 643.0, 650.0, 1.0, as_frame=True),
                 lambda: kz.table(**TABLES[0], as_frame=True)):
        with pytest.raises(ImportError, match="pandas"):
            call()
    assert isinstance(kz.state(T, V), dict) and isinstance(kz.table(**TABLES[0]), dict)
