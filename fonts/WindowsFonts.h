#pragma once

#include <QString>

namespace fonts {

// The layouts and report templates name Windows faces (Tahoma, MS Sans Serif, System, Arial,
// Times New Roman, Courier New, ...). Debian ships faces with the same metrics: wine's Tahoma,
// MS Sans Serif and System as files outside fontconfig's paths, and Liberation Sans, Serif and
// Mono for the others. Using them makes text measure the same on every machine.
// Where Debian's fonts-wine puts its files.
QString wineFolder();

// Starts reading the system's font configuration (fontconfig's, the costliest step before the
// first text is drawn) on a thread of its own, so that it is ready by the time the first window
// needs it. For the very start of a program; install() waits for it to finish.
void prepareInBackground();

// Registers the wine look-alikes found in folder and maps every Windows name to its look-alike.
// Needs a QGuiApplication and must run before the first font is resolved. Missing or damaged
// files are skipped, so those names fall back to installed faces. Repeating is harmless.
void install(const QString& folder = wineFolder());

} // namespace fonts
