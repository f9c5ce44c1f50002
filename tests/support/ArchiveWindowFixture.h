#pragma once

// A main window on an archive of its own: a program folder in a temporary directory, with or
// without a fresh archive, a clock the test sets, and a connection of the test's own to arrange
// and read the tables behind the window's back.
#include "app/SDIMain.h"
#include "archive/Clock.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ShowMainWindow.h"
#include "widgets/SystemDialogs.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <optional>

// 1 May 2024, a minute before the first poll hour of a fresh archive.
QDateTime testTime(const char* time, int day = 1);

class ArchiveWindowFixture {
public:
    explicit ArchiveWindowFixture(ProgramFolder::Archive archive = ProgramFolder::WithArchive);

    // Creates the window, as the program does at start, and shows it.
    app::TSDIAppForm& open();
    app::TSDIAppForm& window() const { return *m_window; }
    bool isOpen() const { return m_window != nullptr; }
    void close() { m_window.reset(); }

    ProgramFolder& folder() { return m_folder; }
    archive::ManualClock& clock() { return m_clock; }
    RawArchive& raw();

    template <typename T = QWidget> T* control(const char* name) const { return child<T>(*m_window, name); }
    void click(const char* button) const { ::click(*m_window, button); }

private:
    ProgramFolder m_folder;
    archive::ManualClock m_clock;
    std::optional<RawArchive> m_raw;
    std::unique_ptr<app::TSDIAppForm> m_window;
};

// The boxes shown since the last reset, as "kind: text".
QStringList shownMessages();
