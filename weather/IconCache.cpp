#include "Protocol.h"

#include "WeatherErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace weather {
namespace {

bool looksLikeImage(const QByteArray& data) {
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpeg("\xff\xd8\xff", 3);
    return data.startsWith(png) || data.startsWith(jpeg) || data.startsWith("GIF87a") ||
           data.startsWith("GIF89a");
}

} // namespace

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
    QByteArray body;
    for (const QString& name : Names) {
        // A name from the service never becomes a path of its own choosing.
        if (!weather::IsPlainIconName(name)) {
            continue;
        }
        // Nothing or something that is not a picture: leave no file, so the next display tries again.
        if (!FetchURL(weather::IconUrl(name), QString(), QString(), body, 80) ||
            !weather::looksLikeImage(body)) {
            continue;
        }
        QSaveFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
            throw FileCreateError(QStringLiteral("Die Datei '%1' kann nicht erstellt werden. %2")
                                      .arg(folder + name, file.errorString()));
        }
    }
}
