#include "fonts/WindowsFonts.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <dlfcn.h>

#include <future>

namespace fonts {

namespace {

// How a wine file must be corrected before Qt can use it as it is meant.
enum class Fix { None, BoldOutlines, AverageWidth };

struct WineFile {
    const char* name;
    Fix fix;
};

// The wine files the layouts need. Its Symbol is left out on purpose: it is symbol-encoded and
// would draw our Unicode texts as other glyphs.
const WineFile WineFiles[] = {{"tahoma.ttf", Fix::None},
                              {"tahomabd.ttf", Fix::BoldOutlines},
                              {"ms_sans_serif.ttf", Fix::AverageWidth},
                              {"system.ttf", Fix::AverageWidth}};

quint16 u16(const QByteArray& font, qsizetype at) {
    return qFromBigEndian<quint16>(font.constData() + at);
}

// Where the table tag starts in an sfnt file, or -1 when it is missing or shorter than length.
qsizetype findTable(const QByteArray& font, const char* tag, qsizetype length) {
    if (font.size() < 12)
        return -1;
    const int tables = u16(font, 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 > font.size())
            return -1;
        if (font.mid(entry, 4) != tag)
            continue;
        const qsizetype offset = qFromBigEndian<quint32>(font.constData() + entry + 8);
        return offset >= 0 && offset + length <= font.size() ? offset : -1;
    }
    return -1;
}

// For a face without outlines Qt divides the average character width (OS/2 xAvgCharWidth) by
// the strike's pixels per em instead of the font's units per em, which makes it hundreds of
// pixels wide. Qt only uses the first strike of such a file, so storing the width in that
// strike's pixels gives the right figure, and columns counted in characters get their width.
void averageWidthInPixels(QByteArray& font) {
    const qsizetype os2 = findTable(font, "OS/2", 4);
    const qsizetype head = findTable(font, "head", 20);
    const qsizetype strikes = findTable(font, "EBLC", 8 + 48);
    if (os2 < 0 || head < 0 || strikes < 0)
        return;
    const int unitsPerEm = u16(font, head + 18);
    const int pixelsPerEm = quint8(font.at(strikes + 8 + 45));
    if (unitsPerEm == 0)
        return;
    const auto average = qint16(u16(font, os2 + 2));
    qToBigEndian<qint16>(qint16(qRound(double(average) * pixelsPerEm / unitsPerEm)), font.data() + os2 + 2);
}

// Wine's Tahoma Bold has the bold advance widths but outlines of regular weight; its bold look
// lives in bitmaps that only aliased text uses. Qt thickens the outlines of a face that does
// not call itself bold and weighs less than 700. 699 still registers it as Tahoma Bold.
void boldOutlines(QByteArray& font) {
    const qsizetype os2 = findTable(font, "OS/2", 64);
    const qsizetype head = findTable(font, "head", 46);
    if (os2 < 0 || head < 0)
        return;
    qToBigEndian<quint16>(699, font.data() + os2 + 4);                             // usWeightClass
    qToBigEndian<quint16>(u16(font, os2 + 62) & ~0x20u, font.data() + os2 + 62);   // fsSelection BOLD
    qToBigEndian<quint16>(u16(font, head + 44) & ~0x01u, font.data() + head + 44); // macStyle bold
}

std::future<void>& preparation() {
    static std::future<void> running;
    return running;
}

void registerFiles(const QString& folder) {
    // Registering a file twice would only add a duplicate face.
    static QSet<QString> registered;
    const QDir dir(folder);
    for (const WineFile& wine : WineFiles) {
        const QString path = dir.absoluteFilePath(QString::fromLatin1(wine.name));
        if (registered.contains(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray font = file.readAll();
        if (wine.fix == Fix::BoldOutlines)
            boldOutlines(font);
        else if (wine.fix == Fix::AverageWidth)
            averageWidthInPixels(font);
        if (QFontDatabase::addApplicationFontFromData(font) >= 0)
            registered.insert(path);
    }
}

void mapNames() {
    const QString sans = QStringLiteral("Liberation Sans");
    // A wine face registered above is found under its own name and never reaches these; they
    // serve where its file is missing. Adding a name already listed changes nothing.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {sans});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), sans});
    QFont::insertSubstitutions(QStringLiteral("System"), {sans});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {sans});
    QFont::insertSubstitutions(QStringLiteral("Arial Rounded MT Bold"), {sans});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    // Our texts are Unicode; fontconfig's symbol-encoded stand-in would draw Latin-1 codes as
    // other glyphs, the copyright sign as a heart.
    QFont::insertSubstitutions(QStringLiteral("Symbol"), {sans});
}

} // namespace

QString wineFolder() {
    return QStringLiteral("/usr/share/wine/fonts");
}

void prepareInBackground() {
    // Qt reads the configuration through the fontconfig it is linked with; asking that same
    // library by name needs no headers of ours. Without it there is nothing to prepare.
    using Init = int (*)();
    auto* init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init != nullptr && !preparation().valid())
        preparation() = std::async(std::launch::async, [init] { init(); });
}

void install(const QString& folder) {
    // Two threads reading the configuration at once would each read all of it.
    if (preparation().valid())
        preparation().get();
    registerFiles(folder);
    mapNames();
}

} // namespace fonts
