"""Type stubs of kestrin_zizo: water near its critical point over NumPy arrays.

Units: temperature in K, pressure in MPa, molar volume in cm3/mol, energies in
J/mol, entropies and heat capacities in J/(mol K). Temperatures are on the
equation's scale, IPTS-68, unless scale="ITS-90"; U, H, S, A and mu count from
the equation's own zero unless reference="iapws95".

NumPy masked arrays are refused with TypeError (their mask would be ignored):
pass numpy.ma.filled(a, numpy.nan), whose NaN elements give NaN, or a.data.
"""

from typing import Any, Literal, Optional, Union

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
# An array of the broadcast shape, or a NumPy scalar where every argument is a single value.
_Array = Union[numpy.typing.NDArray[numpy.float64], numpy.generic]
_Threads = Optional[int]
_Scale = Literal["IPTS-68", "ITS-90"]
_Reference = Literal["equation", "iapws95"]
# as_frame=True gives a pandas DataFrame (pandas is optional: ImportError without it).
_Frame = Any

def pressure(
    T: _Reals, V: _Reals, *, threads: _Threads = None, scale: _Scale = "IPTS-68", as_frame: bool = False
) -> Union[_Array, _Frame]:
    """Pressure in MPa at temperature T (K) and molar volume V (cm3/mol)."""

def temperature(
    P: _Reals, V: _Reals, *, threads: _Threads = None, scale: _Scale = "IPTS-68", as_frame: bool = False
) -> Union[_Array, _Frame]:
    """Temperature in K at which V (cm3/mol) has pressure P (MPa); NaN where none."""

def volume(
    T: _Reals,
    P: _Reals,
    side: Literal["auto", "liquid", "vapour"] = "auto",
    *,
    threads: _Threads = None,
    scale: _Scale = "IPTS-68",
    as_frame: bool = False,
) -> Union[_Array, _Frame]:
    """Molar volume in cm3/mol at T (K) and P (MPa) on the chosen side; NaN where none."""

def saturation(
    T: _Reals,
    *,
    threads: _Threads = None,
    scale: _Scale = "IPTS-68",
    reference: _Reference = "equation",
    as_frame: bool = False,
) -> Union[dict[str, _Array], _Frame]:
    """The temperature and the coexisting liquid and vapour at T (K), the surface tension and each
    phase's transport properties (_liquid, _vapour); NaN above 647.067 K."""

def thermo(
    T: _Reals,
    P: _Reals,
    *,
    threads: _Threads = None,
    scale: _Scale = "IPTS-68",
    reference: _Reference = "equation",
    as_frame: bool = False,
) -> Union[dict[str, numpy.ndarray], _Frame]:
    """The thermodynamics form's values at T (K) and P (MPa); 'side' int8, 'solved' bool."""

def state(
    T: Optional[_Reals] = None,
    V: Optional[_Reals] = None,
    *,
    P: Optional[_Reals] = None,
    rho: Optional[_Reals] = None,
    h: Optional[_Reals] = None,
    s: Optional[_Reals] = None,
    u: Optional[_Reals] = None,
    x: Optional[_Reals] = None,
    root: str = "dense",
    threads: _Threads = None,
    scale: _Scale = "IPTS-68",
    reference: _Reference = "equation",
    as_frame: bool = False,
) -> Union[dict[str, numpy.ndarray], _Frame]:
    """Every property from any two of T, V or rho, P, h, s, u and x; the columns of zizo state, 'phase' int8, 'in_range' and 'solved' bool.
    The transport properties (viscosity_uPa_s, ... dielectric_constant) are NaN for a two-phase mixture."""

def isochore(
    V: _Real,
    tmin: _Real,
    tmax: _Real,
    step: _Real,
    *,
    max_rows: int = 10_000_000,
    threads: _Threads = None,
    scale: _Scale = "IPTS-68",
    as_frame: bool = False,
) -> Union[dict[str, _Array], _Frame]:
    """The isochore table of V (cm3/mol) from tmin to tmax (K) in steps of step (K)."""

def table(
    path: Literal["isotherm", "isobar", "isochore", "isenthalp", "isentrope", "saturation"],
    *,
    temperature: Optional[_Real] = None,
    pressure: Optional[_Real] = None,
    volume: Optional[_Real] = None,
    density: Optional[_Real] = None,
    enthalpy: None = None,
    entropy: None = None,
    vary: Optional[Literal["density", "pressure"]] = None,
    start: _Real,
    stop: _Real,
    step: Optional[_Real] = None,
    points: Optional[int] = None,
    spacing: Literal["linear", "critical"] = "linear",
    units: Optional[dict[str, str]] = None,
    columns: Union[None, str, list[str], tuple[str, ...]] = None,
    max_rows: int = 10_000_000,
    reference: _Reference = "equation",
    as_frame: bool = False,
) -> Union[dict[str, numpy.ndarray], _Frame]:
    """The rows of zizo table for the same options (long names; start and stop for --from and --to),
    in the units of the dict units (temperature "K90" or "C90" on ITS-90; "reduced" for the temperature,
    pressure or density: T/Tc, P/Pc, rho/rho_c, columns temperature_reduced, ...), U, H, S, A and mu from
    reference's zero; 'phase' and 'row_kind' int8 (row_kind 0 grid, 1 crossing, 2 cp_maximum),
    'in_range' and 'solved' bool. The isenthalp
    (enthalpy fixed) and the isentrope (entropy fixed) vary the pressure."""

def eos(
    selector: Union[int, numpy.integer, numpy.typing.ArrayLike],
    T: _Reals,
    V: _Reals,
    *,
    threads: _Threads = None,
    scale: _Scale = "IPTS-68",
) -> _Array:
    """The raw five-element result of the equation of state, shape broadcast + (5,)."""
