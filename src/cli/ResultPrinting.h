// Printing a grouping result as tarvo-cli group prints it: the result text (padded, csv, markdown) or
// JSON, for every command that ends with a grid.
#pragma once

#include <string>

#include "data/DataModel.h"

namespace tarvo::cli {

void PrintResult(const State& state, const std::string& format);

// The format the result window copies in: result_format of tarvo-options.txt, else csvf.
std::string DefaultFormat(const State& state);

}  // namespace tarvo::cli
