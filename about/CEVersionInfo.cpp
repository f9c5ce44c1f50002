/*
 * Fills the fourteen version properties of TCEVersionInfo from the version block stored in a
 * program file's ELF section. GetInfo reads at most MaxBlockSize bytes of that section, parses
 * them into texts, and copies each standard entry into its property; the four number parts are
 * then derived from FileVersion. A missing file, missing section or unreadable block sends every
 * property to the not-available text instead. No property keeps a value from an earlier file in
 * either case.
 */
#include "about/CEVersionInfo.h"

#include "about/ElfSection.h"
#include "about/VersionBlockFormat.h"
#include "about/VersionTexts.h"

#include <QCoreApplication>

namespace about {

TCEVersionInfo::TCEVersionInfo(QObject* AOwner) : QObject(AOwner) {
    GetInfo(programFilePath());
}

QString TCEVersionInfo::notAvailableText() {
    return QStringLiteral("<info not available>");
}

void TCEVersionInfo::GetInfo(const QString& FName) {
    const auto block = readElfSection(FName, VersionSectionName, static_cast<qint64>(MaxBlockSize));
    // A failed section read skips the parse, so both failures reach the same branch below.
    const auto texts = block ? readVersionTexts(*block) : std::nullopt;
    if (!texts) {
        setAllNotAvailable();
        return;
    }
    SetCompanyName(texts->text(VersionEntry::CompanyName));
    SetFileDescription(texts->text(VersionEntry::FileDescription));
    SetFileVersion(texts->text(VersionEntry::FileVersion));
    SetInternalname(texts->text(VersionEntry::InternalName));
    SetLegalCopyright(texts->text(VersionEntry::LegalCopyright));
    SetLegalTradeMarks(texts->text(VersionEntry::LegalTradeMarks));
    SetOriginalFilename(texts->text(VersionEntry::OriginalFilename));
    SetProductName(texts->text(VersionEntry::ProductName));
    SetProductVersion(texts->text(VersionEntry::ProductVersion));
    SetComments(texts->text(VersionEntry::Comments));
    // This must run after SetFileVersion, because it splits the value just stored rather than
    // reading the block again.
    setVersionParts(FileVersion());
}

// Before a QCoreApplication exists, the Linux link to the running executable is used instead.
QString TCEVersionInfo::programFilePath() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QStringLiteral("/proc/self/exe");
}

void TCEVersionInfo::setAllNotAvailable() {
    const QString na = notAvailableText();
    SetCompanyName(na);
    SetFileDescription(na);
    SetFileVersion(na);
    SetInternalname(na);
    SetLegalCopyright(na);
    SetLegalTradeMarks(na);
    SetOriginalFilename(na);
    SetProductName(na);
    SetProductVersion(na);
    SetComments(na);
    setVersionParts(QString());
}

// When the version cannot be split, all four parts get the placeholder together; none of them is
// left from an earlier call.
void TCEVersionInfo::setVersionParts(const QString& fileVersion) {
    const auto parts = splitFileVersion(fileVersion);
    const QString na = notAvailableText();
    SetMajorVersion(parts ? parts->major : na);
    SetMinorVersion(parts ? parts->minor : na);
    SetRelease(parts ? parts->release : na);
    SetBuild(parts ? parts->build : na);
}

} // namespace about
