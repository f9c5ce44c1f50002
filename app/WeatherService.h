#pragma once

#include "weather/WeatherTypes.h"

#include <functional>

class QObject;
class TWeatherForecast;

// How the main window meets the weather service.

namespace app {

// The component's settings as the main window stores them, in their stored order: the writes of
// Location, Units and Language ask the service about the default place. One service action.
void applyStoredWeatherSettings(TWeatherForecast& component);

// The user's own key from the program's key store, put into the component; without a store the
// session keeps the key it has.
void loadStoredUserApiKey(TWeatherForecast& component);

// While the service is awaited, the user's input is held off; Esc, or closing a window, ends
// the wait. For as long as owner lives.
void holdInputWhileWaiting(QObject* owner);

// Runs task now, or when the service action under way is over: nothing that asks the service
// starts while another wait for it is under way.
void runWhenServiceIdle(QObject* context, std::function<void()> task);

// The settings panel's list entries as the component's settings.
TLanguage languageAt(int index);
TUnits unitsAt(int index);

} // namespace app
