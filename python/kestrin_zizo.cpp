// The kestrin_zizo Python module: the core's functions over NumPy arrays.
//
// Each function converts its arguments to float64 arrays, broadcasts them
// against each other as NumPy does, and runs the core once per element in C++
// with the interpreter's lock released, split over several threads for large
// arrays. The core is pure, so every element is computed exactly as the
// desktop program and zizo compute it, whatever the number of threads.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/properties/IsochoreRows.h"
#include "core/properties/Quantities.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/Thermodynamics.h"
#include "core/text/TableText.h"

#ifndef ZIZO_VERSION
#error "ZIZO_VERSION must be defined by the build"
#endif

namespace py = pybind11;

namespace {

using Globals::Constants::CriticalTemperature;
using Globals::Constants::KelvinAtZeroCelsius;
using Globals::Constants::MolarFactor;
using Globals::Constants::MolarMass;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The elements a thread takes at a time, by what one element costs: a block
// takes about a millisecond or more, long beside handing it out, and at most
// some tens of milliseconds, short enough for Ctrl-C to answer at once. An
// array of one block stays on the calling thread. One evaluation of the
// equation of state takes about a microsecond; a search takes a few
// evaluations where it finds its root and up to some hundred where it fails.
constexpr std::size_t EvaluationsPerBlock = 2048;
constexpr std::size_t SearchesPerBlock = 64;

using Shape = std::vector<py::ssize_t>;

std::string typeName(py::handle obj) { return py::str(py::type::handle_of(obj).attr("__name__")); }

std::string shapeText(const Shape& shape) {
  std::string text = "(";
  for (std::size_t i = 0; i < shape.size(); ++i) {
    text += std::to_string(shape[i]);
    if (shape.size() == 1 || i + 1 < shape.size()) text += ",";
    if (i + 1 < shape.size()) text += " ";
  }
  return text + ")";
}

// An argument as a NumPy array of real numbers (integers and floats; not
// bools, strings, complex numbers or objects), not yet converted.
py::array realArray(py::handle obj, const char* name) {
  if (py::isinstance<py::str>(obj) || py::isinstance<py::bytes>(obj) || py::isinstance<py::bool_>(obj))
    throw py::type_error(std::string(name) + ": expected a number or an array of numbers, got " + typeName(obj));
  py::module_ numpy = py::module_::import("numpy");
  // A masked array's mask would be dropped by asarray and the masked-out
  // values computed as if they were data: refused, the caller says what the
  // masked elements are to be (np.ma.filled) or passes the data.
  if (py::isinstance(obj, numpy.attr("ma").attr("MaskedArray")))
    throw py::type_error(std::string(name) +
                         ": masked arrays are not accepted (the mask would be ignored); pass "
                         "numpy.ma.filled(a, numpy.nan) or a.data");
  py::array array;
  try {
    array = numpy.attr("asarray")(obj);
  } catch (py::error_already_set&) {
    throw py::type_error(std::string(name) + ": expected a number or an array of numbers, got " + typeName(obj));
  }
  const char kind = array.dtype().kind();
  if (kind != 'f' && kind != 'i' && kind != 'u')
    throw py::type_error(
        std::string(name) + ": expected a number or an array of numbers, got " + typeName(obj) +
        (py::isinstance<py::array>(obj) || py::isinstance<py::list>(obj) || py::isinstance<py::tuple>(obj)
             ? " of dtype " + std::string(py::str(array.dtype()))
             : std::string()));
  return array;
}

py::array_t<double> toDouble(const py::array& array) {
  return py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
}

// The element count of a shape.
std::size_t countOf(const Shape& shape) {
  std::size_t n = 1;
  for (py::ssize_t d : shape) n *= static_cast<std::size_t>(d);
  return n;
}

// One argument, broadcast to the common shape: either one value for every
// element, or a C-ordered array of exactly the common shape.
struct Operand {
  py::array_t<double> keep;  // owns the data while the loop runs
  const double* data = nullptr;
  bool single = false;
  double operator[](std::size_t i) const { return single ? data[0] : data[i]; }
};

// A whole-number argument (a Python or NumPy integer, not a bool); values
// beyond the range of long long are taken as its ends.
long long wholeNumber(py::handle obj, const char* name, const char* expected) {
  if (py::isinstance<py::bool_>(obj) || !PyIndex_Check(obj.ptr()))
    throw py::type_error(std::string(name) + ": expected " + expected + ", got " + typeName(obj));
  const auto index = py::reinterpret_steal<py::object>(PyNumber_Index(obj.ptr()));
  if (!index) throw py::error_already_set();
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
  if (overflow != 0)
    return overflow > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
  return value;
}

// The number of threads asked for: None means every core.
unsigned threadCount(py::handle threads) {
  if (threads.is_none()) return std::max(1u, std::thread::hardware_concurrency());
  const long long n = wholeNumber(threads, "threads", "a whole number or None");
  if (n < 1) throw py::value_error("threads: must be at least 1, got " + std::to_string(n));
  return static_cast<unsigned>(std::min<long long>(n, 1024));
}

// Runs body(begin, end) over [0, n) in blocks of `block` elements with the
// interpreter's lock released, the blocks handed out in turn to up to
// `threads` threads, the calling one included. Between its blocks the calling
// thread looks for a signal (Ctrl-C in a terminal or a notebook): then no
// further block starts and the signal's exception is raised once every thread
// has finished its block. Each element is computed on its own, so the results
// do not depend on which thread computed it.
template <class Body>
void parallelFor(std::size_t n, unsigned threads, std::size_t block, const Body& body) {
  const std::size_t blocks = (n + block - 1) / block;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  // Runs the next block; false when there is none left or the run stops.
  const auto runBlock = [&]() {
    if (stop.load(std::memory_order_relaxed)) return false;
    const std::size_t b = next.fetch_add(1, std::memory_order_relaxed);
    if (b >= blocks) return false;
    body(b * block, std::min(n, (b + 1) * block));
    return true;
  };
  bool interrupted = false;
  {
    py::gil_scoped_release unlocked;
    std::vector<std::thread> workers;
    const std::size_t wanted = std::min<std::size_t>(threads, blocks);
    try {
      for (std::size_t i = 1; i < wanted; ++i)
        workers.emplace_back([&] {
          while (runBlock()) {
          }
        });
    } catch (const std::system_error&) {
      // No more threads to be had: those started and the calling one do it all.
    }
    while (runBlock()) {
      py::gil_scoped_acquire locked;
      if (PyErr_CheckSignals() != 0) {
        interrupted = true;
        stop = true;
      }
    }
    for (std::thread& w : workers) w.join();
  }
  if (interrupted) throw py::error_already_set();
}

// The arguments of a vectorised call, converted and broadcast.
template <std::size_t K>
struct Arguments {
  std::array<Operand, K> operands;
  Shape shape;
  std::size_t count = 0;
};

template <std::size_t K>
Arguments<K> broadcast(const std::array<const char*, K>& names, const std::array<py::array, K>& arrays) {
  Arguments<K> args;
  // NumPy's rule: shapes are aligned at their last axis; along each axis the
  // sizes agree or one of them is 1.
  std::size_t ndim = 0;
  for (const py::array& a : arrays) ndim = std::max<std::size_t>(ndim, static_cast<std::size_t>(a.ndim()));
  args.shape.assign(ndim, 1);
  for (std::size_t k = 0; k < K; ++k) {
    const py::array& a = arrays[k];
    const std::size_t offset = ndim - static_cast<std::size_t>(a.ndim());
    for (std::size_t axis = 0; axis < static_cast<std::size_t>(a.ndim()); ++axis) {
      const py::ssize_t size = a.shape(static_cast<py::ssize_t>(axis));
      py::ssize_t& common = args.shape[offset + axis];
      if (size == common || size == 1) continue;
      if (common == 1) {
        common = size;
        continue;
      }
      std::size_t other = 0;
      while (other < k) {
        const py::array& o = arrays[other];
        const std::size_t oOffset = ndim - static_cast<std::size_t>(o.ndim());
        if (offset + axis >= oOffset && o.shape(static_cast<py::ssize_t>(offset + axis - oOffset)) == common) break;
        ++other;
      }
      if (other == k) other = 0;
      const auto shapeOf = [](const py::array& x) { return Shape(x.shape(), x.shape() + x.ndim()); };
      throw py::value_error(std::string(names[other]) + " and " + names[k] + ": shapes " +
                            shapeText(shapeOf(arrays[other])) + " and " + shapeText(shapeOf(a)) +
                            " cannot be broadcast together");
    }
  }
  args.count = countOf(args.shape);
  py::module_ numpy = py::module_::import("numpy");
  for (std::size_t k = 0; k < K; ++k) {
    Operand& op = args.operands[k];
    if (arrays[k].size() == 1) {
      op.keep = toDouble(arrays[k].attr("reshape")(py::make_tuple()));
      op.single = true;
    } else {
      // A C-ordered array of the common shape is used as it is; anything else
      // (a transposed view, a row to be repeated) is copied out once.
      py::object full = numpy.attr("broadcast_to")(arrays[k], py::cast(args.shape));
      op.keep = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(
          numpy.attr("ascontiguousarray")(full, "float64"));
    }
    if (!op.keep) throw py::error_already_set();
    op.data = op.keep.data();
  }
  return args;
}

template <std::size_t K>
Arguments<K> convert(const std::array<const char*, K>& names, const std::array<py::handle, K>& objects) {
  std::array<py::array, K> arrays;
  for (std::size_t k = 0; k < K; ++k) arrays[k] = realArray(objects[k], names[k]);
  return broadcast(names, arrays);
}

// Fills M result arrays of the common shape: kernel(inputs, outputs) for every
// element.
template <std::size_t K, std::size_t M, class Kernel>
std::array<py::array_t<double>, M> evaluate(const Arguments<K>& args, unsigned threads, std::size_t block,
                                            const Kernel& kernel) {
  std::array<py::array_t<double>, M> results;
  std::array<double*, M> out{};
  for (std::size_t m = 0; m < M; ++m) {
    results[m] = py::array_t<double>(args.shape);
    out[m] = results[m].mutable_data();
  }
  parallelFor(args.count, threads, block, [&](std::size_t begin, std::size_t end) {
    std::array<double, K> in;
    std::array<double, M> values;
    for (std::size_t i = begin; i < end; ++i) {
      for (std::size_t k = 0; k < K; ++k) in[k] = args.operands[k][i];
      kernel(in, values);
      for (std::size_t m = 0; m < M; ++m) out[m][i] = values[m];
    }
  });
  return results;
}

// The arrays under their keys, in order; arrays beyond the keys are left out.
template <class Key, std::size_t K, std::size_t M>
py::dict named(const std::array<Key, K>& keys, const std::array<py::array_t<double>, M>& arrays) {
  static_assert(K <= M);
  py::dict d;
  for (std::size_t m = 0; m < K; ++m) d[py::str(keys[m])] = arrays[m];
  return d;
}

// The keys of columns in fixed units: their names in zizo's CSV.
template <std::size_t N>
std::array<std::string, N> keysOf(const std::array<PropertyTable::UnitColumn, N>& columns) {
  std::array<std::string, N> keys;
  for (std::size_t i = 0; i < N; ++i) keys[i] = PropertyTable::key(columns[i].column, columns[i].units);
  return keys;
}

// A cell as an element: a number, a word's or a flag's code, NaN where there
// is no value.
double element(const PropertyTable::Cell& cell) {
  using PropertyTable::CellKind;
  return cell.kind == CellKind::None || cell.kind == CellKind::NoSolution ? NaN : cell.number;
}

// A whole-number flag column (0 or 1 as a double) as an array of dtype.
py::object as(const py::array_t<double>& column, const char* dtype) { return column.attr("astype")(dtype); }

// What is a state of water, as the command line takes it: a temperature and a
// molar volume above 0 and finite, a finite pressure. The equation would
// answer anything else with numbers that look like a state; such an element
// gives NaN instead.
bool positive(double x) { return x > 0.0 && std::isfinite(x); }
bool finite(double x) { return std::isfinite(x); }

// --- the functions ---------------------------------------------------------

py::array_t<double> pressure(py::handle T, py::handle V, py::handle threads) {
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "V"}, {T, V});
  return evaluate<2, 1>(args, n, EvaluationsPerBlock, [](const std::array<double, 2>& in, std::array<double, 1>& out) {
    out[0] = NaN;
    if (!positive(in[0]) || !positive(in[1])) return;
    const Globals::Evaluation e(Globals::Levelt_Sengers(0, in[0], in[1]));
    if (StateVerdict::isState(in[0], in[1], e)) out[0] = e.value;
  })[0];
}

