#pragma once

#include <QObject>
#include <QString>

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
    explicit TCEVersionInfo(QObject* AOwner = nullptr);

    static QString notAvailableText();

    // Reads the version block of the file FName into all fourteen properties.
    void GetInfo(const QString& FName);

    QString CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QString& value) { FCompanyName = value; }
    QString FileDescription() const { return FFileDescription; }
    void SetFileDescription(const QString& value) { FFileDescription = value; }
    QString FileVersion() const { return FFileVersion; }
    void SetFileVersion(const QString& value) { FFileVersion = value; }
    QString Internalname() const { return FInternalname; }
    void SetInternalname(const QString& value) { FInternalname = value; }
    QString LegalCopyright() const { return FLegalCopyright; }
    void SetLegalCopyright(const QString& value) { FLegalCopyright = value; }
    QString LegalTradeMarks() const { return FLegalTradeMarks; }
    void SetLegalTradeMarks(const QString& value) { FLegalTradeMarks = value; }
    QString OriginalFilename() const { return FOriginalFilename; }
    void SetOriginalFilename(const QString& value) { FOriginalFilename = value; }
    QString ProductName() const { return FProductName; }
    void SetProductName(const QString& value) { FProductName = value; }
    QString ProductVersion() const { return FProductVersion; }
    void SetProductVersion(const QString& value) { FProductVersion = value; }
    QString Comments() const { return FComments; }
    void SetComments(const QString& value) { FComments = value; }
    QString MajorVersion() const { return FMajorVersion; }
    void SetMajorVersion(const QString& value) { FMajorVersion = value; }
    QString MinorVersion() const { return FMinorVersion; }
    void SetMinorVersion(const QString& value) { FMinorVersion = value; }
    QString Release() const { return FRelease; }
    void SetRelease(const QString& value) { FRelease = value; }
    QString Build() const { return FBuild; }
    void SetBuild(const QString& value) { FBuild = value; }

private:
    static QString programFilePath();
    void setAllNotAvailable();
    void setVersionParts(const QString& fileVersion);

    QString FCompanyName;
    QString FFileDescription;
    QString FFileVersion;
    QString FInternalname;
    QString FLegalCopyright;
    QString FLegalTradeMarks;
    QString FOriginalFilename;
    QString FProductName;
    QString FProductVersion;
    QString FComments;
    QString FMajorVersion;
    QString FMinorVersion;
    QString FRelease;
    QString FBuild;
};
