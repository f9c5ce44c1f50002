#pragma once

#include <QString>

#include <stdexcept>

// A failure of the graph window that ends the user's action; the message is German.
class GraphError : public std::runtime_error {
public:
    explicit GraphError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
