#pragma once

#include "app/Application.h"

#include <exception>
#include <type_traits>
#include <utility>

// A handler's error ends the handler, not the program: it is reported here, before it could
// unwind through Qt's own code, which is not written for exceptions.
template <typename F>
auto Guarded(F handler) {
    return [handler](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<F, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler(); // the signal's arguments play no part
        } catch (const std::exception& e) {
            TApplication::ReportError(e.what());
        }
    };
}
