#pragma once

#include <QSize>
#include <Qt>

class QWidget;

// The set-up the program's windows share.

namespace widgets {

// A fixed single border with the system menu and close button only, at size. kind is Qt::Window
// for the main window, Qt::Dialog for the others. Set before the controls exist where possible:
// set later, new window flags make every control polish again.
void setFixedWindowFrame(QWidget* window, Qt::WindowType kind, QSize size);

// Moves a window to the middle of its screen's free area.
void placeInScreenCentre(QWidget* window);

// Under an application style sheet Qt stops handing a container's font down to the controls
// inside it. Call after setupUi(): every control without a font of its own takes its parent's,
// as the stored layout means it to.
void inheritLayoutFonts(QWidget* form);

} // namespace widgets
