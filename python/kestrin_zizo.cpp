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
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/properties/IsochoreRows.h"
#include "core/properties/Quantities.h"
#include "core/properties/Shown.h"
#include "core/properties/Table.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/Thermodynamics.h"
#include "core/properties/Units.h"
#include "core/properties/ValidityRange.h"
#include "core/text/TableText.h"
#include "core/text/UnitText.h"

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

// The temperature scale of a call's temperatures, in and out: "IPTS-68" (the
// equation's own) or "ITS-90".
bool onIts90(py::handle scale) {
  if (!py::isinstance<py::str>(scale))
    throw py::type_error("scale: expected \"IPTS-68\" or \"ITS-90\", got " + typeName(scale));
  const auto text = scale.cast<std::string>();
  if (text == "IPTS-68") return false;
  if (text == "ITS-90") return true;
  throw py::value_error("scale: expected \"IPTS-68\" or \"ITS-90\", got \"" + text + "\"");
}

// A temperature in K on the chosen scale on the equation's scale (NaN outside
// the conversion's range, which no element takes for a state), and back.
double toEquation(double T, bool its90) { return its90 ? Units::ipts68FromIts90(T) : T; }
double fromEquation(double T, bool its90) { return its90 ? Units::its90FromIpts68(T) : T; }

// A RuntimeWarning (shown on standard error unless filtered) when states of
// a call lie outside the equation's stated range, as zizo warns: their
// numbers are the equation's, but not vouched for. outside(i) tells for
// element i: nullopt where it has no state.
template <class Outside>
void warnOutside(std::size_t count, const Outside& outside) {
  std::size_t states = 0;
  std::size_t beyond = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<bool> o = outside(i);
    if (!o) continue;
    ++states;
    beyond += *o;
  }
  if (beyond == 0) return;
  const std::string text = (count == 1 ? std::string("the state lies")
                                       : std::to_string(beyond) + " of " + std::to_string(states) +
                                             (beyond == 1 ? " states lies" : " states lie")) +
                           " outside the equation's range (643-695 K, 200-420 kg/m\u00B3)";
  if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), 1) != 0) throw py::error_already_set();
}

// Outside the range at (T on the equation's scale, V), where value is a result.
std::optional<bool> outsideAt(double value, double T, double V) {
  if (std::isnan(value)) return std::nullopt;
  return !ValidityRange::contains(T, V);
}

// The zero of U, H, S, A and mu: "equation" or "iapws95".
Units::Reference referenceOf(py::handle reference) {
  if (!py::isinstance<py::str>(reference))
    throw py::type_error("reference: expected \"equation\" or \"iapws95\", got " + typeName(reference));
  const auto text = reference.cast<std::string>();
  if (const auto parsed = Units::parseReference(text)) return *parsed;
  throw py::value_error("reference: expected \"equation\" or \"iapws95\", got \"" + text + "\"");
}

// --- data frames -------------------------------------------------------------

// pandas, imported before any work when a call asks for a data frame.
std::optional<py::module_> pandasFor(bool asFrame) {
  if (!asFrame) return std::nullopt;
  try {
    return py::module_::import("pandas");
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_ImportError)) throw;
    throw py::import_error(
        "as_frame=True needs pandas, which cannot be imported (on Debian: apt-get install python3-pandas): " +
        std::string(py::str(e.value())));
  }
}

// A data frame has one row per element: the arguments broadcast to at most
// one dimension (a single value gives one row).
void requireRows(const Shape& shape) {
  if (shape.size() > 1)
    throw py::value_error("as_frame: a data frame takes 1-D arrays (or single values), got the shape " +
                          shapeText(shape));
}

// The columns of a frame, in order.
using FrameColumns = std::vector<std::pair<std::string, py::object>>;

// A column of the frame as a 1-D array of n elements.
py::object rowsOf(py::handle values, py::ssize_t n) {
  return py::module_::import("numpy").attr("ascontiguousarray")(
      py::module_::import("numpy").attr("broadcast_to")(values, py::make_tuple(n)));
}

// A word column (codes 0 and 1, and 2 for a row at the maximum of Cp; -1
// where there is none) as a pandas categorical of the core's words.
py::object categorical(const py::module_& pandas, py::handle codes, PropertyTable::Quantity q) {
  py::list categories;
  const int count = q == PropertyTable::Quantity::Kind ? 3 : 2;
  for (int code = 0; code < count; ++code)
    categories.append(py::str(std::string(PropertyTable::word(q, static_cast<double>(code)))));
  return pandas.attr("Categorical").attr("from_codes")(codes, py::arg("categories") = categories);
}

// The key of a quantity in the core's units, a temperature on the call's
// scale: "temperature_K" (or "temperature_K90"), "pressure_MPa".
std::string coreKey(PropertyTable::Quantity q, bool its90 = false) {
  Units::Choice units;
  if (its90) units.temperature = Units::Temperature::K90;
  return PropertyTable::key({q}, units);
}

// The inputs as the first columns (unless the result holds them already), then
// the results; the phase and a table's row kind as categoricals.
py::object frame(const py::module_& pandas, const FrameColumns& inputs, const py::dict& results, py::ssize_t n) {
  using PropertyTable::Quantity;
  const std::string phase = coreKey(Quantity::Phase);
  const std::string rowKind = coreKey(Quantity::Kind);
  py::dict columns;
  for (const auto& [name, values] : inputs)
    if (!results.contains(name)) columns[py::str(name)] = rowsOf(values, n);
  for (const auto& [key, values] : results) {
    py::object column = rowsOf(values, n);
    const std::string name = py::str(key);
    if (name == phase) column = categorical(pandas, column, Quantity::Phase);
    if (name == rowKind) column = categorical(pandas, column, Quantity::Kind);
    columns[key] = column;
  }
  return pandas.attr("DataFrame")(columns);
}

// The rows of a frame of the broadcast shape.
py::ssize_t rowCount(const Shape& shape) { return shape.empty() ? 1 : shape[0]; }

// The arguments as the frame's input columns, under their keys in the core's
// units, a temperature on the call's scale.
template <std::size_t K>
FrameColumns inputColumns(const std::array<PropertyTable::Quantity, K>& quantities,
                          const std::array<py::handle, K>& objects, bool its90) {
  FrameColumns columns;
  for (std::size_t k = 0; k < K; ++k)
    columns.emplace_back(coreKey(quantities[k], its90),
                         toDouble(py::module_::import("numpy").attr("asarray")(objects[k])));
  return columns;
}

// Results of single values as NumPy's own functions give them: a NumPy
// scalar (float64, int8, bool) in place of a 0-dimensional array, also as
// the values of a dict.
py::object scalars(py::object values) {
  if (py::isinstance<py::dict>(values)) {
    py::dict d;
    for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(values))
      d[key] = scalars(py::reinterpret_borrow<py::object>(value));
    return d;
  }
  if (py::isinstance<py::array>(values) && py::reinterpret_borrow<py::array>(values).ndim() == 0)
    return values.attr("__getitem__")(py::tuple());
  return values;
}

