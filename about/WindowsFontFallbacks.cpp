#include "WindowsFontFallbacks.h"

#include <QFont>
#include <QStringList>

void addWindowsFontFallbacks() {
    const QStringList sans = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    // Adding a family that is already listed leaves the list unchanged, so repeating is harmless.
    QFont::insertSubstitutions(QStringLiteral("Arial Rounded MT Bold"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Microsoft Sans Serif")} + sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("Verdana")} + sans);
    // Our texts are Unicode. The symbol-encoded look-alikes (Standard Symbols PS) would draw
    // Latin-1 codes as other glyphs, the copyright sign as a heart, so plain families serve.
    QFont::insertSubstitutions(QStringLiteral("Symbol"), sans);
}
