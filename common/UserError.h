#pragma once

#include <QString>

#include <stdexcept>

namespace common {

// The base of every error the user gets to read: the message is German and goes into the
// standard error box as it is. what() carries the same text as UTF-8 for code that only
// knows std::exception.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace common
