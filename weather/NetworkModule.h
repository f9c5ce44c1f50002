#pragma once

// The network module's entry point (modules/ModuleEntry.h): the program maps Qt Network, its TLS
// and proxy libraries only when it first sends a request.
#include "modules/ModuleEntry.h"

namespace weather {
class HttpTransport;
}

// A new transport over Qt Network: weather::newNetworkTransport.
SKYLOOM_MODULE_ENTRY("skyloom-network", newNetworkTransport, weather::HttpTransport*())
