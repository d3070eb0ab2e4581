// Something that releases a resource when told to: subscriptions, registrations, pooled objects.
#pragma once

namespace engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine
