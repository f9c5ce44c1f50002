// The entry point of the network module; it is declared in NetworkModule.h.
#include "weather/NetworkModule.h"
#include "weather/NetworkTransport.h"

SKYLOOM_EXPORT_ENTRY(newNetworkTransport, &weather::newNetworkTransport)
