#pragma once

#include <QString>
#include <stdexcept>

// Errors of the weather client. what() carries the German text as UTF-8.
class WeatherError : public std::runtime_error {
public:
    explicit WeatherError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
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
