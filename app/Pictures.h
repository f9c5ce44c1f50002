#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Ui {
class SDIAppForm;
}

// The main window's compiled-in pictures: PNG files drawn from SVG at build time. They are read
// by the built-in PNG reader alone; a plain QPixmap load would first ask every image format
// plugin installed, mapping each with its libraries while the program starts.

// The picture at resource, e.g. ":/owm-logo.png"; a null pixmap when it cannot be read.
QPixmap compiledPicture(const QString& resource);
// The glyph ":/glyphs/<name>.png", with its "@2x" drawing for screens of double density.
QIcon compiledGlyph(const QString& name);

// The main window's logo and its buttons' glyphs.
void showMainWindowPictures(Ui::SDIAppForm& ui);
