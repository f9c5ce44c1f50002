#pragma once

#include "common/UserError.h"

namespace graph {

// A failure of the graph window that ends the user's action.
class GraphError : public common::UserError {
public:
    using UserError::UserError;
};

} // namespace graph
