/*
 * Builds a main window on a temporary program folder with a manual clock set to 06:59 on 1 May
 * 2024. It shows the window and waits for start-up, and opens a raw archive connection only on
 * first demand. shownMessages renders the recorded system dialogs as labelled lines for
 * comparison.
 */
#include "tests/support/ArchiveWindowFixture.h"

QDateTime testTime(const char* time, int day) {
    // Qt::ISODateWithMs accepts "06:59:00" as well as times with milliseconds.
    return QDateTime(QDate(2024, 5, day), QTime::fromString(QLatin1String(time), Qt::ISODateWithMs));
}

ArchiveWindowFixture::ArchiveWindowFixture(ProgramFolder::Archive archive)
    : m_folder(archive), m_clock(testTime("06:59:00")) {}

app::TSDIAppForm& ArchiveWindowFixture::open() {
    m_window = std::make_unique<app::TSDIAppForm>(m_folder.programFile(), m_clock);
    // A window that never finishes showing aborts the whole run, since every later step would fail
    // on it.
    if (!showMainWindow(*m_window)) {
        qFatal("the main window did not show");
    }
    return *m_window;
}

RawArchive& ArchiveWindowFixture::raw() {
    // Opened lazily, on the first call, so fixtures that never touch the archive directly open no
    // second connection.
    if (!m_raw) {
        m_raw.emplace(m_folder.databaseFile());
    }
    return *m_raw;
}

QStringList shownMessages() {
    QStringList boxes;
    for (const widgets::SystemDialogs::Record& box : widgets::SystemDialogs::shown()) {
        // Any kind other than Information or Error is labelled as a question.
        const char* kind = box.kind == widgets::SystemDialogs::Kind::Information ? "Info"
                           : box.kind == widgets::SystemDialogs::Kind::Error     ? "Fehler"
                                                                                 : "Frage";
        boxes << QString::fromLatin1(kind) + QStringLiteral(": ") + box.text;
    }
    return boxes;
}
