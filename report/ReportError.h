#pragma once

#include <QString>
#include <stdexcept>

// Errors of the report engine. what() carries the German text as UTF-8, ready for the error box.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A template file that cannot be read: missing, damaged, foreign or beyond our limits.
class TemplateError : public ReportError {
public:
    using ReportError::ReportError;
};