py::array_t<double> temperature(py::handle P, py::handle V, py::handle threads) {
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"P", "V"}, {P, V});
  return evaluate<2, 1>(args, n, SearchesPerBlock, [](const std::array<double, 2>& in, std::array<double, 1>& out) {
    const double T = finite(in[0]) && positive(in[1]) ? Globals::Temperature(in[0], in[1]) : 0.0;
    out[0] =
        T > 0.0 && StateVerdict::isState(T, in[1], Globals::Evaluation(Globals::Levelt_Sengers(0, T, in[1]))) ? T : NaN;
  })[0];
}

// The side of a volume search: -1 from the coexistence curve, 0 liquid, 1 vapour.
int sideOf(py::handle side) {
  if (!py::isinstance<py::str>(side))
    throw py::type_error("side: expected \"auto\", \"liquid\" or \"vapour\", got " + typeName(side));
  const auto text = side.cast<std::string>();
  if (text == "auto") return -1;
  if (text == "liquid") return 0;
  if (text == "vapour") return 1;
  throw py::value_error("side: expected \"auto\", \"liquid\" or \"vapour\", got \"" + text + "\"");
}

py::array_t<double> volume(py::handle T, py::handle P, py::handle side, py::handle threads) {
  const int chosen = sideOf(side);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "P"}, {T, P});
  return evaluate<2, 1>(
      args, n, SearchesPerBlock, [chosen](const std::array<double, 2>& in, std::array<double, 1>& out) {
        if (!positive(in[0]) || !finite(in[1])) {
          out[0] = NaN;
          return;
        }
        const std::int64_t phase = chosen >= 0 ? chosen : Thermodynamics::phaseChoice(in[0], in[1]);
        const double V = Globals::Volume(in[0], in[1], phase);
        out[0] = V > 0.0 && StateVerdict::isState(in[0], V, Globals::Evaluation(Globals::Levelt_Sengers(0, in[0], V)))
                     ? V
                     : NaN;
      })[0];
}

