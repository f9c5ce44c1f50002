#pragma once

class QKeyEvent;

namespace app {

// Enter released with no modifier or mouse button held: what starts a search or takes a key.
bool isPlainEnterRelease(const QKeyEvent* event);

} // namespace app
