// The program's transport: from the network module, loaded on the first request.
#include "weather/HttpTransport.h"
#include "weather/NetworkModule.h"

namespace weather {

HttpTransport* makeHttpTransport() {
    return windows::newNetworkTransport();
}

} // namespace weather
