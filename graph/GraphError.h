#pragma once

#include "common/UserError.h"

// A failure of the graph window that ends the user's action.
class GraphError : public common::UserError {
public:
    using UserError::UserError;
};
