#pragma once

#include "tools/standin/HttpExchange.h"
#include "tools/standin/StandIn.h"

#include <optional>

namespace standin {

// The answer a failure form gives for a request of target in place of answer, the normal one
// (Failure::None has none).
Response failureResponse(Failure failure, const QString& target, const Response& answer);

// Size of the HugeBody answer.
constexpr qsizetype hugeBodyBytes = 20 * 1024 * 1024;

// The enumerator's name, e.g. "EmptyBody"; parsing ignores letter case.
QString failureName(Failure failure);
std::optional<Failure> failureFromName(const QString& name);
QStringList failureNames();

} // namespace standin
