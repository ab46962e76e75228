#pragma once
// nlohmann-json's header, from whichever copy the core is given: the system's, or a parent project's own.
#include <nlohmann/json.hpp>
