#pragma once

class QApplication;
class QWidget;

// Makes the compiled-in resources (style sheet, glyphs, pictures) reachable; the
// application does it at start, tests that load the layouts do it themselves.
void initSkyloomResources();

// The program's look: resources, the look-alikes of the layouts' Windows fonts, Tahoma 8 pt as
// the default font, the Fusion style and the style sheet.
void applySkin(QApplication& app);

// Under an application style sheet Qt stops handing a container's font down to the
// controls inside it. Call after setupUi(): every control without a font of its own
// takes its parent's, as the stored layout means it to.
void inheritLayoutFonts(QWidget* form);