py::dict saturation(py::handle T, py::handle threads) {
  using PropertyTable::CoexistenceColumns;
  constexpr std::size_t M = CoexistenceColumns.size();
  static const std::array<std::string, M> keys = keysOf(CoexistenceColumns);
  const unsigned n = threadCount(threads);
  const auto args = convert<1>({"T"}, {T});
  const auto columns =
      evaluate<1, M>(args, n, EvaluationsPerBlock, [](const std::array<double, 1>& in, std::array<double, M>& out) {
        const double t = in[0];
        // Above the critical temperature there is no coexistence, only a
        // dividing pressure.
        if (!positive(t) || !(t <= CriticalTemperature)) {
          out.fill(NaN);
          return;
        }
        const Globals::Coexistence c = Globals::coexistence(t);
        for (std::size_t m = 0; m < M; ++m) out[m] = element(PropertyTable::coexistenceCell(c, CoexistenceColumns[m]));
      });
  return named(keys, columns);
}

constexpr std::array<const char*, 19> ThermoKeys = {
    "volume_cm3_mol",
    "density_kg_m3",
    "density_g_cm3",
    "internal_energy_J_mol",
    "internal_energy_kJ_kg",
    "enthalpy_J_mol",
    "enthalpy_kJ_kg",
    "helmholtz_energy_J_mol",
    "helmholtz_energy_kJ_kg",
    "chemical_potential_J_mol",
    "chemical_potential_kJ_kg",
    "entropy_J_mol_K",
    "entropy_kJ_kg_K",
    "cv_J_mol_K",
    "cv_kJ_kg_K",
    "cp_J_mol_K",
    "cp_kJ_kg_K",
    "side",
    "solved",
};

