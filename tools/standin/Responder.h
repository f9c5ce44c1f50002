#pragma once

#include "tools/standin/CannedAnswers.h"
#include "tools/standin/HttpExchange.h"

namespace standin {

// The service's JSON error answers.
Response invalidKey();   // 401
Response cityNotFound(); // 404

// Answers one request the way the service and its icon store would, from the canned answers.
class Responder {
public:
    explicit Responder(const CannedAnswers& canned);

    Response answer(const QString& requestLine) const;

private:
    Response serviceAnswer(const QString& path, const QString& target) const;
    Response iconAnswer(const QString& name) const;

    const CannedAnswers& m_canned;
};

} // namespace standin