// The result of a vectorised call: as it is, or as a frame.
template <std::size_t K>
py::object result(const std::optional<py::module_>& pandas, const std::array<PropertyTable::Quantity, K>& inputs,
                  const std::array<py::handle, K>& objects, const Shape& shape, py::dict values, bool its90) {
  if (!pandas) return scalars(values);
  return frame(*pandas, inputColumns(inputs, objects, its90), values, rowCount(shape));
}

// --- the functions ---------------------------------------------------------

using PropertyTable::Quantity;

// One array as a frame's result column, under the key of its quantity.
py::dict single(Quantity q, py::array_t<double> values, bool its90) {
  py::dict d;
  d[py::str(coreKey(q, its90))] = std::move(values);
  return d;
}

py::object pressure(py::handle T, py::handle V, py::handle threads, py::handle scale, bool asFrame) {
  const bool its90 = onIts90(scale);
  const auto pandas = pandasFor(asFrame);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "V"}, {T, V});
  if (pandas) requireRows(args.shape);
  auto values = evaluate<2, 1>(args, n, EvaluationsPerBlock,
                               [its90](const std::array<double, 2>& in, std::array<double, 1>& out) {
                                 const double t = toEquation(in[0], its90);
                                 out[0] = NaN;
                                 if (!positive(t) || !positive(in[1])) return;
                                 const Globals::Evaluation e(Globals::Levelt_Sengers(0, t, in[1]));
                                 if (StateVerdict::isState(t, in[1], e)) out[0] = e.value;
                               })[0];
  warnOutside(args.count, [&](std::size_t i) {
    return outsideAt(values.data()[i], toEquation(args.operands[0][i], its90), args.operands[1][i]);
  });
  if (!pandas) return scalars(values);
  return result<2>(pandas, {Quantity::Temperature, Quantity::MolarVolume}, {T, V}, args.shape,
                   single(Quantity::Pressure, values, its90), its90);
}

py::object temperature(py::handle P, py::handle V, py::handle threads, py::handle scale, bool asFrame) {
  const bool its90 = onIts90(scale);
  const auto pandas = pandasFor(asFrame);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"P", "V"}, {P, V});
  if (pandas) requireRows(args.shape);
  auto values =
      evaluate<2, 1>(args, n, SearchesPerBlock, [its90](const std::array<double, 2>& in, std::array<double, 1>& out) {
        const double T = finite(in[0]) && positive(in[1]) ? Globals::Temperature(in[0], in[1]) : 0.0;
        out[0] = T > 0.0 && StateVerdict::isState(T, in[1], Globals::Evaluation(Globals::Levelt_Sengers(0, T, in[1])))
                     ? fromEquation(T, its90)
                     : NaN;
      })[0];
  warnOutside(args.count, [&](std::size_t i) {
    return outsideAt(values.data()[i], toEquation(values.data()[i], its90), args.operands[1][i]);
  });
  if (!pandas) return scalars(values);
  return result<2>(pandas, {Quantity::Pressure, Quantity::MolarVolume}, {P, V}, args.shape,
                   single(Quantity::Temperature, values, its90), its90);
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

py::object volume(py::handle T, py::handle P, py::handle side, py::handle threads, py::handle scale, bool asFrame) {
  const int chosen = sideOf(side);
  const bool its90 = onIts90(scale);
  const auto pandas = pandasFor(asFrame);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "P"}, {T, P});
  if (pandas) requireRows(args.shape);
  auto values = evaluate<2, 1>(
      args, n, SearchesPerBlock, [chosen, its90](const std::array<double, 2>& in, std::array<double, 1>& out) {
        const double t = toEquation(in[0], its90);
        if (!positive(t) || !finite(in[1])) {
          out[0] = NaN;
          return;
        }
        const std::int64_t phase = chosen >= 0 ? chosen : Thermodynamics::phaseChoice(t, in[1]);
        const double V = Globals::Volume(t, in[1], phase);
        out[0] =
            V > 0.0 && StateVerdict::isState(t, V, Globals::Evaluation(Globals::Levelt_Sengers(0, t, V))) ? V : NaN;
      })[0];
  warnOutside(args.count, [&](std::size_t i) {
    return outsideAt(values.data()[i], toEquation(args.operands[0][i], its90), values.data()[i]);
  });
  if (!pandas) return scalars(values);
  return result<2>(pandas, {Quantity::Temperature, Quantity::Pressure}, {T, P}, args.shape,
                   single(Quantity::MolarVolume, values, its90), its90);
}

