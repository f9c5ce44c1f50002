#include "tools/standin/CannedAnswers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <stdexcept>

namespace standin {
namespace {

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QString unitsSuffix(Units units) {
    return units == Units::Imperial ? QStringLiteral("imperial") : QStringLiteral("metric");
}

} // namespace

// Folds case, umlauts, ß, blanks and comma spacing so that spellings of one place meet: "  KÖLN
// ,DE" becomes "koeln, de". NFC comes first so that a decomposed ö becomes the single character
// the replacements look for.
QString placeKey(const QString& text) {
    QString key = text.normalized(QString::NormalizationForm_C).toLower();
    key.replace(u'ä', QLatin1String("ae"));
    key.replace(u'ö', QLatin1String("oe"));
    key.replace(u'ü', QLatin1String("ue"));
    key.replace(u'ß', QLatin1String("ss"));
    key = key.simplified();
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    key.replace(comma, QStringLiteral(", "));
    return key;
}

// Replaces {{day±n}} with the date n days from today as yyyy-MM-dd, and {{now±n}} with the UTC
// time n minutes from nowUtc, seconds set to zero. For example {{now-90}} at 12:34:56 gives
// ...T11:04:00. Text between placeholders is copied unchanged.
QByteArray fillDates(const QByteArray& answer, QDate today, const QDateTime& nowUtc) {
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(day|now)([+-]\\d+)?\\}\\}"));
    const QString text = QString::fromUtf8(answer);
    QString filled;
    filled.reserve(text.size());
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += QStringView(text).mid(done, match.capturedStart() - done);
        // A missing offset captures an empty string, which toInt turns into 0.
        const int offset = match.captured(2).toInt();
        if (match.captured(1) == QLatin1String("day")) {
            filled += today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            const QDateTime then = nowUtc.addSecs(qint64(offset) * 60);
            const QTime wholeMinute(then.time().hour(), then.time().minute());
            filled +=
                QDateTime(then.date(), wholeMinute, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        }
        done = match.capturedEnd();
    }
    filled += QStringView(text).mid(done);
    return filled.toUtf8();
}

// Keeps only the first days entries inside the forecast element, each ending at its closing time
// tag, and drops the rest. Input without a forecast element comes back unchanged.
QByteArray keepDays(const QByteArray& forecast, int days) {
    static const QByteArray open = "<forecast>";
    static const QByteArray close = "</forecast>";
    static const QByteArray dayEnd = "</time>";
    const qsizetype begin = forecast.indexOf(open);
    const qsizetype end = forecast.indexOf(close);
    if (begin < 0 || end < begin) {
        return forecast;
    }
    qsizetype position = begin + open.size();
    QByteArray kept;
    int count = 0;
    while (count < days) {
        const qsizetype next = forecast.indexOf(dayEnd, position);
        // Stops early when there are fewer entries than days, keeping those found.
        if (next < 0 || next > end) {
            break;
        }
        kept += forecast.mid(position, next + dayEnd.size() - position);
        position = next + dayEnd.size();
        ++count;
    }
    // The newline and indent go before the closing tag only when an entry was kept; with days 0
    // the element closes right after its opening tag.
    const QByteArray indent = count > 0 ? QByteArray("\n  ") : QByteArray();
    return forecast.left(begin + open.size()) + kept + indent + forecast.mid(end);
}

CannedAnswers::CannedAnswers(const QString& root) : m_root(root) {
    const std::optional<QByteArray> index = readFile(m_root + QStringLiteral("/places.json"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(index.value_or(QByteArray()), &error);
    // A missing file and malformed JSON both end construction with an exception.
    if (!index || error.error != QJsonParseError::NoError) {
        throw std::runtime_error("stand-in: the place index " + m_root.toStdString() +
                                 "/places.json cannot be read");
    }
    const QJsonArray places = document.object().value(QLatin1String("places")).toArray();
    for (const QJsonValue& entry : places) {
        const QJsonObject place = entry.toObject();
        const QString folder = place.value(QLatin1String("folder")).toString();
        const QJsonArray countries = place.value(QLatin1String("countries")).toArray();
        for (const QJsonValue& nameValue : place.value(QLatin1String("names")).toArray()) {
            const QString name = nameValue.toString();
            QStringList texts{name};
            for (const QJsonValue& country : countries) {
                texts << name + QStringLiteral(", ") + country.toString();
            }
            for (const QString& text : texts) {
                const QString key = placeKey(text);
                // The same key from two entries would make a lookup ambiguous, so construction
                // fails instead.
                if (m_folderByKey.contains(key)) {
                    throw std::runtime_error("stand-in: two place folders answer \"" + text.toStdString() +
                                             '"');
                }
                m_folderByKey.insert(key, folder);
            }
        }
    }
}

std::optional<QByteArray> CannedAnswers::placeFile(const QString& place, const QString& fileName) const {
    const auto folder = m_folderByKey.constFind(placeKey(place));
    if (folder == m_folderByKey.constEnd()) {
        return std::nullopt;
    }
    // An unknown place and an unreadable file both give nullopt, so callers cannot tell them
    // apart.
    return readFile(m_root + QStringLiteral("/places/") + *folder + u'/' + fileName);
}

std::optional<QByteArray> CannedAnswers::find(const QString& place) const {
    return placeFile(place, QStringLiteral("find.xml"));
}

std::optional<QByteArray> CannedAnswers::weather(const QString& place, Units units) const {
    // The units choose the file name's suffix, e.g. weather.imperial.xml or weather.metric.xml.
    return placeFile(place, QStringLiteral("weather.%1.xml").arg(unitsSuffix(units)));
}

std::optional<QByteArray> CannedAnswers::forecast(const QString& place, Units units) const {
    return placeFile(place, QStringLiteral("forecast.%1.xml").arg(unitsSuffix(units)));
}

std::optional<QByteArray> CannedAnswers::threeHourForecast(const QString& place, Units units) const {
    return placeFile(place, QStringLiteral("forecast5.%1.xml").arg(unitsSuffix(units)));
}

// An unreadable file gives an empty answer rather than nothing.
QByteArray CannedAnswers::findNothing() const {
    return readFile(m_root + QStringLiteral("/find-nothing.xml")).value_or(QByteArray());
}

std::optional<QByteArray> CannedAnswers::icon(const QString& name) const {
    // Only names of the service's form, so a request cannot reach other files.
    static const QRegularExpression iconName(QStringLiteral("^\\d\\d[dn]\\.png$"));
    // Only two digits, d or n and ".png" pass, so a name holding slashes or other dots is refused.
    if (!iconName.match(name).hasMatch()) {
        return std::nullopt;
    }
    return readFile(m_root + QStringLiteral("/icons/") + name);
}

} // namespace standin
