/*
 * Evaluates the viscosity, thermal conductivity, dielectric constant and surface tension from the
 * coefficient tables below. `of` ties them together for one state: it derives the correlation
 * length from the state's (drho/dP)_T, passes it to the viscosity, and then passes the viscosity,
 * Cp and Cp/Cv to the conductivity, whose enhancement divides by that viscosity. The kinematic
 * viscosity, diffusivity and Prandtl number follow from those results. Two-phase states, the
 * critical point and states without exact derivatives leave early with their flags set.
 */
#include "core/properties/Transport.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/eos/Constants.h"
#include "core/properties/StateVerdict.h"

namespace Transport {

namespace {

// HUGE_VAL, +inf under IEEE doubles, closes the last density range and is the critical-point limit
// in `of`.
constexpr double Infinity = HUGE_VAL;

// --- viscosity, IAPWS 2008 ------------------------------------------------------

// mu0: the dilute gas, 100 sqrt(T~) / sum H_i / T~^i.
constexpr std::array<double, 4> ViscosityDilute = {1.67752, 2.20462, 0.6366564, -0.241605};

// mu1: exp(rho~ sum H_ij (1/T~ - 1)^i (rho~ - 1)^j), the nonzero terms.
struct Term {
  // i indexes powers of (1/T~ - 1), at most 5 for powers<6>; j indexes powers of (rho~ - 1), at
  // most 6 for powers<7>.
  std::size_t i;
  std::size_t j;
  double coefficient;
};
constexpr std::array<Term, 21> ViscosityResidual = {{
    {0, 0, 5.20094e-1},  {1, 0, 8.50895e-2},  {2, 0, -1.08374},    {3, 0, -2.89555e-1}, {0, 1, 2.22531e-1},
    {1, 1, 9.99115e-1},  {2, 1, 1.88797},     {3, 1, 1.26613},     {5, 1, 1.20573e-1},  {0, 2, -2.81378e-1},
    {1, 2, -9.06851e-1}, {2, 2, -7.72479e-1}, {3, 2, -4.89837e-1}, {4, 2, -2.57040e-1}, {0, 3, 1.61913e-1},
    {1, 3, 2.57399e-1},  {0, 4, -3.25372e-2}, {3, 4, 6.98452e-2},  {4, 5, 8.72102e-3},  {3, 6, -4.35673e-3},
    {5, 6, -5.93264e-4},
}};

// --- thermal conductivity, IAPWS 2011 ------------------------------------------------

// lambda0: sqrt(T~) / sum L_k / T~^k.
constexpr std::array<double, 5> ConductivityDilute = {2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4};

// lambda1: exp(rho~ sum_i (1/T~ - 1)^i sum_j L_ij (rho~ - 1)^j).
constexpr std::array<std::array<double, 6>, 5> ConductivityResidual = {{
    {1.60397357, -0.646013523, 0.111443906, 0.102997357, -0.0504123634, 0.00609859258},
    {2.33771842, -2.78843778, 1.53616167, -0.463045512, 0.0832827019, -0.00719201245},
    {2.19650529, -4.54580785, 3.55777244, -1.40944978, 0.275418278, -0.0205938816},
    {-1.21051378, 1.60812989, -0.621178141, 0.0716373224, 0.0, 0.0},
    {-2.7203370, 4.57586331, -3.18369245, 1.1168348, -0.19268305, 0.012913842},
}};

// The reduced (drho/dP)_T at T_R as 1 / sum a_i rho~^i, one polynomial for
// each range of rho~, up to the range's upper bound.
struct DensityRange {
  double upTo;
  std::array<double, 6> a;
};
// Ranges are in rising order and the first whose upTo is not below rho~ wins, so each bound
// belongs to the range it ends.
constexpr std::array<DensityRange, 5> ReferencePolynomial = {{
    {0.310559006,
     {6.53786807199516, -5.61149954923348, 3.39624167361325, -2.27492629730878, 10.2631854662709, 1.97815050331519}},
    {0.776397516,
     {6.52717759281799, -6.30816983387575, 8.08379285492595, -9.82240510197603, 12.1358413791395, -5.54349664571295}},
    {1.242236025,
     {5.35500529896124, -3.96415689925446, 8.91990208918795, -12.0338729505790, 9.19494865194302, -2.16866274479712}},
    {1.863354037,
     {1.55225959906681, 0.464621290821181, 8.93237374861479, -11.0321960061126, 6.16780999933360, -0.965458722086812}},
    {Infinity,
     {1.11999926419994, 0.595748562571649, 9.88952565078920, -10.3255051147040, 4.66861294457414, -0.503243546373828}},
}};

// The thermal conductivity's enhancement is 0 below this y = qD xi.
constexpr double SmallestConductivityY = 1.2e-7;

// --- static dielectric constant, IAPWS 1997 ---------------------------------------------

constexpr double Boltzmann = 1.380658e-23;              // k, J/K
constexpr double Avogadro = 6.0221367e23;               // N_A, 1/mol
constexpr double Polarizability = 1.636e-40;            // alpha, C^2 m^2 / J
constexpr double VacuumPermittivity = 8.854187817e-12;  // epsilon_0, C^2 / (J m)
constexpr double DipoleMoment = 6.138e-30;              // mu, C m
constexpr double DielectricMolarMass = 0.018015268;     // M, kg/mol
constexpr double DielectricTemperature = 228.0;         // K, of the last term of g

// The Harris-Alder g factor: N_h rho~^i_h (Tc*/T)^j_h, and the last term
// N_12 rho~ (T / 228 K - 1)^-1.2.
struct DielectricTerm {
  double i;
  double j;
  double n;
};
constexpr std::array<DielectricTerm, 11> DielectricTerms = {{
    {1, 0.25, 0.978224486826},
    {1, 1, -0.957771379375},
    {1, 2.5, 0.237511794148},
    {2, 1.5, 0.714692244396},
    {3, 1.5, -0.298217036956},
    {3, 2.5, -0.108863472196},
    {4, 2, 0.949327488264e-1},
    {5, 2, -0.980469816509e-2},
    {6, 5, 0.165167634970e-4},
    {7, 0.5, 0.937359795772e-4},
    {10, 10, -0.12317921872e-9},
}};
constexpr double DielectricLastTerm = 0.196096504426e-2;
constexpr double DielectricLastExponent = -1.2;

// x^0 to x^(N-1).
template <std::size_t N>
std::array<double, N> powers(double x) {
  // p[0] is 1 even for x = 0 or N = 1; each later entry multiplies the previous one.
  std::array<double, N> p{};
  p[0] = 1.0;
  for (std::size_t k = 1; k < N; ++k) p[k] = p[k - 1] * x;
  return p;
}

// Y of the viscosity's enhancement mu2 = exp(x_mu Y), for xi in nm.
double viscosityY(double xi) {
  // Turns the inverse wave numbers (nm) into qC and qD, so cx and dx are dimensionless.
  const double qc = 1.0 / ViscosityQcInverse;
  const double qd = 1.0 / ViscosityQdInverse;
  const double cx = qc * xi;
  const double dx = qd * xi;
  // For xi up to about 0.38 nm the closed form is replaced by its series.
  if (xi <= ViscositySeriesLimit) return cx / 5.0 * std::pow(dx, 5) * (1.0 - cx + cx * cx - 765.0 / 504.0 * dx * dx);
  // psi lies in [0, pi/2); it equals atan(dx) for dx >= 0.
  const double psi = std::acos(1.0 / std::sqrt(1.0 + dx * dx));
  const double w = std::sqrt(std::fabs((cx - 1.0) / (cx + 1.0))) * std::tan(psi / 2.0);
  // Example: xi = 1 nm gives cx of about 0.53, below 1, so L takes the atan form; fabs keeps the
  // square root real on that side.
  const double L = cx > 1.0 ? std::log((1.0 + w) / (1.0 - w)) : 2.0 * std::atan(std::fabs(w));
  return std::sin(3.0 * psi) / 12.0 - std::sin(2.0 * psi) / (4.0 * cx) +
         (1.0 - 1.25 * cx * cx) / (cx * cx) * std::sin(psi) -
         ((1.0 - 1.5 * cx * cx) * psi - std::pow(std::fabs(cx * cx - 1.0), 1.5) * L) / (cx * cx * cx);
}

}  // namespace

double referenceDensitySlope(double rho) {
  const double d = rho / ReducingDensity;
  for (const DensityRange& range : ReferencePolynomial) {
    // NaN fails every test and reaches the NAN return.
    if (!(d <= range.upTo)) continue;
    double sum = 0.0;
    double power = 1.0;
    for (double a : range.a) {
      sum += a * power;
      power *= d;
    }
    // Undoes the reduction. Example: rho = 322 gives d = 1, in the third range; its coefficients
    // sum to about 5.303, so the slope is 1/5.303 * 322/22.064, about 2.75 kg/m3 per MPa.
    return 1.0 / sum * ReducingDensity / ReducingPressure;
  }
  return NAN;
}

double correlationLength(double T, double rho, double drhoDP) {
  const double d = rho / ReducingDensity;
  const double Tr = T / ReducingTemperature;
  const double scale = ReducingPressure / ReducingDensity;
  double chi = d * (scale * drhoDP - scale * referenceDensitySlope(rho) * ReferenceTemperatureRatio / Tr);
  // Clamping keeps pow's base non-negative, so a state less susceptible than the reference gives
  // xi = 0.
  if (chi < 0.0) chi = 0.0;
  return CorrelationAmplitude * std::pow(chi / SusceptibilityAmplitude, Nu / Gamma);
}

double viscosity(double T, double rho, double xi) {
  const double Tr = T / ReducingTemperature;
  const double d = rho / ReducingDensity;
  const auto reciprocal = powers<ViscosityDilute.size()>(1.0 / Tr);
  double dilute = 0.0;
  for (std::size_t i = 0; i < ViscosityDilute.size(); ++i) dilute += ViscosityDilute[i] * reciprocal[i];
  const double mu0 = 100.0 * std::sqrt(Tr) / dilute;
  const auto inverse = powers<6>(1.0 / Tr - 1.0);
  const auto density = powers<7>(d - 1.0);
  double sum = 0.0;
  for (const Term& t : ViscosityResidual) sum += t.coefficient * inverse[t.i] * density[t.j];
  const double mu1 = std::exp(d * sum);
  // xi of 0 or NaN fails the test and leaves mu2 at 1, with no enhancement.
  const double mu2 = xi > 0.0 ? std::exp(ViscosityExponent * viscosityY(xi)) : 1.0;
  return mu0 * mu1 * mu2;
}

double thermalConductivity(double T, double rho, double xi, double cp, double cpCv, double viscosity) {
  const double Tr = T / ReducingTemperature;
  const double d = rho / ReducingDensity;
  const auto reciprocal = powers<ConductivityDilute.size()>(1.0 / Tr);
  double dilute = 0.0;
  for (std::size_t k = 0; k < ConductivityDilute.size(); ++k) dilute += ConductivityDilute[k] * reciprocal[k];
  const double lambda0 = std::sqrt(Tr) / dilute;
  const auto inverse = powers<5>(1.0 / Tr - 1.0);
  const auto density = powers<6>(d - 1.0);
  double sum = 0.0;
  for (std::size_t i = 0; i < ConductivityResidual.size(); ++i) {
    double inner = 0.0;
    for (std::size_t j = 0; j < ConductivityResidual[i].size(); ++j) inner += ConductivityResidual[i][j] * density[j];
    sum += inverse[i] * inner;
  }
  const double lambda1 = std::exp(d * sum);

  // y = qD xi, since the constant is qD's inverse.
  const double y = xi / ConductivityQdInverse;
  double Z = 0.0;
  // Below the threshold, or for a NaN y, Z stays 0 and the enhancement vanishes.
  if (y >= SmallestConductivityY) {
    const double inverseKappa = 1.0 / cpCv;
    Z = 2.0 / (std::numbers::pi * y) *
        (((1.0 - inverseKappa) * std::atan(y) + inverseKappa * y) -
         (1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * d * d)))));
  }
  // Divides by the viscosity handed in, so that argument must come from the same state.
  const double lambda2 = ConductivityAmplitude * d * (cp / GasConstant) * Tr / viscosity * Z;
  return lambda0 * lambda1 + lambda2;
}