py::object saturation(py::handle T, py::handle threads, py::handle scale, py::handle reference, bool asFrame) {
  const bool its90 = onIts90(scale);
  const Units::Reference zero = referenceOf(reference);
  using PropertyTable::CoexistenceColumns;
  constexpr std::size_t M = CoexistenceColumns.size();
  static const std::array<std::string, M> keys = keysOf(CoexistenceColumns);
  const auto pandas = pandasFor(asFrame);
  const unsigned n = threadCount(threads);
  const auto args = convert<1>({"T"}, {T});
  if (pandas) requireRows(args.shape);
  const auto columns = evaluate<1, M>(
      args, n, EvaluationsPerBlock, [its90, zero](const std::array<double, 1>& in, std::array<double, M>& out) {
        const double t = toEquation(in[0], its90);
        // Above the critical temperature there is no coexistence, only a
        // dividing pressure.
        if (!positive(t) || !(t <= CriticalTemperature)) {
          out.fill(NaN);
          return;
        }
        const PropertyTable::Saturated c = PropertyTable::saturated(t);
        for (std::size_t m = 0; m < M; ++m)
          out[m] = element(PropertyTable::saturatedCell(c, CoexistenceColumns[m], zero));
      });
  warnOutside(args.count, [&](std::size_t i) -> std::optional<bool> {
    if (std::isnan(columns[0].data()[i])) return std::nullopt;
    return !ValidityRange::containsCoexistenceTemperature(toEquation(args.operands[0][i], its90));
  });
  // The temperature first, as zizo saturation gives it (a frame has it as its input column).
  py::dict values;
  if (!pandas) {
    py::array_t<double> temperatures(args.shape);
    double* t = temperatures.mutable_data();
    for (std::size_t i = 0; i < args.count; ++i) t[i] = args.operands[0][i];
    values[py::str(coreKey(Quantity::Temperature, its90))] = temperatures;
  }
  for (const auto& [key, column] : named(keys, columns)) values[key] = column;
  return result<1>(pandas, {Quantity::Temperature}, {T}, args.shape, values, its90);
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

py::object thermo(py::handle T, py::handle P, py::handle threads, py::handle scale, py::handle reference,
                  bool asFrame) {
  const bool its90 = onIts90(scale);
  const Units::Reference zero = referenceOf(reference);
  const auto pandas = pandasFor(asFrame);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({"T", "P"}, {T, P});
  if (pandas) requireRows(args.shape);
  const auto columns = evaluate<2, 19>(args, n, SearchesPerBlock,
                                       [its90, zero](const std::array<double, 2>& in, std::array<double, 19>& out) {
                                         out.fill(NaN);
                                         const double t = toEquation(in[0], its90);
                                         if (!positive(t) || !finite(in[1])) {
                                           out[17] = static_cast<double>(Thermodynamics::phaseChoice(t, in[1]));
                                           out[18] = 0.0;
                                           return;
                                         }
                                         const Thermodynamics::Result s = Thermodynamics::evaluate(t, in[1]);
                                         out[17] = static_cast<double>(s.side);
                                         out[18] = s.solved ? 1.0 : 0.0;
                                         if (!s.solved) return;
                                         std::size_t m = 0;
                                         out[m++] = s.V;
                                         out[m++] = MolarFactor / s.V;
                                         out[m++] = MolarMass / s.V;
                                         const auto pair = [&](Quantity q, double perMole) {
                                           const double value = PropertyTable::referenced(q, perMole, t, zero);
                                           out[m++] = value;
                                           out[m++] = value / MolarMass;
                                         };
                                         pair(Quantity::InternalEnergy, s.U);
                                         pair(Quantity::Enthalpy, s.H);
                                         pair(Quantity::HelmholtzEnergy, s.A);
                                         pair(Quantity::ChemicalPotential, s.mu);
                                         pair(Quantity::Entropy, s.S);
                                         pair(Quantity::Cv, s.Cv);
                                         if (s.cpSolved) {
                                           out[m++] = s.Cp;
                                           out[m++] = s.Cp / MolarMass;
                                         }
                                       });
  warnOutside(args.count, [&](std::size_t i) {
    return outsideAt(columns[0].data()[i], toEquation(args.operands[0][i], its90), columns[0].data()[i]);
  });
  py::dict d = named(ThermoKeys, columns);
  d["side"] = as(columns[17], "int8");
  d["solved"] = as(columns[18], "bool");
  if (!pandas) return scalars(d);
  // The frame in zizo thermo's order: the side before the volume found on it.
  py::dict ordered;
  ordered["side"] = d["side"];
  for (const auto& [key, values] : d)
    if (std::string(py::str(key)) != "side") ordered[key] = values;
  return result<2>(pandas, {Quantity::Temperature, Quantity::Pressure}, {T, P}, args.shape, ordered, its90);
}

// The state's columns of every element, from solve(inputs): the whole state,
// or the echo of a temperature and a molar volume that are no state of water
// (fallback, the other columns NaN), or nothing at all (every column NaN).
struct StateOrEcho {
  std::optional<Globals::ThermodynamicState> state;
  double T = NaN;
  double V = NaN;
};

constexpr std::size_t StateColumnCount = PropertyTable::StateColumns.size();

// The state's columns (the temperature on the chosen scale, U, H, S, A and mu
// from the chosen zero), then whether it is solved.
template <std::size_t K, class Solve>
py::dict stateDict(const Arguments<K>& args, unsigned n,
                   const std::array<PropertyTable::UnitColumn, StateColumnCount>& columnList, Units::Reference zero,
                   const Solve& solve) {
  using PropertyTable::Quantity;
  constexpr std::size_t Solved = StateColumnCount;
  constexpr std::size_t M = Solved + 1;
  const std::array<std::string, Solved> keys = keysOf(columnList);
  const auto columns = evaluate<K, M>(
      args, n, EvaluationsPerBlock / 2, [&](const std::array<double, K>& in, std::array<double, M>& out) {
        const StateOrEcho got = solve(in);
        if (!got.state) {
          for (std::size_t m = 0; m < Solved; ++m) {
            const Quantity q = columnList[m].column.quantity;
            out[m] = q == Quantity::Temperature                       ? got.T
                     : q == Quantity::MolarVolume                     ? got.V
                     : q == Quantity::Phase || q == Quantity::InRange ? 0.0
                                                                      : NaN;
          }
          out[Solved] = 0.0;
          return;
        }
        // Solved as zizo's status: no value is not a number (infinities are
        // values: the heat capacities of a mixture). A coexisting density or a
        // vapour fraction that does not exist is no value.
        bool solved = true;
        const Transport::Properties transport = Transport::of(*got.state);
        for (std::size_t m = 0; m < Solved; ++m) {
          const PropertyTable::Cell cell = PropertyTable::stateCell(*got.state, transport, columnList[m], zero);
          // The phase is an int8: 0 where there is no state, as for T or V not above 0.
          const bool phase = columnList[m].column.quantity == Quantity::Phase;
          out[m] = phase && cell.kind == PropertyTable::CellKind::NoSolution ? 0.0 : element(cell);
          if (cell.kind == PropertyTable::CellKind::NoSolution ||
              (cell.kind == PropertyTable::CellKind::Number && std::isnan(cell.number)))
            solved = false;
        }
        out[Solved] = solved ? 1.0 : 0.0;
      });
  for (std::size_t m = 0; m < Solved; ++m)
    if (columnList[m].column.quantity == Quantity::InRange)
      warnOutside(args.count, [&](std::size_t i) -> std::optional<bool> {
        if (columns[Solved].data()[i] != 1.0) return std::nullopt;
        return columns[m].data()[i] == 0.0;
      });
  py::dict d = named(keys, columns);
  // The phase is a whole number: 0 one phase, 1 two-phase mixture.
  for (std::size_t m = 0; m < Solved; ++m) {
    if (columnList[m].column.quantity == Quantity::Phase) d[py::str(keys[m])] = as(columns[m], "int8");
    if (columnList[m].column.quantity == Quantity::InRange) d[py::str(keys[m])] = as(columns[m], "bool");
  }
  d["solved"] = as(columns[Solved], "bool");
  return d;
}

// The keywords of state() and the quantity each gives, in the order of the signature.
constexpr std::array<const char*, 8> StateKeywords = {"T", "V", "P", "rho", "h", "s", "u", "x"};
constexpr std::array<InputPair::Quantity, 8> StateKeywordQuantities = {
    InputPair::Quantity::Temperature,    InputPair::Quantity::MolarVolume,    InputPair::Quantity::Pressure,
    InputPair::Quantity::Density,        InputPair::Quantity::Enthalpy,       InputPair::Quantity::Entropy,
    InputPair::Quantity::InternalEnergy, InputPair::Quantity::VapourFraction,
};
// The same, as the columns a frame's inputs are named after.
constexpr std::array<Quantity, 8> StateKeywordColumns = {
    Quantity::Temperature, Quantity::MolarVolume, Quantity::Pressure,       Quantity::Density,
    Quantity::Enthalpy,    Quantity::Entropy,     Quantity::InternalEnergy, Quantity::VapourFraction,
};

py::object state(py::handle T, py::handle V, py::handle P, py::handle rho, py::handle h, py::handle s, py::handle u,
                 py::handle x, py::handle root, py::handle threads, py::handle scale, py::handle reference,
                 bool asFrame) {
  const std::array<py::handle, 8> given = {T, V, P, rho, h, s, u, x};
  std::array<std::size_t, 8> which{};
  std::size_t count = 0;
  std::vector<std::string> names;
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (given[k].is_none()) continue;
    which[count++] = k;
    names.emplace_back(StateKeywords[k]);
  }
  // The arguments named as a sentence opens: "T", "T and P", "T, P and h".
  std::string named;
  for (std::size_t i = 0; i < names.size(); ++i)
    named += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  if (count != 2)
    throw py::value_error((count == 0 ? std::string("state") : named) +
                          ": give exactly two of T, V, P, rho, h, s, u and x");
  const std::size_t a = which[0], b = which[1];
  if (a == 1 && b == 3) throw py::value_error(named + ": the same quantity (the density is 18015.28 / V); give one");
  if (b == 7 && a != 0 && a != 2) throw py::value_error(named + ": a vapour fraction x goes with T or P");
  const std::string rootText = py::str(root);
  if (rootText != "dense" && rootText != "light")
    throw py::value_error("root: expected \"dense\" or \"light\", got \"" + rootText + "\"");
  const InputPair::Root choice = rootText == "light" ? InputPair::Root::Light : InputPair::Root::Dense;
  const bool its90 = onIts90(scale);
  const Units::Reference zero = referenceOf(reference);
  std::array<PropertyTable::UnitColumn, StateColumnCount> columnList = PropertyTable::StateColumns;
  for (PropertyTable::UnitColumn& c : columnList)
    if (its90 && c.column.quantity == Quantity::Temperature) c.units.temperature = Units::Temperature::K90;
  const auto pandas = pandasFor(asFrame);
  const unsigned n = threadCount(threads);
  const auto args = convert<2>({StateKeywords[a], StateKeywords[b]}, {given[a], given[b]});
  if (pandas) requireRows(args.shape);
  py::dict d;
  if (a == 0 && b == 1) {
    // The equation's own pair: every temperature and molar volume above 0.
    d = stateDict(args, n, columnList, zero, [its90](const std::array<double, 2>& in) {
      StateOrEcho got{std::nullopt, in[0], in[1]};
      const double t = toEquation(in[0], its90);
      if (positive(t) && positive(in[1])) got.state = InputPair::stateAt(t, in[1]);
      return got;
    });
  } else {
    const InputPair::Quantity qa = StateKeywordQuantities[a];
    const InputPair::Quantity qb = StateKeywordQuantities[b];
    // A temperature given on ITS-90 is the equation's own temperature to the solver.
    const auto onScale = [&](InputPair::Quantity q, double v) {
      return q == InputPair::Quantity::Temperature ? toEquation(v, its90) : v;
    };
    d = stateDict(args, n, columnList, zero, [&](const std::array<double, 2>& in) {
      StateOrEcho got;
      const InputPair::Result r = InputPair::solve({qa, onScale(qa, in[0])}, {qb, onScale(qb, in[1])}, choice);
      if (r.status == InputPair::Status::Ok) got.state = r.state;
      return got;
    });
  }
  return result<2>(pandas, {StateKeywordColumns[a], StateKeywordColumns[b]}, {given[a], given[b]}, args.shape, d,
                   its90);
}

