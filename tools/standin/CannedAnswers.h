#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace standin {

enum class Units { Metric, Imperial };

// A place text reduced to what a search compares: lower case, blanks trimmed and single,
// ", " between name and country, and ä/ö/ü/ß written as ae/oe/ue/ss.
QString placeKey(const QString& text);

// Fills the date placeholders of a canned answer: {{day+N}} becomes the date N days from today
// (yyyy-MM-dd), {{now-M}} the UTC time M minutes ago in whole minutes (yyyy-MM-ddThh:mm:ss).
QByteArray fillDates(const QByteArray& answer, QDate today, const QDateTime& nowUtc);

// A daily forecast answer with only its first `days` days (fewer when it has fewer).
QByteArray keepDays(const QByteArray& forecast, int days);

// The canned answers compiled in as resources under :/standin (see README.md): per place folder
// a find answer and, for places with weather, current weather and forecast in both unit systems.
class CannedAnswers {
public:
    // Throws std::runtime_error when the place index is unreadable or names a text twice.
    explicit CannedAnswers(const QString& root = QStringLiteral(":/standin"));

    // The raw answers with their placeholders; nothing for a place text no folder answers.
    std::optional<QByteArray> find(const QString& place) const;
    std::optional<QByteArray> weather(const QString& place, Units units) const;
    std::optional<QByteArray> forecast(const QString& place, Units units) const;
    // The 5-day forecast in 3-hour steps.
    std::optional<QByteArray> threeHourForecast(const QString& place, Units units) const;
    // The answer to a search for an unknown place: a list without items.
    QByteArray findNothing() const;
    // The PNG of an icon name such as "10d.png".
    std::optional<QByteArray> icon(const QString& name) const;

private:
    std::optional<QByteArray> placeFile(const QString& place, const QString& fileName) const;

    QString m_root;
    QHash<QString, QString> m_folderByKey;
};

} // namespace standin
