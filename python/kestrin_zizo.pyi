"""Type stubs of kestrin_zizo: water near its critical point over NumPy arrays.

Units: temperature in K, pressure in MPa, molar volume in cm3/mol, energies in
J/mol, entropies and heat capacities in J/(mol K).

NumPy masked arrays are refused with TypeError (their mask would be ignored):
pass numpy.ma.filled(a, numpy.nan), whose NaN elements give NaN, or a.data.
"""

from typing import Literal, Optional, Union

import numpy
import numpy.typing

__version__: str
CRITICAL_TEMPERATURE: float  # K
CRITICAL_PRESSURE: float  # MPa
CRITICAL_DENSITY: float  # kg/m3
CRITICAL_MOLAR_VOLUME: float  # cm3/mol
MOLAR_MASS: float  # g/mol

_Real = Union[float, int, numpy.floating, numpy.integer]
_Reals = Union[_Real, numpy.typing.ArrayLike]
_Array = numpy.typing.NDArray[numpy.float64]
_Threads = Optional[int]

def pressure(T: _Reals, V: _Reals, *, threads: _Threads = None) -> _Array:
    """Pressure in MPa at temperature T (K) and molar volume V (cm3/mol)."""

def temperature(P: _Reals, V: _Reals, *, threads: _Threads = None) -> _Array:
    """Temperature in K at which V (cm3/mol) has pressure P (MPa); NaN where none."""

def volume(
    T: _Reals,
    P: _Reals,
    side: Literal["auto", "liquid", "vapour"] = "auto",
    *,
    threads: _Threads = None,
) -> _Array:
    """Molar volume in cm3/mol at T (K) and P (MPa) on the chosen side; NaN where none."""

def saturation(T: _Reals, *, threads: _Threads = None) -> dict[str, _Array]:
    """The coexisting liquid and vapour at T (K); NaN above 647.067 K."""

def thermo(T: _Reals, P: _Reals, *, threads: _Threads = None) -> dict[str, numpy.ndarray]:
    """The thermodynamics form's values at T (K) and P (MPa); 'side' int8, 'solved' bool."""

def state(T: _Reals, V: _Reals, *, threads: _Threads = None) -> dict[str, numpy.ndarray]:
    """Every property at T (K) and V (cm3/mol), the columns of zizo state; 'phase' int8, 'solved' bool."""

def isochore(
    V: _Real,
    tmin: _Real,
    tmax: _Real,
    step: _Real,
    *,
    max_rows: int = 10_000_000,
    threads: _Threads = None,
) -> dict[str, _Array]:
    """The isochore table of V (cm3/mol) from tmin to tmax (K) in steps of step (K)."""

def eos(
    selector: Union[int, numpy.integer, numpy.typing.ArrayLike],
    T: _Reals,
    V: _Reals,
    *,
    threads: _Threads = None,
) -> _Array:
    """The raw five-element result of the equation of state, shape broadcast + (5,)."""