py::array_t<double> eos(py::handle selector, py::handle T, py::handle V, py::handle threads, py::handle scale) {
  const bool its90 = onIts90(scale);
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
      const double t = toEquation(args.operands[1][i], its90), v = args.operands[2][i];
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

py::object isochore(py::handle V, py::handle tmin, py::handle tmax, py::handle step, py::handle maxRows,
                    py::handle threads, py::handle scale, bool asFrame) {
  const bool its90 = onIts90(scale);
  const auto pandas = pandasFor(asFrame);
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
  if (its90 && !(std::isfinite(toEquation(lo, true)) && std::isfinite(toEquation(hi, true))))
    throw py::value_error(
        "tmin, tmax: on ITS-90 the temperatures must lie from 273.15 K to below 903.75 K, where they convert to the "
        "equation's scale");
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
      const Globals::Evaluation e(Globals::Levelt_Sengers(0, toEquation(t, its90), v));
      out[0][i] = t;
      out[1][i] = t - KelvinAtZeroCelsius;
      const bool state = StateVerdict::isState(toEquation(t, its90), v, e);
      out[2][i] = state ? e.value : NaN;
      out[3][i] = state ? e.r : NaN;
      out[4][i] = state ? Shown::theta(e, v) : NaN;
    }
  });
  py::dict d;
  d[its90 ? "temperature_K90" : "temperature_K"] = kelvin;
  d[its90 ? "temperature_C90" : "temperature_C"] = celsius;
  d["pressure_MPa"] = pressures;
  d["r"] = r;
  d["theta"] = theta;
  if (!pandas) return d;
  // zizo isochore's order: the molar volume, then the rows.
  return frame(*pandas, {{coreKey(Quantity::MolarVolume), py::float_(v)}}, d, count);
}

// --- property tables -----------------------------------------------------------

using PropertyTable::Path;

// A text argument, or TypeError.
std::string textOf(py::handle obj, const char* name, const std::string& expected) {
  if (!py::isinstance<py::str>(obj))
    throw py::type_error(std::string(name) + ": expected " + expected + ", got " + typeName(obj));
  return obj.cast<std::string>();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

Path pathOf(py::handle path) {
  const std::string expected = "\"isotherm\", \"isobar\", \"isochore\", \"isenthalp\", \"isentrope\" or \"saturation\"";
  const std::string name = textOf(path, "path", expected);
  if (name == "isotherm") return Path::Isotherm;
  if (name == "isobar") return Path::Isobar;
  if (name == "isochore") return Path::Isochore;
  if (name == "saturation") return Path::Saturation;
  if (name == "isenthalp") return Path::Isenthalp;
  if (name == "isentrope") return Path::Isentrope;
  throw py::value_error("path: expected " + expected + ", got " + quoted(name));
}

// The name of a unit for each of its values, "K" or "C".
template <class Unit, std::size_t N>
std::string unitNames(const std::array<Unit, N>& all) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += i + 1 == N ? " or " : ", ";
    text += quoted(std::string(Units::name(all[i])));
  }
  return text;
}

template <class Unit, std::size_t N, class Parse>
Unit unitOf(py::handle value, const std::string& what, const std::array<Unit, N>& all, const Parse& parse) {
  const std::string expected = unitNames(all);
  const std::string entry = "units: " + quoted(what);
  if (!py::isinstance<py::str>(value))
    throw py::type_error(entry + ": expected " + expected + ", got " + typeName(value));
  const std::string text = value.cast<std::string>();
  const auto unit = parse(text);
  if (!unit) throw py::value_error(entry + ": expected " + expected + ", got " + quoted(text));
  return *unit;
}