py::dict thermo(py::handle T, py::handle P, py::handle threads) {
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "P"}, {T, P});
  const auto columns =
      evaluate<2, 19>(args, n, SearchesPerBlock, [](const std::array<double, 2>& in, std::array<double, 19>& out) {
        out.fill(NaN);
        if (!positive(in[0]) || !finite(in[1])) {
          out[17] = static_cast<double>(Thermodynamics::phaseChoice(in[0], in[1]));
          out[18] = 0.0;
          return;
        }
        const Thermodynamics::Result s = Thermodynamics::evaluate(in[0], in[1]);
        out[17] = static_cast<double>(s.side);
        out[18] = s.solved ? 1.0 : 0.0;
        if (!s.solved) return;
        std::size_t m = 0;
        out[m++] = s.V;
        out[m++] = MolarFactor / s.V;
        out[m++] = MolarMass / s.V;
        for (double perMole : {s.U, s.H, s.A, s.mu, s.S, s.Cv}) {
          out[m++] = perMole;
          out[m++] = perMole / MolarMass;
        }
        if (s.cpSolved) {
          out[m++] = s.Cp;
          out[m++] = s.Cp / MolarMass;
        }
      });
  py::dict d = named(ThermoKeys, columns);
  d["side"] = as(columns[17], "int8");
  d["solved"] = as(columns[18], "bool");
  return d;
}