double dielectricConstant(double T, double rho) {
  const double d = rho / ReducingDensity;
  const double inverseTr = ReducingTemperature / T;
  // Below 228 K pow gets a negative base with exponent -1.2 and returns NaN, which carries through
  // g and the result.
  double g = 1.0 + DielectricLastTerm * d * std::pow(T / DielectricTemperature - 1.0, DielectricLastExponent);
  for (const DielectricTerm& t : DielectricTerms) g += t.n * std::pow(d, t.i) * std::pow(inverseTr, t.j);
  const double A =
      Avogadro * DipoleMoment * DipoleMoment * rho * g / DielectricMolarMass / VacuumPermittivity / Boltzmann / T;
  const double B = Avogadro * Polarizability * rho / 3.0 / DielectricMolarMass / VacuumPermittivity;
  // Check: rho = 0 gives A = B = 0 and (1 + sqrt 9) / 4 = 1, the vacuum value.
  return (1.0 + A + 5.0 * B + std::sqrt(9.0 + 2.0 * A + 18.0 * B + A * A + 10.0 * A * B + 9.0 * B * B)) / 4.0 /
         (1.0 - B);
}

double surfaceTension(double T) {
  // Needed because a NaN tau would fail the next test and wrongly give 0.
  if (std::isnan(T)) return NAN;
  const double tau = 1.0 - T / Globals::Constants::CriticalTemperature;
  // At or above the equation's critical temperature tau is not positive and the tension is 0.
  if (!(tau > 0.0)) return 0.0;
  return SurfaceTensionAmplitude * std::pow(tau, SurfaceTensionExponent) * (1.0 + SurfaceTensionCorrection * tau);
}

