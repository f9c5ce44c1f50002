// Links the Qt Network transport into the executable: tests, benchmarks and tools.
#include "weather/HttpTransport.h"
#include "weather/NetworkTransport.h"

namespace weather {

HttpTransport* makeHttpTransport() {
    return newNetworkTransport();
}

} // namespace weather
