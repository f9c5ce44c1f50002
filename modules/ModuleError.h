#pragma once

#include "common/UserError.h"

namespace modules {

// A window module that cannot be loaded or lacks an entry point.
class ModuleError : public common::UserError {
public:
    using UserError::UserError;
};

} // namespace modules
