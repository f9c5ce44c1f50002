#pragma once

// Why the last request left nothing to read, in the terms the user is told about.
namespace weather {

struct RequestFailure {
    enum class Kind {
        None,
        NoConnection,     // refused, dropped or cut short: nothing usable arrived
        TimedOut,         // the service stayed silent
        Cancelled,        // the user ended the wait
        SecureConnection, // the TLS handshake failed
        ErrorStatus,      // the service answered with an error status
        Unreadable,       // a success status whose body is no answer ("failed", broken XML, empty)
    };
    Kind kind = Kind::None;
    int status = 0; // of an answer that arrived

    bool operator==(const RequestFailure&) const = default;
};

} // namespace weather
