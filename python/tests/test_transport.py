"""The transport and near-critical properties against python3-iapws.

The viscosity (IAPWS 2008), the thermal conductivity (IAPWS 2011) and the
dielectric constant (IAPWS 1997) of python3-iapws are fed with this program's
state: its density, its exact Cp, Cp/Cv and (drho/dP)_T, and for the
conductivity its own viscosity. The enhancement's reference term at
T_R = 1.5 Tc* is the 2011 release's density polynomial for both; iapws'
_Viscosity applies its enhancement only when that value is passed.
"""

import math

import numpy as np
import pytest

import kestrin_zizo as kz

iapws = pytest.importorskip("iapws._iapws")

TC = kz.CRITICAL_TEMPERATURE
RHOC = kz.CRITICAL_DENSITY
RELATIVE = 1e-9

# The thermal conductivity release's reduced (drho/dP)_T at T_R, 1 / sum a_i rho~^i,
# one polynomial per range of rho~ = rho / 322 kg/m3 (its formulation for industrial use).
REFERENCE_RANGES = [
    (0.310559006, [6.53786807199516, -5.61149954923348, 3.39624167361325, -2.27492629730878,
                   10.2631854662709, 1.97815050331519]),
    (0.776397516, [6.52717759281799, -6.30816983387575, 8.08379285492595, -9.82240510197603,
                   12.1358413791395, -5.54349664571295]),
    (1.242236025, [5.35500529896124, -3.96415689925446, 8.91990208918795, -12.0338729505790,
                   9.19494865194302, -2.16866274479712]),
    (1.863354037, [1.55225959906681, 0.464621290821181, 8.93237374861479, -11.0321960061126,
                   6.16780999933360, -0.965458722086812]),
    (math.inf, [1.11999926419994, 0.595748562571649, 9.88952565078920, -10.3255051147040,
                4.66861294457414, -0.503243546373828]),
]


def reference_slope(rho):
    """(drho/dP)_T at 1.5 Tc* in (kg/m3)/MPa."""
    d = rho / 322.0
    for upper, a in REFERENCE_RANGES:
        if d <= upper:
            return 1 / sum(ai * d**i for i, ai in enumerate(a)) * 322.0 / 22.064
    raise AssertionError(rho)


class Phase:
    """What iapws' functions read from a phase: cp kJ/(kg K), cp/cv, (drho/dP)_T and the viscosity in Pa s."""

    def __init__(self, cp, cp_cv, drhodP_T, mu):
        self.cp = cp
        self.cp_cv = cp_cv
        self.drhodP_T = drhodP_T
        self.mu = mu


def iapws_at(T, one):
    """iapws' viscosity (uPa s), conductivity (mW/(m K)) and dielectric constant for our state."""
    rho = float(one["density_kg_m3"])
    phase = Phase(float(one["cp_kJ_kg_K"]), float(one["cp_cv_ratio"]), 1 / float(one["dp_drho_t_MPa_m3_kg"]),
                  float(one["viscosity_uPa_s"]) * 1e-6)
    eta = iapws._Viscosity(rho, T, phase, reference_slope(rho)) * 1e6
    lam = iapws._ThCond(rho, T, phase) * 1e3
    eps = iapws._Dielectric(rho, T)
    return rho, eta, lam, eps


def one_phase_states():
    """643-695 K by 200-420 kg/m3, the one-phase states of it, and states near the critical point."""
    grid = [(T, rho) for T in (643.0, 645.0, 647.0, 648.0, 650.0, 655.0, 660.0, 670.0, 680.0, 695.0)
            for rho in (200.0, 250.0, 290.0, 322.0, 322.778, 350.0, 380.0, 420.0)]
    near = [(TC + dt, RHOC) for dt in (1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7)]
    near += [(TC + 1e-3, RHOC * (1 + f)) for f in (-0.02, -0.005, 0.005, 0.02)]
    near += [(TC - 0.01, 250.0), (TC - 0.01, 400.0)]
    T = np.array([t for t, _ in grid + near])
    rho = np.array([r for _, r in grid + near])
    s = kz.state(T=T, rho=rho)
    keep = s["phase"] == 0
    assert keep.sum() > 60  # the grid is mostly one phase
    return T[keep], {k: v[keep] for k, v in s.items()}


T_ONE, STATES = one_phase_states()


@pytest.mark.parametrize("i", range(len(T_ONE)), ids=lambda i: f"{T_ONE[i]!r}K_{STATES['density_kg_m3'][i]:.6g}")
def test_transport_agrees_with_the_releases_fed_our_state(i):
    one = {k: v[i] for k, v in STATES.items()}
    T = float(T_ONE[i])
    rho, eta, lam, eps = iapws_at(T, one)
    cp = float(one["cp_kJ_kg_K"])
    assert one["viscosity_uPa_s"] == pytest.approx(eta, rel=RELATIVE)
    assert one["thermal_conductivity_mW_m_K"] == pytest.approx(lam, rel=RELATIVE)
    assert one["dielectric_constant"] == pytest.approx(eps, rel=RELATIVE)
    assert one["kinematic_viscosity_mm2_s"] == pytest.approx(eta / rho, rel=RELATIVE)
    assert one["thermal_diffusivity_mm2_s"] == pytest.approx(lam / (rho * cp), rel=RELATIVE)
    assert one["prandtl_number"] == pytest.approx(eta * cp / lam, rel=RELATIVE)
    assert one["correlation_length_nm"] >= 0


