#pragma once

#include "HttpExchange.h"
#include "StandIn.h"

#include <optional>

namespace standin {

// The answer a failure form gives in place of the normal one (Failure::None has none).
Response failureResponse(Failure failure);

// The enumerator's name, e.g. "EmptyBody"; parsing ignores letter case.
QString failureName(Failure failure);
std::optional<Failure> failureFromName(const QString& name);
QStringList failureNames();

} // namespace standin