py::dict state(py::handle T, py::handle V, py::handle threads) {
  using PropertyTable::Quantity;
  using PropertyTable::StateColumns;
  // The state's columns, then whether it is solved.
  constexpr std::size_t Solved = StateColumns.size();
  constexpr std::size_t M = Solved + 1;
  static const std::array<std::string, Solved> keys = keysOf(StateColumns);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "V"}, {T, V});
  const auto columns =
      evaluate<2, M>(args, n, EvaluationsPerBlock / 2, [](const std::array<double, 2>& in, std::array<double, M>& out) {
        const double t = in[0], v = in[1];
        if (!positive(t) || !positive(v)) {
          for (std::size_t m = 0; m < Solved; ++m) {
            const Quantity q = StateColumns[m].column.quantity;
            out[m] = q == Quantity::Temperature ? t : q == Quantity::MolarVolume ? v : q == Quantity::Phase ? 0.0 : NaN;
          }
          out[Solved] = 0.0;
          return;
        }
        const Globals::ThermodynamicState s = Globals::state(t, v);
        // Solved as zizo's status: no value is not a number (infinities are
        // values: the heat capacities of a mixture). A coexisting density or a
        // vapour fraction that does not exist is no value.
        bool solved = true;
        for (std::size_t m = 0; m < Solved; ++m) {
          const PropertyTable::Cell cell = PropertyTable::stateCell(s, StateColumns[m]);
          // The phase is an int8: 0 where there is no state, as for T or V not above 0.
          const bool phase = StateColumns[m].column.quantity == Quantity::Phase;
          out[m] = phase && cell.kind == PropertyTable::CellKind::NoSolution ? 0.0 : element(cell);
          if (cell.kind == PropertyTable::CellKind::NoSolution ||
              (cell.kind == PropertyTable::CellKind::Number && std::isnan(cell.number)))
            solved = false;
        }
        out[Solved] = solved ? 1.0 : 0.0;
      });
  py::dict d = named(keys, columns);
  // The phase is a whole number: 0 one phase, 1 two-phase mixture.
  for (std::size_t m = 0; m < Solved; ++m)
    if (StateColumns[m].column.quantity == Quantity::Phase) d[py::str(keys[m])] = as(columns[m], "int8");
  d["solved"] = as(columns[Solved], "bool");
  return d;
}

