#pragma once

namespace widgets {

// Shows the hourglass cursor for as long as it lives. The normal cursor comes back
// when the guard goes out of scope, whichever way that happens, or earlier by restore().
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Brings the normal cursor back now; the guard then does nothing more.
    void restore();

private:
    bool m_active = true;
};

} // namespace widgets
