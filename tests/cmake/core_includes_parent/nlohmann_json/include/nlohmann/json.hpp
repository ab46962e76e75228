#pragma once
// Stands in for nlohmann-json's header in the parent project's own copy: the include check reads only where a header
// is found.
#include <string>

namespace nlohmann {
class json {};
} // namespace nlohmann
