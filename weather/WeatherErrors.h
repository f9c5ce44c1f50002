#pragma once

#include "common/UserError.h"

// Errors of the weather client.
class WeatherError : public common::UserError {
public:
    using UserError::UserError;
};

// A value in an otherwise readable answer that is not a number or a date-time.
class ConversionError : public WeatherError {
public:
    using WeatherError::WeatherError;
};

// Assigning a conditions object or measured value to an object of another kind.
class AssignmentError : public WeatherError {
public:
    using WeatherError::WeatherError;
};

// An icon file that cannot be written.
class FileCreateError : public WeatherError {
public:
    using WeatherError::WeatherError;
};
