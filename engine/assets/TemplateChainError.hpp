// The refusal of a template that reaches itself or of a chain of templates too deep. Each file of the
// chain is loaded inside the field of the one before, so a plain refusal would gather every file's
// place on the way; this one keeps the chain apart and is reported with the outermost place only.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Errors.hpp"

namespace engine::assets {

class TemplateChainError : public DataError {
public:
    /// `place` leads the message ("<file>: <path>: the template '<key>' cannot be used: ") or is empty.
    TemplateChainError(const std::string& place, std::string chain)
        : DataError(place + chain), _chain(std::move(chain)) {}

    /// The reason and the chain of keys, without any place.
    const std::string& Chain() const { return _chain; }

private:
    std::string _chain;
};

}  // namespace engine::assets
