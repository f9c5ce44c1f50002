#include "weather/Protocol.h"

#include "weather/WeatherErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>

namespace weather {
namespace {

// PNG chunks, each length, type, data and CRC, must run from the signature exactly to an IEND
// at the very end: a cut body, or a picture's start followed by anything else, is no picture.
bool isWholePng(const QByteArray& data) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.startsWith(signature)) {
        return false;
    }
    constexpr qsizetype chunkFrame = 12; // length, type and CRC
    qsizetype at = signature.size();
    while (data.size() - at >= chunkFrame) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        if (length > static_cast<quint64>(data.size() - at - chunkFrame)) {
            return false;
        }
        const bool last = data.mid(at + 4, 4) == "IEND";
        at += chunkFrame + static_cast<qsizetype>(length);
        if (last) {
            return at == data.size();
        }
    }
    return false;
}

} // namespace

// A PNG by its chunks; a JPEG or GIF by its signature at the start and its end marker last.
bool IsWholeImage(const QByteArray& data) {
    static const QByteArray jpeg("\xff\xd8\xff", 3);
    static const QByteArray jpegEnd("\xff\xd9", 2);
    if (data.startsWith(jpeg)) {
        return data.endsWith(jpegEnd);
    }
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) {
        return data.endsWith(';');
    }
    return isWholePng(data);
}

bool IsPlainIconName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral(R"(^[A-Za-z0-9_-]+\.png$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString IconFolderPrefix(const QString& targetPath) {
    if (targetPath.isEmpty() || targetPath.endsWith(QLatin1Char('/')) ||
        targetPath.endsWith(QDir::separator())) {
        return targetPath;
    }
    return targetPath + QLatin1Char('/');
}

QStringList MissingIconNames(const QString& currentIcon, const QStringList& dayIcons,
                             const QString& targetPath) {
    const QString folder = IconFolderPrefix(targetPath);
    QStringList names;
    const auto consider = [&](const QString& name) {
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive) &&
            !QFileInfo::exists(folder + name)) {
            names.append(name);
        }
    };
    consider(currentIcon);
    for (const QString& name : dayIcons) {
        consider(name);
    }
    return names;
}

} // namespace weather

void FetchIcons(const QStringList& Names, const QString& TargetPath) {
    const QString folder = weather::IconFolderPrefix(TargetPath);
    // A name from the service never becomes a path of its own choosing.
    QStringList names;
    QList<QUrl> urls;
    for (const QString& name : Names) {
        if (weather::IsPlainIconName(name)) {
            names.append(name);
            urls.append(QUrl(weather::IconUrl(name)));
        }
    }
    const QList<weather::HttpAnswer> answers = weather::HttpClient::instance().getAll(urls);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray& body = answers.at(i).body;
        // Nothing or something that is not a whole picture: leave no file, so the next display
        // tries again instead of finding a broken icon in the cache for good.
        if (!answers.at(i).successful() || !weather::IsWholeImage(body)) {
            continue;
        }
        QSaveFile file(folder + names.at(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
            throw FileCreateError(QStringLiteral("Die Datei '%1' kann nicht erstellt werden. %2")
                                      .arg(folder + names.at(i), file.errorString()));
        }
    }
}