Properties of(const Globals::ThermodynamicState& s) {
  Properties p;
  // Not a state: solved and applicable both stay false and every value stays 0.
  if (!StateVerdict::isState(s)) return p;
  p.solved = true;
  // Two-phase: solved but not applicable, with no values.
  if (s.phase == Globals::Phase::TwoPhase) return p;
  p.applicable = true;
  const double rho = s.density;
  // Set before the critical and exactness checks, so it survives both early returns.
  p.dielectricConstant = dielectricConstant(s.T, rho);
  if (s.r == 0.0 && s.theta == 0.0) {
    // The critical point: the susceptibility, Cp and with them the
    // correlation length diverge; the conductivity and the viscosity follow
    // them, and the diffusivity goes to 0.
    p.viscosity = p.thermalConductivity = p.kinematicViscosity = p.prandtl = p.correlationLength = Infinity;
    p.thermalDiffusivity = 0.0;
    return p;
  }
  // applicable stays true and the dielectric constant stays set; only solved is cleared.
  if (!s.derivativesExact) {
    p.solved = false;
    return p;
  }
  // J/(mol K) over g/mol is J/(g K), the same as kJ/(kg K).
  const double cp = s.Cp / Globals::Constants::MolarMass;  // kJ/(kg K)
  // The reciprocal of (dP/drho)_T gives the (drho/dP)_T that correlationLength expects.
  p.correlationLength = correlationLength(s.T, rho, 1.0 / s.dP_drho_T);
  p.viscosity = viscosity(s.T, rho, p.correlationLength);
  p.thermalConductivity = thermalConductivity(s.T, rho, p.correlationLength, cp, s.cpCvRatio, p.viscosity);
  // uPa s over kg/m3 is mm2/s; mW/(m K) over kg/m3 and kJ/(kg K) is mm2/s.
  p.kinematicViscosity = p.viscosity / rho;
  p.thermalDiffusivity = p.thermalConductivity / (rho * cp);
  p.prandtl = p.viscosity * cp / p.thermalConductivity;
  return p;
}

}  // namespace Transport
