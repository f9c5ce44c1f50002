/*
 * Turns a captured exception into message text and shows it in the standard error box without a
 * parent window.
 */
#include "widgets/GuardedHandler.h"

#include "common/UserError.h"
#include "widgets/SystemDialogs.h"

namespace widgets {

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const common::UserError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    // Reached for errors that are neither UserError nor std::exception.
    return QStringLiteral("Unbekannter Fehler.");
}

void showError(std::exception_ptr error) {
    SystemDialogs::error(nullptr, errorText(error));
}

} // namespace widgets
