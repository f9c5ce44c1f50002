// The weather client against a raw fetch and parse of the same answers, on loopback.
#include "bench/RunBenchmarks.h"
#include "tools/standin/StandIn.h"
#include "weather/Protocol.h"
#include "weather/WeatherForecast.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

standin::StandIn& standIn() {
    static standin::StandIn server;
    static const bool started = [] {
        const bool ok = server.start();
        qputenv("SKYLOOM_API_HOST", server.hostAndPort().toUtf8());
        qputenv("SKYLOOM_ICON_HOST", server.hostAndPort().toUtf8());
        return ok;
    }();
    Q_UNUSED(started);
    return server;
}

TRequestRecord requestFor(const QString& location) {
    standIn();
    TRequestRecord request;
    request.Key = QStringLiteral("3b8e2a61c04d95f7e1a2c6b8d03f4e59");
    request.Location = location;
    request.Lang = QStringLiteral("de");
    request.Units = QStringLiteral("metric");
    request.NumberOfDays = 16;
    return request;
}

// This is the libcurl write callback. It appends size * count bytes to the QByteArray given as
// CURLOPT_WRITEDATA and returns that same count, because libcurl treats a smaller return value as
// an error and aborts the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// The least a program must do: one libcurl GET and one DOM parse.
QByteArray rawFetch(const QByteArray& url) {
    // A new handle is made for every call, so each GET opens its own connection. The result of
    // curl_easy_perform is not checked: a failed transfer leaves the body empty, and the caller's
    // setContent then rejects it.
    QByteArray body;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    return body;
}

// The body is fetched once through the client's own FetchURL, outside the timed loop, so the Parse
// benchmarks time only the reading of the answer.
QByteArray fetchedBody(const QString& url) {
    QByteArray body;
    FetchURL(url, QString(), QString(), body, 80);
    return body;
}

const QString ForecastPlace = QStringLiteral("Koblenz, DE");
const QString SearchPlace = QStringLiteral("Fuenfzig");

// Each iteration is one complete QueryForecast through the client. A failed query, or an answer
// with a day count other than 16, ends the run with an error.
void ClientForecast(benchmark::State& state) {
    TRequestRecord request = requestFor(ForecastPlace);
    TWeatherData days;
    for (auto _ : state) {
        if (!QueryForecast(request, days) || days.size() != 16) {
            state.SkipWithError("forecast failed");
            break;
        }
    }
}

void RawForecast(benchmark::State& state) {
    const QByteArray url = weather::ForecastUrl(requestFor(ForecastPlace)).toUtf8();
    for (auto _ : state) {
        // A fresh document is made for every iteration, so each parse starts empty. DoNotOptimize
        // keeps the parsed result from being dropped.
        QDomDocument document;
        if (!document.setContent(rawFetch(url))) {
            state.SkipWithError("raw forecast failed");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
}

void ClientPlaceSearch(benchmark::State& state) {
    TRequestRecord request = requestFor(SearchPlace);
    TCities places;
    for (auto _ : state) {
        // An iteration counts only if the search yields exactly 50 places. Anything else stops the
        // benchmark with an error.
        if (!QueryLocations(request, places) || places.size() != 50) {
            state.SkipWithError("place search did not find 50 places");
            break;
        }
    }
}

void RawPlaceSearch(benchmark::State& state) {
    const QByteArray url = weather::LocationsUrl(requestFor(SearchPlace)).toUtf8();
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(rawFetch(url))) {
            state.SkipWithError("raw place search failed");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
}

void ParseForecast(benchmark::State& state) {
    TRequestRecord request = requestFor(ForecastPlace);
    const QByteArray body = fetchedBody(weather::ForecastUrl(request));
    TWeatherData days;
    // The same body is parsed again on every iteration into the same days object. The return value
    // is not looked at.
    for (auto _ : state) {
        weather::ReadForecastAnswer(body, request, days);
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}

void ParsePlaceSearch(benchmark::State& state) {
    TRequestRecord request = requestFor(SearchPlace);
    const QByteArray body = fetchedBody(weather::LocationsUrl(request));
    TCities places;
    for (auto _ : state) {
        weather::ReadLocationsAnswer(body, request, places);
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}

} // namespace

// The four benchmarks that make round trips run for at least two seconds each. The two parse-only
// benchmarks use the library's default time.
BENCHMARK(ClientForecast)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawForecast)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(ClientPlaceSearch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(RawPlaceSearch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(ParseForecast)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParsePlaceSearch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