py::array_t<double> eos(py::handle selector, py::handle T, py::handle V, py::handle threads) {
  const unsigned n = threadCount(threads);
  py::array s = realArray(selector, "selector");
  if (s.dtype().kind() == 'f')
    throw py::type_error("selector: expected a whole number 0 to 5 or an array of them, got dtype " +
                         std::string(py::str(s.dtype())));
  const py::array_t<double> asDouble = toDouble(s);
  for (py::ssize_t i = 0; i < asDouble.size(); ++i) {
    const double v = asDouble.data()[i];
    if (!(v >= 0.0 && v <= 5.0))
      throw py::value_error("selector: must be 0 (P), 1 (mu), 2 (U), 3 (A), 4 (H) or 5 (S), got " +
                            std::string(py::str(s.attr("flat")[py::int_(i)])));
  }
  const auto args = broadcast<3>({"selector", "T", "V"}, {s, realArray(T, "T"), realArray(V, "V")});
  // The five elements of each state side by side: shape + (5,).
  Shape shape = args.shape;
  shape.push_back(5);
  py::array_t<double> result(shape);
  double* out = result.mutable_data();
  parallelFor(args.count, n, EvaluationsPerBlock, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const double t = args.operands[1][i], v = args.operands[2][i];
      if (!positive(t) || !positive(v)) {
        std::fill(out + 5 * i, out + 5 * i + 5, NaN);
        continue;
      }
      const auto selector = static_cast<std::int64_t>(args.operands[0][i]);
      const auto a = Globals::Levelt_Sengers(selector, t, v);
      // No state of water (by the rule of every front end): NaN throughout.
      const Globals::Evaluation e(selector == 0 ? a : Globals::Levelt_Sengers(0, t, v));
      if (StateVerdict::isState(t, v, e))
        std::copy(a.begin(), a.end(), out + 5 * i);
      else
        std::fill(out + 5 * i, out + 5 * i + 5, NaN);
    }
  });
  return result;
}

// A scalar argument of the isochore as a double.
double scalar(py::handle obj, const char* name) {
  const py::array a = realArray(obj, name);
  if (a.ndim() != 0) throw py::type_error(std::string(name) + ": expected a single number, got an array");
  return toDouble(a).data()[0];
}

py::dict isochore(py::handle V, py::handle tmin, py::handle tmax, py::handle step, py::handle maxRows,
                  py::handle threads) {
  const double v = scalar(V, "V");
  const double lo = scalar(tmin, "tmin");
  const double hi = scalar(tmax, "tmax");
  const double dt = scalar(step, "step");
  const long long limit = wholeNumber(maxRows, "max_rows", "a whole number");
  if (limit < 1) throw py::value_error("max_rows: must be at least 1, got " + std::to_string(limit));
  const unsigned n = threadCount(threads);

  if (!positive(v)) throw py::value_error("V: the molar volume must be a finite number greater than 0");
  // The isochore window's rule, from the core.
  const IsochoreRows::RangeCheck range = IsochoreRows::check(lo, hi, dt);
  if (!range.minimum) throw py::value_error("tmin: must be a temperature in Kelvin, 0 or above");
  if (!range.maximum) throw py::value_error("tmax: must be a finite number above tmin");
  if (!range.step)
    throw py::value_error("step: must be greater than 0 and large enough to advance the temperature up to tmax");
  const std::uint64_t rows = IsochoreRows::count(lo, hi, dt);
  if (rows > static_cast<std::uint64_t>(limit))
    throw py::value_error("step: the range gives " + std::to_string(rows) + " rows, more than max_rows (" +
                          std::to_string(limit) + ")");

  const auto count = static_cast<py::ssize_t>(rows);
  py::array_t<double> kelvin(count), celsius(count), pressures(count), r(count), theta(count);
  double* out[5] = {kelvin.mutable_data(), celsius.mutable_data(), pressures.mutable_data(), r.mutable_data(),
                    theta.mutable_data()};
  parallelFor(static_cast<std::size_t>(rows), n, EvaluationsPerBlock, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const double t = IsochoreRows::temperature(lo, dt, i);
      const Globals::Evaluation e(Globals::Levelt_Sengers(0, t, v));
      out[0][i] = t;
      out[1][i] = t - KelvinAtZeroCelsius;
      const bool state = StateVerdict::isState(t, v, e);
      out[2][i] = state ? e.value : NaN;
      out[3][i] = state ? e.r : NaN;
      out[4][i] = state ? e.theta : NaN;
    }
  });
  py::dict d;
  d["temperature_K"] = kelvin;
  d["temperature_C"] = celsius;
  d["pressure_MPa"] = pressures;
  d["r"] = r;
  d["theta"] = theta;
  return d;
}

}  // namespace

