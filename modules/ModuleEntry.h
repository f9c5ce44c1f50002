#pragma once

#include "modules/ModuleLoader.h"

#include <QtGlobal>

#include <utility>

namespace modules {

template <typename Signature> class Entry;

// An entry point of a window module: a function of the module, called like a free function. The
// module is loaded on the first call; a module that cannot be loaded throws ModuleError.
template <typename Result, typename... Args> class Entry<Result(Args...)> {
public:
    using Function = Result (*)(Args...);

    constexpr Entry(const char* module, const char* symbol) : m_module(module), m_symbol(symbol) {}

    Result operator()(Args... args) const { return function()(std::forward<Args>(args)...); }

    // The module exports a getter that returns the function with this very type, so program and
    // module agree on the signature when they are compiled.
    Function function() const { return reinterpret_cast<Function (*)()>(entryAddress(m_module, m_symbol))(); }

    const char* module() const { return m_module; }
    const char* symbol() const { return m_symbol; }

private:
    const char* m_module;
    const char* m_symbol;
};

} // namespace modules

// Declares an entry point in namespace windows, e.g.
//   SKYLOOM_MODULE_ENTRY("skyloom-graph", showGraph, int(const TForecastBuffer&, QWidget*));
// Callers write windows::showGraph(buffer, this).
#define SKYLOOM_MODULE_ENTRY(module, name, ...)                                                              \
    namespace windows {                                                                                      \
    inline constexpr ::modules::Entry<__VA_ARGS__> name{module, "skyloom_entry_" #name};                     \
    }

// In the module's own source: exports function as the entry point declared as name.
#define SKYLOOM_EXPORT_ENTRY(name, function)                                                                 \
    extern "C" Q_DECL_EXPORT decltype(::windows::name)::Function skyloom_entry_##name() {                    \
        return function;                                                                                     \
    }
