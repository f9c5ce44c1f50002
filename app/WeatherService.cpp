/*
 * Helpers through which the main window sets up and uses the weather component. They write the
 * stored settings and API key into it and tie the HTTP client's waiting to an input hold. They
 * also defer service requests behind a service action that is already running.
 */
#include "app/WeatherService.h"

#include "weather/ApiKeyStore.h"
#include "weather/HttpClient.h"
#include "weather/ServiceAction.h"
#include "weather/ServiceSettings.h"
#include "weather/WeatherForecast.h"
#include "widgets/InputHold.h"

namespace app {

void applyStoredWeatherSettings(TWeatherForecast& component) {
    // Stays alive across every setting write below, so that those writes form one service action.
    const weather::ServiceAction action;
    component.SetActive(true);
    component.SetAPIKey(weather::BuiltInApiKey());
    component.SetLocation(QStringLiteral("Coblenz, Germany"));
    component.SetUnits(TUnits::Metric);
    component.SetNumberOfDays(16);
    component.SetLanguage(TLanguage::German);
}

void holdInputWhileWaiting(QObject* owner) {
    auto* hold = new widgets::InputHold(owner);
    weather::HttpClient& client = weather::HttpClient::instance();
    QObject::connect(&client, &weather::HttpClient::waitingChanged, hold, &widgets::InputHold::setHolding);
    // An interrupted hold cancels the client's request. The hold is a child of owner, so both
    // connections end with it.
    QObject::connect(hold, &widgets::InputHold::interrupted, &client, &weather::HttpClient::cancel);
}

void runWhenServiceIdle(QObject* context, std::function<void()> task) {
    // While an action is running, the task is queued on it together with context; otherwise it
    // runs at once, on the caller's stack.
    if (weather::ServiceAction* running = weather::ServiceAction::current()) {
        running->runAfterwards(context, std::move(task));
    } else {
        task();
    }
}

TLanguage languageAt(int index) {
    // Negative or too large indices fall back to English. Valid indices are cast directly, so the
    // list's order must match TLanguage.
    return index >= 0 && index < LanguageCount ? static_cast<TLanguage>(index) : TLanguage::English;
}

TUnits unitsAt(int index) {
    // Only index 1 means Imperial; every other index, out-of-range ones included, means Metric.
    return index == 1 ? TUnits::Imperial : TUnits::Metric;
}

void loadStoredUserApiKey(TWeatherForecast& component) {
    // Without a key store nothing changes. Otherwise the user's key is loaded, then read back
    // through BuiltInApiKey into the component.
    if (weather::CurrentApiKeyStore()) {
        weather::LoadUserApiKey();
        component.SetAPIKey(weather::BuiltInApiKey());
    }
}

} // namespace app
