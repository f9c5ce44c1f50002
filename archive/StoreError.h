#pragma once

#include "common/UserError.h"

namespace archive {

// Every failure of the archive store.
class StoreError : public common::UserError {
public:
    using UserError::UserError;
};

} // namespace archive
