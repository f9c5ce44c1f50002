#pragma once

// A main window on an archive of its own: a program folder in a temporary directory, with or
// without a fresh archive, a clock the test sets, and a connection of the test's own to arrange
// and read the tables behind the window's back.
#include "ArchiveFixture.h"
#include "Clock.h"
#include "SDIMain.h"
#include "ShowMainWindow.h"
#include "SystemDialogs.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <optional>

// 1 May 2024, a minute before the first poll hour of a fresh archive.
inline QDateTime testTime(const char* time, int day = 1) {
    return QDateTime(QDate(2024, 5, day), QTime::fromString(QLatin1String(time), Qt::ISODateWithMs));
}

class ArchiveWindowFixture {
public:
    explicit ArchiveWindowFixture(ProgramFolder::Archive archive = ProgramFolder::WithArchive)
        : m_folder(archive), m_clock(testTime("06:59:00")) {}

    // Creates the window, as the program does at start, and shows it.
    TSDIAppForm& open() {
        m_window = std::make_unique<TSDIAppForm>(m_folder.programFile(), m_clock);
        if (!showMainWindow(*m_window)) {
            qFatal("the main window did not show");
        }
        return *m_window;
    }
    TSDIAppForm& window() const { return *m_window; }
    bool isOpen() const { return m_window != nullptr; }
    void close() { m_window.reset(); }

    ProgramFolder& folder() { return m_folder; }
    archive::ManualClock& clock() { return m_clock; }
    RawArchive& raw() {
        if (!m_raw) {
            m_raw.emplace(m_folder.databaseFile());
        }
        return *m_raw;
    }

    template <typename T = QWidget> T* control(const char* name) const {
        T* widget = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!widget) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    void click(const char* button) const {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    }

private:
    ProgramFolder m_folder;
    archive::ManualClock m_clock;
    std::optional<RawArchive> m_raw;
    std::unique_ptr<TSDIAppForm> m_window;
};

// The boxes shown since the last reset, as "kind: text".
inline QStringList shownMessages() {
    QStringList boxes;
    for (const SystemDialogs::Record& box : SystemDialogs::shown()) {
        const char* kind = box.kind == SystemDialogs::Kind::Information ? "Info"
                           : box.kind == SystemDialogs::Kind::Error     ? "Fehler"
                                                                        : "Frage";
        boxes << QString::fromLatin1(kind) + QStringLiteral(": ") + box.text;
    }
    return boxes;
}
