/*
 * Declares a QObject whose fourteen string properties hold a program file's version texts. Ten of
 * them are entries read straight from the block, and four are parts split from FileVersion. Each
 * property is a plain field behind a getter and a setter that only assigns. A value written from
 * outside therefore stays until the next GetInfo. The constructor fills every field before it
 * returns, and GetInfo can be called again at any time to refill them all from another file.
 */
#pragma once

#include <QObject>
#include <QString>

namespace about {

// The standard text entries of an executable file's version block, by default the running
// program's. Construction reads the program file; GetInfo reads any other file and
// overwrites every property. Information that is not there reads "<info not available>".
class TCEVersionInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName STORED false)
    Q_PROPERTY(QString FileDescription READ FileDescription WRITE SetFileDescription STORED false)
    Q_PROPERTY(QString FileVersion READ FileVersion WRITE SetFileVersion STORED false)
    Q_PROPERTY(QString Internalname READ Internalname WRITE SetInternalname STORED false)
    Q_PROPERTY(QString LegalCopyright READ LegalCopyright WRITE SetLegalCopyright STORED false)
    Q_PROPERTY(QString LegalTradeMarks READ LegalTradeMarks WRITE SetLegalTradeMarks STORED false)
    Q_PROPERTY(QString OriginalFilename READ OriginalFilename WRITE SetOriginalFilename STORED false)
    Q_PROPERTY(QString ProductName READ ProductName WRITE SetProductName STORED false)
    Q_PROPERTY(QString ProductVersion READ ProductVersion WRITE SetProductVersion STORED false)
    Q_PROPERTY(QString Comments READ Comments WRITE SetComments STORED false)
    Q_PROPERTY(QString MajorVersion READ MajorVersion WRITE SetMajorVersion STORED false)
    Q_PROPERTY(QString MinorVersion READ MinorVersion WRITE SetMinorVersion STORED false)
    Q_PROPERTY(QString Release READ Release WRITE SetRelease STORED false)
    Q_PROPERTY(QString Build READ Build WRITE SetBuild STORED false)

public:
    // AOwner becomes the QObject parent. Construction reads the running program's file at once, so
    // the properties are already filled when the constructor returns.
    explicit TCEVersionInfo(QObject* AOwner = nullptr);

    // The placeholder written to any property whose value could not be read; comparing a property
    // with it tells a missing entry from one that was read.
    static QString notAvailableText();

    // Reads the version block of the file FName into all fourteen properties.
    void GetInfo(const QString& FName);

    QString CompanyName() const { return m_companyName; }
    void SetCompanyName(const QString& value) { m_companyName = value; }
    QString FileDescription() const { return m_fileDescription; }
    void SetFileDescription(const QString& value) { m_fileDescription = value; }
    QString FileVersion() const { return m_fileVersion; }
    void SetFileVersion(const QString& value) { m_fileVersion = value; }
    QString Internalname() const { return m_internalname; }
    void SetInternalname(const QString& value) { m_internalname = value; }
    QString LegalCopyright() const { return m_legalCopyright; }
    void SetLegalCopyright(const QString& value) { m_legalCopyright = value; }
    QString LegalTradeMarks() const { return m_legalTradeMarks; }
    void SetLegalTradeMarks(const QString& value) { m_legalTradeMarks = value; }
    QString OriginalFilename() const { return m_originalFilename; }
    void SetOriginalFilename(const QString& value) { m_originalFilename = value; }
    QString ProductName() const { return m_productName; }
    void SetProductName(const QString& value) { m_productName = value; }
    QString ProductVersion() const { return m_productVersion; }
    void SetProductVersion(const QString& value) { m_productVersion = value; }
    QString Comments() const { return m_comments; }
    void SetComments(const QString& value) { m_comments = value; }
    // These four hold pieces of FileVersion, not separate entries of the block; changing
    // FileVersion through its setter leaves them as they were.
    QString MajorVersion() const { return m_majorVersion; }
    void SetMajorVersion(const QString& value) { m_majorVersion = value; }
    QString MinorVersion() const { return m_minorVersion; }
    void SetMinorVersion(const QString& value) { m_minorVersion = value; }
    QString Release() const { return m_release; }
    void SetRelease(const QString& value) { m_release = value; }
    QString Build() const { return m_build; }
    void SetBuild(const QString& value) { m_build = value; }

private:
    // The running executable's path, which the constructor passes to GetInfo.
    static QString programFilePath();
    // Writes notAvailableText into all fourteen properties; used when no block or no texts could
    // be read.
    void setAllNotAvailable();
    // Derives MajorVersion, MinorVersion, Release and Build from one file-version string, giving
    // all four the placeholder when it cannot be split.
    void setVersionParts(const QString& fileVersion);

    // Backing fields, one per property, in the same order as the Q_PROPERTY list.
    QString m_companyName;
    QString m_fileDescription;
    QString m_fileVersion;
    QString m_internalname;
    QString m_legalCopyright;
    QString m_legalTradeMarks;
    QString m_originalFilename;
    QString m_productName;
    QString m_productVersion;
    QString m_comments;
    QString m_majorVersion;
    QString m_minorVersion;
    QString m_release;
    QString m_build;
};

} // namespace about
