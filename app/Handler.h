#pragma once

#include "SkyloomApplication.h"

#include <QObject>

#include <exception>
#include <utility>

// Runs an event handler. An error that escapes it ends the handler, is shown in the
// standard error box and goes no further: it never unwinds through Qt's own frames,
// which are not built to pass exceptions on.
template <typename Handler> void runGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        SkyloomApplication::showError(std::current_exception());
    }
}

// Connects a signal to a handler without arguments that runs guarded.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)()) {
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        runGuarded([receiver, handler] { (receiver->*handler)(); });
    });
}