def test_near_the_critical_point_the_enhancement_dominates():
    # Along the critical isochore the conductivity grows and the diffusivity falls to 0.
    dt = np.array([1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7])
    s = kz.state(T=TC + dt, V=kz.CRITICAL_MOLAR_VOLUME)
    assert np.all(np.diff(s["thermal_conductivity_mW_m_K"]) > 0)
    assert np.all(np.diff(s["thermal_diffusivity_mm2_s"]) < 0)
    assert np.all(s["thermal_diffusivity_mm2_s"] > 0)
    assert np.all(np.isfinite(s["thermal_conductivity_mW_m_K"]))


def test_the_critical_point_takes_the_limits():
    s = kz.state(T=TC, V=kz.CRITICAL_MOLAR_VOLUME)
    for key in ("viscosity_uPa_s", "thermal_conductivity_mW_m_K", "kinematic_viscosity_mm2_s", "prandtl_number",
                "correlation_length_nm"):
        assert s[key] == math.inf, key
    assert s["thermal_diffusivity_mm2_s"] == 0.0
    assert s["dielectric_constant"] == pytest.approx(iapws._Dielectric(RHOC, TC), rel=RELATIVE)
    assert s["solved"]


def test_a_mixture_has_none_and_is_still_solved():
    s = kz.state(T=np.array([640.0, 645.0]), V=55.0)
    assert np.all(s["phase"] == 1)
    for key in ("viscosity_uPa_s", "thermal_conductivity_mW_m_K", "kinematic_viscosity_mm2_s",
                "thermal_diffusivity_mm2_s", "prandtl_number", "correlation_length_nm", "dielectric_constant"):
        assert np.all(np.isnan(s[key])), key
    assert np.all(s["solved"])
    frame = kz.state(T=np.array([640.0, 660.0]), V=55.0, as_frame=True)
    assert np.isnan(frame["viscosity_uPa_s"][0]) and frame["viscosity_uPa_s"][1] > 0


@pytest.mark.parametrize("T", [600.0, 640.0, 645.0, 647.0, 647.06, 647.067])
def test_surface_tension_vanishes_at_the_equations_critical_temperature(T):
    # The 2014 release's formula, its tau taken at 647.067 K (python3-iapws' own
    # takes 647.096 K and refuses temperatures above 647 K).
    tau = 1 - T / 647.067
    expected = 235.8 * tau**1.256 * (1 - 0.625 * tau)
    assert kz.saturation(T)["surface_tension_mN_m"] == pytest.approx(expected, rel=1e-12, abs=0.0)


def test_saturation_gives_each_phase_its_own_transport():
    T = np.array([640.0, 645.0, 647.0])
    sat = kz.saturation(T)
    for side, outwards in (("liquid", 0.0), ("vapour", np.inf)):
        # The phase's own one-phase state: its molar volume a rounding step
        # outwards, off the edge of the two-phase band.
        own = kz.state(T=T, V=np.nextafter(sat[f"volume_{side}_cm3_mol"], outwards))
        assert np.all(own["phase"] == 0)
        for key in ("viscosity", "thermal_conductivity", "thermal_diffusivity", "dielectric_constant"):
            unit = {"viscosity": "_uPa_s", "thermal_conductivity": "_mW_m_K", "thermal_diffusivity": "_mm2_s",
                    "dielectric_constant": ""}[key]
            np.testing.assert_allclose(sat[f"{key}_{side}{unit}"], own[key + unit], rtol=1e-6)
    assert np.all(sat["viscosity_liquid_uPa_s"] > sat["viscosity_vapour_uPa_s"])
    assert np.all(np.isnan(kz.saturation(650.0)["viscosity_liquid_uPa_s"]))


def test_an_isobar_above_the_critical_pressure_has_its_cp_maximum_row():
    rows = kz.table("isobar", pressure=25, start=650, stop=670, points=5, as_frame=True)
    peak = rows[rows["row_kind"] == "cp_maximum"]
    assert len(peak) == 1
    assert peak["cp_J_mol_K"].iloc[0] == rows["cp_J_mol_K"].max()
    assert list(rows["temperature_K"]) == sorted(rows["temperature_K"])
    plain = kz.table("isobar", pressure=25, start=660, stop=670, points=5)
    assert not np.any(plain["row_kind"] == 2)
    below = kz.table("isobar", pressure=21, start=640, stop=650, points=5)
    assert not np.any(below["row_kind"] == 2)
