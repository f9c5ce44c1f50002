#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TWeatherForecast;

namespace weather {
class RequestPacer;
}

namespace archive {

class ArchiveTable;
class Clock;

struct PollPassResult {
    int archived = 0;     // rows stored in WetterHist
    bool complete = true; // false: a place search failed and ended the pass there
    QString failedPlace;  // the stored text of that place
    QStringList skipped;  // places found without a reading of their own, not archived
    int refused = 0;      // readings the store did not take

    int failures() const { return static_cast<int>(skipped.size()) + refused + (complete ? 0 : 1); }
};

// One poll pass: walks Orte from its first row in its current order and, for every row whose
// IsAbfrage is true, looks the stored text up with the built-in key, in German and metric
// units, and archives one reading when the search succeeds. A failed search ends the pass
// at that place; the places after it wait for the next pass. A place the service does not
// know (an empty list) or whose current weather cannot be fetched is skipped, since the
// component would still hold another place's weather. A row the store refuses is dropped
// and the walk goes on.
//
// onPlace is called for each polled place before its requests run, with the stored text, so
// the window can show the key and remember the place; it may be empty. Nothing else on screen
// is the pass's business. Orte's current row ends on the last row visited.
//
// A value in an answer that cannot be converted (ConversionError) and store errors other than
// a refused row propagate and end the pass.
//
// The pass is one service action: a request that times out or is cancelled, or a refusal for
// the rate limit, ends it like a failed search. Its requests are spaced by pacer, or when none
// is given, to the requests a minute the installation allows.
PollPassResult PollPlaces(TWeatherForecast& forecast, ArchiveTable& orte, ArchiveTable& wetterHist,
                          const Clock& clock, const std::function<void(const QString& place)>& onPlace,
                          weather::RequestPacer* pacer = nullptr);

} // namespace archive
