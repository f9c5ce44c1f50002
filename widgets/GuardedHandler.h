#pragma once

#include "Messages.h"

#include <QObject>
#include <QString>

#include <exception>
#include <utility>

// Runs an event handler so that no error unwinds through Qt's own frames, which are not built
// to pass exceptions on: an error that escapes the handler ends it and is shown in the
// standard error box, and the program goes on. For windows that live below the application.
template <typename Handler> void callGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        // Our errors carry German text as UTF-8.
        Messages::error(nullptr, QString::fromUtf8(error.what()));
    } catch (...) {
        Messages::error(nullptr, QStringLiteral("Unbekannter Fehler."));
    }
}

// Connects a signal to a handler without arguments that runs guarded.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)()) {
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        callGuarded([receiver, handler] { (receiver->*handler)(); });
    });
}