// The units dict, {"temperature": "C", "pressure": "bar"}: the names zizo
// table's unit options take; what it leaves out stays in the core's units.
Units::Choice unitsOf(py::handle units) {
  Units::Choice choice;
  if (units.is_none()) return choice;
  const char* kinds = "\"temperature\", \"pressure\", \"density\", \"volume\" and \"energy\"";
  if (!py::isinstance<py::dict>(units))
    throw py::type_error(
        std::string("units: expected a dict like {\"temperature\": \"C\", \"pressure\": \"bar\"}, got ") +
        typeName(units));
  for (const auto& [key, value] : units.cast<py::dict>()) {
    const std::string what = textOf(key, "units", std::string("a dict keyed by ") + kinds);
    if (what == "temperature") {
      choice.temperature = unitOf(value, what,
                                  std::array{Units::Temperature::K, Units::Temperature::C, Units::Temperature::K90,
                                             Units::Temperature::C90, Units::Temperature::Reduced},
                                  [](std::string_view t) { return Units::parseTemperature(t); });
    } else if (what == "pressure") {
      choice.pressure =
          unitOf(value, what,
                 std::array{Units::Pressure::MPa, Units::Pressure::bar, Units::Pressure::kPa, Units::Pressure::Reduced},
                 [](std::string_view t) { return Units::parsePressure(t); });
    } else if (what == "density") {
      choice.density = unitOf(
          value, what,
          std::array{Units::Density::kg_m3, Units::Density::mol_L, Units::Density::g_cm3, Units::Density::Reduced},
          [](std::string_view t) { return Units::parseDensity(t); });
    } else if (what == "volume") {
      choice.volume = unitOf(value, what, std::array{Units::MolarVolume::cm3_mol, Units::MolarVolume::m3_kg},
                             [](std::string_view t) { return Units::parseMolarVolume(t); });
    } else if (what == "energy") {
      choice.energy = unitOf(value, what, std::array{Units::Energy::J_mol, Units::Energy::kJ_mol, Units::Energy::kJ_kg},
                             [](std::string_view t) { return Units::parseEnergy(t); });
    } else {
      throw py::value_error("units: no unit " + quoted(what) + "; the units are " + kinds);
    }
  }
  return choice;
}

// The keyword that holds a path's quantity fixed.
const char* fixedKeyword(const PropertyTable::Request& r) {
  switch (r.path) {
    case Path::Isotherm:
      return "temperature";
    case Path::Isobar:
      return "pressure";
    case Path::Isochore:
      return r.fixedIsDensity ? "density" : "volume";
    case Path::Isenthalp:
      return "enthalpy";
    case Path::Isentrope:
      return "entropy";
    case Path::Saturation:
      break;
  }
  return "";
}

const char* pathName(Path path) {
  switch (path) {
    case Path::Isotherm:
      return "isotherm";
    case Path::Isobar:
      return "isobar";
    case Path::Isochore:
      return "isochore";
    case Path::Isenthalp:
      return "isenthalp";
    case Path::Isentrope:
      return "isentrope";
    case Path::Saturation:
      break;
  }
  return "saturation path";
}

// Each path takes one fixed quantity and refuses the others.
void readFixed(PropertyTable::Request& r, const std::array<py::handle, 6>& values) {
  constexpr std::array<const char*, 6> names = {"temperature", "pressure", "volume", "density", "enthalpy", "entropy"};
  const auto given = [&](std::size_t i) { return !values[i].is_none(); };
  if (r.path == Path::Isochore) {
    r.fixedIsDensity = given(3);
    if (given(2) && given(3)) throw py::value_error("density: the isochore takes volume or density, not both");
  }
  const std::string fixed = fixedKeyword(r);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!given(i) || names[i] == fixed) continue;
    if (r.path == Path::Saturation)
      throw py::value_error(std::string(names[i]) +
                            ": the saturation path takes no fixed quantity; start and stop are temperatures");
    throw py::value_error(std::string(names[i]) + ": the " + pathName(r.path) + " holds " + fixed + " fixed" +
                          (r.path == Path::Isotherm && i == 1
                               ? "; to vary the pressure give vary=\"pressure\" with start and stop"
                               : ""));
  }
  if (fixed.empty()) return;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == fixed) {
      if (!given(i))
        throw py::value_error(fixed + ": the " + pathName(r.path) + " needs " +
                              (r.path == Path::Isochore ? std::string("volume or density") : fixed));
      r.fixed = scalar(values[i], names[i]);
    }
}

// A refusal of the core in the words of the core, on the keyword at fault.
[[noreturn]] void refuse(const PropertyTable::Refusal& refusal, const PropertyTable::Request& r) {
  using PropertyTable::Field;
  std::string keyword;
  switch (refusal.field) {
    case Field::Fixed:
      keyword = fixedKeyword(r);
      break;
    case Field::From:
      keyword = "start";
      break;
    case Field::To:
      keyword = "stop";
      break;
    case Field::Step:
      keyword = "step";
      break;
    case Field::Points:
      keyword = "points";
      break;
  }
  std::string message = keyword + ": " + PropertyTable::reasonText(refusal);
  if (refusal.reason == PropertyTable::Reason::TooManyRows) message += " (a larger max_rows allows more)";
  throw py::value_error(message);
}

// What varies, its range and the rows over it.
void readRange(PropertyTable::Request& r, py::handle vary, py::handle start, py::handle stop, py::handle step,
               py::handle points, py::handle spacing) {
  using PropertyTable::Field;
  using PropertyTable::Reason;
  if (!vary.is_none()) {
    const std::string text = textOf(vary, "vary", "\"density\" or \"pressure\"");
    if (text != "density" && text != "pressure")
      throw py::value_error("vary: expected \"density\" or \"pressure\", got " + quoted(text));
    if (r.path != Path::Isotherm)
      throw py::value_error(std::string("vary: only an isotherm chooses what varies; the ") + pathName(r.path) +
                            " varies the temperature");
    r.varyPressure = text == "pressure";
  }
  r.from = scalar(start, "start");
  r.to = scalar(stop, "stop");
  if (!step.is_none() && !points.is_none()) throw py::value_error("points: give step or points, not both");
  if (step.is_none() && points.is_none()) throw py::value_error("step: give step or points for the rows");
  if (!step.is_none()) {
    r.step = scalar(step, "step");
    if (!std::isfinite(r.step)) refuse({Field::Step, Reason::NotFinite}, r);
    if (!(r.step > 0.0)) refuse({Field::Step, Reason::StepNotPositive}, r);
  } else {
    const long long n = wholeNumber(points, "points", "a whole number");
    if (n < 1 || n > (1LL << 53))
      throw py::value_error("points: " + std::to_string(n) + " is not a whole number of at least 1");
    r.points = static_cast<std::uint64_t>(n);
  }
  const std::string text = textOf(spacing, "spacing", "\"linear\" or \"critical\"");
  if (text != "linear" && text != "critical")
    throw py::value_error("spacing: expected \"linear\" or \"critical\", got " + quoted(text));
  r.spacing = text == "critical" ? PropertyTable::Spacing::Critical : PropertyTable::Spacing::Linear;
}