PYBIND11_MODULE(kestrin_zizo, m) {
  // Each docstring opens with its own signature, in the names and defaults a
  // caller writes (pybind11's would show the arguments' C++ types).
  py::options options;
  options.disable_function_signatures();
  m.doc() =
      "Properties of pure water near its liquid-vapour critical point from the 1983 scaled equation of state\n"
      "for steam in the critical region (Schofield's linear parametric model in r and theta).\n"
      "\n"
      "The same numbers as the desktop program and the zizo command line, bit for bit, over NumPy arrays.\n"
      "Units: temperature in K, pressure in MPa, molar volume in cm3/mol, energies in J/mol, entropies and heat\n"
      "capacities in J/(mol K); per-kilogram keys (kJ/kg) are named so.\n"
      "\n"
      "Every function except isochore takes numbers or arrays that broadcast against each other and returns\n"
      "float64 arrays of the broadcast shape (0-dimensional for scalar arguments). A search without a solution\n"
      "gives NaN in that element, and so does an element that is no state of water: a temperature or molar\n"
      "volume not above 0, or an argument that is not finite. Large arrays are computed on several threads "
      "(threads=None: every core);\n"
      "the results do not depend on the number of threads.\n"
      "\n"
      "Constants of the equation: CRITICAL_TEMPERATURE (K), CRITICAL_PRESSURE (MPa), CRITICAL_DENSITY (kg/m3),\n"
      "CRITICAL_MOLAR_VOLUME (cm3/mol) and MOLAR_MASS (g/mol; density in kg/m3 = 1000 * MOLAR_MASS / V).";
  m.attr("__version__") = ZIZO_VERSION;
  // The core's constants of water, for scripts that mark the critical point or convert units.
  m.attr("CRITICAL_TEMPERATURE") = Globals::Constants::CriticalTemperature;   // K
  m.attr("CRITICAL_PRESSURE") = Globals::Constants::CriticalPressure;         // MPa
  m.attr("CRITICAL_DENSITY") = Globals::Constants::CriticalDensity;           // kg/m3
  m.attr("CRITICAL_MOLAR_VOLUME") = Globals::Constants::CriticalMolarVolume;  // cm3/mol
  m.attr("MOLAR_MASS") = Globals::Constants::MolarMass;                       // g/mol

  m.def("pressure", &pressure, py::arg("T"), py::arg("V"), py::kw_only(), py::arg("threads") = py::none(),
        "pressure(T, V, *, threads=None) -> ndarray\n\n"
        "Pressure in MPa of water at temperature T (K) and molar volume V (cm3/mol), one phase or a\n"
        "liquid-vapour mixture.");
  m.def("temperature", &temperature, py::arg("P"), py::arg("V"), py::kw_only(), py::arg("threads") = py::none(),
        "temperature(P, V, *, threads=None) -> ndarray\n\n"
        "Temperature in K at which molar volume V (cm3/mol) has pressure P (MPa); NaN where the search finds\n"
        "no temperature that reproduces P.");
  m.def("volume", &volume, py::arg("T"), py::arg("P"), py::arg("side") = "auto", py::kw_only(),
        py::arg("threads") = py::none(),
        "volume(T, P, side=\"auto\", *, threads=None) -> ndarray\n\n"
        "Molar volume in cm3/mol at temperature T (K) and pressure P (MPa); NaN where the search finds none.\n"
        "side: \"liquid\" (the denser root), \"vapour\" (the less dense root) or \"auto\": liquid when P is above\n"
        "the saturation pressure at T (above the critical temperature, the dividing pressure), else vapour.");
  m.def("saturation", &saturation, py::arg("T"), py::kw_only(), py::arg("threads") = py::none(),
        "saturation(T, *, threads=None) -> dict[str, ndarray]\n\n"
        "The coexisting liquid and vapour at temperature T (K): saturation pressure (MPa), chemical potential,\n"
        "and for each phase the density (kg/m3 and g/cm3), molar volume (cm3/mol), internal energy, enthalpy,\n"
        "Helmholtz energy (J/mol and kJ/kg) and entropy (J/(mol K) and kJ/(kg K)). The keys name the quantity,\n"
        "the phase and the unit, as the columns of `zizo saturation`. NaN above the critical temperature\n"
        "647.067 K, and for a phase whose density is not positive (the vapour below about 569 K).");
  m.def("thermo", &thermo, py::arg("T"), py::arg("P"), py::kw_only(), py::arg("threads") = py::none(),
        "thermo(T, P, *, threads=None) -> dict[str, ndarray]\n\n"
        "The thermodynamics form's values at temperature T (K) and pressure P (MPa): the side of the\n"
        "coexistence curve, the molar volume there (cm3/mol), the density, and internal energy, enthalpy,\n"
        "Helmholtz energy, chemical potential (J/mol, kJ/kg), entropy and the heat capacities Cv and Cp\n"
        "(J/(mol K), kJ/(kg K)) by the form's one-sided differences of 1e-6 K. Keys as the columns of\n"
        "`zizo thermo`, plus 'side' (int8: 0 liquid, 1 vapour) and 'solved' (bool: a molar volume was found).\n"
        "Where none was found every value is NaN; Cp alone is NaN where the search at the shifted\n"
        "temperature fails.");
  m.def("isochore", &isochore, py::arg("V"), py::arg("tmin"), py::arg("tmax"), py::arg("step"), py::kw_only(),
        py::arg("max_rows") = IsochoreRows::DefaultRowLimit, py::arg("threads") = py::none(),
        "isochore(V, tmin, tmax, step, *, max_rows=10000000, threads=None) -> dict[str, ndarray]\n\n"
        "The isochore table of molar volume V (cm3/mol) from tmin to tmax (K, inclusive) in steps of step (K),\n"
        "the rows of the isochore window and of `zizo isochore` (row i at tmin + i * step): 1-D arrays\n"
        "'temperature_K', 'temperature_C', 'pressure_MPa', 'r' and 'theta'. Scalars only. Refuses\n"
        "(ValueError) what the window refuses: a negative tmin, tmin not below tmax, a step not greater than 0\n"
        "or too small to advance the temperature, and a range of more than max_rows rows.");
  m.def("state", &state, py::arg("T"), py::arg("V"), py::kw_only(), py::arg("threads") = py::none(),
        "state(T, V, *, threads=None) -> dict[str, ndarray]\n\n"
        "Every property of water at temperature T (K) and molar volume V (cm3/mol), the columns of\n"
        "`zizo state` under the same names: pressure (MPa), r, theta, density and coexisting densities (kg/m3),\n"
        "vapour fraction, chemical potential, internal, Helmholtz energy and enthalpy (J/mol, kJ/kg), entropy,\n"
        "Cv and Cp (J/(mol K), kJ/(kg K)), isothermal compressibility (1/MPa), thermal expansion (1/K),\n"
        "(dP/dT)_V (MPa/K), (dP/drho)_T (MPa m3/kg), speed of sound (m/s), Joule-Thomson coefficient (K/MPa)\n"
        "and Cp/Cv. The derivatives are exact, from the model's parametric variables, not differences.\n"
        "'phase' is int8 (0 one phase, 1 two-phase mixture); 'solved' is bool, False where the derivatives\n"
        "have no exact solution of the model (the critical point itself), which are NaN there. In the\n"
        "two-phase region Cp, the compressibility, the expansion and Cp/Cv are +inf; NaN marks a coexisting\n"
        "density or a vapour fraction that does not exist.");
  m.def("eos", &eos, py::arg("selector"), py::arg("T"), py::arg("V"), py::kw_only(), py::arg("threads") = py::none(),
        "eos(selector, T, V, *, threads=None) -> ndarray\n\n"
        "The raw five-element result of the equation of state at temperature T (K) and molar volume V (cm3/mol),\n"
        "shape broadcast + (5,): [..., 0] the property chosen by selector (0 pressure in MPa, 1 chemical\n"
        "potential, 2 internal energy, 3 Helmholtz energy, 4 enthalpy in J/mol, 5 entropy in J/(mol K)),\n"
        "[..., 1] r, [..., 2] theta (exactly 1 for a two-phase state), [..., 3] and [..., 4] the saturated\n"
        "liquid and vapour densities in kg/m3 below 647.067 K, else 0.");
}
