#pragma once
// The RTF texts the producer writes for paragraph alignments and for the
// inline markup tags of CUBBCodes / CUBBCodesBracket (model/kv_consts.h).

#include "model/style/style_consts.h"

#include <array>
#include <string_view>

namespace zv {

// By TSCLayoutAlignment.
inline constexpr std::array<std::string_view, sclalDistributed + 1> rtfHAlign = {"\\ql", "\\qc", "\\qr", "\\qj",
                                                                                 "\\qd"};

// By tag index: an even entry opens a group with its control, the odd one after closes it.
inline constexpr std::array<std::string_view, 12> CUBBSubst = {
    "{\\b ", "}", "{\\i ", "}", "{\\ul ", "}", "{\\strike ", "}", "{\\sub ", "}", "{\\super ", "}"};

}  // namespace zv
