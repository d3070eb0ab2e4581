/*
 * Turns a stream's stored exception into text and logs errors that no subscriber handles.
 */
#include "engine/ui/Observable.hpp"

#include "engine/core/Log.hpp"

namespace engine::ui {

std::string ErrorMessage(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined behaviour, so null is answered first.
    if (!error) return "no error";
    try {
        // An exception_ptr gives no direct access to its exception; rethrowing lets the catch
        // clauses sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

namespace detail {

void ReportUnhandledError(const std::exception_ptr& error) {
    Log::Error("Observable: unhandled stream error: " + ErrorMessage(error));
}

}  // namespace detail
}  // namespace engine::ui
