"""Isochores of water near its critical point and the coexistence curve.

Left: pressure against temperature along seven isochores, from 200 to
420 kg/m3 (the critical one, 322.778 kg/m3, drawn heavier), with the
liquid-vapour coexistence curve on which they meet. Inside the two-phase region
an isochore follows the saturation pressure; it leaves the curve where its
density becomes that of the saturated liquid or vapour.
Right: the coexistence curve in the temperature-density plane, with the same
isochores as vertical lines.

    PYTHONPATH=build/python /usr/bin/python3 examples/critical_isochores.py [out.png]
"""

import sys

import matplotlib

matplotlib.use("Agg")  # a file, no window
import matplotlib.pyplot as plt
import numpy as np

import kestrin_zizo as kz

CRITICAL_TEMPERATURE = kz.CRITICAL_TEMPERATURE  # K
CRITICAL_PRESSURE = kz.CRITICAL_PRESSURE  # MPa
CRITICAL_DENSITY = kz.CRITICAL_DENSITY  # kg/m3


def molar_volume(density):
    """cm3/mol from kg/m3."""
    return 1000.0 * kz.MOLAR_MASS / density


def main(out="critical_isochores.png"):
    densities = [200.0, 240.0, 280.0, CRITICAL_DENSITY, 360.0, 390.0, 420.0]
    T_curve = np.linspace(636.0, CRITICAL_TEMPERATURE, 600)
    curve = kz.saturation(T_curve)

    fig, (left, right) = plt.subplots(1, 2, figsize=(11, 4.8), constrained_layout=True)
    colours = plt.cm.viridis(np.linspace(0.0, 0.9, len(densities)))
    for rho, colour in zip(densities, colours):
        rows = kz.isochore(molar_volume(rho), 638.0, 662.0, 0.02)
        critical = rho == CRITICAL_DENSITY
        label = f"{rho:g} kg/m³" + (" (critical)" if critical else "")
        left.plot(rows["temperature_K"], rows["pressure_MPa"], color=colour, lw=2.2 if critical else 1.2, label=label)
        right.axvline(rho, color=colour, lw=2.2 if critical else 1.2)

    for axes in (left, right):
        axes.grid(alpha=0.3)
    left.plot(T_curve, curve["pressure_MPa"], color="black", lw=1.6, ls="--", label="coexistence curve")
    left.plot([CRITICAL_TEMPERATURE], [CRITICAL_PRESSURE], "ko", ms=5)
    left.set_xlabel("temperature (K)")
    left.set_ylabel("pressure (MPa)")
    left.set_xlim(638.0, 662.0)
    left.set_ylim(20.0, 30.0)
    left.set_title("Isochores and the coexistence curve")
    left.legend(fontsize=8, loc="upper left")

    right.plot(curve["density_liquid_kg_m3"], T_curve, color="black", lw=1.6, label="saturated liquid")
    right.plot(curve["density_vapour_kg_m3"], T_curve, color="black", lw=1.6, ls="--", label="saturated vapour")
    right.plot([CRITICAL_DENSITY], [CRITICAL_TEMPERATURE], "ko", ms=5)
    right.set_xlabel("density (kg/m³)")
    right.set_ylabel("temperature (K)")
    right.set_xlim(150.0, 500.0)
    right.set_ylim(636.0, 649.0)
    right.set_title("Coexistence curve")
    right.legend(fontsize=8, loc="lower center")

    fig.suptitle(f"Water near its critical point: scaled equation of state (kestrin_zizo {kz.__version__})")
    fig.savefig(out, dpi=110)
    print(out)


if __name__ == "__main__":
    main(*sys.argv[1:2])
