#pragma once

#include <QString>
#include <stdexcept>

namespace archive {

// Every failure of the archive store; the message is German and meant for the user.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace archive
