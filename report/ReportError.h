#pragma once

#include "common/UserError.h"

namespace report {

// Errors of the report engine.
class ReportError : public common::UserError {
public:
    using UserError::UserError;
};

// A template file that cannot be read: missing, damaged, foreign or beyond our limits.
class TemplateError : public ReportError {
public:
    using ReportError::ReportError;
};

} // namespace report
