#pragma once

class QApplication;
class QWidget;

namespace app {

// Makes the compiled-in resources (style sheet, glyphs, pictures) reachable; the
// application does it at start, tests that load the layouts do it themselves.
void initSkyloomResources();

// The program's look: resources, the look-alikes of the layouts' Windows fonts, Tahoma 8 pt as
// the default font, the Fusion style and the style sheet.
void applySkin(QApplication& app);

} // namespace app
