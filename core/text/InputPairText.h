// The words of the state from any two properties: the inputs' names and why
// a pair has no state.
#pragma once

#include <string>
#include <string_view>

#include "core/properties/InputPair.h"
#include "core/properties/Units.h"

namespace InputPair {

// The quantity as people read it: "temperature", "internal energy", "vapour fraction".
std::string_view quantityName(Quantity quantity);
// Its name as an option of zizo state and a column of its CSV input:
// "temperature", "volume", "pressure", "density", "enthalpy", "entropy",
// "internal-energy", "vapour-fraction"; and the other name a column may have
// ("internal_energy"; empty where there is none).
std::string_view optionName(Quantity quantity);
std::string_view optionAlias(Quantity quantity);
// Its symbol: "T", "P", "V", "ρ", "h", "s", "u", "x".
std::string_view symbol(Quantity quantity);
// The dimension of its unit (Dimension::None for the vapour fraction).
Units::Dimension dimensionOf(Quantity quantity);

// Why the pair (a, b), in the core's units, gives no state, for people, the
// values in the chosen units: "no state with h = 1000000 J/mol at 21 MPa in
// 630-700 K and 120-560 kg/m³", "the vapour fraction lies in 0 to 1". Empty
// for Status::Ok.
std::string reasonText(Status status, Input a, Input b, const Units::Choice& units = {});

}  // namespace InputPair
