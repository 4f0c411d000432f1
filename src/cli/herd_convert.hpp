#pragma once

#include <string>
#include <vector>

namespace vezu {

// vezu-convert's herd runs (see HerdOptions); returns the exit status.
int runHerdConvert(const std::vector<std::string>& arguments);

} // namespace vezu
