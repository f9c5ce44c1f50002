#pragma once

#include <stdexcept>
#include <string>

namespace modules {

// A window module that cannot be loaded or lacks an entry point. The text is German, UTF-8.
class ModuleError : public std::runtime_error {
public:
    explicit ModuleError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace modules