// The columns asked for, as indices into the path's columns: None for every
// column, names as zizo table's --columns takes them (pressure_bar, or
// pressure), in a list or comma-separated.
std::vector<std::size_t> chosenColumns(py::handle columns, const PropertyTable::Request& r) {
  std::vector<std::size_t> chosen;
  if (columns.is_none()) {
    for (std::size_t i = 0; i < PropertyTable::columns(r.path).size(); ++i) chosen.push_back(i);
    return chosen;
  }
  const char* expected = "a list of column names or a comma-separated text";
  std::vector<std::string> names;
  if (py::isinstance<py::str>(columns)) {
    const std::string list = columns.cast<std::string>();
    for (std::size_t start = 0; start <= list.size();) {
      std::size_t end = list.find(',', start);
      if (end == std::string::npos) end = list.size();
      names.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  } else if (py::isinstance<py::list>(columns) || py::isinstance<py::tuple>(columns)) {
    for (py::handle name : columns) names.push_back(textOf(name, "columns", expected));
  } else {
    throw py::type_error(std::string("columns: expected ") + expected + ", got " + typeName(columns));
  }
  if (names.empty()) throw py::value_error("columns: names no column; None gives every column");
  for (std::string& name : names) {
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    const std::optional<std::size_t> found = PropertyTable::columnIndex(r.path, r.units, name);
    if (!found)
      throw py::value_error("columns: no column " + quoted(name) + " in this table; its columns are " +
                            PropertyTable::columnKeys(r.path, r.units));
    chosen.push_back(*found);
  }
  return chosen;
}

// Rows computed between two looks for a signal (Ctrl-C).
constexpr std::uint64_t RowsBetweenSignals = 256;

py::object table(py::handle path, py::handle temperature, py::handle pressure, py::handle volume, py::handle density,
                 py::handle enthalpy, py::handle entropy, py::handle vary, py::handle start, py::handle stop,
                 py::handle step, py::handle points, py::handle spacing, py::handle units, py::handle columns,
                 py::handle maxRows, py::handle reference, bool asFrame) {
  PropertyTable::Request r;
  r.path = pathOf(path);
  r.units = unitsOf(units);
  r.units.reference = referenceOf(reference);
  readFixed(r, {temperature, pressure, volume, density, enthalpy, entropy});
  readRange(r, vary, start, stop, step, points, spacing);
  const std::vector<std::size_t> chosen = chosenColumns(columns, r);
  const long long limit = wholeNumber(maxRows, "max_rows", "a whole number");
  if (limit < 1) throw py::value_error("max_rows: must be at least 1, got " + std::to_string(limit));
  const auto pandas = pandasFor(asFrame);

  const auto planned = PropertyTable::plan(r, static_cast<std::uint64_t>(limit));
  if (const auto* refusal = std::get_if<PropertyTable::Refusal>(&planned)) refuse(*refusal, r);
  const PropertyTable::Plan& plan = std::get<PropertyTable::Plan>(planned);

  // Numbers as they are; a word as its code and a flag as 0 or 1, -1 and 0
  // where the row has none.
  const std::vector<PropertyTable::Column>& all = PropertyTable::columns(r.path);
  const auto rows = static_cast<py::ssize_t>(plan.rows());
  std::vector<py::array_t<double>> arrays;
  std::vector<double*> out;
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    arrays.emplace_back(rows);
    out.push_back(arrays.back().mutable_data());
  }
  py::array_t<bool> solved(rows);
  bool* solvedOut = solved.mutable_data();
  std::uint64_t i = 0;
  bool interrupted = false;
  {
    py::gil_scoped_release unlocked;
    PropertyTable::generate(plan, [&](const PropertyTable::Row& row) {
      if (i == plan.rows()) return false;  // never beyond the arrays, whatever the plan said
      for (std::size_t k = 0; k < chosen.size(); ++k) {
        out[k][i] = element(row.cells[chosen[k]]);
      }
      solvedOut[i] = PropertyTable::solved(row, chosen);
      ++i;
      if (i % RowsBetweenSignals == 0) {
        py::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0) {
          interrupted = true;
          return false;
        }
      }
      return true;
    });
  }
  if (interrupted) throw py::error_already_set();
  if (i != plan.rows())
    throw std::runtime_error("table: " + std::to_string(i) + " rows computed of the " + std::to_string(plan.rows()) +
                             " planned");

  py::dict d;
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    const PropertyTable::Column& c = all[chosen[k]];
    py::object column = arrays[k];
    if (c.quantity == Quantity::Phase || c.quantity == Quantity::Kind) {
      double* codes = arrays[k].mutable_data();
      for (py::ssize_t j = 0; j < rows; ++j)
        if (std::isnan(codes[j])) codes[j] = -1.0;
      column = as(arrays[k], "int8");
    } else if (c.quantity == Quantity::InRange) {
      double* flags = arrays[k].mutable_data();
      for (py::ssize_t j = 0; j < rows; ++j)
        if (std::isnan(flags[j])) flags[j] = 0.0;
      column = as(arrays[k], "bool");
    }
    d[py::str(PropertyTable::key(c, r.units))] = column;
  }
  d["solved"] = solved;
  if (!pandas) return d;
  return frame(*pandas, {}, d, rows);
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
      "float64 arrays of the broadcast shape (NumPy scalars for single values, as NumPy's own functions give).\n"
      "A search without a solution\n"
      "gives NaN in that element, and so does an element that is no state of water: a temperature or molar\n"
      "volume not above 0, or an argument that is not finite. Large arrays are computed on several threads "
      "(threads=None: every core);\n"
      "the results do not depend on the number of threads.\n"
      "\n"
      "Temperatures: the equation's are on the scale of its time, IPTS-68 (scale=\"IPTS-68\", the default).\n"
      "scale=\"ITS-90\" takes and gives every temperature of a call on ITS-90 instead, converted by the\n"
      "published IPTS-68 to ITS-90 polynomial (from 273.15 K to below 903.75 K; NaN outside). The equation's\n"
      "critical temperature 647.067 K is 647.023 K on ITS-90; today's reference formulation (IAPWS-95) puts\n"
      "the critical point at 647.096 K: the two fits differ by more than the scales do.\n"
      "\n"
      "The zero of U, H, S, A and mu: the equation's own (reference=\"equation\", the default), fixed by its\n"
      "background terms; or reference=\"iapws95\": IAPWS-95's zero (U and S of the liquid at the triple point),\n"
      "with H and S at 673.15 K and 300 kg/m3 on the equation's scale equal to IAPWS-95's 2252.487255969073\n"
      "kJ/kg and 4.629124700250751 kJ/(kg K) at those numbers, so that a steam table's value at the same\n"
      "numbers stands beside ours.\n"
      "\n"
      "table() gives the rows of `zizo table` along an isotherm, an isobar, an isochore or the coexistence curve\n"
      "in the units you choose. as_frame=True (table, state, saturation, thermo, pressure, volume, temperature,\n"
      "isochore) returns a pandas DataFrame instead, one row per element of 1-D arguments: the arguments as its\n"
      "first columns, then the keys in the order of the zizo subcommand, 'phase' and 'row_kind' categorical;\n"
      "it raises ImportError when pandas is not installed (Debian: python3-pandas).\n"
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
        py::arg("scale") = "IPTS-68", py::arg("as_frame") = false,
        "pressure(T, V, *, threads=None, scale=\"IPTS-68\", as_frame=False) -> ndarray\n\n"
        "Pressure in MPa of water at temperature T (K) and molar volume V (cm3/mol), one phase or a\n"
        "liquid-vapour mixture.\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the arguments as its first columns (help(kestrin_zizo))");
  m.def("temperature", &temperature, py::arg("P"), py::arg("V"), py::kw_only(), py::arg("threads") = py::none(),
        py::arg("scale") = "IPTS-68", py::arg("as_frame") = false,
        "temperature(P, V, *, threads=None, scale=\"IPTS-68\", as_frame=False) -> ndarray\n\n"
        "Temperature in K at which molar volume V (cm3/mol) has pressure P (MPa); NaN where the search finds\n"
        "no temperature that reproduces P.\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the arguments as its first columns (help(kestrin_zizo))");
  m.def("volume", &volume, py::arg("T"), py::arg("P"), py::arg("side") = "auto", py::kw_only(),
        py::arg("threads") = py::none(), py::arg("scale") = "IPTS-68", py::arg("as_frame") = false,
        "volume(T, P, side=\"auto\", *, threads=None, scale=\"IPTS-68\", as_frame=False) -> ndarray\n\n"
        "Molar volume in cm3/mol at temperature T (K) and pressure P (MPa); NaN where the search finds none.\n"
        "side: \"liquid\" (the denser root), \"vapour\" (the less dense root) or \"auto\": liquid when P is above\n"
        "the saturation pressure at T (above the critical temperature, the dividing pressure), else vapour.\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the arguments as its first columns (help(kestrin_zizo))");
  m.def("saturation", &saturation, py::arg("T"), py::kw_only(), py::arg("threads") = py::none(),
        py::arg("scale") = "IPTS-68", py::arg("reference") = "equation", py::arg("as_frame") = false,
        "saturation(T, *, threads=None, scale=\"IPTS-68\", reference=\"equation\", as_frame=False)"
        " -> dict[str, ndarray]\n\n"
        "The coexisting liquid and vapour at temperature T (K): the temperature itself (temperature_K, or\n"
        "temperature_K90 on ITS-90), saturation pressure (MPa), chemical potential,\n"
        "and for each phase the density (kg/m3 and g/cm3), molar volume (cm3/mol), internal energy, enthalpy,\n"
        "Helmholtz energy (J/mol and kJ/kg) and entropy (J/(mol K) and kJ/(kg K)); the surface tension (mN/m);\n"
        "each phase's viscosity, thermal conductivity, kinematic viscosity, thermal diffusivity, Prandtl number,\n"
        "correlation length and dielectric constant. The keys name the quantity,\n"
        "the phase and the unit, as the columns of `zizo saturation`. NaN above the critical temperature\n"
        "647.067 K, and for a phase whose density is not positive (the vapour below about 569 K).\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the arguments as its first columns (help(kestrin_zizo))");
  m.def("thermo", &thermo, py::arg("T"), py::arg("P"), py::kw_only(), py::arg("threads") = py::none(),
        py::arg("scale") = "IPTS-68", py::arg("reference") = "equation", py::arg("as_frame") = false,
        "thermo(T, P, *, threads=None, scale=\"IPTS-68\", reference=\"equation\", as_frame=False)"
        " -> dict[str, ndarray]\n\n"
        "The thermodynamics form's values at temperature T (K) and pressure P (MPa): the side of the\n"
        "coexistence curve, the molar volume there (cm3/mol), the density, and internal energy, enthalpy,\n"
        "Helmholtz energy, chemical potential (J/mol, kJ/kg), entropy and the heat capacities Cv and Cp\n"
        "(J/(mol K), kJ/(kg K)), exact, from the state at that molar volume. Keys as the columns of\n"
        "`zizo thermo`, plus 'side' (int8: 0 liquid, 1 vapour; above the critical temperature, where there is\n"
        "one root, 0 where its density exceeds the critical density 322.778 kg/m3) and 'solved' (bool: a molar\n"
        "volume was found). Where none was found every value is NaN; Cp alone is NaN where the state has no\n"
        "exact derivatives.\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the arguments as its first columns (help(kestrin_zizo))");
  m.def("isochore", &isochore, py::arg("V"), py::arg("tmin"), py::arg("tmax"), py::arg("step"), py::kw_only(),
        py::arg("max_rows") = IsochoreRows::DefaultRowLimit, py::arg("threads") = py::none(),
        py::arg("scale") = "IPTS-68", py::arg("as_frame") = false,
        "isochore(V, tmin, tmax, step, *, max_rows=10000000, threads=None, scale=\"IPTS-68\", as_frame=False)"
        " -> dict[str, ndarray]\n\n"
        "The isochore table of molar volume V (cm3/mol) from tmin to tmax (K, inclusive) in steps of step (K),\n"
        "the rows of the isochore window and of `zizo isochore` (row i at tmin + i * step): 1-D arrays\n"
        "'temperature_K', 'temperature_C', 'pressure_MPa', 'r' and 'theta'. Scalars only. Refuses\n"
        "(ValueError) what the window refuses: a negative tmin, tmin not below tmax, a step not greater than 0\n"
        "or too small to advance the temperature, and a range of more than max_rows rows.\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the arguments as its first columns (help(kestrin_zizo))");
  m.def("state", &state, py::arg("T") = py::none(), py::arg("V") = py::none(), py::kw_only(), py::arg("P") = py::none(),
        py::arg("rho") = py::none(), py::arg("h") = py::none(), py::arg("s") = py::none(), py::arg("u") = py::none(),
        py::arg("x") = py::none(), py::arg("root") = "dense", py::arg("threads") = py::none(),
        py::arg("scale") = "IPTS-68", py::arg("reference") = "equation", py::arg("as_frame") = false,
        "state(T=None, V=None, *, P=None, rho=None, h=None, s=None, u=None, x=None, root=\"dense\", "
        "threads=None, scale=\"IPTS-68\", reference=\"equation\", as_frame=False) -> dict[str, ndarray]\n\n"
        "Every property of water from any two of temperature T (K), molar volume V (cm3/mol) or density rho\n"
        "(kg/m3), pressure P (MPa), enthalpy h and internal energy u (J/mol), entropy s (J/(mol K)) and, with T\n"
        "or P, the vapour fraction x (0 to 1); arrays broadcast. The columns of `zizo state` under the same\n"
        "names: pressure (MPa), r, theta, density and coexisting densities (kg/m3), vapour fraction, chemical\n"
        "potential, internal, Helmholtz energy and enthalpy (J/mol, kJ/kg), entropy, Cv and Cp (J/(mol K),\n"
        "kJ/(kg K)), isothermal compressibility (1/MPa), thermal expansion (1/K), (dP/dT)_V (MPa/K),\n"
        "(dP/drho)_T (MPa m3/kg), speed of sound (m/s), Joule-Thomson coefficient (K/MPa), Cp/Cv, the\n"
        "viscosity (uPa s), thermal conductivity (mW/(m K)), kinematic viscosity and thermal diffusivity\n"
        "(mm2/s), Prandtl number, correlation length (nm) and dielectric constant (NaN for a two-phase\n"
        "mixture, to which they do not apply; at the critical point the diffusivity 0 and the others but the\n"
        "dielectric constant +inf), and\n"
        "'in_range' (bool: inside 643-695 K x 200-420 kg/m3). The derivatives are exact, from the model's\n"
        "parametric variables; at the critical point each takes its limit (Cv, Cp, compressibility,\n"
        "expansion and Cp/Cv +inf, (dP/drho)_T and the speed of sound 0). 'phase' is int8 (0 one phase, 1\n"
        "two-phase mixture); 'solved' is bool. In the two-phase region Cp, the compressibility, the expansion\n"
        "and Cp/Cv are +inf; NaN marks a coexisting density or a vapour fraction that does not exist.\n"
        "Any pair but (T, V) is answered only by a state in 630-700 K x 120-560 kg/m3 that reproduces both\n"
        "inputs; elsewhere the row is NaN with 'solved' False. root (\"dense\" or \"light\") chooses between\n"
        "two states that share the inputs (a pressure on the coexistence curve below the critical\n"
        "temperature: the saturated liquid or vapour). ValueError for other than two inputs, V with rho,\n"
        "or x with a partner other than T or P.\n"
        "as_frame=True: a pandas DataFrame of 1-D arguments, the two inputs as its first columns (help(kestrin_zizo))");
  m.def(
      "table", &table, py::arg("path"), py::kw_only(), py::arg("temperature") = py::none(),
      py::arg("pressure") = py::none(), py::arg("volume") = py::none(), py::arg("density") = py::none(),
      py::arg("enthalpy") = py::none(), py::arg("entropy") = py::none(), py::arg("vary") = py::none(), py::arg("start"),
      py::arg("stop"), py::arg("step") = py::none(), py::arg("points") = py::none(), py::arg("spacing") = "linear",
      py::arg("units") = py::none(), py::arg("columns") = py::none(),
      py::arg("max_rows") = PropertyTable::CommandLineRowLimit, py::arg("reference") = "equation",
      py::arg("as_frame") = false,
      "table(path, *, temperature=None, pressure=None, volume=None, density=None, enthalpy=None, entropy=None, "
      "vary=None, start, stop, step=None, points=None, spacing=\"linear\", units=None, columns=None, "
      "max_rows=10000000, reference=\"equation\", as_frame=False) -> dict[str, ndarray]\n\n"
      "The property table of `zizo table` for the same choices, bit for bit: a dict of 1-D arrays keyed by the\n"
      "names of its CSV columns in the chosen units (pressure_bar, temperature_C, enthalpy_kJ_kg), in their\n"
      "order, then 'solved' (bool) for its status. The keywords are zizo table's options by their long names\n"
      "(start and stop for --from and --to), in the units chosen; unlike state(), which takes symbols (T, V).\n"
      "path: \"isotherm\" (temperature= fixed; the density varies, or the pressure with vary=\"pressure\"),\n"
      "\"isobar\" (pressure= fixed), \"isochore\" (volume= or density= fixed; the temperature varies) or\n"
      "\"saturation\" (the coexistence curve: both phases at each temperature, no fixed quantity).\n"
      "\"isenthalp\" (enthalpy= fixed) and \"isentrope\" (entropy= fixed) vary the pressure, with a row where\n"
      "they enter the two-phase band.\n"
      "start, stop: the first and last value of what varies (stop may lie below start); step= a row every\n"
      "step, or points= this many rows, both ends included. spacing=\"critical\" crowds the rows towards the\n"
      "critical value, evenly in the cube root of the distance from it.\n"
      "units: a dict of the unit names zizo table takes, {\"temperature\": \"C\", \"pressure\": \"bar\",\n"
      "\"density\": \"mol/L\", \"volume\": \"m3/kg\", \"energy\": \"kJ/kg\"}; defaults K, MPa, kg/m3, cm3/mol, J/mol.\n"
      "The temperature \"K\" or \"C\" is on the equation's scale, IPTS-68; \"K90\" or \"C90\" on ITS-90, for the\n"
      "fixed temperature, start and stop as for the rows (temperature_K90). \"reduced\" for the temperature,\n"
      "pressure or density is zizo table's reduced unit: T/Tc, P/Pc, rho/rho_c by the equation's own critical\n"
      "constants (647.067 K, 22.046 MPa, 322.778 kg/m3), in and out (temperature_reduced, pressure_reduced,\n"
      "density_reduced); the quantities derived from them stay in MPa and kg/m3.\n"
      "reference: the zero of U, H, S, A and mu, \"equation\" or \"iapws95\", as zizo table's --reference.\n"
      "columns: the columns to give, in this order: names as in the output (pressure_bar) or without the unit\n"
      "(pressure), a list or a comma-separated text; default every column, the state's quantities, then\n"
      "'in_range' (bool) and 'row_kind' (int8: 0 grid, 1 crossing, a row on the coexistence curve, 2\n"
      "cp_maximum, an isobar's row at its pseudocritical temperature; the saturation path: each phase's\n"
      "properties, derivatives and transport properties with the suffixes _liquid and _vapour, and the\n"
      "surface tension). The transport properties of a two-phase mixture are NaN: they do not apply.\n"
      "'phase' is int8 (0 one phase, 1 two-phase). Where a row has no solution its cells are NaN, its\n"
      "'phase' -1 and its 'in_range' False, and 'solved' is False. A refused request (a temperature not\n"
      "above 0 K, a step too small to advance, more rows than max_rows) raises ValueError naming the keyword\n"
      "and the reason in zizo's words.");
  m.def("eos", &eos, py::arg("selector"), py::arg("T"), py::arg("V"), py::kw_only(), py::arg("threads") = py::none(),
        py::arg("scale") = "IPTS-68",
        "eos(selector, T, V, *, threads=None, scale=\"IPTS-68\") -> ndarray\n\n"
        "The raw five-element result of the equation of state at temperature T (K) and molar volume V (cm3/mol),\n"
        "shape broadcast + (5,): [..., 0] the property chosen by selector (0 pressure in MPa, 1 chemical\n"
        "potential, 2 internal energy, 3 Helmholtz energy, 4 enthalpy in J/mol, 5 entropy in J/(mol K)),\n"
        "[..., 1] r, [..., 2] theta (exactly 1 for a two-phase state), [..., 3] and [..., 4] the saturated\n"
        "liquid and vapour densities in kg/m3 below 647.067 K, else 0.");
}
