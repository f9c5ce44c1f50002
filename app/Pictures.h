#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace Ui {
class OrtePanelForm;
class SDIAppForm;
class SetupPanelForm;
} // namespace Ui

// The main window's compiled-in pictures, drawn from SVG at build time into ".argb" resources:
// "SKYP", width and height as little-endian 32-bit numbers, then the rows of premultiplied ARGB32
// pixels as the building machine holds them. Showing them decodes nothing and asks no image
// format plugin.

namespace app {

// The pixels of such a file; a null image when it is damaged.
QImage readyPixels(const QByteArray& file);
// The picture at resource, e.g. ":/owm-logo.argb"; a null pixmap when it is missing or damaged.
QPixmap compiledPicture(const QString& resource);
// The glyph ":/glyphs/<name>.argb", with its "@2x" drawing for screens of double density.
QIcon compiledGlyph(const QString& name);

// The main window's logo and its buttons' glyphs.
void showMainWindowPictures(Ui::SDIAppForm& ui);
// The glyphs of the panels' buttons, once the panels are built.
void showPanelPictures(Ui::SetupPanelForm& settings, Ui::OrtePanelForm& places);

} // namespace app
