#pragma once

#include <QStringList>

class QWidget;

// Looks at a shown window as a reader would: every visible control whose text needs more room
// than the control has on screen. Buttons, check boxes, labels, group box titles, edits, spin
// boxes, drop-down lists (every item of a fixed list), tabs, list and grid titles, and the
// cells of lists and grids; a cell may be too narrow when it shows its whole text as a tooltip.
// One line per finding, naming the control, its text, what it needs and what it has.
QStringList crampedTexts(QWidget& window);
