#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <utility>

namespace widgets {

// The user-facing text of an error: our errors carry German text.
QString errorText(std::exception_ptr error);
// Shows the error in the application's standard error box.
void showError(std::exception_ptr error);

// Runs an event handler so that no error unwinds through Qt's own frames, which are not built
// to pass exceptions on: an error that escapes the handler ends it and is shown in the
// standard error box, and the program goes on.
template <typename Handler> void callGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        showError(std::current_exception());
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

} // namespace widgets
