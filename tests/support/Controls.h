#pragma once

// A window's controls found by object name, as the stored layouts name them. A name that is not
// there ends the test at once: a renamed control is a fault of the layout, not a failed check.
#include <QObject>
#include <QString>
#include <QWidget>

[[noreturn]] void missingChild(const QString& name);

template <typename T = QWidget> T* child(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found) {
        missingChild(name);
    }
    return found;
}
template <typename T = QWidget> T* child(const QObject& parent, const char* name) {
    return child<T>(parent, QString::fromLatin1(name));
}
template <typename T = QWidget> T* child(const QObject* parent, const char* name) {
    return child<T>(*parent, QString::fromLatin1(name));
}

// Clicks the named button with the left mouse button.
void click(const QObject& parent, const char* button);
