// Debug printing of observable streams: every value, error and completion that passes is written to
// the engine log. Errors and completion are logged but not passed on, so the printed stream never ends
// for its subscriber; use it only to watch a stream while debugging.
#pragma once

#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/ui/Observable.hpp"

namespace Code::VantrelCodeSubmodule::DebugTools {

template <class T>
concept Printable = requires(std::ostream& out, const T& value) {
    out << value;
};

struct StreamDebugExtension {
    /// Logs "Sequence <name> value: <v>" before passing each value on, and "Sequence <name> completed"
    /// or "Sequence <name> completed with exception: <message>" at the end. Nothing runs until the
    /// result is subscribed to; each subscription subscribes to `source` once.
    template <Printable T>
    static engine::ui::Observable<T> Print(engine::ui::Observable<T> source, std::string_view name = {}) {
        return engine::ui::Observable<T>([source, label = Label(name)](const engine::ui::Observer<T>& observer) {
            return source.Subscribe(
                [label, onNext = observer.onNext](const T& value) {
                    engine::Log::Info("Sequence " + label + "value: " + ToText(value));
                    onNext(value);
                },
                [label](std::exception_ptr error) {
                    engine::Log::Error("Sequence " + label +
                                       "completed with exception: " + engine::ui::ErrorMessage(error));
                },
                [label] { engine::Log::Info("Sequence " + label + "completed"); });
        });
    }

    /// `source` itself when `condition` is false. Only a real bool selects this form: a string literal
    /// would otherwise convert to bool and be taken for the condition.
    template <Printable T>
    static engine::ui::Observable<T> Print(engine::ui::Observable<T> source, std::same_as<bool> auto condition,
                                           std::string_view name = {}) {
        if (!condition) return source;
        return Print(std::move(source), name);
    }

private:
    /// The name followed by one space, or nothing for an empty name.
    static std::string Label(std::string_view name);

    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream text;
        text << std::boolalpha << value;
        return text.str();
    }
};

}  // namespace Code::VantrelCodeSubmodule::DebugTools
